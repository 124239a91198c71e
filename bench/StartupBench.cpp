// Time from the first frame to the lobby against the local backend (in-process on loopback), with the
// fixed waits and animations of the start-up and with them shortened to nothing, through the runners'
// frame driver paced at 60 frames a second in real time and unpaced; cold (nothing cached, a new player)
// and warm (settings cached, player stored).
// The process's peak memory is reported as a counter. And the headless runner's whole run to the lobby
// and out, as `bingo --rounds 0` makes it: the real frame driver and runner session, cold and warm.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "app/common/FrameDriver.h"
#include "app/common/GameApp.h"
#include "app/common/RunnerSession.h"
#include "bench/BenchSupport.h"
#include "core/SplashScreenController.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "tests/support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

double PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// range(0): 1 with the prescribed waits, 0 shortened; range(1): 1 paced at 60 fps in real time, 0 unpaced;
// range(2): 1 warm start, 0 cold.
void BM_StartupToLobby(benchmark::State& state) {
    const bool waits = state.range(0) == 1;
    const bool paced = state.range(1) == 1;
    const bool warm = state.range(2) == 1;
    GameHarness game{"bingo-startup-bench"};
    std::string startError;
    if (!game.StartBackend(startError)) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    const fs::path& folder = game.folder;
    engine::MemoryStoredSettings warmSettings;
    SplashScreenController::timingScale = waits ? 1.0f : 0.0f;
    using Clock = std::chrono::steady_clock;
    double frames = 0, gameSeconds = 0;
    int runs = 0;

    auto runOnce = [&](engine::MemoryStoredSettings& settings, bool& reached) -> double {
        GameApp& app = game.MakeApp(&settings);
        reached = false;
        app.onScreen = [&](const std::string& s) {
            if (s == GameApp::kLobbyScreen) reached = true;
        };
        std::string error;
        if (!app.Start(error)) {
            game.app.reset();
            return 0;
        }
        // The runners' own frames: paced, each lasts its length on the wall clock; unpaced, a frame
        // waits on the network only while a request is pending, and no longer than its length.
        FrameDriverOptions options;
        options.realtime = paced;
        FrameDriver driver(app, options);
        const auto start = Clock::now();
        int n = 0;
        while (!reached && app.engine().time() < 120) {
            driver.Frame();
            ++n;
        }
        frames += n;
        gameSeconds += app.engine().time();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        game.app.reset();
        return seconds;
    };

    if (warm) {
        bool reached = false;
        runOnce(warmSettings, reached);  // fills the cache and stores the player
        frames = gameSeconds = 0;
    }
    for (auto _ : state) {
        engine::MemoryStoredSettings coldSettings;
        if (!warm) fs::remove_all(folder);
        bool reached = false;
        const double seconds = runOnce(warm ? warmSettings : coldSettings, reached);
        if (!reached) {
            state.SkipWithError("the lobby was not reached");
            break;
        }
        state.SetIterationTime(seconds);
        ++runs;
    }
    SplashScreenController::timingScale = 1.0f;
    if (runs > 0) {
        state.counters["frames"] = frames / runs;
        state.counters["game_s"] = gameSeconds / runs;
    }
    state.counters["peak_MiB"] = PeakMemoryMiB();
}

}  // namespace

BENCHMARK(BM_StartupToLobby)
    ->ArgNames({"waits", "paced", "warm"})
    ->Args({1, 1, 0})
    ->Args({0, 1, 0})
    ->Args({0, 0, 0})
    ->Args({1, 1, 1})
    ->Args({0, 1, 1})
    ->Args({0, 0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

namespace {

// range(0): 1 warm start (settings cached, player stored), 0 cold.
void BM_RunnerStartToExit(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    GameHarness game{"bingo-runner-start-bench"};
    std::string startError;
    if (!game.StartBackend(startError)) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    engine::MemoryStoredSettings warmSettings;
    using Clock = std::chrono::steady_clock;
    double cpu = 0;
    int runs = 0;
    // From the game's making to its end: the lobby reached, its first frames, the exit's sync and save.
    auto runOnce = [&](engine::MemoryStoredSettings& settings) -> bool {
        QuietStdout quiet;
        const double cpuStart = ThreadCpuSeconds();
        GameApp& app = game.MakeApp(&settings);
        std::string error;
        bool reached = app.Start(error);
        if (reached) {
            FrameDriver driver(app, FrameDriverOptions{});
            RunnerSession session(driver, game.runSettings, "bingo");
            reached = session.ReachLobby();
            session.Finish();
        }
        game.app.reset();
        cpu += ThreadCpuSeconds() - cpuStart;
        return reached;
    };
    if (warm && !runOnce(warmSettings)) {
        state.SkipWithError("the lobby was not reached");
        return;
    }
    cpu = 0;
    for (auto _ : state) {
        engine::MemoryStoredSettings coldSettings;
        if (!warm) fs::remove_all(game.folder);
        const auto start = Clock::now();
        if (!runOnce(warm ? warmSettings : coldSettings)) {
            state.SkipWithError("the lobby was not reached");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        ++runs;
    }
    if (runs > 0) state.counters["cpu_ms"] = 1000.0 * cpu / runs;
}

}  // namespace

BENCHMARK(BM_RunnerStartToExit)
    ->ArgNames({"warm"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);
