/*
 * Runs a row of slides that ends in a confirmed submission and a change of screen. Build creates
 * the object tree and fills the manager's weak handles and templates, which Start needs to show
 * the first slide, fill the table and play the entrance. The arrows change activeTipPanel through
 * SetActivePanel, and reaching the last slide brings up the start button. Its click submits
 * through MasterDataSaver and starts a task that polls the store's flags frame by frame, then
 * either plays the exit and loads the lobby or offers the button again.
 */
#include "lobby/MigrationScreenManager.h"

#include "core/AnalyticsManager.h"
#include "core/EventStringConstants.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/PopupAnimator.h"
#include "core/widgets/ButtonLook.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/NavigationMarkerPanelScript.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "core/widgets/SmallPopup.h"
#include "lobby/MigrationResourcesPanelScript.h"
#include "lobby/SmallLobbyPopups.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/tasks.h"
#include "platform/ui.h"

namespace {

using engine::Color;

constexpr Color kBackground{0.1f, 0.07f, 0.28f, 1};
constexpr Color kSlide{0.18f, 0.13f, 0.42f, 1};
using look::kButton;
constexpr Color kArrow{0.35f, 0.65f, 0.95f, 1};
constexpr Color kLabel{0.8f, 0.8f, 0.92f, 1};
constexpr float kSlideWidth = 960;

// The text is returned so that a caller can keep a weak handle to it when its content changes
// later.
engine::Text* Label(engine::ScreenObject* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                    const std::string& text, float fontSize, Color color = Color::White(),
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::Text* t = engine::MakeText(parent, name, at, size, text, fontSize);
    t->color = color;
    t->alignment = alignment;
    return t;
}

// An empty text leaves out the body label, which frees the slide for content of its own, as the
// resources slide needs.
engine::ScreenObject* Slide(engine::ScreenObject* container, int number, const std::string& text) {
    engine::ScreenObject* slide =
        engine::MakeObject(container, "Panel" + std::to_string(number), {0, 0}, {kSlideWidth, 1000});
    slide->AddComponent<engine::Image>()->color = kSlide;
    if (!text.empty()) Label(slide, "Text", {0, 200}, {860, 500}, text, 44);
    return slide;
}

// Creates the cells and stores them in the table by row index. Every amount starts as "0", and
// that is what a row still shows when Init has nothing to fill it with.
void BuildResourcesTable(engine::ScreenObject* slide, MigrationResourcesPanelScript* table) {
    Label(slide, "Intro", {0, 420}, {880, 80}, "What you had, and what it is now:", 38, kLabel);
    Label(slide, "EarlierHeader", {60, 340}, {260, 60}, "Before", 34, kButton);
    Label(slide, "LaterHeader", {320, 340}, {260, 60}, "Now", 34, kButton);
    // The order has to match MigrationResourcesPanelScript::Row, because the index in this array
    // is also the index into earlierTexts and laterTexts. A swapped name would label another row's
    // amounts.
    static constexpr std::array<const char*, MigrationResourcesPanelScript::RowCount> kRows = {
        "Tickets", "Gems", "Coins", "Power-ups", "Keys", "Collection items"};
    // The unit beside the later amount. Power-ups and keys read "coins" because that is what Init
    // writes in their later cells; the empty entry gets no unit label.
    static constexpr std::array<const char*, MigrationResourcesPanelScript::RowCount> kNow = {
        "tickets", "gems", "coins", "coins", "coins", ""};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // Rows step down by 80 from 260: the first is at 260, the sixth at 260 - 80 * 5 = -140,
        // which leaves room above the bonus title at -260.
        const float y = 260 - 80.0f * static_cast<float>(i);
        const std::string name = std::string(kRows[i]);
        Label(slide, name + "Label", {-300, y}, {340, 70}, name, 36, kLabel, engine::TextAnchor::MiddleLeft);
        table->earlierTexts[i] =
            engine::Weak<engine::Text>(Label(slide, name + "Earlier", {60, y}, {260, 70}, "0", 40));
        table->laterTexts[i] = engine::Weak<engine::Text>(Label(slide, name + "Later", {320, y}, {260, 70}, "0", 40));
        if (*kNow[i]) Label(slide, name + "Unit", {440, y}, {120, 70}, kNow[i], 26, kLabel);
    }
    Label(slide, "BonusTitle", {0, -260}, {880, 70}, "Welcome bonus", 40, kButton);
    Label(slide, "BonusTicketsLabel", {-200, -340}, {200, 70}, "Tickets", 36, kLabel);
    table->bonusTicketsText = engine::Weak<engine::Text>(Label(slide, "BonusTickets", {-40, -340}, {160, 70}, "0", 40));
    Label(slide, "BonusCoinsLabel", {140, -340}, {200, 70}, "Coins", 36, kLabel);
    table->bonusCoinsText = engine::Weak<engine::Text>(Label(slide, "BonusCoins", {300, -340}, {160, 70}, "0", 40));
}

