/*
 * Assembles two screens in code: a loading screen with a title, pattern preview and countdown, and
 * a play screen that stands in for a round. Both builders get their canvas from MainCanvas, hang
 * texts, images and behaviours on it, then join the parts by assigning pointers to the behaviours'
 * fields. On the play screen PlayPlaceholder sets the parts going from Start, and the Continue
 * button leads on to the summary. Register makes the two builders and the popup template known
 * under their names, which has to happen before a screen is opened by name.
 */
#include "legacy/RoundFlowScreensBuilder.h"

#include "core/widgets/ButtonLook.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "legacy/EarlierLobbyScreenBuilder.h"
#include "legacy/LegacyScreenObjects.h"
#include "legacy/LoadingGuiManager.h"
#include "legacy/OlderScreenParts.h"
#include "legacy/PopupScript.h"
#include "legacy/RoomScreensBuilder.h"
#include "legacy/StoryManager.h"
#include "legacy/cardPatternShow.h"
#include "legacy/countDownTimer4bingo.h"
#include "legacy/scoreTextEffect.h"
#include "legacy/simulatorScript.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

namespace RoundFlowScreensBuilder {

namespace {

const engine::Color kPanel{0.12f, 0.1f, 0.25f, 0.95f};
using look::kButton;

// Holds the story call back until Start, so it does not run while BuildLoading is still putting
// the screen together.
class LoadingStory : public engine::Behaviour {
  public:
    void Start() override { StoryManager::Loading_Loading_GuiScene(); }
};

// What the placeholder does when it opens: the losing panel counts, a popup and the score show.
class PlayPlaceholder : public engine::Behaviour {
  public:
    // BuildPlay fills both handles after adding the component, so Start has to run later than the
    // builder. They are weak: a panel that is gone is skipped instead of being dereferenced.
    engine::Weak<countDownTimer4LoserPanel> loserPanel;
    engine::Weak<engine::Button> continueButton;

