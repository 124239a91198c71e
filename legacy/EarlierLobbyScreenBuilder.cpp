/*
 * Puts the lobby screen together in code: it creates the objects, adds their components, fills the
 * components' handles and connects the buttons. Build prepares the canvas and then calls the part
 * builders in an order that decides which component exists first and which object lies on top.
 * Panels are made up front, hidden, and shown later by clicks or by their components.
 * BuildInternetCanvas depends on nothing else here, so other screens can call it alone.
 */
#include "legacy/EarlierLobbyScreenBuilder.h"

#include "core/widgets/ButtonLook.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "legacy/DailyChallenge.h"
#include "legacy/LobbyController.h"
#include "legacy/OlderScreenParts.h"
#include "legacy/RoomScreensBuilder.h"
#include "legacy/TutorialScreenBuilder.h"
#include "legacy/collectionPopUpScript.h"
#include "legacy/masterSdkClass.h"
#include "legacy/playfirsttime.h"
#include "legacy/saversavedate.h"
#include "legacy/simulatorScript.h"
#include "platform/ui.h"

namespace EarlierLobbyScreenBuilder {

namespace {

// The shared background of the challenge panel, the lock message and the no-internet popup; its
// alpha of 1 hides what lies behind them.
const engine::Color kPanel{0.12f, 0.1f, 0.25f, 1};
using look::kButton;

void BuildDailyChallenge(engine::Screen& screen, engine::ScreenObject* canvas) {
    engine::Button* open =
        engine::MakeButton(canvas, "DailyChallengeButton", {0, -620}, {600, 160}, "Daily Challenge", kButton);

    engine::Image* panelImage = engine::MakeImage(canvas, "dailyChallengePanel", {0, 0}, {900, 900}, kPanel);
    engine::ScreenObject* panel = &panelImage->object();
    // DailyChallenge finds its parts by the paths "container/challengeText" and
    // "container/rewardClaimButton", so these names and their nesting must match that class.
    engine::ScreenObject* container = engine::MakeObject(panel, "container", {0, 0}, {900, 900});
    // Starts empty; DailyChallenge writes the task or the finished message into it.
    engine::MakeText(container, "challengeText", {0, 150}, {820, 400}, "", 44);
    engine::Button* claim = engine::MakeButton(container, "rewardClaimButton", {0, -200}, {500, 150}, "Claim", kButton);
    // Hidden until SetChallenge meets a finished task, which also attaches the claim listener;
    // none is attached here.
    claim->object().SetActive(false);
    engine::Button* close = engine::MakeButton(container, "closeButton", {0, -370}, {400, 120}, "Close");
    panel->SetActive(false);

    auto* challenge = screen.CreateRoot("DailyChallenge")->AddComponent<DailyChallenge>();
    // Has to be set before the component's Start, which looks for the text label through this
    // panel.
    challenge->dailyChallengePanel = panel;
    // The listeners hold weak handles, so a click after the component or panel has gone does
    // nothing.
    engine::Weak<DailyChallenge> handle(challenge);
    engine::Weak<engine::ScreenObject> panelHandle(panel);
    open->onClick.AddListener([handle, panelHandle] {
        // Over the room entries, which are built after it.
        if (engine::ScreenObject* p = panelHandle.get()) p->SetAsLastSibling();
        if (DailyChallenge* c = handle.get()) c->OnClickOpenDailyChallenge();
    });
    close->onClick.AddListener([panelHandle] {
        // Closing only hides the panel; the challenge and its progress stay as they are.
        if (engine::ScreenObject* p = panelHandle.get()) p->SetActive(false);
    });
}

void BuildRoomEntries(engine::Screen& screen, engine::ScreenObject* canvas) {
    auto* lobby = screen.CreateRoot("LobbyController")->AddComponent<LobbyController>();
    engine::Weak<LobbyController> handle(lobby);
    engine::Button* classic =
        engine::MakeButton(canvas, "ClassicRoomsButton", {0, 650}, {600, 150}, "Classic Rooms", kButton);
    engine::Button* special =
        engine::MakeButton(canvas, "SpecialRoomsButton", {0, 470}, {600, 150}, "Special Rooms", kButton);
    engine::Button* limited =
        engine::MakeButton(canvas, "LimitedRoomsButton", {0, 290}, {600, 150}, "Limited Rooms", kButton);
    // Classic rooms load their selection scene directly, while the special and limited entries go
    // through the lobby's own select methods.
    classic->onClick.AddListener([handle] {
        if (LobbyController* l = handle.get()) l->LoadScene("levelSelectionScene");
    });
    special->onClick.AddListener([handle] {
        if (LobbyController* l = handle.get()) l->SelectSpecialRooms();
    });
    limited->onClick.AddListener([handle] {
        if (LobbyController* l = handle.get()) l->SelectLimitedRooms();
    });
    // The cover over the limited entry while those rooms are locked.
    engine::Button* cover =
        engine::MakeButton(&limited->object(), "limitedCollLockBtn", {0, 0}, {600, 150}, "Level 8", {0, 0, 0, 0.7f});
    // The cover is a child of the limited entry and has its full 600 by 150 size, with a listener
    // of its own that asks for the lock check instead of opening the rooms.
    cover->onClick.AddListener([handle] {
        if (LobbyController* l = handle.get()) l->CheckLimitedCollectionLock();
    });
    if (engine::ScreenObject* label = cover->object().Find("Label"))
        label->GetComponent<engine::Text>()->color = engine::Color::White();  // on the dark cover
    // Nothing in this builder switches the cover on or off; the lobby gets the handle for that.
    lobby->limitedCollLockBtn = &cover->object();
    // The entry's name above, the level that opens it below.
    if (engine::ScreenObject* name = limited->object().Find("Label")) name->rect.anchoredPosition = {0, 30};
    // The entry is 150 high, so its edges lie 75 from the centre. The name at 30 and the level at
    // -40 are 70 apart, and the smaller font keeps the level's line within the lower half.
    if (engine::ScreenObject* level = cover->object().Find("Label")) {
        level->rect.anchoredPosition = {0, -40};
        level->GetComponent<engine::Text>()->fontSize = 30;
    }
    engine::Image* message = engine::MakeImage(canvas, "LockMsgPanel", {0, 0}, {860, 460}, kPanel);
    engine::MakeText(&message->object(), "Text", {0, 80}, {800, 200}, "Limited Rooms open at level 8", 48);
    engine::Button* closeMessage =
        engine::MakeButton(&message->object(), "CloseButton", {0, -140}, {300, 110}, "Close");
    engine::Weak<engine::ScreenObject> messageHandle(&message->object());
    closeMessage->onClick.AddListener([messageHandle] {
        if (engine::ScreenObject* m = messageHandle.get()) m->SetActive(false);
    });
    // Built hidden; the lobby receives the panel through LockMsgPanel, and the close button hides
    // it again.
    message->object().SetActive(false);
    lobby->LockMsgPanel = &message->object();

    // The simulator's entries, only with the debug switch on.
    if (legacy::DebugOn()) {
        engine::Button* simulate =
            engine::MakeButton(canvas, "StartSimulationButton", {-270, 860}, {400, 110}, "Start Simulation");
        engine::Button* table = engine::MakeButton(canvas, "SimuButton", {270, 860}, {250, 110}, "Simu");
        simulate->onClick.AddListener([handle] {
            if (LobbyController* l = handle.get()) l->StartSimulation();
        });
        table->onClick.AddListener([handle] {
            if (LobbyController* l = handle.get()) l->Simu();
        });
    }

    // The collection popup, one entry per room kind.
    engine::ScreenObject* popupObject = RoomScreensBuilder::BuildCollectionPopup(screen, canvas);
    engine::Weak<engine::ScreenObject> popupHandle(popupObject);
    const char* labels[] = {"Classic Collection", "Special Collection", "Limited Collection"};
    // The x positions come out as -270, 0 and 270. At a width of 250 this leaves a gap of 20
    // between neighbours, so wider buttons need a larger step.
    for (int kind = 0; kind < 3; ++kind) {
        engine::Button* open =
            engine::MakeButton(canvas, std::string("CollectionButton") + std::to_string(kind),
                               {-270.0f + 270.0f * static_cast<float>(kind), -850}, {250, 120}, labels[kind]);
        // The number is captured by value, so each button keeps its own kind after the loop has
        // moved on.
        open->onClick.AddListener([popupHandle, kind] {
            engine::ScreenObject* p = popupHandle.get();
            if (!p) return;
            p->SetActive(true);
            // Over the lobby's entries and panels, which are built after it.
            p->SetAsLastSibling();
            auto* popup = p->GetComponent<collectionPopUpScript>();
            if (!popup) return;
            // The numbers follow the order of the labels above: 0 is classic, 1 is special and 2
            // falls through to limited. Reordering the labels means changing this chain too.
            if (kind == 0) popup->OpenCollectionClassic();
            else if (kind == 1) popup->OpenCollectionSpecial();
            else popup->OpenCollectionLimited();
        });
    }
}

}  // namespace

engine::ScreenObject* BuildInternetCanvas(engine::Screen& screen) {
    engine::ScreenObject* canvas = screen.CreateRoot("CanvasInternet");
    // The tag comes from masterSdkClass, so the canvas and the code that looks it up share one
    // spelling.
    canvas->tag = masterSdkClass::CANVAS_TAG;
    canvas->rect.Stretch();
    // Higher orders draw on top. At 30 the popup lies above canvases of a lower order, but below
    // the fade overlay, whose default order is 1000.
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 30;
    // The popup opens inside the safe area; its dim stays on the whole screen.
    GameCanvasScaler::AddToCanvas(*canvas);
    SafeAreaUIFixer::AddToCanvasRegion(*canvas, false);
    engine::ScreenObject* detector = canvas->AddChild("internetDetectorPopUp");
    detector->rect.Stretch();
    // Black at 0.6 alpha dims the whole screen behind the popup, as the detector is stretched over
    // its parent.
    detector->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    engine::Image* frame = engine::MakeImage(detector, "NoInternetPopup", {0, 0}, {860, 700}, kPanel);
    engine::ScreenObject* popup = &frame->object();
    engine::MakeText(popup, "Message", {0, 160}, {760, 260}, "No Internet Connection", 52);
    // Neither button gets a listener here. The caller receives just the canvas and has to reach
    // them by name, so both spellings must stay as they are.
    engine::MakeButton(popup, "retrybtn", {-190, -200}, {320, 140}, "Retry", kButton);
    engine::MakeButton(popup, "quiteBtn", {190, -200}, {320, 140}, "Quit");
    // Only the detector is switched off; the canvas stays active, and showing the popup means
    // activating this one child.
    detector->SetActive(false);
    return canvas;
}

void Build(engine::Screen& screen) {
    engine::ScreenObject* canvas = screen.CreateRoot("LobbyCanvas");
    canvas->rect.Stretch();
    GameCanvasScaler::AddToCanvas(*canvas);
    SafeAreaUIFixer::AddToCanvasRegion(*canvas);
    // The background is an image on the canvas object itself, so it lies behind everything added
    // as a child.
    canvas->AddComponent<engine::Image>()->color = {0.2f, 0.45f, 0.75f, 1};

    // The first-run panel starts before the install-date record, which reads its flag.
    auto* firstRun = screen.CreateRoot("playfirsttime")->AddComponent<playfirsttime>();
    // Both are bare objects without picture or listener; playfirsttime receives them through its
    // two handles below.
    engine::ScreenObject* classic = engine::MakeObject(canvas, "classicBingoButton", {0, 200}, {600, 160});
    engine::ScreenObject* startPanel = engine::MakeObject(canvas, "gameStartPanel", {0, 0}, {900, 900});
    startPanel->SetActive(false);
    firstRun->classicBingoButton = classic;
    firstRun->gameStartPanel = startPanel;
    screen.CreateRoot("saversavedate")->AddComponent<saversavedate>();

    // Under the lobby's buttons and the panels they open.
    TutorialScreenBuilder::BuildOffer(screen, canvas);
    // Later children lie over earlier ones, so the challenge panel starts beneath the room entries
    // and its open button has to raise it.
    BuildDailyChallenge(screen, canvas);
    BuildRoomEntries(screen, canvas);
    BuildInternetCanvas(screen);
    // Added after BuildInternetCanvas, so a canvas with its tag already exists when this component
    // is created.
    screen.CreateRoot("masterSdkClass")->AddComponent<masterSdkClass>();
    OlderScreenParts::BuildFading(screen);
    OlderScreenParts::BuildSimulator(screen);
}

}  // namespace EarlierLobbyScreenBuilder