// Ties a button to a member function of the manager. The listener holds the manager weakly, so a
// click that comes after the manager is gone does nothing.
template <class Handler>
engine::Button* Button(engine::ScreenObject* parent, MigrationScreenManager* manager, const std::string& name,
                       const std::string& label, engine::Vec2 at, engine::Vec2 size, Color color, Handler handler) {
    engine::Button* b = engine::MakeButton(parent, name, at, size, label, color);
    engine::Weak<MigrationScreenManager> self(manager);
    b->onClick.AddListener([self, handler] {
        if (MigrationScreenManager* m = self.get()) (m->*handler)();
    });
    return b;
}

}  // namespace

// Builds the whole screen in code and hands each part that changes later to the manager. The
// manager component is added early because the buttons made below need it for their listeners.
void MigrationScreenManager::Build(engine::Screen& screen) {
    engine::ScreenObject* root = screen.CreateRoot("MigrationCanvas");
    root->rect.Stretch();
    GameCanvasScaler::AddToCanvas(*root);
    // The title, the slides and the START button (placed from the bottom) keep out of a notch; a slide
    // sliding in waits out of sight.
    SafeAreaUIFixer::AddToCanvasRegion(*root);
    root->AddComponent<engine::Mask>();
    engine::ScreenObject* back = root->AddChild("Background");
    back->rect.Stretch();
    back->AddComponent<engine::Image>()->color = kBackground;
    auto* manager = root->AddComponent<MigrationScreenManager>();

    // Starts with the first title, so Start has no need to call UpdateTitle, which runs only after
    // a change of slide.
    manager->titleText = engine::Weak<engine::Text>(Label(root, "Title", {0, 760}, {1000, 140}, PANEL_TITLES[0], 54));
    engine::ScreenObject* container = engine::MakeObject(root, "Container", {0, 40}, {kSlideWidth, 1000});
    manager->containerTransform = engine::Weak<engine::ScreenObject>(container);
    // The order of insertion is the slide number: Panel(n) reads index n - 1, and UpdateTitle
    // takes PANEL_TITLES at the same index. A slide added or moved here needs the same change in
    // the titles.
    manager->panels.emplace_back(
        Slide(container, 1,
              "Welcome back! Your bingo has a new home: collections to craft, daily tournaments, missions "
              "and mystery boxes."));
    manager->panels.emplace_back(
        Slide(container, 2, "A new lobby, new rooms and new rewards, built again from the first ball to the last."));
    engine::ScreenObject* resources = Slide(container, 3, "");
    auto* table = resources->AddComponent<MigrationResourcesPanelScript>();
    BuildResourcesTable(resources, table);
    manager->resourcesPanelScript = engine::Weak<MigrationResourcesPanelScript>(table);
    manager->panels.emplace_back(resources);
    engine::ScreenObject* questions = Slide(container, 4, "Write to us, we answer every message:");
    // Left empty here; Start fills in the address from the game configuration when there is one.
    manager->supportMailText =
        engine::Weak<engine::Text>(Label(questions, "SupportMail", {0, -60}, {860, 90}, "", 40, kButton));
    manager->panels.emplace_back(questions);

    engine::ScreenObject* dots = engine::MakeObject(root, "NavigationMarkerPanel", {0, -560}, {400, 60});
    auto* layout = dots->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Horizontal;
    layout->spacing = 30;
    auto* marker = dots->AddComponent<NavigationMarkerPanelScript>();
    marker->dotTemplate = [](engine::ScreenObject& dot) {
        dot.rect.sizeDelta = {36, 36};
        dot.AddComponent<engine::Image>()->color = Color{1, 1, 1, 0.35f};
        engine::MakeImage(&dot, "Highlight", {0, 0}, {36, 36}, kButton)->raycastTarget = false;
    };
    manager->navigationMarkerPanel = engine::Weak<NavigationMarkerPanelScript>(marker);

    manager->leftButton =
        engine::Weak<engine::Button>(Button(root, manager, "LeftArrowButton", "<", {-400, -560}, {140, 120}, kArrow,
                                            &MigrationScreenManager::OnLeftArrowButtonClicked));
    manager->rightButton =
        engine::Weak<engine::Button>(Button(root, manager, "RightArrowButton", ">", {400, -560}, {140, 120}, kArrow,
                                            &MigrationScreenManager::OnRightArrowButtonClicked));
    engine::Button* start = Button(root, manager, "StartButton", "START", {0, 240}, {560, 140}, kButton,
                                   &MigrationScreenManager::OnStartButtonClicked);
    // StartGroup looks this component up. Without it ShowStartButton returns early and the button
    // never appears.
    start->object().AddComponent<engine::CanvasGroup>();
    // Its height is set from the bottom of the screen.
    start->object().rect.anchorMin = start->object().rect.anchorMax = {0.5f, 0};
    manager->startButton = engine::Weak<engine::Button>(start);
    manager->messageText =
        engine::Weak<engine::Text>(Label(root, "MessageText", {0, -680}, {1000, 80}, "", 36, Color{1, 0.75f, 0.6f, 1}));

    engine::ScreenObject* popups = root->AddChild("PopupCanvas");
    popups->rect.Stretch();
    manager->popupCanvas = engine::Weak<engine::ScreenObject>(popups);
    manager->loadingPopupTemplate = SmallPopup::Template<LoadingScreenScript>("Please wait", false);
    // Instantiated by AnimateScreenExit as the first step of the exit.
    manager->lettersAnimationTemplate = [](engine::ScreenObject& letters) {
        letters.rect.Stretch();
        Label(&letters, "Letters", {0, 0}, {1000, 300}, "BINGO", 160, kButton);
    };

    // Opaque black, for the entrance to fade away. It is added after the other children, and
    // raycastTarget is off so that it does not take clicks meant for the controls.
    engine::ScreenObject* dark = root->AddChild("DarkBackgroundLayer");
    dark->rect.Stretch();
    auto* darkImage = dark->AddComponent<engine::Image>();
    darkImage->color = Color{0, 0, 0, 1};
    darkImage->raycastTarget = false;
    manager->darkBackgroundLayerCanvas = engine::Weak<engine::CanvasGroup>(dark->AddComponent<engine::CanvasGroup>());
}

