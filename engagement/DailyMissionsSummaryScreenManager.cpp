/*
 * Shows after a round how far each mission moved and holds the player there until no claim is
 * waiting. Start copies the manager's missions, draws each row at its earlier progress or
 * finished, starts the bars that moved and counts the rows with an open claim. A claim goes from
 * the row to the screen, which lowers that count, tells the manager and has the row play its
 * animation; at zero the Continue button drops in. Continue closes the screen and, with three
 * missions claimed, first hands over to missionsClaimedCallback. Rows and screen reach each other
 * through weak handles and callbacks.
 */
#include "engagement/DailyMissionsSummaryScreenManager.h"

#include <algorithm>

#include "core/GameSettingsManager.h"
#include "core/HapticFeedbackManager.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/MissionRowLook.h"
#include "platform/frame.h"
#include "platform/sequencer.h"

namespace {

using engine::Seq;
using engine::Show;
using mission_rows::Fill;
using mission_rows::kBarBack;
using mission_rows::kBarFill;
using mission_rows::kClaim;
using mission_rows::kRow;
using mission_rows::kRowReached;
using mission_rows::kTicket;
using mission_rows::Label;
using mission_rows::Progress;

constexpr engine::Color kContinue{0.98f, 0.75f, 0.2f, 1};
constexpr engine::Color kDone{0.35f, 0.85f, 0.4f, 1};

// A missing settings manager counts as sound off.
bool SoundOn() {
    const GameSettingsManager* settings = GameSettingsManager::Instance();
    return settings && settings->IsSoundEnabled();
}

}  // namespace

// ---- A row ----

DailyMissionSummaryPanelScript* DailyMissionSummaryPanelScript::Make(engine::ScreenObject* parent,
                                                                     const std::string& name, engine::Vec2 position) {
    engine::ScreenObject* root = engine::MakeObject(parent, name, position, {860, 220});
    auto* row = root->AddComponent<DailyMissionSummaryPanelScript>();
    row->panelBackground = engine::Weak(engine::MakeImage(root, "Background", {0, 0}, {860, 220}, kRow));
    engine::Image* reached = engine::MakeImage(root, "CompletedBackground", {0, 0}, {860, 220}, kRowReached);
    reached->objectPtr()->SetActive(false);
    row->panelCompletedBackground = engine::Weak(reached);
    engine::Image* icon = engine::MakeImage(root, "MissionIcon", {-350, 0}, {120, 120});
    icon->raycastTarget = false;
    row->missionIcon = engine::Weak(icon);
    // The mark lies where the progress text is, so whoever shows one has to hide the other, as
    // Init and AnimateCompletion do.
    engine::Image* done = engine::MakeImage(root, "CompletedIcon", {-60, -60}, {200, 46}, kDone, "mission_done");
    done->raycastTarget = false;
    // Without a picture the mark still says what it means.
    Label(done->objectPtr(), "Label", {0, 0}, {200, 46}, "Completed", 30);
    done->objectPtr()->SetActive(false);
    row->completedIcon = engine::Weak(done);
    row->missionName = engine::Weak(Label(root, "MissionName", {-60, 60}, {440, 60}, "", 38));
    engine::MakeImage(root, "ProgressBar", {-60, -5}, {440, 40}, kBarBack)->raycastTarget = false;
    engine::Image* fill = engine::MakeImage(root, "ProgressFill", {-60, -5}, {440, 40}, kBarFill);
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    row->progressbarFillColor = engine::Weak(fill);
    row->missionProgress = engine::Weak(Label(root, "MissionProgress", {-60, -60}, {440, 50}, "", 34));
    engine::Image* ticket = engine::MakeImage(root, "RewardIcon", {245, 55}, {84, 84}, kTicket, "tickets_icon");
    ticket->raycastTarget = false;
    row->missionRewardIcon = engine::Weak(ticket);
    row->rewardAmountLabel = engine::Weak(Label(root, "RewardAmount", {340, 55}, {110, 60}, "", 38));
    engine::Button* claim = engine::MakeButton(root, "ClaimButton", {290, -50}, {220, 84}, "Claim", kClaim);
    // The clip sits on the button's own audio source; AnimateCompletion looks it up there and
    // plays it when the button appears.
    claim->object().AddComponent<engine::AudioSource>()->clip = "mission_completed";
    claim->objectPtr()->SetActive(false);
    row->claimButton = engine::Weak(claim);
    row->claimButtonRectTransform = engine::Weak(claim->objectPtr());
    // A child of the button, so it moves along with the drop and goes away with the button.
    engine::ScreenObject* shine = engine::MakeObject(claim->objectPtr(), "ButtonShine", {0, 0}, {220, 84});
    shine->SetActive(false);
    row->buttonShine = engine::Weak(shine);
    engine::ScreenObject* sparkles = engine::MakeObject(root, "Particles", {290, -50}, {300, 160});
    sparkles->SetActive(false);
    row->particles = engine::Weak(sparkles);
    engine::Text* claimed = Label(root, "ClaimedLabel", {290, -50}, {240, 84}, "Claimed", 38);
    claimed->objectPtr()->SetActive(false);
    row->rewardClaimedLabel = engine::Weak(claimed);
    // Remembers the resting height, -50 here, so AnimateCompletion can move the button away and
    // still know where it must land.
    row->claimRestY_ = claim->objectPtr()->rect.anchoredPosition.y;
    engine::Weak<DailyMissionSummaryPanelScript> self(row);
    claim->onClick.AddListener([self] {
        if (DailyMissionSummaryPanelScript* r = self.get()) r->OnClaimButtonClicked();
    });
    return row;
}

