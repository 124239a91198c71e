// The headless runner: starts the client on the headless platform against a backend and runs frames until
// it has done what it was asked (the lobby, the --rounds, the script), printing the screens it passes,
// the start-up's status lines and, at the end, the player's record.
//
// Exit codes: 0 done, 1 the lobby was not reached within --max-game-seconds (or the run could not start
// or do what was asked), 2 bad options or a malformed script, 3 a script's target was not on screen or
// its wait ran out.
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/FrameDriver.h"
#include "app/common/GameApp.h"
#include "app/common/RunSettings.h"
#include "app/common/RunnerSession.h"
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
    if (!settings.shots.empty()) {
        std::fprintf(stderr,
                     "bingo: --shots needs the desktop runner (bingo-desktop): this runner draws nothing\n");
        return 2;
    }
    const ParsedScript script = RunnerSession::LoadScript(settings, false);
    if (!script.ok()) {
        std::fprintf(stderr, "script: %s\n", script.error.c_str());
        return 2;
    }
    engine::Log::SetEcho(settings.debug);

    GameApp app(settings);
    app.onScreen = [](const std::string& name) {
        std::printf("screen: %s\n", name.c_str());
        std::fflush(stdout);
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

    FrameDriver driver(app, {settings.realtime});
    RunnerSession session(driver, settings, "bingo");
    const int code = session.Run(script.actions, nullptr);
    session.Finish();
    return code;
}
