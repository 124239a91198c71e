// The assembled game against the local backend in-process, in a temporary folder of its own, with
// in-memory stored settings: what the integration tests and benchmarks start, step as the runner does,
// and end. Going, it ends the game first, then the backend, then removes the folder.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/common/FrameDriver.h"
#include "app/common/GameApp.h"
#include "devserver/DevServer.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/http.h"

struct GameHarnessOptions {
    // The backend's clock, settings folder...; its log lines are also kept for Requests().
    devserver::DevServerOptions server;
    // Begins the temporary folder's name; the process and the backend's port make it unique.
    std::string folderName = "bingo-game";
};

class GameHarness {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameHarness(GameHarnessOptions options = {}) : options_(std::move(options)) {}
    explicit GameHarness(std::string folderName) { options_.folderName = std::move(folderName); }
    ~GameHarness() {
        app.reset();
        if (server_) server_->Stop();
        if (!folder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Starts the backend and clears the folder; false with `error` when the backend cannot start.
    bool StartBackend(std::string& error) {
        devserver::DevServerOptions serverOptions = options_.server;
        serverOptions.log = [this, chained = options_.server.log](const std::string& line) {
            {
                std::lock_guard<std::mutex> lock(logMutex_);
                requests_.push_back(line);
            }
            if (chained) chained(line);
        };
        server_ = std::make_unique<devserver::DevServer>(serverOptions);
        if (!server_->Start(&error)) return false;
        folder = std::filesystem::temp_directory_path() /
                 (options_.folderName + "-" + std::to_string(::getpid()) + "-" + std::to_string(server_->Port()));
        std::filesystem::remove_all(folder);
        return true;
    }

    // A new game on the folder (the earlier one ends first), with `stored` as its stored settings (the
    // harness's own when none); its screens go to `screens`. Not started yet.
    GameApp& MakeApp(engine::StoredSettings* stored = nullptr) {
        app.reset();
        RunSettings run = runSettings;
        run.baseUrl = server_->BaseUrl();
        run.dataDir = (folder / "data").string();
        run.cacheDir = (folder / "cache").string();
        GameAppOverrides overrides;
        overrides.storedSettings = stored ? stored : &settings;
        app = std::make_unique<GameApp>(run, overrides);
        app->onScreen = [this](const std::string& s) { screens.push_back(s); };
        return *app;
    }

    // The backend, a new game and its first screen.
    bool Start(std::string& error) {
        if (!StartBackend(error)) return false;
        MakeApp();
        return app->Start(error);
    }

    // One frame as the unpaced runner makes it: the terms prompt answered as a player would (when
    // `tapPrompts`), the step, and while the backend is still answering, a wait on the network that
    // ends as soon as a reply moves, at the latest when the frame's length is over.
    void Frame(float dt = kFrame, bool tapPrompts = true) {
        const FrameDriver::FrameEnd end = std::chrono::steady_clock::now() + std::chrono::duration<double>(dt);
        if (tapPrompts) app->AcceptTermsPrompt();
        app->Step(dt);
        FrameDriver::AwaitNetwork(*app, end);
        if (afterFrame) afterFrame();
    }

    // Frames until `done`; false when `gameSeconds` of game time passed first.
    bool RunUntil(const std::function<bool()>& done, double gameSeconds, bool tapPrompts = true) {
        const double until = app->engine().time() + gameSeconds;
        while (app->engine().time() < until) {
            Frame(kFrame, tapPrompts);
            if (done()) return true;
        }
        return false;
    }
    void Wait(double gameSeconds) {
        RunUntil([] { return false; }, gameSeconds);
    }

    bool InLobby() const { return !screens.empty() && screens.back() == GameApp::kLobbyScreen; }

    // The requests of that name the backend answered with 200.
    int Requests(const std::string& name) {
        std::lock_guard<std::mutex> lock(logMutex_);
        const std::string answered = "/Api_2/" + name + " -> 200";
        return static_cast<int>(std::count_if(requests_.begin(), requests_.end(), [&](const std::string& line) {
            return line.find(answered) != std::string::npos;
        }));
    }

    devserver::DevServer& server() { return *server_; }

    engine::MemoryStoredSettings settings;
    // What every new game is given besides the backend and the folders (the stand-in store's outcomes...).
    RunSettings runSettings;
    std::filesystem::path folder;
    std::unique_ptr<GameApp> app;
    std::vector<std::string> screens;
    // Called after every frame (a renderer's draw).
    std::function<void()> afterFrame;

  private:
    GameHarnessOptions options_;
    std::unique_ptr<devserver::DevServer> server_;
    std::mutex logMutex_;
    std::vector<std::string> requests_;
};
