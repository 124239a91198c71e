// The headless runner: starts the client on the headless platform against a backend and runs frames until
// it has done what it was asked (the lobby, the --rounds, the script), printing a start line, the screens
// it passes, the start-up's status lines, a line per round and, at the end, the player's record (--help
// lists every line and the exit codes).
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/common/AssetList.h"
#include "app/common/FrameDriver.h"
#include "app/common/GameApp.h"
#include "app/common/RunLines.h"
#include "app/common/RunSettings.h"
#include "app/common/RunnerSession.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/log.h"

namespace {

constexpr int kInterruptedExit = 130;

std::atomic<bool> g_interrupted{false};

extern "C" void OnInterrupt(int) { g_interrupted = true; }

// Around each frame: Ctrl-C becomes the player's quit, and --list-assets looks at the screens.
class HeadlessFrames : public FramePlatform {
  public:
    HeadlessFrames(GameApp& app, AssetCollector* assets) : app_(app), assets_(assets) {}
    void BeforeStep(float) override {
        if (g_interrupted && !app_.engine().quitRequested()) app_.engine().PostQuit();
        if (assets_) assets_->Scan(app_.engine());
    }
    void AfterStep() override {}
    bool Closed() const override { return false; }

  private:
    GameApp& app_;
    AssetCollector* assets_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const char* caller = std::getenv("BINGO_CALLER_DIR");
    ParsedRunSettings parsed = ParseRunSettings(args, caller ? caller : "");
    if (!parsed.ok()) {
        std::fprintf(stderr, "bingo: %s\n(bingo --help lists the options)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.settings.help) {
        std::printf("%s\n%s", RunSettingsUsage().c_str(), RunLinesReference().c_str());
        return 0;
    }
    const RunSettings& settings = parsed.settings;
    if (settings.checkOptions) return 0;
    if (settings.baseUrl.empty()) {
        std::fprintf(stderr, "bingo: --base-url is needed (./run starts the local backend and passes it)\n");
        return 2;
    }
    if (!settings.shots.empty()) {
        std::fprintf(stderr, "bingo: --shots needs the desktop runner (bingo-desktop): this runner draws nothing\n");
        return 2;
    }
    const ParsedScript script = RunnerSession::LoadScript(settings, false);
    if (!script.ok()) {
        std::fprintf(stderr, "script: %s\n", script.error.c_str());
        return 2;
    }
    engine::Log::SetEcho(settings.debug);
    // Ctrl-C ends the run as a quit from the player: the record is saved and printed.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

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

    std::printf("%s\n", StartLine(settings).c_str());
    std::fflush(stdout);
    if (settings.clear) std::fprintf(stderr, "bingo: %s\n", ClearNotice(app.settings()).c_str());

    AssetCollector assets;
    HeadlessFrames frames(app, settings.listAssets ? &assets : nullptr);
    FrameDriver driver(app, {settings.realtime}, &frames);
    RunnerSession session(driver, settings, "bingo");
    int code = session.Run(script.actions, nullptr);
    if (g_interrupted) code = kInterruptedExit;
    session.Finish([&] {
        if (!settings.listAssets) return;
        assets.Scan(app.engine());
        assets.AddClips(app.audio().PlayedClips());
        for (const std::string& line : assets.Lines()) std::printf("%s\n", line.c_str());
    });
    return code;
}
