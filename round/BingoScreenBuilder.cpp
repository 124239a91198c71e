/*
 * Builds the bingo screen's object tree in code and wires the round controller to it. Build
 * creates the controller object first, then the panels, and stores pointers to the parts in the
 * controller's fields as they come into being. Parts under one parent are drawn in the order they
 * are made, so moving a block in Build can change what covers what. The click listeners are added
 * near the end and reach the controller through a weak pointer.
 */
#include "round/BingoScreenBuilder.h"

#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "platform/screens.h"
#include "platform/ui.h"
#include "round/BallMovementManager.h"
#include "round/BingoCardsPanelManager.h"
#include "round/BingoScreenCollectionPanelScript.h"
#include "round/BingoScreenJackpotPanelScript.h"
#include "round/BingoScreenParticlesManager.h"
#include "round/ButtonSfxScript.h"
#include "round/CalledNumbersPanelScript.h"
#include "round/GameController.h"
#include "round/GameplayPowerUpsManager.h"
#include "round/GameplaySoundManager.h"
#include "round/InitialCardItemsManager.h"
#include "round/PowerUpsDataManager.h"
#include "round/PowerupBarScript.h"
#include "round/QuitPopupScript.h"
#include "round/resourceLoader.h"

namespace {

using engine::Color;
using engine::Vec2;

// Adds a child that fills its parent, used below for the full-screen layers.
engine::ScreenObject* Stretched(engine::ScreenObject* parent, const std::string& name) {
    engine::ScreenObject* o = parent->AddChild(name);
    o->rect.Stretch();
    return o;
}

// The room counter: players, cards and bingos left, each under its label.
engine::Text* RoomValue(engine::ScreenObject* panel, const std::string& name, const std::string& label, float x) {
    // Both texts share the column `x`, the label above and the value below. Just the value is
    // returned, because the label keeps its text while the controller updates the number.
    engine::MakeText(panel, name + "_label", {x, 25}, {200, 40}, label, 26);
    return engine::MakeText(panel, name, {x, -20}, {200, 56}, "0", 44);
}

// A template in the form of a function: Build stores its address in the controller, and the logo's
// objects come into being when the template is run on a fresh root. The root gets its size here
// because the caller has given it none.
void BuildLogoAnimation(engine::ScreenObject& root) {
    root.rect.sizeDelta = {900, 500};
    engine::ScreenObject* logo = engine::MakeObject(&root, "logo", {0, 0}, {900, 500});
    // Neither picture is a raycast target, so the logo does not catch touches meant for what lies
    // under it.
    engine::MakeImage(logo, "background", {0, 0}, {900, 500}, Color::White(), "bingo_logo_background")->raycastTarget =
        false;
    engine::MakeImage(logo, "title", {0, 0}, {800, 300}, Color::White(), "bingo_logo")->raycastTarget = false;
}

}  // namespace

// Hands over the address of Build under the screen's name; this line builds nothing.
void BingoScreenBuilder::Register(engine::ScreenManager& screens) { screens.Register(kScreenName, &Build); }

