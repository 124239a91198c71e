/*
 * Builds the start-up screen's objects in code: first the managers, then the loading widgets, and
 * last the two controllers, which are handed references to both. Managers that must wait are
 * created inactive and reach SplashScreenObjectsManager through its downloader, its modules or its
 * list of remaining managers; nothing here switches them on. Widgets and managers are passed as
 * weak handles, while the prompt, the logo and the clock readings are passed as functions to be
 * called later. The order of building matters, since each part takes pointers from the parts
 * before it.
 */
#include "app/common/SplashScreenBuilder.h"

#include <chrono>

#include "collections/AssetsDownloadManager.h"
#include "collections/ChestsCollectedManager.h"
#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CollectionsSpritesManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "core/AnalyticsManager.h"
#include "core/AnalyticsPlatformManager.h"
#include "core/CurrenciesManager.h"
#include "core/CycleTime.h"
#include "core/GameConfig.h"
#include "core/GameDebuggerManager.h"
#include "core/GameReloadManager.h"
#include "core/GameServicesInitializer.h"
#include "core/GameSettingsManager.h"
#include "core/GlobalVars.h"
#include "core/HapticFeedbackManager.h"
#include "core/InternetConnectionChecker.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerLevelManager.h"
#include "core/ServerDataDownloader.h"
#include "core/ServerTimeManager.h"
#include "core/SplashScreenController.h"
#include "core/SplashScreenObjectsManager.h"
#include "core/newplayer.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/GameNotificationsManager.h"
#include "engagement/HourlyBonusManager.h"
#include "engagement/LocalNotifyController.h"
#include "engagement/MysteryBoxesManager.h"
#include "engagement/RateUsManager.h"
#include "engagement/SocialNetworkManager.h"
#include "lobby/FTUEManager.h"
#include "lobby/GameTutorialsManager.h"
#include "lobby/TermsOfServicePopupScript.h"
#include "platform/ui.h"
#include "store/InAppPurchasingManager.h"
#include "store/RewardedAdsManager.h"
#include "store/RewardedVideosManager.h"
#include "store/SpecialSalesManager.h"
#include "tournaments/DailyTournamentsManager.h"