// Draws the row's starting picture. A claimed or completed mission appears finished, with the
// label or the Claim button; any other shows previousSteps, the point from which UpdateProgress
// then moves the bar. The target is stored in totalSteps, so Init must run before UpdateProgress.
void DailyMissionSummaryPanelScript::Init(int index, int id, const std::string& name, bool completed, bool claimed,
                                          const std::string& icon, int previousSteps, int total,
                                          std::function<void(int, int)> claimCallback) {
    missionIndex = index;
    missionId = id;
    totalSteps = total;
    claimButtonClickedCallback = std::move(claimCallback);
    if (engine::Image* i = missionIcon.get()) i->sprite = icon;
    if (engine::Text* t = missionName.get()) t->text = name;
    Show(completedIcon.get(), false);
    engine::Text* progress = missionProgress.get();
    engine::Image* fill = progressbarFillColor.get();
    if (claimed || completed) {
        if (progress) progress->text = Progress(total, total);
        if (fill) fill->fillAmount = 1;
        Show(completedIcon.get(), true);
        Show(progress, false);
        Show(claimButton.get(), !claimed);
        Show(rewardClaimedLabel.get(), claimed);
        Show(panelBackground.get(), false);
        Show(panelCompletedBackground.get(), true);
        // Leaves here because the lines below set up an unfinished row and would hide the button
        // or label just shown.
        return;
    }
    Show(claimButton.get(), false);
    Show(rewardClaimedLabel.get(), false);
    if (progress) progress->text = Progress(previousSteps, total);
    if (fill) fill->fillAmount = Fill(previousSteps, total);
    Show(panelBackground.get(), true);
    Show(panelCompletedBackground.get(), false);
}

void DailyMissionSummaryPanelScript::SetReward(const std::string& rewardIcon, int rewardAmount) {
    // An empty icon name keeps the ticket picture from Make.
    if (engine::Image* i = missionRewardIcon.get(); i && !rewardIcon.empty()) i->sprite = rewardIcon;
    if (engine::Text* t = rewardAmountLabel.get()) t->text = "x" + std::to_string(rewardAmount);
}

