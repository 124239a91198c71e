/*
 * Turns run settings into a running game: it creates the platform services, publishes them in the
 * shared service registry, hands the configuration to the game's static fields and loads the
 * splash screen. Start does this in a fixed order, since later steps use what earlier ones made,
 * and it must succeed before Step or the accessors are used. Afterwards each Step advances the
 * engine, while the prompt helpers tap buttons on open popups in place of a player. The HTTP
 * client is wrapped so that its last failure can explain a lobby that never came. Teardown runs
 * the other way: engine, registry, then the service objects.
 */
#include "app/common/GameApp.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/common/GameFeatureServices.h"
#include "app/common/GameScreens.h"
#include "core/AnalyticsManager.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/NoInternetConnectionPopupScript.h"
#include "core/PopupRegistry.h"
#include "core/SplashScreenController.h"
#include "engagement/HourlyBonusManager.h"
#include "legacy/masterSdkClass.h"
#include "lobby/TermsOfServicePopupScript.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/files.h"
#include "platform/frame.h"
#include "platform/headless/DiskFiles.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessBrowser.h"
#include "platform/headless/HeadlessClipboard.h"
#include "platform/headless/HeadlessCodeScanner.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessLocale.h"
#include "platform/headless/HeadlessNotifications.h"
#include "platform/headless/HeadlessPictures.h"
#include "platform/headless/HeadlessPurchasing.h"
#include "platform/headless/HeadlessRemoteConfig.h"
#include "platform/headless/HeadlessReview.h"
#include "platform/headless/HeadlessShareSheet.h"
#include "platform/headless/HeadlessSocialNetwork.h"
#include "platform/headless/HeadlessVibrator.h"
#include "platform/random.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/sqlite/SqliteStoredSettings.h"
#include "store/RewardedAdsManager.h"

namespace {
// The game's page in the store outside the local environment, unless the run names another.
constexpr const char* kStorePageUrl = "https://play.google.com/store/apps/details?id=com.bingo.game";
}  // namespace

// A catalogue lists a few products: a larger file is refused.
constexpr std::size_t kMaxStoreCatalogueBytes = 1024 * 1024;

engine::HeadlessNotificationsSettings NotificationsSettingsOf(const RunSettings& run) {
    using P = engine::NotificationPermission;
    engine::HeadlessNotificationsSettings s;
    s.permission = run.notifyPermission == "allowed"           ? P::Allowed
                   : run.notifyPermission == "denied"          ? P::Denied
                   : run.notifyPermission == "denied-for-good" ? P::DeniedForGood
                   : run.notifyPermission == "pending"         ? P::RequestPending
                                                               : P::NotRequested;
    s.requestAnswer = run.notifyRequest == "deny"            ? P::Denied
                      : run.notifyRequest == "deny-for-good" ? P::DeniedForGood
                      : run.notifyRequest == "pending"       ? P::RequestPending
                                                             : P::Allowed;
    // Only the exact word "enable" turns this on; other text leaves it off.
    s.enabledAfterSettings = run.notifySettings == "enable";
    return s;
}

// Stores the arguments and creates nothing, so the service pointers stay null until Start. The
// overrides are held as plain pointers: their objects belong to the caller and must outlive this
// one.
GameApp::GameApp(RunSettings settings, Overrides overrides) : settings_(std::move(settings)), overrides_(overrides) {}

GameApp::~GameApp() {
    // The engine goes first: its objects' OnDestroy may still reach the services.
    engine_.reset();
    // The registry holds plain pointers into this object's members, which are destroyed after this
    // body ends. Clearing it here keeps it from pointing at dead services.
    RemoveServices();
}