    void Start() override {
        if (countDownTimer4LoserPanel* panel = loserPanel.get()) panel->StartCountDown();
        PopupScript::SetPopup("Good luck!");
        engine::ScreenObject* score = object().AddChild("scoreTextEffect");
        auto* effect = score->AddComponent<scoreTextEffect>();
        // The effect is given a function, not a finished object; the function dresses whatever
        // root it receives with a size and a Text.
        effect->textTemplate = [](engine::ScreenObject& root) {
            root.rect.sizeDelta = {300, 120};
            root.AddComponent<engine::Text>()->fontSize = 72;
        };
        effect->txtBxSpawnPosition = {540, 1150};
        // A running simulation goes on by itself.
        if (simulatorScript::isSimulating) {
            // The handle is copied into the delayed call and looked up again once the 3 seconds
            // are over, because the button may have gone with its screen by then. Invoking onClick
            // sends the simulation down the same path as a tap, so a change to the button's
            // listener covers both.
            engine::Weak<engine::Button> button = continueButton;
            engine::Engine::Current()
                .sequencer()
                .DelayedCall(SIMULATED_CONTINUE_DELAY,
                             [button] {
                                 if (engine::Button* b = legacy::Live(button)) b->onClick.Invoke();
                             })
                ->SetOwner(this);
        }
    }
};

// Builds the popup under a root supplied by the caller. The text starts empty and is handed to
// PopupScript, the component that owns the message; the root has the same 800 by 220 size as the
// container BuildPlay makes for popups.
void GuiPopup(engine::ScreenObject& root) {
    root.rect.sizeDelta = {800, 220};
    root.AddComponent<engine::Image>()->color = kPanel;
    engine::Text* text = engine::MakeText(&root, "popupText", {0, 0}, {760, 200}, "", 52);
    text->color = engine::Color::White();  // on the dark panel; the popup is made after the screen's texts are lit
    root.AddComponent<PopupScript>()->popupText = text;
}

// Puts the background Image on the canvas object itself, not on a child. BuildLoading relies on
// that when it fetches the Image back with GetComponent for the manager's BG.
engine::ScreenObject* MainCanvas(engine::Screen& screen, const char* name, engine::Color color) {
    engine::ScreenObject* canvas = screen.CreateRoot(name);
    canvas->tag = legacy::CANVAS_MAIN_TAG;
    canvas->rect.Stretch();
    GameCanvasScaler::AddToCanvas(*canvas);
    SafeAreaUIFixer::AddToCanvasRegion(*canvas);
    canvas->AddComponent<engine::Image>()->color = color;
    return canvas;
}

}  // namespace

void BuildLoading(engine::Screen& screen) {
    engine::ScreenObject* canvas = MainCanvas(screen, "LoadingCanvas", {0.15f, 0.2f, 0.45f, 1});
    auto* manager = screen.CreateRoot("LoadingGuiManager")->AddComponent<LoadingGuiManager>();
    manager->BG = canvas->GetComponent<engine::Image>();
    engine::MakeText(canvas, "Title", {0, 780}, {900, 120}, "Get ready!", 72);
    engine::Image* preview = engine::MakeImage(canvas, "cardPreview", {0, 250}, {500, 500}, {1, 1, 1, 0.2f});
    // The preview is only a picture, so it is taken out of touch handling and cannot catch a tap
    // meant for something else.
    preview->raycastTarget = false;
    // The patterns are loaded before the component that shows them is added, so the order of these
    // two steps matters.
    cardPatternShow::LoadWinPatternsFromResource();
    auto* patterns = canvas->AddChild("cardPatternShow")->AddComponent<cardPatternShow>();
    patterns->cardPreview = preview;
    engine::Text* count = engine::MakeText(canvas, "countDownTxt", {0, -250}, {500, 200}, "", 120);
    auto* countdown = screen.CreateRoot("countDownTimer4bingo")->AddComponent<countDownTimer4bingo>();
    countdown->countDownTxt = count;
    // The number and the object being scaled are the same text, so the scaling acts on the digits
    // themselves.
    countdown->textToScale = &count->object();
    manager->storyUi = OlderScreenParts::BuildStoryHint(screen, canvas);
    screen.CreateRoot("StoryTrigger")->AddComponent<LoadingStory>();
    OlderScreenParts::BuildFading(screen);
    EarlierLobbyScreenBuilder::BuildInternetCanvas(screen);
}

void BuildPlay(engine::Screen& screen) {
    engine::ScreenObject* canvas = MainCanvas(screen, "PlayCanvas", {0.1f, 0.3f, 0.35f, 1});
    engine::MakeText(canvas, "Title", {0, 800}, {900, 120}, "Four-card play", 64);
    engine::MakeText(canvas, "Note", {0, 680}, {900, 100}, "(this round screen is a placeholder)", 36);

    engine::Image* panelImage = engine::MakeImage(canvas, "LoserPanel", {0, 100}, {800, 420}, kPanel);
    engine::ScreenObject* panel = &panelImage->object();
    engine::MakeText(panel, "Text", {0, 100}, {760, 120}, "No Bingo this time", 52);
    auto* loser = panel->AddComponent<countDownTimer4LoserPanel>();
    loser->countDownTxt = engine::MakeText(panel, "countDownTxt", {0, -80}, {400, 140}, "", 88);

    // The returned pointer is not needed: the container is tied to the popups by the name
    // PopupScript declares, so the name must stay that constant.
    engine::ScreenObject* popups = engine::MakeObject(canvas, PopupScript::CONTAINER, {0, -350}, {800, 220});
    (void)popups;
    engine::Button* next = engine::MakeButton(canvas, "ContinueButton", {0, -750}, {400, 140}, "Continue", kButton);
    next->onClick.AddListener([] { legacy::LoadScreen(RoomScreensBuilder::SUMMARY); });

    auto* placeholder = screen.CreateRoot("PlayPlaceholder")->AddComponent<PlayPlaceholder>();
    placeholder->loserPanel = loser;
    placeholder->continueButton = next;
    OlderScreenParts::BuildFading(screen);
    OlderScreenParts::BuildSimulatorStep(screen, simulatorScript::Step::PlayScene);
}

void Register(engine::ScreenManager& screens) {
    screens.Register(LOADING, OlderScreenParts::Legible(&BuildLoading));
    screens.Register(PLAY, OlderScreenParts::Legible(&BuildPlay));
    legacy::RegisterTemplate(PopupScript::TEMPLATE, &GuiPopup);
}

}  // namespace RoundFlowScreensBuilder
