// The headless runner program against the local backend in-process: what it prints and how it exits.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "devserver/DevServer.h"
#include "platform/json.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
};

RunResult RunRunner(const std::string& arguments) {
    const fs::path program = fs::path(BINGO_BINARY_DIR) / "app" / "bingo";
    const std::string command = program.string() + " " + arguments + " 2>/dev/null";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) r.out += buffer.data();
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string LineStarting(const std::string& out, const std::string& prefix) {
    std::size_t at = out.rfind("\n" + prefix);
    if (at == std::string::npos) return out.rfind(prefix, 0) == 0 ? out.substr(0, out.find('\n')) : std::string();
    at += 1;
    return out.substr(at, out.find('\n', at) - at);
}

class HeadlessRunnerTest : public ::testing::Test {
protected:
    devserver::DevServer server;
    fs::path folder = fs::temp_directory_path() / ("bingo-runner-" + std::to_string(::getpid()));

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        fs::remove_all(folder);
    }
    void TearDown() override {
        server.Stop();
        fs::remove_all(folder);
    }
    std::string Folders() const {
        return " --data-dir " + (folder / "data").string() + " --cache-dir " + (folder / "cache").string();
    }
};

TEST_F(HeadlessRunnerTest, WithOnlyTheBaseUrlItReachesTheLobbyAndPrintsThePlayer) {
    RunResult r = RunRunner("--base-url " + server.BaseUrl() + Folders());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("screen: Game Assets/Scenes/splashScreen\n"), std::string::npos);
    EXPECT_NE(r.out.find("status: Getting player data\n"), std::string::npos);
    EXPECT_NE(r.out.find("screen: Game Assets/Scenes/CollectionsRoomScreen\n"), std::string::npos);

    const std::string line = LineStarting(r.out, "player: ");
    ASSERT_FALSE(line.empty()) << r.out;
    auto player = engine::json::Parse(line.substr(8));
    ASSERT_TRUE(player && player->is_object()) << line;
    for (const char* key : {"playerID", "level", "nXps", "nGems", "nCoins", "nBingoTickets", "roundsPlayed"})
        EXPECT_TRUE(player->contains(key)) << key;
    EXPECT_EQ((*player)["playerID"].get<std::string>().size(), 14u);
    EXPECT_EQ((*player)["level"], 1);

    // The second run is the same player, from the cached settings and the stored record.
    RunResult again = RunRunner("--base-url " + server.BaseUrl() + Folders());
    EXPECT_EQ(again.exitCode, 0);
    auto second = engine::json::Parse(LineStarting(again.out, "player: ").substr(8));
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["playerID"], (*player)["playerID"]);
    EXPECT_EQ(again.out.find("status: Updating config values"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, ExitCodes) {
    EXPECT_EQ(RunRunner("--no-such-option 1").exitCode, 2);
    EXPECT_EQ(RunRunner("--cards 9 --base-url " + server.BaseUrl()).exitCode, 2);
    EXPECT_EQ(RunRunner(Folders()).exitCode, 2);  // no backend address

    // The settings index never answers: the lobby is not reached in time.
    server.SetFailure({"game_data_fetch", devserver::FailureKind::Http500, -1});
    RunResult r = RunRunner("--base-url " + server.BaseUrl() + Folders() + " --max-game-seconds 8");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("status: Waiting to retry: settings index\n"), std::string::npos) << r.out;
    EXPECT_NE(LineStarting(r.out, "player: "), "");
}

}  // namespace