// Each failing return comes before the engine is created and the services are installed. After a
// false result, engine() and Step have nothing to work on, and `error` holds the reason.
bool GameApp::Start(std::string& error) {
    // Before anything draws: the start-up's draws (the day's missions and offers) replay with the seed.
    if (settings_.seed) engine::Random::InitState(*settings_.seed);
    // The error-code overload reports a failure instead of throwing, and a folder that already
    // exists counts as success, so a second run on the same data passes.
    std::error_code ec;
    std::filesystem::create_directories(settings_.dataDir, ec);
    if (ec) {
        error = "cannot create the data folder " + settings_.dataDir + ": " + ec.message();
        return false;
    }
    std::filesystem::create_directories(settings_.cacheDir, ec);
    if (ec) {
        error = "cannot create the cache folder " + settings_.cacheDir + ": " + ec.message();
        return false;
    }

    // The plain pointer is the one used from here on, whichever way it was filled; the owning one
    // stays null when the caller supplied the object. HTTP and notifications below follow the same
    // pattern.
    if (overrides_.storedSettings) {
        storedSettings_ = overrides_.storedSettings;
    } else {
        // SQLite creates a missing database file but not its folder, which is why the data folder
        // is made first.
        ownedSettings_ = std::make_unique<engine::SqliteStoredSettings>(
            (std::filesystem::path(settings_.dataDir) / "stored_settings.db").string());
        storedSettings_ = ownedSettings_.get();
    }
    if (overrides_.http) {
        http_ = overrides_.http;
    } else {
        ownedHttp_ = std::make_unique<engine::CurlHttpClient>();
        http_ = ownedHttp_.get();
    }
    // A supplied client is wrapped as well, so failures are noted in tests too. The wrapper keeps
    // a reference to the client that http_ points to now, so it must be built before http_ is
    // redirected to it. LastHttpFailure reads this wrapper and needs it to exist.
    noting_ = std::make_unique<FailureNotingHttpClient>(*http_);
    http_ = noting_.get();
    engine::HeadlessDeviceSettings deviceSettings;
    deviceSettings.uniqueIdentifier = settings_.deviceId;
    deviceSettings.appVersion = settings_.appVersion;
    // The runners stand for the phone the game ships on: the store sells its Android products.
    deviceSettings.platform = "Android";
    deviceSettings.utcOffsetMinutes = settings_.utcOffsetMinutes;
    // Held as its screen shows; a turned phone's screen is wider than tall.
    const engine::ScreenOrientation orientation =
        OrientationFromName(settings_.orientation).value_or(engine::ScreenOrientation::Portrait);
    // Screen and device start out with the same orientation. A name that is not recognised has
    // already become portrait.
    deviceSettings.screenOrientation = deviceSettings.deviceOrientation = static_cast<int>(orientation);
    // Only the two landscape orientations swap the sides: a default of 1080 by 1920 would become
    // 1920 by 1080.
    if (orientation == engine::ScreenOrientation::LandscapeLeft ||
        orientation == engine::ScreenOrientation::LandscapeRight)
        std::swap(deviceSettings.screenWidth, deviceSettings.screenHeight);
    device_ = std::make_unique<engine::HeadlessDevice>(deviceSettings);
    device_->SetSafeAreaInsets(static_cast<float>(settings_.safeAreaTop), static_cast<float>(settings_.safeAreaBottom),
                               static_cast<float>(settings_.safeAreaLeft), static_cast<float>(settings_.safeAreaRight));
    remoteConfig_ = std::make_unique<engine::HeadlessRemoteConfig>();
    files_ = std::make_unique<engine::DiskFiles>(settings_.dataDir, settings_.cacheDir, settings_.shippedDataDir);
    pictures_ = std::make_unique<engine::HeadlessPictures>();
    analytics_ = std::make_unique<engine::HeadlessAnalytics>();
    push_ = std::make_unique<engine::HeadlessPushMessaging>();
    gameServices_ = std::make_unique<engine::HeadlessGameServices>();
    vibrator_ = std::make_unique<engine::HeadlessVibrator>();
    audio_ = std::make_unique<engine::HeadlessAudio>();
    clipboard_ = std::make_unique<engine::HeadlessClipboard>();
    // A culture name that is not found falls back to EnUs instead of failing the start.
    locale_ = std::make_unique<engine::HeadlessLocale>(
        engine::Culture::Named(settings_.culture).value_or(engine::Culture::EnUs()));
    shareSheet_ = std::make_unique<engine::HeadlessShareSheet>();
    scanner_ = std::make_unique<engine::HeadlessCodeScanner>();
    scanner_->nextText = settings_.scanText;
    browser_ = std::make_unique<engine::HeadlessBrowser>();
    // The address is only printed to stderr; this handler opens nothing.
    browser_->onOpen = [](const std::string& url) { std::fprintf(stderr, "browser: would open %s\n", url.c_str()); };
    // A supplied object keeps the permission and answers it was made with, as the run settings are
    // applied only to the one created here. The settings-page handler below is set on either.
    if (overrides_.notifications) {
        notifications_ = overrides_.notifications;
    } else {
        ownedNotifications_ = std::make_unique<engine::HeadlessNotifications>(NotificationsSettingsOf(settings_));
        notifications_ = ownedNotifications_.get();
    }
    // The settings page is another app: the game loses the focus and gets it back as the player returns.
    notifications_->onSettingsOpened = [this] {
        // The engine is reached through `this` when the handler runs, because it does not exist
        // yet at this point of Start. The settings page must therefore not be opened before the
        // engine is made.
        engine_->PostFocus(false);
        engine_->PostFocus(true);
    };
    engine::HeadlessReviewSettings reviewSettings;
    if (settings_.review != "ok") reviewSettings.loadError = settings_.review;
    review_ = std::make_unique<engine::HeadlessReview>(reviewSettings);
    engine::HeadlessSocialSettings socialSettings;
    socialSettings.login = settings_.socialLogin;
    social_ = std::make_unique<engine::HeadlessSocialNetwork>(socialSettings);
    engine::HeadlessAdsSettings adsSettings;
    adsSettings.showOutcome = settings_.ads;
    ads_ = std::make_unique<engine::HeadlessAds>(adsSettings);
    engine::HeadlessPurchasingSettings storeSettings;
    storeSettings.outcomes = settings_.purchases;
    storeSettings.purchaseDelaySeconds = settings_.purchaseDelay;
    storeSettings.initialization = settings_.storeInit;
    // Compared with the exact word, as for the game's environment below, so the store and the game
    // agree on what is live.
    storeSettings.liveEnvironment = settings_.env == "live";
    // The store's ledger lies in the data folder next to the stored settings, so a run with
    // another data folder uses another ledger.
    storeSettings.ledgerPath = (std::filesystem::path(settings_.dataDir) / "headless_store.json").string();
    if (!settings_.storeCatalogue.empty()) {
        std::string text;
        // The reader returns the reason it failed, so an empty string means success. The size
        // limit is checked as part of reading.
        if (std::string why = engine::ReadFileUpTo(settings_.storeCatalogue, kMaxStoreCatalogueBytes, text);
            !why.empty()) {
            error = "--store-catalogue: " + why;
            return false;
        }
        std::vector<engine::HeadlessStoreProduct> products;
        // Text that does not parse and JSON that is not a list get the same message. A file
        // holding {} is refused, while [] passes as a list of no products.
        const std::optional<engine::Json> list = engine::json::Parse(text);
        if (list && list->is_array()) engine::json::ReadValue(*list, products);
        if (!list || !list->is_array()) {
            error = "--store-catalogue: cannot read " + settings_.storeCatalogue +
                    " as a JSON list of {\"id\", \"localizedPrice\", \"price\", \"currency\", \"available\"}";
            return false;
        }
        storeSettings.catalogue = std::move(products);
    }
    purchasing_ = std::make_unique<engine::HeadlessPurchasing>(storeSettings);
    // Stays empty when no list file is named. On failure ReadList leaves its reason in `error`,
    // which is then wrapped with the option's name and the expected format.
    std::vector<std::string> resourcePictures;
    if (!settings_.resourcePictures.empty() &&
        !engine::ListedResourcePictures::ReadList(settings_.resourcePictures, resourcePictures, error)) {
        error = "--resource-pictures: " + error + " (one FOLDER/NAME a line)";
        return false;
    }
    resourcePictures_ = std::make_unique<engine::ListedResourcePictures>(std::move(resourcePictures));
    features_ = std::make_unique<GameFeatureServices>();
    popups_ = std::make_unique<PopupRegistry>();

    // No step below returns false, so the engine and the registry entries exist exactly when Start
    // succeeds.
    engine_ = std::make_unique<engine::Engine>();
    // Must come before the splash screen loads, since the objects of a screen may look up services
    // as soon as they exist.
    InstallServices();

    GlobalVarsConfig config;
    // Any word other than "live" and "dev", a misspelt one included, selects the local
    // environment.
    config.bingoGameEnv = settings_.env == "live"  ? BingoGameEnv::live
                          : settings_.env == "dev" ? BingoGameEnv::dev
                                                   : BingoGameEnv::local;
    config.DEBUG = settings_.debug;
    config.devBaseURL = settings_.baseUrl;
    // Without a production address of its own, the run uses the one base address for both.
    config.prodBaseURL = settings_.prodBaseUrl.empty() ? settings_.baseUrl : settings_.prodBaseUrl;
    config.Clear = settings_.clear;
    // Under local the local backend serves a page for each; dev and live name theirs.
    const bool local = config.bingoGameEnv == BingoGameEnv::local;
    // An address given by the run wins in each environment. Otherwise the local page is joined
    // without adding a separator, so the base address must end in a slash: base plus "pages/" plus
    // "store".
    auto page = [&](const std::string& given, const char* name, const char* elsewhere) {
        if (!given.empty()) return given;
        return local ? settings_.baseUrl + "pages/" + name : std::string(elsewhere);
    };
    config.storePageURL = page(settings_.storePageUrl, "store", kStorePageUrl);
    config.privacyPolicyURL = page(settings_.privacyPolicyUrl, "privacy-policy", "");
    config.termsOfServiceURL = page(settings_.termsUrl, "terms-of-service", "");
    // This and the assignments below set static fields, which a second GameApp started in the same
    // process would overwrite. They are filled before the first screen loads so that its objects
    // find them in place.
    GlobalVars::configured = config;
    RewardedAdsManager::configured = {settings_.adUnitDev, settings_.adUnitFreeCoins, settings_.adUnitFreeTickets,
                                      settings_.adUnitPowerups, settings_.adKeyword};
    HourlyBonusManager::configuredPlayerIdDigestKey = settings_.playerIdKey;
    // Without an address of its own, the probe goes to the backend this run uses.
    masterSdkClass::configuredProbeAddress = settings_.probeUrl.empty() ? BackendUrl(settings_) : settings_.probeUrl;

    RegisterGameScreens(engine_->screens());
    // Added before the first load, so the splash screen is reported as well. The managers are
    // ensured before onScreen is called, so a caller told of the lobby can already rely on them.
    // This happens again each time the lobby loads.
    engine_->screens().AddLoadedListener([this](const std::string& name) {
        // The round's own managers join the long-lived ones once the lobby is reached.
        if (name == kLobbyScreen) GameRoundServices::EnsureRoundManagers(*engine_);
        if (onScreen) onScreen(name);
    });
    // With no splash screen registered, Start still succeeds but loads no screen.
    if (engine_->screens().IsRegistered(kSplashScreen)) engine_->screens().LoadScreen(kSplashScreen);
    return true;
}

