/*
 * Runs the wait before a round: tips change by timer or arrow while a countdown runs, then the
 * bingo letters appear, the container slides out and the bingo screen is loaded. Start sets the
 * timers and builds currentPanels, and Update drives both timers. Each later tip change goes
 * through SetPanelActive. The current tip is known by lastActivePanelId, which is also stored so
 * that the next visit can go on from there; activeTipPanel is its place counted from 1, as the
 * dots need it.
 */
#include "round/TransitionScreenManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameConfig.h"
#include "core/PlayerDataFields.h"
#include "core/widgets/NavigationMarkerPanelScript.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "round/NumberText.h"
#include "round/RoundServices.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

using engine::Seq;

}  // namespace

// Callers rely on -1 for an unknown id: ShowNextTipPanel then goes to the first panel and
// ShowPreviousTipPanel to the last.
int TransitionScreenManager::IndexOf(const std::string& id) const {
    for (int i = 0; i < static_cast<int>(currentPanels.size()); ++i)
        if (currentPanels[i].id == id) return i;
    return -1;
}

float TransitionScreenManager::ContainerWidth() const {
    if (!containerTransform) return 0;
    // In its parent's units, which it moves in: on a screen scaled into a notched phone's safe area the
    // entrance would otherwise start partly in view.
    float scale = 1;
    for (const engine::ScreenObject* o = containerTransform->parent(); o; o = o->parent())
        scale *= o->rect.localScale.x;
    // A world width of 972 under parents scaled 0.9 is 1080 in the parent's units; a zero scale
    // skips the division.
    const float width = engine::Engine::Current().WorldRect(*containerTransform).Size().x;
    return scale != 0 ? width / scale : width;
}

void TransitionScreenManager::Start() {
    GameConfig* config = GameConfig::Instance();
    if (config && config->HasConfigSimpleValue()) {
        TIP_DURATION = config->ConfigSimpleValue().TransitionTipDuration;
        COUNTDOWN_DURATION = config->ConfigSimpleValue().TransitionCountdownDuration;
    } else {
        engine::Log::Warning("Transition screen: no configuration; default tip and countdown durations");
    }
    if (countdownText) countdownText->text = NumberText::Shortest(COUNTDOWN_DURATION) + "s";
    // Holds back the text update in Update for the first second, so the full duration set above
    // stays on show that long.
    countdownTextTimer = 1;
    roundCountdownActive = true;
    tipTimer = TIP_DURATION;
    roundTimer = COUNTDOWN_DURATION;
    activeTipPanel = 1;

    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    const int level = player ? player->level : 1;
    const bool payer = player && player->payer;
    if (gameplay && !gameplay->transition_screen_tips_by_level.level_tips.empty()) {
        const auto& tips = gameplay->transition_screen_tips_by_level;
        // The last range is the fallback: with ranges 1-5 and 6-20, level 30 gets the tips of
        // 6-20. Both ends of a range are included, and the first match wins.
        currentTips = tips.level_tips.back();
        for (const auto& range : tips.level_tips)
            if (range.start_level <= level && level <= range.end_level) {
                currentTips = range;
                break;
            }
        for (const auto& id : currentTips.tips_list) {
            // Payers lose the tips in disabled_for_payers and other players those in payers_only;
            // neither list touches the other group.
            if (payer ? Contains(tips.disabled_for_payers, id) : Contains(tips.payers_only, id)) continue;
            currentTipsList.push_back(id);
        }
    } else {
        engine::Log::Warning("Transition screen: no tips configured");
    }
    // A tip without a panel cannot be shown; it gets no page dot either.
    std::vector<std::string> shown;
    for (const auto& id : currentTipsList) {
        if (std::none_of(tipsPanelsTemplates.begin(), tipsPanelsTemplates.end(),
                         [&](const TipPanel& t) { return t.id == id && t.panelTemplate; })) {
            engine::Log::Warning("Transition screen: no panel for tip " + id);
            continue;
        }
        shown.push_back(id);
    }
    currentTipsList = shown;

    if (navigationMarkerPanel) navigationMarkerPanel->Init(static_cast<int>(currentTipsList.size()));
    for (const auto& id : currentTipsList)
        for (const auto& t : tipsPanelsTemplates) {
            if (t.id != id || !t.panelTemplate) continue;
            // Panels are made in the order of currentTipsList, so a panel's index plus 1 is its
            // dot's number. They start hidden until ShowOnly picks one.
            engine::ScreenObject* made =
                tipsParent ? tipsParent->Instantiate(t.panelTemplate, id) : object().Instantiate(t.panelTemplate, id);
            made->SetActive(false);
            currentPanels.push_back({id, nullptr, made});
        }

    if (!currentTipsList.empty()) {
        auto* stored = engine::Services::Get<engine::StoredSettings>();
        const bool hasStored = stored && stored->HasKey(LAST_ACTIVE_PANEL_ID_KEY);
        const std::string storedId = hasStored ? stored->GetString(LAST_ACTIVE_PANEL_ID_KEY, "") : std::string();
        auto it = std::find(currentTipsList.begin(), currentTipsList.end(), storedId);
        // Goes on with the tip after the stored one: in a list A, B, C a stored B gives C, and a
        // stored C wraps round to A. A stored id that is no longer in the list leads to the first
        // tip.
        if (hasStored && it != currentTipsList.end()) {
            ++it;
            lastActivePanelId = it == currentTipsList.end() ? currentTipsList.front() : *it;
        } else {
            lastActivePanelId = currentTipsList.front();
        }
        ShowOnly(lastActivePanelId);
        activeTipPanel = IndexOf(lastActivePanelId) + 1;
        if (navigationMarkerPanel) navigationMarkerPanel->SetDotActive(activeTipPanel);
    }
    StartEnterAnimation();
    RoundServices::Current().LogEvent("screen_loaded", {{"screen_name", std::string("transition_screen")}});
}

