// A start-up on the headless platform for the login and settings tests: stored settings in memory, a
// device, a files folder of the test's own, the splash screen loaded, and either the local backend on
// loopback (real HTTP) or a scripted HTTP client.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/GlobalVars.h"
#include "devserver/DevServer.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/frame.h"
#include "platform/headless/DiskFiles.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/screens.h"
#include "platform/services.h"

class StartupFixture : public ::testing::Test {
  protected:
    static constexpr const char* kSplash = "Game Assets/Scenes/splashScreen";
    static constexpr const char* kLobby = "Game Assets/Scenes/CollectionsRoomScreen";
    static constexpr const char* kFakeBase = "http://backend.test/";

    engine::Engine engine;
    engine::MemoryStoredSettings settings;
    engine::HeadlessDevice device;
    std::unique_ptr<engine::DiskFiles> files;
    std::unique_ptr<engine::HttpClient> http;
    engine::FakeHttpClient* fake = nullptr;
    std::unique_ptr<devserver::DevServer> server;
    std::filesystem::path root;
    std::vector<std::string> statusLines;

    std::mutex requestsMutex;
    std::vector<std::string> requests;  // the backend's request log: "METHOD /path -> status"

    void SetUp() override {
        // A parameterized test's name holds a '/': as a path it would leave its parent folder behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        root = std::filesystem::temp_directory_path() / ("bingo-startup-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root);
        files = std::make_unique<engine::DiskFiles>(root / "data", root / "cache");
        engine::Services::Set<engine::StoredSettings>(&settings);
        engine::Services::Set<engine::Device>(&device);
        engine::Services::Set<engine::Files>(files.get());
        InstallServices();
        engine.screens().Register(kSplash, [](engine::Screen&) {});
        engine.screens().Register(kLobby, [](engine::Screen&) {});
        engine.screens().LoadScreen(kSplash);
        engine.Step(0.016f);
        engine::Log::ClearRecent();
    }

    // Where a program that links app/ installs the services app/ gives the earlier folders.
    virtual void InstallServices() {}

    void TearDown() override {
        engine::Services::Clear();
        http.reset();  // closes the kept-alive connections, so the server stops at once
        server.reset();
        GlobalVars::configured = GlobalVarsConfig{};
        std::filesystem::remove_all(root);
    }

    // New players of the local backend come from the earlier edition, with a migration to confirm.
    bool migratingPlayers = false;

    // Real HTTP against the local backend serving `settingsDir` (the sample settings when empty).
    void UseDevServer(std::string settingsDir = {}) {
        devserver::DevServerOptions options;
        options.settingsDir = std::move(settingsDir);
        options.newPlayersMigrate = migratingPlayers;
        options.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(requestsMutex);
            requests.push_back(line);
        };
        server = std::make_unique<devserver::DevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        http = std::make_unique<engine::CurlHttpClient>();
        engine::Services::Set<engine::HttpClient>(http.get());
        MakeGlobals(server->BaseUrl());
    }

    void UseFake() {
        auto owned = std::make_unique<engine::FakeHttpClient>();
        fake = owned.get();
        http = std::move(owned);
        engine::Services::Set<engine::HttpClient>(http.get());
        MakeGlobals(kFakeBase);
    }

    // The environment of the run; in live the analytics events reach the service.
    BingoGameEnv environment = BingoGameEnv::local;

    void MakeGlobals(const std::string& base) {
        GlobalVars::configured.bingoGameEnv = environment;
        GlobalVars::configured.devBaseURL = base;
        GlobalVars::configured.prodBaseURL = base;
        GlobalVars::configured.DEBUG = true;
        engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
    }

    // Backend requests whose log line holds `part`.
    int Requests(const std::string& part) {
        std::lock_guard<std::mutex> lock(requestsMutex);
        int n = 0;
        for (const auto& line : requests)
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
    void ClearRequests() {
        std::lock_guard<std::mutex> lock(requestsMutex);
        requests.clear();
    }

    // Steps frames until the condition holds; false when it did not within the limit.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.Step(0.016f);
            if (server) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(0.016f);
    }
};