// Valid only after a successful Start, because the engine pointer is null until then.
void GameApp::Step(float dt) { engine_->Step(dt); }

// Picks one of three messages from the noted failure. Any successful request clears that note, so
// an early failure that was followed by a success is not blamed.
std::string GameApp::LobbyMissedReason(double gameSeconds) const {
    const std::string backend = BackendUrl(settings_);
    const HttpFailure& failure = LastHttpFailure();
    char seconds[32];
    // Rounded to whole seconds for the message: 89.6 prints as "90".
    std::snprintf(seconds, sizeof seconds, "%.0f", gameSeconds);
    // An empty url is the mark for no standing failure: requests went through or none was made, so
    // the time limit or the start-up itself is the likelier cause.
    if (failure.url.empty())
        return std::string("the lobby was not reached within ") + seconds + " s of game time (backend " + backend +
               "); try a larger --max-game-seconds, or --debug to see what the start-up waits for";
    if (failure.kind == engine::HttpResultKind::ConnectionError)
        return "cannot reach " + backend + ": " + failure.error +
               "; is the backend running at that address? (./run starts a local one)";
    // Other kinds of failure land here. This message names the failed request's own url as well as
    // the backend.
    return "the backend at " + backend + " keeps failing: " + failure.url + " answered " + failure.error +
           "; its log says why (run-data/devserver.log for ./run's local backend)";
}