void TransitionScreenManager::ShowOnly(const std::string& id) {
    for (auto& p : currentPanels)
        if (p.panel) p.panel->SetActive(p.id == id);
}

void TransitionScreenManager::StartEnterAnimation() {
    if (!containerTransform) return;
    // Placed one full width to the right first, so the tween to 0 brings it in from outside the
    // screen.
    containerTransform->rect.anchoredPosition = {ContainerWidth(), 0};
    Seq().Play(engine::tween::MoveX(containerTransform, 0, 0.3f))->SetOwner(this);
}

void TransitionScreenManager::StartExitAnimation() {
    if (!containerTransform) return;
    Seq().Play(engine::tween::MoveX(containerTransform, -ContainerWidth(), 0.5f))->SetOwner(this);
}

void TransitionScreenManager::Update(float dt) {
    countdownTextTimer -= dt;
    // Rounded up, so 3.2 seconds left reads "4s", and clamped so that it ends at "0s". The text
    // timer is not set again, which means the text is rewritten on each frame after the first
    // second.
    if (countdownTextTimer <= 0 && countdownText)
        countdownText->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, roundTimer)))) + "s";
    tipTimer -= dt;
    if (tipTimer <= 0) {
        ShowNextTipPanel();
        tipTimer = TIP_DURATION;
    }
    if (roundCountdownActive) {
        roundTimer -= dt;
        if (roundTimer <= 0) {
            // Cleared before the call so that CountdownCompleted runs once; the tip timer goes on
            // independently of it.
            roundCountdownActive = false;
            CountdownCompleted();
        }
    }
}

void TransitionScreenManager::OnLeftArrowButtonClicked() {
    ShowPreviousTipPanel();
    ResetTipTimer();
}

void TransitionScreenManager::OnRightArrowButtonClicked() {
    ShowNextTipPanel();
    ResetTipTimer();
}

void TransitionScreenManager::ShowNextTipPanel() {
    if (currentPanels.empty()) return;
    const int i = IndexOf(lastActivePanelId);
    // Wraps round: with 3 panels, index 2 gives (2 + 1) % 3 = 0. activeTipPanel has to be set
    // before SetPanelActive, which copies it for the dot.
    const int next = (i + 1) % static_cast<int>(currentPanels.size());
    activeTipPanel = next + 1;
    SetPanelActive(PANEL_MOVE_LEFT, currentPanels[next].id);
}