// Slide numbers start at 1: with four slides, 1 to 4 map to indexes 0 to 3, while 0 and 5 give
// null. A slide that no longer exists gives null too, so callers check the result.
engine::ScreenObject* MigrationScreenManager::Panel(int number) const {
    if (number < 1 || number > static_cast<int>(panels.size())) return nullptr;
    return panels[static_cast<std::size_t>(number - 1)].get();
}

// Null when either the button or its canvas group is missing; the group's alpha fades the button
// together with its label.
engine::CanvasGroup* MigrationScreenManager::StartGroup() const {
    const engine::Button* start = startButton.get();
    return start ? start->object().GetComponent<engine::CanvasGroup>() : nullptr;
}

void MigrationScreenManager::SetMessage(const std::string& text) {
    if (engine::Text* t = messageText.get()) t->text = text;
}

void MigrationScreenManager::Start() {
    // The number of dots comes from panels, so Build must have filled the list before Start runs.
    if (NavigationMarkerPanelScript* dots = navigationMarkerPanel.get()) dots->Init(static_cast<int>(panels.size()));
    activeTipPanel = 1;
    // Build leaves all slides active at the same position, so they are all switched off before the
    // first is shown.
    for (const auto& panel : panels)
        if (engine::ScreenObject* p = panel.get()) p->SetActive(false);
    if (engine::ScreenObject* first = Panel(1)) first->SetActive(true);
    if (NavigationMarkerPanelScript* dots = navigationMarkerPanel.get()) dots->SetDotActive(1);
    UpdateMoveButtons(1);
    // Hidden until UpdateMoveButtons is first called for the last slide.
    if (engine::Button* start = startButton.get()) start->object().SetActive(false);
    StartEnterAnimation();

    const MasterDataSaver* store = MasterDataSaver::Instance();
    // A record without migration data shows the template's table.
    const PlayerMigrationData::MigrationData data =
        store ? store->playerMigrationData.info : PlayerMigrationData::MigrationData{};
    if (MigrationResourcesPanelScript* table = resourcesPanelScript.get()) table->Init(data);
    if (engine::Text* mail = supportMailText.get())
        if (GameConfig* config = GameConfig::Instance())
            if (const GameplayData* gameplay = config->GameplayData()) mail->text = gameplay->support_email_address;

    GlobalVars::ShowLog("MigrationScreen: numberCardsPlayed: " + std::to_string(data.bonus.numberCardsPlayed));
    AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_ScreenLoaded,
                                          EventStringConstants::Param_ScreenName, "migration_screen");
    AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_Funnel_MigrationScreenActivated);
}

