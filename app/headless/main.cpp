// The headless runner: starts the client on the headless platform against a backend and runs frames until
// it has done what it was asked, printing the screens it passes and the start-up's status lines.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/common/GameApp.h"
#include "app/common/RunSettings.h"
#include "platform/http.h"
#include "platform/log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedRunSettings parsed = ParseRunSettings(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "bingo: %s\n%s", parsed.error.c_str(), RunSettingsUsage().c_str());
        return 2;
    }
    if (parsed.settings.help) {
        std::printf("%s", RunSettingsUsage().c_str());
        return 0;
    }
    const RunSettings& settings = parsed.settings;
    if (settings.baseUrl.empty()) {
        std::fprintf(stderr, "bingo: --base-url is needed (./run starts the local backend and passes it)\n");
        return 2;
    }
    engine::Log::SetEcho(settings.debug);

    GameApp app(settings);
    bool reachedLobby = false;
    app.onScreen = [&](const std::string& name) {
        std::printf("screen: %s\n", name.c_str());
        std::fflush(stdout);
        if (name == GameApp::kLobbyScreen) reachedLobby = true;
    };
    app.onStatus = [](const std::string& text) {
        std::printf("status: %s\n", text.c_str());
        std::fflush(stdout);
    };
    std::string error;
    if (!app.Start(error)) {
        std::fprintf(stderr, "bingo: %s\n", error.c_str());
        return 1;
    }

    constexpr float kFrame = 1.0f / 60.0f;
    using Clock = std::chrono::steady_clock;
    while (app.engine().time() < settings.maxGameSeconds && !reachedLobby && !app.engine().quitRequested()) {
        auto frameStart = Clock::now();
        app.Step(kFrame);
        // Game time never runs ahead of a backend that is still answering.
        if (settings.realtime || app.http().Pending() > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(kFrame));
    }
    if (!reachedLobby) {
        std::fprintf(stderr, "bingo: the lobby was not reached within %.0f s of game time\n", settings.maxGameSeconds);
        return 1;
    }
    return 0;
}