namespace {

// The object gets its active state before the component is added, so a manager built with active
// false never sits on an active object, even for a moment.
template <class T>
T* Manager(engine::Screen& screen, const char* name, bool active = true) {
    engine::ScreenObject* o = screen.CreateRoot(name);
    o->SetActive(active);
    return o->AddComponent<T>();
}

// Fills an empty root with the prompt. It is handed to the controller as a template, so nothing of
// it exists until it is called with a root to fill.
void TermsPrompt(engine::ScreenObject& root) {
    root.rect.Stretch();
    auto* script = root.AddComponent<TermsOfServicePopupScript>();
    // Black at 0.6 opacity lets 40 percent of what lies behind show through.
    engine::MakeImage(&root, "Background", {0, 0}, {1080, 1920}, engine::Color{0, 0, 0, 0.6f});
    // Light on the dimmed screen.
    engine::Text* message =
        engine::MakeText(&root, "Message", {0, 200}, {900, 400},
                         "Please accept the <link=\"terms_of_service\">terms of service</link> and the "
                         "<link=\"privacy_policy\">privacy policy</link>",
                         44);
    message->color = engine::Color::White();
    // Taps on the text reach the prompt, which opens the page of the link under them.
    message->raycastTarget = true;
    script->text = engine::Weak<engine::Text>(message);
    script->termsOfServiceUrl = GlobalVars::configured.termsOfServiceURL;
    script->privacyPolicyUrl = GlobalVars::configured.privacyPolicyURL;
    engine::Button* accept = engine::MakeButton(&root, "AcceptButton", {0, -300}, {500, 140}, "Accept");
    // The listener holds a weak handle, so a click that comes after the script is gone does
    // nothing instead of reaching a dead object.
    engine::Weak<TermsOfServicePopupScript> s(script);
    accept->onClick.AddListener([s] {
        if (auto* p = s.get()) p->OnAcceptButtonClicked();
    });
}

// The game's logo picture: without art it is drawn as the logo's placeholder, not a blank box.
constexpr const char* kLogoPicture = "bingo_logo";

// A single still picture with the same offset, size and art as the logo of the loading screen;
// change the two together to keep them alike.
void LogoAnimation(engine::ScreenObject& root) {
    engine::MakeImage(&root, "Logo", {0, 300}, {700, 400}, engine::Color::White(), kLogoPicture);
}

// The managers' cycles count on the server clock (while it exists; their own fallback otherwise).
std::chrono::sys_seconds ServerNow() {
    if (const ServerTimeManager* clock = ServerTimeManager::Instance()) return ToSysSeconds(clock->serverTime);
    // The result counts whole seconds, and a finer clock does not convert to that by itself.
    // Rounding down turns 12:00:00.9 into 12:00:00, so the result is never ahead of the clock.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

// Looks the clock up at each call, so it can be handed out before the clock exists; until then the
// text is empty.
std::string ServerTimeText() {
    const ServerTimeManager* clock = ServerTimeManager::Instance();
    return clock ? clock->GetServerTimeString() : std::string();
}

}  // namespace

// Where a manager's pointer is kept in a local, it is wired up further down; the others are
// created and left to themselves. A manager built inactive must also be handed to
// SplashScreenObjectsManager at the end, or nothing in this function gives anyone the means to
// switch it on.
void BuildSplashScreen(engine::Screen& screen) {
    // Settings and services of the whole run; later copies (after a client reload) remove themselves.
    Manager<GlobalVars>(screen, "GlobalVars");
    Manager<GameConfig>(screen, "GameConfig");
    Manager<AnalyticsManager>(screen, "AnalyticsManager");
    Manager<AnalyticsPlatformManager>(screen, "AnalyticsPlatformManager");
    Manager<GameServicesInitializer>(screen, "GameServicesInitializer");
    auto* store = Manager<MasterDataSaver>(screen, "MasterDataSaver");
    Manager<ServerTimeManager>(screen, "ServerTimeManager");
    Manager<GameReloadManager>(screen, "GameReloadManager");
    auto* checker = Manager<InternetConnectionChecker>(screen, "InternetConnectionChecker");
    auto* debugger = Manager<GameDebuggerManager>(screen, "GameDebuggerManager");
    Manager<CollectionsSpritesManager>(screen, "CollectionsSpritesManager");
    Manager<AssetsDownloadManager>(screen, "AssetsDownloadManager");

    // Switched on by the staged sequence, one after another.
    auto* downloader = Manager<ServerDataDownloader>(screen, "ServerDataDownloader", false);
    // Kept across a client reload: the later copy removes itself and the stage waits on the first.
    auto* purchasing = Manager<InAppPurchasingManager>(screen, "InAppPurchasingManager", false);
    // These five and the tournaments below appear again in the modules list at the end, in the
    // same order; a new staged manager needs an entry in both places.
    auto* levels = Manager<PlayerLevelManager>(screen, "PlayerLevelManager", false);
    auto* chests = Manager<ChestsCollectedManager>(screen, "ChestsCollectedManager", false);
    auto* materials = Manager<CraftingMaterialsManager>(screen, "CraftingMaterialsManager", false);
    auto* missions = Manager<DailyMissionsManager>(screen, "DailyMissionsManager", false);
    auto* boxes = Manager<MysteryBoxesManager>(screen, "MysteryBoxesManager", false);
    auto* tournaments = Manager<DailyTournamentsManager>(screen, "DailyTournamentsManager", false);
    // The function itself is handed over, not its result, so the tournaments read the time when
    // they ask for it and not the time of this build.
    tournaments->serverTimeString = &ServerTimeText;
    // Pairs each mission's name with its picture's name, from daily_mission_1 with
    // daily_mission_icon_1 up to 9. A tenth mission needs the bound raised.
    for (int n = 1; n <= 9; ++n)
        missions->missionIconList.push_back(
            {"daily_mission_" + std::to_string(n), "daily_mission_icon_" + std::to_string(n)});
    // Assigning replaces the whole list, unlike the appending loop above. Tickets are the one
    // mission reward given a picture here, while the boxes get three.
    missions->missionRewardIconList = {{"tickets", "tickets_icon"}};
    boxes->boxRewardSprites = {{"tickets", "tickets_icon"}, {"coins", "coins_icon"}, {"gems", "gems_icon"}};

    // The remaining managers, switched on once the sequence is through.
    std::vector<engine::Weak<engine::ScreenObject>> remaining;
    // Stores the object and not the component, since it is the object that is switched on. The
    // order of the calls is the order of the list, and no call may come after the list is moved
    // out at the end.
    auto later = [&](engine::Behaviour* b) { remaining.emplace_back(&b->object()); };
    later(Manager<CurrenciesManager>(screen, "CurrenciesManager", false));
    later(Manager<FTUEManager>(screen, "FTUEManager", false));
    later(Manager<GameTutorialsManager>(screen, "GameTutorialsManager", false));
    later(Manager<HourlyBonusManager>(screen, "HourlyBonusManager", false));
    auto* rateUs = Manager<RateUsManager>(screen, "RateUsManager", false);
    // A second component on the same object, so both become active together when the object is
    // switched on.
    rateUs->object().AddComponent<AndroidInAppReviewManager>();
    // Set while the object is still inactive, so the address is in place before the manager is
    // switched on.
    rateUs->storePageUrl = GlobalVars::configured.storePageURL;
    later(rateUs);
    later(Manager<GameSettingsManager>(screen, "GameSettingsManager", false));
    later(Manager<GameNotificationsManager>(screen, "GameNotificationsManager", false));
    later(Manager<LocalNotifyController>(screen, "LocalNotifyController", false));
    // Kept across a client reload, as the SDK it started is.
    later(Manager<SocialNetworkManager>(screen, "SocialNetworkManager", false));
    later(Manager<HapticFeedbackManager>(screen, "HapticFeedbackManager", false));
    later(Manager<CollectionsDataManager>(screen, "CollectionsDataManager", false));
    later(Manager<CollectionsProgressManager>(screen, "CollectionsProgressManager", false));
    later(Manager<RewardedAdsManager>(screen, "RewardedAdsManager", false));
    auto* videos = Manager<RewardedVideosManager>(screen, "RewardedVideosManager", false);
    // Also a function to be called later: it gives server time when that clock exists and the
    // system clock otherwise. It is set before the manager can become active.
    videos->serverTime = &ServerNow;
    later(videos);
    later(Manager<SpecialSalesManager>(screen, "SpecialSalesManager", false));

    // The loading screen.
    engine::ScreenObject* canvasObject = screen.CreateRoot("SplashCanvas");
    canvasObject->rect.Stretch();
    canvasObject->AddComponent<engine::Canvas>();
    GameCanvasScaler::AddToCanvas(*canvasObject);
    // The logo, the progress and the status line keep out of a notch.
    engine::ScreenObject* content = canvasObject->AddChild("Content");
    // Fills the canvas first; the safe-area component added next then works on that full region.
    content->rect.Stretch();
    SafeAreaUIFixer::AddToCanvasRegion(*content);
    engine::ScreenObject* logo = engine::MakeObject(content, "Logo", {0, 300}, {700, 400});
    auto* logoGroup = logo->AddComponent<engine::CanvasGroup>();
    engine::MakeImage(logo, "LogoImage", {0, 0}, {700, 400}, engine::Color::White(), kLogoPicture);
    engine::ScreenObject* progress = engine::MakeObject(content, "ProgressBar", {0, -500}, {800, 200});
    // The group sits on the parent of the bar, the fill and both texts, so one handle lets the
    // controller treat them as a whole. The logo is grouped in the same way.
    auto* progressGroup = progress->AddComponent<engine::CanvasGroup>();
    engine::MakeImage(progress, "ProgressBarBackground", {0, 0}, {800, 60}, engine::Color{0.2f, 0.2f, 0.2f, 1});
    engine::Image* fill = engine::MakeImage(progress, "ProgressBarFill", {0, 0}, {800, 60});
    fill->fillMethod = engine::FillMethod::Horizontal;
    // Starts empty. The fill has the size of the background, so an amount of 0.25 shows the
    // leftmost or rightmost 200 of its 800 units, depending on the fill's origin.
    fill->fillAmount = 0;
    // Above and below the bar, light on the dark screen: on the bar the fill would hide them.
    engine::Text* percent = engine::MakeText(progress, "PercentText", {0, 70}, {300, 60}, "0%", 40);
    // With the bar 60 high around 0 it spans -30 to 30. The percentage spans 40 to 100 and this
    // line -110 to -50, so neither touches the bar; a taller bar needs both moved.
    engine::Text* status = engine::MakeText(progress, "StatusText", {0, -80}, {800, 60}, "", 36);
    percent->color = status->color = engine::Color::White();
    // Hangs on the canvas beside Content and not inside it, because it gets a safe-area setting of
    // its own.
    engine::ScreenObject* popups = engine::MakeObject(canvasObject, "PopupTransform", {0, 0}, {1080, 1920});
    popups->rect.Stretch();
    // The terms prompt and the no-internet popup open inside the safe area, their dim over the whole screen.
    SafeAreaUIFixer::AddToCanvasRegion(*popups, false);
    // The controller is given the same holder further down, so the popups of both open in one
    // place. The handle is weak because the checker may outlive this screen's widgets.
    checker->popupCanvas = engine::Weak(popups);

    // The admin panel's debug new-player switch, hidden until the panel shows it.
    engine::ScreenObject* debugPanel = engine::MakeObject(content, "newplayer", {0, 0}, {600, 300});
    debugPanel->SetActive(false);
    auto* switcher = debugPanel->AddComponent<newplayer>();
    auto* toggleObject = engine::MakeObject(debugPanel, "NewPlayerToggle", {0, 60}, {300, 80});
    switcher->newPlayerToggle = engine::Weak(toggleObject->AddComponent<engine::Toggle>());
    engine::Button* reset = engine::MakeButton(debugPanel, "ResetButton", {0, -60}, {300, 80}, "Reset");
    switcher->resetBtn = engine::Weak(reset);
    // Weak for the same reason as in the terms prompt: the button may still be clicked when the
    // component is gone.
    engine::Weak<newplayer> sw(switcher);
    reset->onClick.AddListener([sw] {
        if (auto* s = sw.get()) s->isnewplayer();
    });

    // Created after the widgets, since each handle below needs an object that already exists.
    auto* controller = screen.CreateRoot("SplashScreenController")->AddComponent<SplashScreenController>();
    controller->progressbarColorImage = engine::Weak(fill);
    controller->statusText = engine::Weak(status);
    controller->percentText = engine::Weak(percent);
    controller->progressBarCanvasGroup = engine::Weak(progressGroup);
    controller->logoCanvasGroup = engine::Weak(logoGroup);
    // Both templates are plain function addresses; the controller supplies the root that they
    // fill.
    controller->termsOfServicePopupTemplate = &TermsPrompt;
    controller->bingoLogoAnimationTemplate = &LogoAnimation;
    controller->popupTransform = engine::Weak(popups);

    auto* objects = screen.CreateRoot("SplashScreenObjectsManager")->AddComponent<SplashScreenObjectsManager>();
    // Only the progress object is listed, which takes the bar and its texts along but not the
    // logo.
    objects->_sceneObjects = {engine::Weak(progress)};
    objects->_internetConnectionChecker = engine::Weak(checker);
    objects->serverDataDownloader = engine::Weak(downloader);
    objects->masterDataSaver = engine::Weak(store);
    // Couples each staged manager with a name, the same one its object was created under. The
    // downloader and the data saver are not modules and have fields of their own above.
    objects->modules = {
        StartupModule::Of(purchasing, "InAppPurchasingManager"),
        StartupModule::Of(levels, "PlayerLevelManager"),
        StartupModule::Of(chests, "ChestsCollectedManager"),
        StartupModule::Of(materials, "CraftingMaterialsManager"),
        StartupModule::Of(missions, "DailyMissionsManager"),
        StartupModule::Of(boxes, "MysteryBoxesManager"),
        StartupModule::Of(tournaments, "DailyTournamentsManager"),
    };
    // Moves the handles out, leaving the local list unfit for further use; the managers themselves
    // stay owned by the screen.
    objects->managersList = std::move(remaining);
    objects->gameDebuggerManager = engine::Weak(debugger);
}