// Plays two sequences at once. The dark layer fades out over 0.6 s, and the slides wait 0.5 s and
// then take 0.3 s to move in, so they begin to appear just before the fade ends.
void MigrationScreenManager::StartEnterAnimation() {
    auto& sequencer = engine::Engine::Current().sequencer();
    if (engine::CanvasGroup* dark = darkBackgroundLayerCanvas.get()) {
        dark->object().SetActive(true);
        dark->alpha = 1;
        engine::Weak<engine::CanvasGroup> handle(dark);
        auto fade = sequencer.CreateSequence();
        // Switched off once it is invisible; the handle is weak because the layer may be gone by
        // then.
        fade->SetOwner(this).Append(engine::tween::Fade(dark, 0, 0.6f)).AppendCallback([handle] {
            if (engine::CanvasGroup* d = handle.get()) d->object().SetActive(false);
        });
    }
    if (engine::ScreenObject* container = containerTransform.get()) {
        // Starts one container width to the right, at x = 960, and moves to 0.
        container->rect.anchoredPosition.x = container->rect.sizeDelta.x;
        auto slide = sequencer.CreateSequence();
        slide->SetOwner(this).AppendInterval(0.5f).Append(engine::tween::MoveX(container, 0, 0.3f));
    }
}

// Does nothing on the first slide, so the number passed on never drops below 1.
void MigrationScreenManager::ShowPreviousTipPanel() {
    if (activeTipPanel > 1) SetActivePanel(PANEL_MOVE_RIGHT, activeTipPanel - 1);
}

// Does nothing on the last slide, so the number passed on never exceeds the count of slides.
void MigrationScreenManager::ShowNextTipPanel() {
    if (activeTipPanel < static_cast<int>(panels.size())) SetActivePanel(PANEL_MOVE_LEFT, activeTipPanel + 1);
}

// Swaps slides in one sequence of 0.1 + 0.15 + 0.1 s. Going forward, direction is -1: the old
// slide backs off to 25, leaves towards -120 and is hidden, then the new one appears at -60 and
// settles at 0. Going back mirrors the signs. An invalid number or a missing slide changes
// nothing.
void MigrationScreenManager::SetActivePanel(int direction, int panel) {
    engine::ScreenObject* shown = Panel(activeTipPanel);
    engine::ScreenObject* next = Panel(panel);
    if (!shown || !next) return;
    // The arrows follow the target slide at once, while activeTipPanel, the dots and the title
    // wait for the callback in the middle of the move.
    UpdateMoveButtons(panel);
    const auto d = static_cast<float>(direction);
    engine::Weak<MigrationScreenManager> self(this);
    engine::Weak<engine::ScreenObject> oldHandle(shown), newHandle(next);
    auto move = engine::Engine::Current().sequencer().CreateSequence();
    move->SetOwner(this)
        .Append(engine::tween::MoveX(shown, d * -25, MOVE_BOUNCE_DURATION))
        .Append(engine::tween::MoveX(shown, d * 120, MOVE_DURATION).SetEase(engine::Ease::InQuad))
        .AppendCallback([self, oldHandle, newHandle, panel, d] {
            MigrationScreenManager* m = self.get();
            engine::ScreenObject* o = oldHandle.get();
            engine::ScreenObject* n = newHandle.get();
            if (!m || !n) return;
            if (o) {
                o->SetActive(false);
                // Put back to the centre while hidden, so that the slide does not keep the offset
                // it left with.
                o->rect.anchoredPosition.x = 0;
            }
            n->rect.anchoredPosition.x = d * 60;
            n->SetActive(true);
            // Set before UpdateTitle, whose own callback reads this number to choose the text.
            m->activeTipPanel = panel;
            if (NavigationMarkerPanelScript* dots = m->navigationMarkerPanel.get()) dots->SetDotActive(panel);
            m->UpdateTitle();
        })
        .Append(engine::tween::MoveX(next, 0, MOVE_BOUNCE_DURATION));
}

