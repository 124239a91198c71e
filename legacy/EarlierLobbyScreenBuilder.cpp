#include "legacy/EarlierLobbyScreenBuilder.h"

#include "legacy/DailyChallenge.h"
#include "legacy/masterSdkClass.h"
#include "legacy/playfirsttime.h"
#include "legacy/saversavedate.h"
#include "platform/ui.h"

namespace EarlierLobbyScreenBuilder {

namespace {

const engine::Color kPanel{0.12f, 0.1f, 0.25f, 0.95f};
const engine::Color kButton{0.98f, 0.75f, 0.2f, 1};

void BuildDailyChallenge(engine::Screen& screen, engine::ScreenObject* canvas) {
    engine::Button* open =
        engine::MakeButton(canvas, "DailyChallengeButton", {0, -650}, {600, 160}, "Daily Challenge", kButton);

    engine::Image* panelImage = engine::MakeImage(canvas, "dailyChallengePanel", {0, 0}, {900, 900}, kPanel);
    engine::ScreenObject* panel = &panelImage->object();
    engine::ScreenObject* container = engine::MakeObject(panel, "container", {0, 0}, {900, 900});
    engine::MakeText(container, "challengeText", {0, 150}, {820, 400}, "", 44);
    engine::Button* claim =
        engine::MakeButton(container, "rewardClaimButton", {0, -200}, {500, 150}, "Claim", kButton);
    claim->object().SetActive(false);
    engine::Button* close = engine::MakeButton(container, "closeButton", {0, -370}, {400, 120}, "Close");
    panel->SetActive(false);

    auto* challenge = screen.CreateRoot("DailyChallenge")->AddComponent<DailyChallenge>();
    challenge->dailyChallengePanel = panel;
    engine::Weak<DailyChallenge> handle(challenge);
    open->onClick.AddListener([handle] {
        if (DailyChallenge* c = handle.get()) c->OnClickOpenDailyChallenge();
    });
    engine::Weak<engine::ScreenObject> panelHandle(panel);
    close->onClick.AddListener([panelHandle] {
        if (engine::ScreenObject* p = panelHandle.get()) p->SetActive(false);
    });
}

}  // namespace

engine::ScreenObject* BuildInternetCanvas(engine::Screen& screen) {
    engine::ScreenObject* canvas = screen.CreateRoot("CanvasInternet");
    canvas->tag = masterSdkClass::CANVAS_TAG;
    canvas->rect.Stretch();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 30;
    engine::ScreenObject* detector = canvas->AddChild("internetDetectorPopUp");
    detector->rect.Stretch();
    detector->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    engine::Image* frame = engine::MakeImage(detector, "NoInternetPopup", {0, 0}, {860, 700}, kPanel);
    engine::ScreenObject* popup = &frame->object();
    engine::MakeText(popup, "Message", {0, 160}, {760, 260}, "No Internet Connection", 52);
    engine::MakeButton(popup, "retrybtn", {-190, -200}, {320, 140}, "Retry", kButton);
    engine::MakeButton(popup, "quiteBtn", {190, -200}, {320, 140}, "Quit");
    detector->SetActive(false);
    return canvas;
}

void Build(engine::Screen& screen) {
    engine::ScreenObject* canvas = screen.CreateRoot("LobbyCanvas");
    canvas->rect.Stretch();
    canvas->AddComponent<engine::Image>()->color = {0.2f, 0.45f, 0.75f, 1};

    // The first-run panel starts before the install-date record, which reads its flag.
    auto* firstRun = screen.CreateRoot("playfirsttime")->AddComponent<playfirsttime>();
    engine::ScreenObject* classic = engine::MakeObject(canvas, "classicBingoButton", {0, 200}, {600, 160});
    engine::ScreenObject* startPanel = engine::MakeObject(canvas, "gameStartPanel", {0, 0}, {900, 900});
    startPanel->SetActive(false);
    firstRun->classicBingoButton = classic;
    firstRun->gameStartPanel = startPanel;
    screen.CreateRoot("saversavedate")->AddComponent<saversavedate>();

    BuildDailyChallenge(screen, canvas);
    BuildInternetCanvas(screen);
    screen.CreateRoot("masterSdkClass")->AddComponent<masterSdkClass>();
}

}  // namespace EarlierLobbyScreenBuilder