// Waits for the delay, fills the bar, then changes the text in one jump. If the target is reached,
// the completion animation follows from the same callback.
void DailyMissionSummaryPanelScript::UpdateProgress(int currentSteps, float sequenceDelay) {
    engine::Weak<DailyMissionSummaryPanelScript> self(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(sequenceDelay);
    // Without a bar the same time is waited, so the text and the completion keep their timing.
    if (engine::Image* fill = progressbarFillColor.get())
        s->Append(engine::tween::Fill(fill, Fill(currentSteps, totalSteps), FILL_SECONDS));
    else s->AppendInterval(FILL_SECONDS);
    s->AppendCallback([self, currentSteps] {
        DailyMissionSummaryPanelScript* row = self.get();
        if (!row) return;
        if (engine::Text* t = row->missionProgress.get()) t->text = Progress(currentSteps, row->totalSteps);
        if (currentSteps >= row->totalSteps) row->AnimateCompletion();
    });
}

void DailyMissionSummaryPanelScript::AnimateCompletion() {
    Show(completedIcon.get(), true);
    Show(missionProgress.get(), false);
    Show(claimButton.get(), true);
    if (engine::ScreenObject* p = particles.get()) p->SetActive(true);
    if (HapticFeedbackManager* haptics = HapticFeedbackManager::Instance()) haptics->DailyMissionCompletedFeedback();
    if (engine::Button* b = claimButton.get(); b && SoundOn())
        if (auto* sound = b->object().GetComponent<engine::AudioSource>()) sound->Play();
    Show(rewardClaimedLabel.get(), false);
    engine::Weak<DailyMissionSummaryPanelScript> self(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    if (engine::ScreenObject* button = claimButtonRectTransform.get()) {
        const float y = claimRestY_;
        // Moves the button off its place by CLAIM_RISE before the tween starts. From a rest of -50
        // it travels to -65 and then settles back at -50.
        button->rect.anchoredPosition.y = y + CLAIM_RISE;
        s->Append(engine::tween::MoveY(button, y - 15, 0.2f));
        s->Append(engine::tween::MoveY(button, y, 0.1f));
    }
    // The shine waits for the button to land.
    s->AppendCallback([self] {
        if (DailyMissionSummaryPanelScript* row = self.get())
            if (engine::ScreenObject* shine = row->buttonShine.get()) shine->SetActive(true);
    });
    s->AppendInterval(0.25f);
    if (engine::Image* icon = missionRewardIcon.get()) {
        engine::ScreenObject* o = icon->objectPtr();
        s->Append(engine::tween::Rotate(o, -8, 0.1f));
        s->Append(engine::tween::Rotate(o, 5, 0.15f));
        // The last turn ends at 0, so the ticket stands straight again after swinging to -8 and 5.
        s->Append(engine::tween::Rotate(o, 0, 0.12f));
    }
    // Insert at 0 starts these fades together, where Append would play them one after another.
    auto beside = Seq().CreateSequence();
    beside->SetOwner(this);
    if (engine::Button* b = claimButton.get())
        claimButtonImage = engine::Weak(b->object().GetComponent<engine::Image>());
    if (engine::Image* image = claimButtonImage.get()) {
        // Set transparent right away, so the button does not flash at full strength before its
        // fade starts.
        image->color.a = 0;
        beside->Insert(0, engine::tween::Fade(image, 1, 0.15f));
    }
    if (engine::Image* back = panelBackground.get()) beside->Insert(0, engine::tween::Fade(back, 0, 0.2f));
    if (engine::Image* reached = panelCompletedBackground.get()) {
        // The reached background has to be active to be seen fading in, and starts at zero alpha
        // while the plain one fades out under the same 0.2 s.
        Show(reached, true);
        reached->color.a = 0;
        beside->Insert(0, engine::tween::Fade(reached, 1, 0.2f));
    }
}

// Locks the button and reports the claim, but does not animate. The screen decides whether the
// claim counts and then calls AnimateClaim.
void DailyMissionSummaryPanelScript::OnClaimButtonClicked() {
    engine::Button* button = claimButton.get();
    if (!button || !button->interactable) return;
    button->interactable = false;
    Show(rewardClaimedLabel.get(), true);
    if (claimButtonClickedCallback) {
        // Calls a copy, so the running function stays alive even if the member is reassigned
        // meanwhile.
        auto callback = claimButtonClickedCallback;
        callback(missionId, missionIndex);
    }
}

// Fades the button out, switches it off and then fades the label in, 0.25 s for each fade. The
// label is active from the start but transparent.
void DailyMissionSummaryPanelScript::AnimateClaim() {
    Show(completedIcon.get(), true);
    engine::Text* claimed = rewardClaimedLabel.get();
    Show(claimed, true);
    if (claimed) claimed->color.a = 0;
    engine::Weak<DailyMissionSummaryPanelScript> self(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    if (engine::Button* b = claimButton.get())
        if (auto* image = b->object().GetComponent<engine::Image>()) s->Append(engine::tween::Fade(image, 0, 0.25f));
    s->AppendCallback([self] {
        if (DailyMissionSummaryPanelScript* row = self.get()) Show(row->claimButton.get(), false);
    });
    if (claimed) s->Append(engine::tween::Fade(claimed, 1, 0.25f));
}

// ---- The summary ----

engine::Prefab DailyMissionsSummaryScreenManager::Template() {
    return [](engine::ScreenObject& root) {
        auto* screen = root.AddComponent<DailyMissionsSummaryScreenManager>();
        screen->BuildFrame(root, "Daily Missions", false);
        engine::ScreenObject* panel = screen->panel.get();
        if (engine::Text* body = screen->bodyText.get()) {
            // Lifts the text above the rows: its lower edge is at 490 - 40 = 450, while the first
            // row ends at 320 + 110 = 430.
            body->objectPtr()->rect.anchoredPosition = {0, 490};
            body->objectPtr()->rect.sizeDelta = {880, 80};
            body->text = "Your progress this round";
        }
        // Rows stand at y 320, 75 and -170; at a height of 220 that leaves 25 between them.
        for (int i = 0; i < 3; ++i) {
            auto* row = DailyMissionSummaryPanelScript::Make(panel, "Mission " + std::to_string(i + 1),
                                                             {0, 320.0f - 245.0f * static_cast<float>(i)});
            // Keeps the row's object, not its script; Start fetches the script from it again.
            screen->missionPanels.emplace_back(row->objectPtr());
        }
        engine::ScreenObject* area = engine::MakeObject(panel, "ContinueArea", {0, -740}, {940, 10});
        engine::Button* next =
            engine::MakeButton(area, "ContinueButton", {0, CONTINUE_REST_Y}, {420, 110}, "Continue", kContinue);
        // ShowContinueButton fades the button through this group.
        next->object().AddComponent<engine::CanvasGroup>();
        engine::Weak<DailyMissionsSummaryScreenManager> self(screen);
        next->onClick.AddListener([self] {
            if (auto* s = self.get()) s->OnContinueButtonClicked();
        });
        screen->continueButton = engine::Weak(next);
        auto* sound = root.AddComponent<engine::AudioSource>();
        sound->clip = "missions_progress";
        screen->progressSfx = engine::Weak(sound);
    };
}

void DailyMissionsSummaryScreenManager::Start() {
    const DailyMissionsManager* manager = DailyMissionsManager::Instance();
    // Works on a copy taken now. Without a manager it is empty, no claim is open, and Continue
    // appears at once.
    activeMissionsData = manager ? manager->GetActiveMissions() : std::vector<ActiveMissionData>{};
    engine::Weak<DailyMissionsSummaryScreenManager> self(this);
    auto onClaim = [self](int id, int row) {
        if (auto* s = self.get()) s->OnMissionClaimedCallback(id, row);
    };
    missionPanelsList.clear();
    claimableMissionsCount = claimedMissionsCount = 0;
    bool animates = false;
    const std::size_t rows = std::min(activeMissionsData.size(), missionPanels.size());
    for (std::size_t i = 0; i < rows; ++i) {
        engine::ScreenObject* o = missionPanels[i].get();
        DailyMissionSummaryPanelScript* row = o ? o->GetComponent<DailyMissionSummaryPanelScript>() : nullptr;
        if (!row) continue;
        const ActiveMissionData& m = activeMissionsData[i];
        // True for a row whose bar has to move: unfinished, with more steps now than before the
        // round.
        const bool progresses = !m.completed && !m.claimed && m.previousSteps < m.currentSteps;
        // A mission at its target without a claim always offers it, so the summary can be left: also one
        // that an earlier round reached and no summary completed.
        const bool offered = !m.claimed && m.currentSteps >= m.missionSteps;
        missionPanelsList.emplace_back(row);
        // With 1 step before, 3 now and a target of 3, the row starts unfinished and reaches Claim
        // through its animation. With 3 before and 3 now nothing moves, so it is drawn finished
        // with Claim lit.
        row->Init(static_cast<int>(i), m.missionId, m.name, m.completed || (offered && !progresses), m.claimed,
                  manager ? manager->GetMissionIconSprite(m.logicId) : m.missionIconSprite, m.previousSteps,
                  m.missionSteps, onClaim);
        row->SetReward(manager ? manager->GetRewardIconSprite(m.rewardType) : m.rewardIconSprite, m.rewardAmount);
        if (m.claimed) ++claimedMissionsCount;
        if (progresses) {
            // Each row waits one ROW_STAGGER longer than the row above it. The index counts still
            // rows too, so a gap stays where a row does not move.
            row->UpdateProgress(m.currentSteps, static_cast<float>(i) * ROW_STAGGER + missionsUpdateDelay);
            animates = true;
        }
        // Counted now although an animated row lights Claim later; otherwise Continue could appear
        // before the claim is offered.
        if (offered) ++claimableMissionsCount;
    }
    // One sound covers all bars, timed to the base delay that the first row would start with.
    if (animates && SoundOn()) {
        auto s = Seq().DelayedCall(missionsUpdateDelay, [self] {
            if (auto* screen = self.get())
                if (engine::AudioSource* sound = screen->progressSfx.get()) sound->Play();
        });
        s->SetOwner(this);
    }
    if (engine::Button* next = continueButton.get()) {
        // Has to come before the check below, which may bring the button in straight away.
        next->objectPtr()->SetActive(false);
        next->interactable = false;
    }
    if (claimableMissionsCount == 0) ShowContinueButton();
    SmallPopup::Start();
}

// Brings Continue in with three sequences side by side: a fade, a drop and a settling move.
void DailyMissionsSummaryScreenManager::ShowContinueButton() {
    engine::Button* next = continueButton.get();
    if (!next) return;
    engine::ScreenObject* o = next->objectPtr();
    o->SetActive(true);
    // Locked until the 0.15 s fade is over, so a tap meant for a claim does not leave the screen
    // by accident.
    next->interactable = false;
    engine::Weak<engine::Button> handle(next);
    auto fade = Seq().CreateSequence();
    fade->SetOwner(this);
    if (auto* group = o->GetComponent<engine::CanvasGroup>()) {
        group->interactable = group->blocksRaycasts = true;
        group->alpha = 0;
        fade->Append(engine::tween::Fade(group, 1, 0.15f));
    }
    fade->AppendCallback([handle] {
        if (engine::Button* b = handle.get()) b->interactable = true;
    });
    // Starts at CONTINUE_FROM_Y, passes to the overshoot height in 0.2 s and then takes 0.1 s to
    // its rest. The settling sequence waits exactly as long as the drop lasts, so the two do not
    // pull on the same position together.
    o->rect.anchoredPosition.y = CONTINUE_FROM_Y;
    auto drop = Seq().CreateSequence();
    drop->SetOwner(this);
    drop->Append(engine::tween::MoveY(o, CONTINUE_OVERSHOOT_Y, 0.2f));
    auto settle = Seq().CreateSequence();
    settle->SetOwner(this);
    settle->AppendInterval(0.2f);
    settle->Append(engine::tween::MoveY(o, CONTINUE_REST_Y, 0.1f));
}

// Finds the row by its stored missionIndex, not by list position, because Start leaves out panels
// without a row script and the positions may differ.
void DailyMissionsSummaryScreenManager::OnMissionClaimedCallback(int id, int rowIndex) {
    DailyMissionSummaryPanelScript* row = nullptr;
    for (const auto& r : missionPanelsList)
        if (r && r->missionIndex == rowIndex) row = r.get();
    // A claim from an unknown row, or one beyond the number offered, is dropped before it reaches
    // the manager.
    if (!row || claimableMissionsCount <= 0) return;
    // The last open claim brings Continue in while the row's own claim animation is still playing.
    if (--claimableMissionsCount == 0) ShowContinueButton();
    // The tickets fly from the centre of the reward icon, or from the zero position if the icon is
    // gone.
    engine::Vec2 from{};
    if (engine::Image* icon = row->missionRewardIcon.get())
        from = engine::Engine::Current().WorldRect(icon->object()).Center();
    if (DailyMissionsManager* manager = DailyMissionsManager::Instance())
        manager->MissionClaimed(id, FLYING_TICKETS, from);
    row->AnimateClaim();
    // Added to the missions that Start found already claimed: two from before plus one here make
    // the three that OnContinueButtonClicked asks for.
    ++claimedMissionsCount;
}

void DailyMissionsSummaryScreenManager::OnContinueButtonClicked() {
    // Lets one tap through; a second one, or one during the exit, would run the callback and the
    // manager call twice.
    if (continued_ || IsExiting()) return;
    continued_ = true;
    if (engine::Button* next = continueButton.get()) next->objectPtr()->SetActive(false);
    // The key flight goes on the lobby's side, which then goes on with its sequence itself.
    if (claimedMissionsCount == 3 && missionsClaimedCallback) {
        // Cleared before closing, so that the exit does not also send the lobby on when the
        // callback below has already taken that over.
        exitCallback = nullptr;
        auto callback = missionsClaimedCallback;
        callback();
        SetBackgroundLayerDisabled();
    }
    Close();
    // Told in either case, with or without the key, once Close has been called.
    if (DailyMissionsManager* manager = DailyMissionsManager::Instance()) manager->MissionsSummaryActivated();
}