// Takes the slide being moved to, not activeTipPanel, which still holds the old number when
// SetActivePanel calls this. With four slides, 1 hides the left arrow and 4 hides the right one.
void MigrationScreenManager::UpdateMoveButtons(int activePanel) {
    const bool last = activePanel >= static_cast<int>(panels.size());
    if (engine::Button* left = leftButton.get()) left->object().SetActive(activePanel > 1);
    if (engine::Button* right = rightButton.get()) right->object().SetActive(!last);
    // The flag makes the start button's entrance play once; going back a slide and returning
    // leaves the button as it is.
    if (last && !startButtonActive) ShowStartButton();
}

// Fades the title out and in over 0.2 s each and changes the text between the two, when it cannot
// be seen.
void MigrationScreenManager::UpdateTitle() {
    engine::Text* title = titleText.get();
    if (!title) return;
    auto& sequencer = engine::Engine::Current().sequencer();
    // Stops a title fade still running from an earlier change, which would otherwise work on the
    // same alpha.
    sequencer.KillTweensOf(title);
    engine::Weak<MigrationScreenManager> self(this);
    engine::Weak<engine::Text> handle(title);
    auto fade = sequencer.CreateSequence();
    fade->SetOwner(this)
        .Append(engine::tween::Fade(title, 0, 0.2f))
        .AppendCallback([self, handle] {
            MigrationScreenManager* m = self.get();
            engine::Text* t = handle.get();
            if (!m || !t) return;
            // A slide number without a title keeps the text already shown, and the title still
            // fades back in.
            if (m->activeTipPanel >= 1 && m->activeTipPanel <= static_cast<int>(PANEL_TITLES.size()))
                t->text = PANEL_TITLES[static_cast<std::size_t>(m->activeTipPanel - 1)];
        })
        .Append(engine::tween::Fade(title, 1, 0.2f));
}

// Shows the button after a 0.75 s wait, using two parallel sequences, one for its alpha and one
// for its height. The flag is set only after both handles are found, so an attempt that failed on
// a missing part can be repeated.
void MigrationScreenManager::ShowStartButton() {
    engine::Button* start = startButton.get();
    engine::CanvasGroup* group = StartGroup();
    if (!start || !group) return;
    startButtonActive = true;
    engine::ScreenObject* o = &start->object();
    o->SetActive(true);
    // Stays off until the fade ends at 0.9 s; OnStartButtonClicked also checks it, so a press on
    // the half-visible button has no effect.
    start->interactable = false;
    group->alpha = 0;
    o->rect.anchoredPosition.y = 240;
    engine::Weak<engine::Button> handle(start);
    auto& sequencer = engine::Engine::Current().sequencer();
    auto fade = sequencer.CreateSequence();
    fade->SetOwner(this).AppendInterval(0.75f).Append(engine::tween::Fade(group, 1, 0.15f)).AppendCallback([handle] {
        if (engine::Button* b = handle.get()) b->interactable = true;
    });
    auto rise = sequencer.CreateSequence();
    // Heights count from the bottom edge: the button drops from 240 to 105 between 0.75 and 0.95
    // s, then bounces up to rest at 115 by 1.05 s.
    rise->SetOwner(this)
        .Insert(0.75f, engine::tween::MoveY(o, 105, 0.2f))
        .Insert(0.95f, engine::tween::MoveY(o, 115, 0.1f));
}

