// The game assembled on the headless platform with real HTTP and real stored settings: the services, the
// engine, the registered screens and the first screen. Both runners and the integration tests use it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/common/FailureNotingHttpClient.h"
#include "app/common/RunSettings.h"
#include "core/StartupStatusListener.h"
#include "platform/frame.h"
#include "platform/object.h"

namespace engine {
class HeadlessAds;
class HeadlessPurchasing;
class HttpClient;
class StoredSettings;
class HeadlessDevice;
class HeadlessRemoteConfig;
class DiskFiles;
class HeadlessPictures;
class ResourcePictures;
class HeadlessAnalytics;
class HeadlessPushMessaging;
class HeadlessGameServices;
class HeadlessVibrator;
class HeadlessAudio;
class HeadlessClipboard;
class HeadlessShareSheet;
class HeadlessCodeScanner;
class HeadlessBrowser;
class HeadlessNotifications;
struct HeadlessNotificationsSettings;
class HeadlessReview;
class HeadlessSocialNetwork;
class HeadlessLocale;
}  // namespace engine
class GameFeatureServices;
class PopupRegistry;

// Services a test wants to supply itself (a fake HTTP client, in-memory stored settings); null ones are
// created from the run settings.
struct GameAppOverrides {
    engine::HttpClient* http = nullptr;
    engine::StoredSettings* storedSettings = nullptr;
    // Made with NotificationsSettingsOf(the run settings) to answer as the run asks.
    engine::HeadlessNotifications* notifications = nullptr;
};

// The stand-in notifications' permission and answers as the run settings give them.
engine::HeadlessNotificationsSettings NotificationsSettingsOf(const RunSettings& run);

class GameApp : private StartupStatusListener {
  public:
    using Overrides = GameAppOverrides;

    explicit GameApp(RunSettings settings, Overrides overrides = {});
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Creates the folders and services and loads the splash screen; false with `error` when it cannot.
    bool Start(std::string& error);
    void Step(float dt);
    // Taps the terms prompt's accept button when the prompt is up, as the player would; true when it did.
    bool AcceptTermsPrompt();
    // Taps the no-internet popup's retry once it has been up for `afterSeconds` of game time, as the
    // player would; true when it tapped. Both look only at the open popups, not through the tree.
    bool TapRetryPopup(double afterSeconds);

    engine::Engine& engine() { return *engine_; }
    engine::HeadlessDevice& device() { return *device_; }
    engine::HeadlessRemoteConfig& remoteConfig() { return *remoteConfig_; }
    engine::HttpClient& http() { return *http_; }
    engine::StoredSettings& storedSettings() { return *storedSettings_; }
    engine::HeadlessAnalytics& analytics() { return *analytics_; }
    engine::HeadlessAudio& audio() { return *audio_; }
    engine::HeadlessVibrator& vibrator() { return *vibrator_; }
    engine::HeadlessNotifications& notifications() { return *notifications_; }
    engine::HeadlessReview& review() { return *review_; }
    engine::HeadlessSocialNetwork& social() { return *social_; }
    PopupRegistry& popups() { return *popups_; }
    const RunSettings& settings() const { return settings_; }
    // The last failed request, while none has succeeded since (empty url when none).
    const HttpFailure& LastHttpFailure() const { return noting_->LastFailure(); }
    // What the runner tells a person when the lobby did not come: the failure that kept it away.
    std::string LobbyMissedReason(double gameSeconds) const;

    // Called with every screen the game loads, and with every status line of the start-up.
    std::function<void(const std::string&)> onScreen;
    std::function<void(const std::string&)> onStatus;

    static constexpr const char* kSplashScreen = "Game Assets/Scenes/splashScreen";
    static constexpr const char* kLobbyScreen = "Game Assets/Scenes/CollectionsRoomScreen";

  private:
    void OnStartupStatus(const std::string& text) override;
    void InstallServices();
    void RemoveServices();

    RunSettings settings_;
    Overrides overrides_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::StoredSettings> ownedSettings_;
    std::unique_ptr<engine::HttpClient> ownedHttp_;
    engine::StoredSettings* storedSettings_ = nullptr;
    engine::HttpClient* http_ = nullptr;
    std::unique_ptr<FailureNotingHttpClient> noting_;
    std::unique_ptr<engine::HeadlessDevice> device_;
    std::unique_ptr<engine::HeadlessRemoteConfig> remoteConfig_;
    std::unique_ptr<engine::DiskFiles> files_;
    std::unique_ptr<engine::HeadlessPictures> pictures_;
    std::unique_ptr<engine::ResourcePictures> resourcePictures_;
    std::unique_ptr<engine::HeadlessAnalytics> analytics_;
    std::unique_ptr<engine::HeadlessPushMessaging> push_;
    std::unique_ptr<engine::HeadlessGameServices> gameServices_;
    std::unique_ptr<engine::HeadlessVibrator> vibrator_;
    std::unique_ptr<engine::HeadlessAudio> audio_;
    std::unique_ptr<engine::HeadlessClipboard> clipboard_;
    std::unique_ptr<engine::HeadlessShareSheet> shareSheet_;
    std::unique_ptr<engine::HeadlessCodeScanner> scanner_;
    std::unique_ptr<engine::HeadlessBrowser> browser_;
    std::unique_ptr<engine::HeadlessNotifications> ownedNotifications_;
    engine::HeadlessNotifications* notifications_ = nullptr;
    std::unique_ptr<engine::HeadlessReview> review_;
    std::unique_ptr<engine::HeadlessSocialNetwork> social_;
    std::unique_ptr<engine::HeadlessAds> ads_;
    std::unique_ptr<engine::HeadlessPurchasing> purchasing_;
    std::unique_ptr<engine::HeadlessLocale> locale_;
    std::unique_ptr<GameFeatureServices> features_;
    std::unique_ptr<PopupRegistry> popups_;
};
