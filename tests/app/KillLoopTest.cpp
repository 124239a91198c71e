// The headless runner killed again and again at random moments of its start-up, its rounds and its
// syncs, always on the same data folder: after a clean run the backend holds exactly the device's
// record, and the rounds that were saved are still there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "build_paths.h"
#include "devserver/DevServer.h"
#include "platform/json.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path kRunner = fs::path(BINGO_BINARY_DIR) / "app" / "bingo";

std::vector<std::string> RunnerArgs(const devserver::DevServer& server, const fs::path& folder, int rounds) {
    return {kRunner.string(),
            "--base-url",
            server.BaseUrl(),
            "--data-dir",
            (folder / "data").string(),
            "--cache-dir",
            (folder / "cache").string(),
            "--device-id",
            "kill-loop-device",
            "--rounds",
            std::to_string(rounds),
            "--cards",
            "2",
            "--speed",
            "fast"};
}

// Starts the runner with its output going to `out` (or nowhere); the child's pid, or -1.
pid_t Spawn(const std::vector<std::string>& args, const std::string& out) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.empty() ? "/dev/null" : out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

std::string ReadFile(const fs::path& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::array<char, 4096> buffer{};
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;) text.append(buffer.data(), n);
        std::fclose(f);
    }
    return text;
}

engine::Json PlayerLine(const std::string& out) {
    const std::size_t at = out.rfind("player: ");
    if (at == std::string::npos) return engine::Json::object();
    return engine::json::Parse(out.substr(at + 8, out.find('\n', at) - at - 8)).value_or(engine::Json::object());
}

int IntOf(const engine::Json& info, const char* key) {
    auto it = info.find(key);
    if (it == info.end()) return -1;
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_string()) return std::atoi(it->get<std::string>().c_str());
    return -1;
}

TEST(KillLoopTest, TwoHundredKillsOnOneFolderEndWithTheBackendHoldingTheDevicesRecord) {
#if defined(__SANITIZE_ADDRESS__)
    // Two hundred sanitized runner starts outlast the test's time limit; the kills test what the runner
    // keeps, which the default build shows, not memory use.
    GTEST_SKIP() << "the kill loop runs in the default build";
#endif
    devserver::DevServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const fs::path folder = fs::temp_directory_path() / ("bingo-kills-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string outFile = (folder / "out.txt").string();

    // One whole run on the warm folder (start-up, a round, its sync) is the window the kills are drawn
    // from; the first run only fills the folder.
    auto runToEnd = [&](int rounds) {
        const pid_t pid = Spawn(RunnerArgs(server, folder, rounds), outFile);
        int status = 0;
        if (pid > 0) waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(outFile);
        return ReadFile(outFile);
    };
    runToEnd(1);
    const auto started = std::chrono::steady_clock::now();
    runToEnd(1);
    const double window = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::mt19937 random(20261227);
    double longest = window;
    int kills = 0;
    for (int attempt = 0; kills < 200 && attempt < 400; ++attempt) {
        const double at = std::uniform_real_distribution<double>(0.0, longest)(random);
        const pid_t pid = Spawn(RunnerArgs(server, folder, 1), {});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) ++kills;
        // A run that ended on its own was shorter than the window measured on a busier machine: the
        // moments shrink to what a run takes now, so the kills keep landing inside runs.
        else longest = std::max(0.05, at);
    }
    EXPECT_GE(kills, 200);
    std::fprintf(stderr, "kill loop: %d kills within runs of %.2f s (at last %.2f s)\n", kills, window, longest);

    // The clean run: start-up, and what it finds unsent goes out before it ends.
    const engine::Json local = PlayerLine(runToEnd(0));
    const std::string id = local.value("playerID", std::string());
    ASSERT_EQ(id.size(), 14u) << local.dump();
    httplib::Client client("127.0.0.1", server.Port());
    auto info = [&](const char* request) {
        auto res = client.Post((std::string("/Api_2/") + request).c_str(), httplib::Params{{"playerID", id}});
        std::optional<engine::Json> j;
        if (res) j = engine::json::Parse(res->body);
        return j && j->contains("info") ? (*j)["info"] : engine::Json::object();
    };
    const engine::Json record = info("player_request_fetch");
    const engine::Json score = info("player_score_fetch");
    EXPECT_GE(IntOf(local, "roundsPlayed"), 1);
    for (const char* key : {"level", "nXps", "roundsPlayed"}) EXPECT_EQ(IntOf(record, key), IntOf(local, key)) << key;
    for (const char* key : {"nGems", "nCoins", "nBingoTickets"}) EXPECT_EQ(IntOf(score, key), IntOf(local, key)) << key;

    server.Stop();
    fs::remove_all(folder);
}

}  // namespace