// Accepts one press at a time: interactable is cleared first and comes back only if the submission
// fails, and exiting_ blocks presses once the screen is leaving.
void MigrationScreenManager::OnStartButtonClicked() {
    engine::Button* start = startButton.get();
    if (!start || !start->interactable || exiting_) return;
    start->interactable = false;
    // Clears the failure message that an earlier attempt may have left.
    SetMessage("");
    if (engine::CanvasGroup* group = StartGroup())
        engine::Engine::Current().sequencer().Play(engine::tween::Fade(group, 0, 0.15f))->SetOwner(this);
    if (engine::ScreenObject* layer = popupCanvas.get(); layer && loadingPopupTemplate) {
        engine::ScreenObject* o = layer->Instantiate(loadingPopupTemplate, "LoadingPopup");
        if (auto* popup = o->GetComponent<PopupAnimator>()) {
            // Kept so that FinishMigrationFlow can close the popup on success as well as on
            // failure.
            loadingPopup = engine::Weak<PopupAnimator>(popup);
            popup->AnimateEnter();
        }
    }
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    store->SubmitMigrationCompletedToServer();
    StartTask(FinishMigrationFlow());
}

// Waits for the outcome by checking the store's flags once per frame, so the screen keeps running
// meanwhile. A confirmed submission whose login has not completed is no failure: the loop goes on
// until both flags are set.
engine::Task MigrationScreenManager::FinishMigrationFlow() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) co_return;
    // Done once the backend has the migration and the player's data is fetched again; a submission
    // that ended without it lets the player try again.
    while (!(store->migrationSubmitted && store->loginCompleted)) {
        if (store->migrationSubmitEnded && !store->migrationSubmitted) {
            engine::Log::Warning("MigrationScreen: the migration was not confirmed, start offered again");
            if (PopupAnimator* popup = loadingPopup.get()) popup->AnimateExit();
            // Dropped so that the next press stores the popup of its own attempt.
            loadingPopup = {};
            SetMessage(SUBMIT_FAILED_MESSAGE);
            if (engine::Button* start = startButton.get()) start->interactable = true;
            if (engine::CanvasGroup* group = StartGroup()) {
                // The click started a 0.15 s fade to 0; if the failure comes sooner, that fade
                // would go on and hide the button again after alpha is set to 1.
                engine::Engine::Current().sequencer().KillTweensOf(group);
                group->alpha = 1;
            }
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (PopupAnimator* popup = loadingPopup.get()) popup->AnimateExit();
    AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_Funnel_MigrationScreenCompleted);
    StartExitAnimation();
}

void MigrationScreenManager::StartExitAnimation() { AnimateScreenExit(); }

// Places its steps at fixed times: the letters at 0, the slides moving out to the left from 0.3 to
// 0.8 s, and the lobby load at 1.12 s. exiting_ is never cleared, so the exit runs, and the lobby
// is loaded, once per manager.
void MigrationScreenManager::AnimateScreenExit() {
    if (exiting_) return;
    exiting_ = true;
    engine::Weak<MigrationScreenManager> self(this);
    auto exit = engine::Engine::Current().sequencer().CreateSequence();
    exit->SetOwner(this).InsertCallback(0, [self] {
        MigrationScreenManager* m = self.get();
        engine::ScreenObject* layer = m ? m->popupCanvas.get() : nullptr;
        if (layer && m->lettersAnimationTemplate) layer->Instantiate(m->lettersAnimationTemplate, "LettersAnimation");
    });
    // If the container is gone only this step is left out; the load below keeps its time because
    // it is inserted at a fixed position.
    if (engine::ScreenObject* container = containerTransform.get())
        exit->Insert(0.3f, engine::tween::MoveX(container, -container->rect.sizeDelta.x, 0.5f));
    exit->InsertCallback(1.12f, [] {
        GlobalVars::ShowLog("start loading!");
        engine::Engine::Current().screens().LoadScreen(LOBBY_SCREEN);
    });
}
