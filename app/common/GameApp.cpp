#include "app/common/GameApp.h"

#include <filesystem>

#include "app/common/GameScreens.h"
#include "core/GlobalVars.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/headless/DiskFiles.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessRemoteConfig.h"
#include "platform/screens.h"
#include "platform/sqlite/SqliteStoredSettings.h"

GameApp::GameApp(RunSettings settings, Overrides overrides) : settings_(std::move(settings)), overrides_(overrides) {}

GameApp::~GameApp() {
    // The engine goes first: its objects' OnDestroy may still reach the services.
    engine_.reset();
    RemoveServices();
}

bool GameApp::Start(std::string& error) {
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

    if (overrides_.storedSettings) {
        storedSettings_ = overrides_.storedSettings;
    } else {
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
    engine::HeadlessDeviceSettings deviceSettings;
    deviceSettings.uniqueIdentifier = settings_.deviceId;
    device_ = std::make_unique<engine::HeadlessDevice>(deviceSettings);
    remoteConfig_ = std::make_unique<engine::HeadlessRemoteConfig>();
    files_ = std::make_unique<engine::DiskFiles>(settings_.dataDir, settings_.cacheDir);

    engine_ = std::make_unique<engine::Engine>();
    InstallServices();

    GlobalVarsConfig config;
    config.bingoGameEnv = settings_.env == "live" ? BingoGameEnv::live
                          : settings_.env == "dev" ? BingoGameEnv::dev
                                                   : BingoGameEnv::local;
    config.DEBUG = settings_.debug;
    config.devBaseURL = settings_.baseUrl;
    config.prodBaseURL = settings_.prodBaseUrl.empty() ? settings_.baseUrl : settings_.prodBaseUrl;
    config.Clear = settings_.clear;
    GlobalVars::configured = config;

    RegisterGameScreens(engine_->screens());
    engine_->screens().AddLoadedListener([this](const std::string& name) {
        if (onScreen) onScreen(name);
    });
    if (engine_->screens().IsRegistered(kSplashScreen)) engine_->screens().LoadScreen(kSplashScreen);
    return true;
}

void GameApp::Step(float dt) { engine_->Step(dt); }

void GameApp::InstallServices() {
    engine::Services::Set<engine::StoredSettings>(storedSettings_);
    engine::Services::Set<engine::HttpClient>(http_);
    engine::Services::Set<engine::Device>(device_.get());
    engine::Services::Set<engine::RemoteConfig>(remoteConfig_.get());
    engine::Services::Set<engine::Files>(files_.get());
}

void GameApp::RemoveServices() { engine::Services::Clear(); }