void BingoScreenBuilder::Build(engine::Screen& screen) {
    engine::ScreenObject* root = screen.CreateRoot("BingoScreen");
    root->rect.Stretch();
    root->AddComponent<engine::Canvas>();
    GameCanvasScaler::AddToCanvas(*root);
    // The whole round keeps out of a notch, and what waits beyond the canvas's edges stays out of sight.
    SafeAreaUIFixer::AddToCanvasRegion(*root);
    root->AddComponent<engine::Mask>();
    auto* group = root->AddComponent<engine::CanvasGroup>();

    // Made with zero size and then stretched over the root, so the colour fills the screen
    // whatever its shape.
    engine::Image* background = engine::MakeImage(root, "background", {0, 0}, {0, 0}, Color{0.16f, 0.1f, 0.3f, 1});
    background->object().rect.Stretch();
    background->raycastTarget = false;

    // Controller object first: the caller's strip and the controller's links are filled in below.
    engine::ScreenObject* controllerObject = root->AddChild(kControllerObject);
    // The component is added before its links are set. They are filled in step by step down to the
    // end of Build, so code that runs while the component is being added must not count on them.
    auto* controller = controllerObject->AddComponent<GameController>();
    controller->bingoScreenCanvas = root;
    controller->bingoScreenCanvasGroup = group;
    controller->backgroundColorImage = background;
    // Both managers sit on the controller's own object and so live as long as it does.
    controller->initialCardItemsManager = controllerObject->AddComponent<InitialCardItemsManager>();
    controller->gameplayPowerUpsManager = controllerObject->AddComponent<GameplayPowerUpsManager>();
    // One cell picture per power-up kind, named after it, for every variant and step a kind places.
    for (int kind = 1; kind <= static_cast<int>(PowerUpType::bingo_finder_x2_powerup); ++kind)
        for (int variant = 1; variant <= 3; ++variant)
            for (int step = 1; step <= 2; ++step)
                controller->gameplayPowerUpsManager->powerUpCellSprites.push_back(
                    {static_cast<PowerUpType>(kind), variant, step,
                     PowerUpsDataManager::PowerUpName(static_cast<PowerUpType>(kind)) + "_cell"});

    // Top bar: back button and the room counter.
    engine::Button* back = engine::MakeButton(root, "back_button", {-470, 880}, {110, 110}, "<");
    // Adds the click sound alone; what the button does is connected at the end of Build.
    ButtonSfxScript::AddTo(back->object(), ButtonSfxScript::ButtonType::Main);
    engine::ScreenObject* info = engine::MakeObject(root, "bingo_info_panel", {40, 880}, {700, 120});
    engine::MakeImage(info, "frame", {0, 0}, {700, 120}, Color{0, 0, 0, 0.35f})->raycastTarget = false;
    controller->bingoInfoPanel = info;
    // The columns stand 230 apart and each value is 200 wide, which leaves a gap of 30. The outer
    // ones reach to 330 on either side, inside the frame's half width of 350.
    controller->playerText = RoomValue(info, "players", "PLAYERS", -230);
    controller->cardText = RoomValue(info, "cards", "CARDS", 0);
    controller->bingoLeftText = RoomValue(info, "bingos_left", "BINGOS LEFT", 230);

    // Collection and jackpot under it.
    engine::ScreenObject* collection = engine::MakeObject(root, "collection_panel", {-345, 745}, {360, 130});
    auto* collectionScript = collection->AddComponent<BingoScreenCollectionPanelScript>();
    collectionScript->collectionMarkerImage = engine::MakeImage(collection, "marker", {-120, 0}, {110, 110});
    collectionScript->collectionMarkerImage->raycastTarget = false;
    // The marker ends at -120 + 55 = -65, and the name, 240 wide around 55, starts at exactly that
    // point. A wider marker or name would make the two overlap.
    collectionScript->collectionNameText = engine::MakeText(collection, "name", {55, 0}, {240, 110}, "", 32);
    controller->bingoCollectionPanel = collection;
    controller->collectionIconScript = collectionScript;

    BingoScreenJackpotPanelScript* jackpot = BingoScreenJackpotPanelScript::Create(root);
    // Replaces the position that Create gave the panel.
    jackpot->object().rect.anchoredPosition = {180, 745};
    // At 0.8 the 800 x 160 panel measures 640 x 128, about as high as the collection panel beside
    // it. It then spans x from -140 to 500, while the collection panel ends at -165.
    jackpot->object().rect.localScale = {0.8f, 0.8f};
    controller->jackpotPanelScript = jackpot;

    // Ball strip with the called-numbers button at its end.
    engine::ScreenObject* strip = engine::MakeObject(root, "ball_strip", {-40, 600}, {900, 170});
    engine::MakeImage(strip, "frame", {0, 0}, {900, 170}, Color{0, 0, 0, 0.35f})->raycastTarget = false;
    // The ball manager goes on the controller's object and gets the strip to work in, so the strip
    // has to exist first.
    controller->ballMovementManager = BallMovementManager::Create(*controllerObject, strip);
    controller->ballMovementManager->gameControllerInst = controller;
    // The strip ends at x = 410 and the button starts at 475 - 55 = 420, so the two stand 10
    // apart.
    engine::Button* numbersButton = engine::MakeButton(root, "called_numbers_button", {475, 600}, {110, 110}, "75");
    controller->calledNumbersButton = numbersButton;
    ButtonSfxScript::AddTo(numbersButton->object(), ButtonSfxScript::ButtonType::Secondary);

    // Below the cards; drawn before them, so that the round-over countdown made on the cards covers it.
    CalledNumbersPanelScript* numbersPanel = CalledNumbersPanelScript::Create(root);
    controller->calledNumbersPanel = &numbersPanel->object();
    controller->calledNumbersPanelScript = numbersPanel;
    // The panel may come without a button of its own, so both this use and the listener below test
    // for it.
    if (numbersPanel->button)
        ButtonSfxScript::AddTo(numbersPanel->button->object(), ButtonSfxScript::ButtonType::Secondary);

    // Cards, between the strip and the power-up bar.
    BingoCardsPanelManager* cardsPanel = BingoCardsPanelManager::Create(root);
    cardsPanel->object().rect.anchoredPosition = {0, -130};
    // The scale applies to everything under the panel, so the cards keep their own layout units
    // and shrink together.
    cardsPanel->object().rect.localScale = {0.68f, 0.68f};
    // The cards panel and the power-up manager refer to each other. This half of the link is set
    // here, the other half once the bar exists.
    cardsPanel->gameplayPowerUpsManager = controller->gameplayPowerUpsManager;
    cardsPanel->initialCardItemsManager = controller->initialCardItemsManager;
    controller->cardsPanelManager = cardsPanel;
    controller->cardsPanelTransform = &cardsPanel->object();

    // Power-up bar at the bottom.
    PowerupBarScript* bar = PowerupBarScript::Create(root);
    bar->object().rect.anchoredPosition = {0, -860};
    controller->powerupBarScript = bar;
    // The manager needs both the bar and the cards panel, so its links are completed here, after
    // both have been created.
    controller->gameplayPowerUpsManager->powerupBarScript = bar;
    controller->gameplayPowerUpsManager->cardsPanelManager = cardsPanel;

    // Effects and sounds over the cards.
    engine::ScreenObject* particles = Stretched(root, "particles_manager");
    // Made after the cards and the bar, so that the effects are drawn over both.
    controller->screenParticlesManager = particles->AddComponent<BingoScreenParticlesManager>();
    root->AddChild("gameplay_sounds")->AddComponent<GameplaySoundManager>();

    // The dimming layer: dims without taking touches, so daubs stay possible behind it.
    engine::ScreenObject* dim = Stretched(root, "dark_background_layer");
    auto* dimGroup = dim->AddComponent<engine::CanvasGroup>();
    // The group's flags cover whatever is placed under the dimming layer later, not just the
    // picture made here.
    dimGroup->blocksRaycasts = false;
    dimGroup->interactable = false;
    engine::Image* dimImage = engine::MakeImage(dim, "layer", {0, 0}, {0, 0}, Color{0, 0, 0, 0.75f});
    dimImage->object().rect.Stretch();
    dimImage->raycastTarget = false;
    controller->darkBackgroundLayerCanvas = dim;

    // Popups and the after-round tournament screen on top.
    engine::ScreenObject* popups = Stretched(root, "popup_canvas");
    // Order 10 here and 20 for the quit popup: the quit question stays above another popup that is
    // open at the same time.
    popups->AddComponent<engine::Canvas>()->sortingOrder = 10;
    popups->SetActive(false);
    controller->popupCanvas = popups;
    // Stores the function itself; no logo object exists until the template is used.
    controller->bingoLogoAnimationTemplate = &BuildLogoAnimation;

    engine::ScreenObject* quitParent = Stretched(root, "quit_popup_canvas");
    quitParent->AddComponent<engine::Canvas>()->sortingOrder = 20;
    controller->quitPopupCanvasParent = quitParent;
    controller->quitPopupTemplate = &QuitPopupScript::BuildTemplate;

    engine::ScreenObject* postBingo = Stretched(root, "post_bingo_screen");
    controller->postBingoScreen = postBingo;
    postBingo->SetActive(false);

    // The canvas is 1920 high, so its lower edge is at -960. The text is centred 30 above that and
    // is 40 high, which keeps it 10 clear of the edge.
    engine::Text* debugText = engine::MakeText(root, "debugger_text", {0, -960 + 30}, {1000, 40}, "", 24);
    debugText->object().SetActive(false);
    controller->variableGuaranteedDaubsDebuggerText = debugText;

    // The listeners hold a weak pointer because a button may still be clicked when the controller
    // is gone. The pointer then yields null and the click does nothing.
    engine::Weak<GameController> weak(controller);
    back->onClick.AddListener([weak] {
        if (auto* c = weak.get()) c->OnBackButtonClicked();
    });
    // This button and the panel's own button call the same toggle, so either one both opens and
    // closes the called numbers.
    numbersButton->onClick.AddListener([weak] {
        if (auto* c = weak.get()) c->ToggleShowingNumber();
    });
    if (numbersPanel->button)
        numbersPanel->button->onClick.AddListener([weak] {
            if (auto* c = weak.get()) c->ToggleShowingNumber();
        });

    // The number voices are loaded once per run; later copies remove themselves.
    screen.CreateRoot("resourceLoader")->AddComponent<resourceLoader>();
}
