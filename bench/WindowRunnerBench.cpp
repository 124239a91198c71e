// The window runner's memory as a player runs it: bingo-desktop on SDL's offscreen video driver (it draws
// every frame into memory) against the local backend, resident set size in the lobby and after 3 rounds
// of 4 cards, read from the running process when it prints that line, and its peak over the run.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "devserver/DevServer.h"

namespace fs = std::filesystem;

namespace {

// VmRSS of a running process, in MiB; 0 once it is gone.
double ResidentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The kernel writes the figure in KiB, and strtod skips the blanks after the label and stops
    // at the unit: "VmRSS:   204800 kB" gives 200.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// Starts from this benchmark's own executable, so the working directory does not matter:
// build/bench/x leads to build/app/bingo-desktop.
fs::path WindowRunner() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "bingo-desktop";
}

struct Figures {
    double lobbyMiB = 0;
    double afterRoundsMiB = 0;
    double peakMiB = 0;
    bool ok = false;
};

Figures RunWindow(const std::string& baseUrl, const fs::path& folder, int rounds) {
    Figures f;
    int out[2];
    if (pipe(out) != 0) return f;
    const pid_t pid = fork();
    if (pid == 0) {
        // After dup2 the child's standard output is the pipe, so both original descriptors can go.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string program = WindowRunner().string();
        const std::string data = (folder / "data").string(), cache = (folder / "cache").string();
        const std::string count = std::to_string(rounds);
        execl(program.c_str(), program.c_str(), "--base-url", baseUrl.c_str(), "--data-dir", data.c_str(),
              "--cache-dir", cache.c_str(), "--rounds", count.c_str(), "--cards", "4", "--seed", "5",
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and the status 127 leaves ok false.
        _exit(127);
    }
    // The parent has to close its write end: while a copy stays open, fgets would never see the
    // end of the output once the child has exited.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    int roundsSeen = 0;
    char buffer[8192];
    while (lines && std::fgets(buffer, sizeof buffer, lines)) {
        const std::string line = buffer;
        // The test for 0 keeps the first reading, so a later return to the lobby does not replace
        // it.
        if (f.lobbyMiB == 0 && line.rfind("screen: Game Assets/Scenes/CollectionsRoomScreen", 0) == 0)
            f.lobbyMiB = ResidentMiB(pid);
        if (line.rfind("round: ", 0) == 0 && ++roundsSeen == rounds) f.afterRoundsMiB = ResidentMiB(pid);
    }
    if (lines) std::fclose(lines);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and returns the usage of that one process; Linux gives ru_maxrss in
    // KiB, hence the division.
    wait4(pid, &status, 0, &usage);
    f.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // A child killed by a signal fails WIFEXITED, and a clean exit with too few round lines fails
    // the count.
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && roundsSeen == rounds;
    return f;
}

void BM_WindowRunnerMemory(benchmark::State& state) {
    if (!fs::exists(WindowRunner())) {
        state.SkipWithError("bingo-desktop is not built");
        return;
    }
    devserver::DevServer server;
    if (!server.Start()) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("bingo-window-bench-" + std::to_string(::getpid()));
    Figures f;
    for (auto _ : state) {
        // Removing the folder first makes the run start without saved data or cache.
        fs::remove_all(folder);
        f = RunWindow(server.BaseUrl(), folder, 3);
        if (!f.ok) {
            state.SkipWithError("the window runner did not play its rounds");
            break;
        }
    }
    fs::remove_all(folder);
    state.counters["lobby_MiB"] = f.lobbyMiB;
    state.counters["after_3_rounds_MiB"] = f.afterRoundsMiB;
    state.counters["peak_MiB"] = f.peakMiB;
}
BENCHMARK(BM_WindowRunnerMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