bool GameApp::TapRetryPopup(double afterSeconds) {
    // FrameDriver calls this in each frame while prompts are tapped, so false is the usual answer
    // and means nothing was tapped this time.
    auto* popup = popups_->FindOpen<NoInternetConnectionPopupScript>();
    // The delay counts game time since the popup was shown. Shown at 10.0 with a delay of 2.0, it
    // is left alone at 11.5 and tapped from 12.0 on. A popup already on its way out is not tapped
    // again.
    if (!popup || popup->IsExiting() || engine_->time() - popups_->ShownAt(*popup) < afterSeconds) return false;
    engine::ScreenObject* button = popup->object().FindDeep("ContinueButton");
    return button && engine_->PostTap(button);
}

bool GameApp::AcceptTermsPrompt() {
    auto* prompt = popups_->FindOpen<TermsOfServicePopupScript>();
    // The prompt can still be open after it was accepted; the flag keeps later frames from tapping
    // it a second time.
    if (!prompt || prompt->accepted) return false;
    engine::ScreenObject* accept = prompt->object().Find("AcceptButton");
    // A prompt without the button gives false rather than posting a tap on null.
    return accept && engine_->PostTap(accept);
}

// Each service is registered under the interface type in the angle brackets, which is how the game
// looks it up. Ownership does not move: the pointers belong to this object or to the caller who
// supplied the overrides.
void GameApp::InstallServices() {
    engine::Services::Set<engine::StoredSettings>(storedSettings_);
    // This is the noting wrapper, not the bare client, so requests made through the registry are
    // covered by LastHttpFailure.
    engine::Services::Set<engine::HttpClient>(http_);
    engine::Services::Set<engine::Device>(device_.get());
    engine::Services::Set<engine::RemoteConfig>(remoteConfig_.get());
    engine::Services::Set<engine::Files>(files_.get());
    engine::Services::Set<engine::Pictures>(pictures_.get());
    engine::Services::Set<engine::ResourcePictures>(resourcePictures_.get());
    engine::Services::Set<engine::Analytics>(analytics_.get());
    engine::Services::Set<engine::PushMessaging>(push_.get());
    engine::Services::Set<engine::GameServices>(gameServices_.get());
    engine::Services::Set<engine::Vibrator>(vibrator_.get());
    engine::Services::Set<engine::Audio>(audio_.get());
    engine::Services::Set<engine::Clipboard>(clipboard_.get());
    engine::Services::Set<engine::ShareSheet>(shareSheet_.get());
    engine::Services::Set<engine::CodeScanner>(scanner_.get());
    engine::Services::Set<engine::Browser>(browser_.get());
    engine::Services::Set<engine::Notifications>(notifications_);
    engine::Services::Set<engine::InAppReview>(review_.get());
    engine::Services::Set<engine::SocialNetwork>(social_.get());
    engine::Services::Set<engine::MessengerShare>(social_.get());
    engine::Services::Set<engine::Ads>(ads_.get());
    engine::Services::Set<engine::Purchasing>(purchasing_.get());
    engine::Services::Set<engine::Locale>(locale_.get());
    // The feature services register themselves, which is why they have no lines of their own here.
    features_->Install();
    engine::Services::Set<PopupRegistry>(popups_.get());
    // The listener base is private, so this conversion works only inside the class; outsiders
    // reach status lines through onStatus.
    engine::Services::Set<StartupStatusListener>(this);
}

void GameApp::OnStartupStatus(const std::string& text) {
    // Calling an empty std::function throws, so the check lets a run go without a status handler.
    if (onStatus) onStatus(text);
}

// Clears the registry as a whole, including what the feature services registered, so a second
// GameApp alive at the same time would lose its services too.
void GameApp::RemoveServices() { engine::Services::Clear(); }