void TransitionScreenManager::ShowPreviousTipPanel() {
    if (currentPanels.empty()) return;
    const int i = IndexOf(lastActivePanelId);
    const int n = static_cast<int>(currentPanels.size());
    const int previous = i <= 0 ? n - 1 : i - 1;
    activeTipPanel = previous + 1;
    SetPanelActive(PANEL_MOVE_RIGHT, currentPanels[previous].id);
}

// Plays the change as one sequence: the old panel leaves, a callback swaps the two, and the new
// one settles at 0. For a direction of 1 the old panel moves to -25, then to 120, and the new one
// starts at 60; a direction of -1 mirrors this.
void TransitionScreenManager::SetPanelActive(int direction, const std::string& panelId) {
    const int from = IndexOf(lastActivePanelId);
    const int to = IndexOf(panelId);
    engine::ScreenObject* previous = from >= 0 ? currentPanels[from].panel : nullptr;
    engine::ScreenObject* next = to >= 0 ? currentPanels[to].panel : nullptr;
    // Updated when the change begins, not when its animation ends, so quick clicks step on from
    // the newest tip.
    lastActivePanelId = panelId;
    if (auto* stored = engine::Services::Get<engine::StoredSettings>()) {
        stored->SetString(LAST_ACTIVE_PANEL_ID_KEY, lastActivePanelId);
        stored->Save();
    }
    // Copied now because another click may change activeTipPanel before the callback runs.
    const int dot = activeTipPanel;
    engine::Weak<TransitionScreenManager> self(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    if (previous) {
        Seq().KillTweensOf(previous, true);
        s->Append(engine::tween::MoveX(previous, direction * -25.0f, MOVE_BOUNCE_DURATION));
        s->Append(engine::tween::MoveX(previous, direction * 120.0f, MOVE_DURATION).SetEase(engine::Ease::InQuad));
    }
    s->AppendCallback([self, previous, next, direction, dot] {
        TransitionScreenManager* screen = self.get();
        if (!screen) return;
        // With a single tip both pointers are the same panel, which is not hidden but simply
        // slides back into place.
        if (previous && previous != next) previous->SetActive(false);
        if (next) {
            next->SetActive(true);
            next->rect.anchoredPosition = {direction * 60.0f, 0};
        }
        if (screen->navigationMarkerPanel) screen->navigationMarkerPanel->SetDotActive(dot);
    });
    if (next) s->Append(engine::tween::MoveX(next, 0, MOVE_BOUNCE_DURATION));
}

// Times are counted from the end of the countdown: the letters appear at 0.5 s and the exit starts
// at 0.8 s. The exit takes 0.5 s and so ends at 1.3 s, before the load at 1.62 s. The blink ends
// with the title switched on, so "Go!" stays visible on the way out.
void TransitionScreenManager::CountdownCompleted() {
    if (countdownText) countdownText->object().SetActive(false);
    if (countdownTitle) countdownTitle->text = "Go!";
    engine::ScreenObject* title = countdownTitle ? &countdownTitle->object() : nullptr;
    auto blink = Seq().CreateSequence();
    blink->SetOwner(this);
    if (title) {
        blink->InsertCallback(0.3f, [title] { title->SetActive(false); });
        blink->InsertCallback(0.38f, [title] { title->SetActive(true); });
        blink->InsertCallback(0.46f, [title] { title->SetActive(false); });
        blink->InsertCallback(0.54f, [title] { title->SetActive(true); });
    }
    engine::Weak<TransitionScreenManager> self(this);
    auto finish = Seq().CreateSequence();
    finish->SetOwner(this);
    finish->InsertCallback(0.5f, [self] {
        TransitionScreenManager* screen = self.get();
        if (!screen || !screen->bingoLettersAnimationTemplate) return;
        engine::ScreenObject* parent = screen->popupCanvas ? screen->popupCanvas : &screen->object();
        parent->Instantiate(screen->bingoLettersAnimationTemplate, "bingo letters animation");
    });
    finish->InsertCallback(0.8f, [self] {
        if (auto* screen = self.get()) screen->StartExitAnimation();
    });
    // Captures nothing from this screen, so it needs no check that the manager still exists.
    finish->InsertCallback(1.62f, [] { engine::Engine::Current().screens().LoadScreen(BINGO_SCREEN); });
}
