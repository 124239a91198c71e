// The headless runner program against the local backend in-process: what it prints and how it exits.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/RunLines.h"
#include "build_paths.h"
#include "devserver/DevServer.h"
#include "platform/json.h"
#include "support/RunnerRun.h"

namespace fs = std::filesystem;

namespace {

using runner_run::RunResult;

const fs::path kProgram = runner_run::Program();

RunResult RunRunner(const std::string& arguments) {
    const fs::path errFile = fs::temp_directory_path() / ("bingo-runner-err-" + std::to_string(::getpid()));
    RunResult r = runner_run::RunProgram(arguments, errFile);
    fs::remove(errFile);
    return r;
}

// The runner as a child whose stdout is read line by line, so a test can act on what it prints.
class RunnerProcess {
  public:
    explicit RunnerProcess(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(kProgram.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
    }
    ~RunnerProcess() {
        if (out_) std::fclose(out_);
        if (pid_ > 0 && exitCode_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The next line without its newline; false at the end of the output.
    bool ReadLine(std::string& line) {
        std::array<char, 8192> buffer{};
        if (!out_ || !std::fgets(buffer.data(), buffer.size(), out_)) return false;
        line = buffer.data();
        if (!line.empty() && line.back() == '\n') line.pop_back();
        all_ += line + "\n";
        return true;
    }
    void Signal(int sig) { kill(pid_, sig); }
    int Wait() {
        std::string rest;
        while (ReadLine(rest)) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        return exitCode_;
    }
    const std::string& all() const { return all_; }

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    std::string all_;
    int exitCode_ = -1;
};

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

TEST_F(HeadlessRunnerTest, RoundAndPlayerLinesCarryChoicesCostsAndWallet) {
    RunResult r =
        RunRunner("--base-url " + server.BaseUrl() + Folders() + " --rounds 1 --cards 2 --seed 3 --list-assets");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The start line comes first and names the environment and the backend in use.
    auto start = engine::json::Parse(r.out.substr(7, r.out.find('\n') - 7));
    ASSERT_EQ(r.out.rfind("start: ", 0), 0u) << r.out;
    ASSERT_TRUE(start && start->is_object());
    EXPECT_EQ((*start)["env"], "local");
    EXPECT_EQ((*start)["backend"], server.BaseUrl());

    const std::string line = LineStarting(r.out, "round: ");
    auto round = engine::json::Parse(line.substr(7));
    ASSERT_TRUE(round && round->is_object()) << r.out;
    EXPECT_EQ((*round)["round"], 1);
    EXPECT_EQ((*round)["cards"], 2);
    EXPECT_EQ((*round)["bet"], 1);
    EXPECT_EQ((*round)["speed"], "regular");
    EXPECT_TRUE((*round)["daubs"].is_array());
    EXPECT_EQ((*round)["daubs"].size(), 2u);
    ASSERT_TRUE((*round)["powerUpsUsed"].is_array());
    for (const auto& name : (*round)["powerUpsUsed"]) EXPECT_TRUE(name.is_string()) << line;
    EXPECT_GT((*round)["ticketsPaid"].get<int>(), 0);
    EXPECT_GT((*round)["gameSeconds"].get<double>(), 10.0);  // game time, not the wall clock's
    ASSERT_TRUE((*round)["wallet"].is_object());

    auto player = engine::json::Parse(LineStarting(r.out, "player: ").substr(8));
    ASSERT_TRUE(player && player->is_object());
    EXPECT_EQ((*player)["nBingoTickets"], (*round)["wallet"]["tickets"]);
    EXPECT_EQ((*player)["nCoins"], (*round)["wallet"]["coins"]);
    EXPECT_EQ((*player)["roundsPlayed"], 1);
    EXPECT_LE((*player)["levelXpFrom"].get<int>(), (*player)["levelXpTo"].get<int>());
    EXPECT_TRUE(player->contains("chestsCollected"));

    // Every kind of line the run printed is in the list --help gives.
    const std::string reference = RunLinesReference();
    std::istringstream lines(r.out);
    for (std::string printed; std::getline(lines, printed);) {
        const std::string kind = printed.substr(0, printed.find(": "));
        EXPECT_NE(reference.find("\n  " + kind + ": "), std::string::npos) << kind;
    }

    // What an artist would supply: pictures shown and held for later, and clips, before the player line.
    for (const char* asset :
         {"asset: picture bingo_logo\n", "asset: picture cell_daub\n", "asset: picture ball_blue\n",
          "asset: picture chest_unique\n", "asset: picture single_daub_powerup_icon\n", "asset: clip daub_cell\n"}) {
        const std::size_t at = r.out.find(asset);
        EXPECT_NE(at, std::string::npos) << asset;
        EXPECT_LT(at, r.out.find("player: ")) << asset;
    }
}

// Without --seed every run is a new game; the seed the start line names replays it.
TEST_F(HeadlessRunnerTest, EachRunHasAFreshSeedThatReplaysIt) {
    struct Played {
        std::optional<engine::Json> start, round;
    };
    // A new player each time (a device id and a data folder of its own): the same starting record.
    int runs = 0;
    auto play = [&](const std::string& seed) {
        const fs::path data = folder / ("run" + std::to_string(++runs));
        RunResult r = RunRunner("--base-url " + server.BaseUrl() + " --data-dir " + data.string() + " --cache-dir " +
                                (data / "cache").string() + " --device-id seed-" + std::to_string(runs) +
                                " --rounds 1 --cards 2" + seed);
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        Played p{engine::json::Parse(LineStarting(r.out, "start: ").substr(7)),
                 engine::json::Parse(LineStarting(r.out, "round: ").substr(7))};
        // The clocks' readings are not the game's draws.
        if (p.round) p.round->erase("wallSeconds"), p.round->erase("gameSeconds");
        return p;
    };
    const Played first = play(""), second = play("");
    ASSERT_TRUE(first.start && first.round && second.start && second.round);
    ASSERT_TRUE((*first.start)["seed"].is_number_unsigned()) << first.start->dump();
    EXPECT_NE((*first.start)["seed"], (*second.start)["seed"]);
    EXPECT_NE(*first.round, *second.round);

    const Played replay = play(" --seed " + std::to_string((*first.start)["seed"].get<std::uint32_t>()));
    ASSERT_TRUE(replay.start && replay.round);
    EXPECT_EQ((*replay.start)["seed"], (*first.start)["seed"]);
    EXPECT_EQ(*replay.round, *first.round);
}

// Choices the game does not take are named with what was played instead, and a level the XP has reached
// while its popup waits is said so on the player line.
TEST_F(HeadlessRunnerTest, ChoicesTheGameDoesNotTakeAndAWaitingLevelUpAreNamed) {
    RunResult r = RunRunner("--base-url " + server.BaseUrl() + Folders() + " --rounds 2 --cards 4 --bet 3 --seed 5");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("bingo: round 1: a new player's first round is the game's own: played at bet 1 on 2 "
                         "cards (asked: bet 3 on 4 cards)\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("bingo: round 2: bet 3 is locked until level 5 (the player is at level 1): played at bet 1 "
                         "on 4 cards\n"),
              std::string::npos)
        << r.err;
    auto player = engine::json::Parse(LineStarting(r.out, "player: ").substr(8));
    ASSERT_TRUE(player && player->is_object()) << r.out;
    // The last round's rewards screen is left on screen, so its level-up popup has not shown.
    EXPECT_GE((*player)["nXps"].get<int>(), (*player)["levelXpTo"].get<int>()) << player->dump();
    EXPECT_EQ((*player)["levelUpPending"], true) << player->dump();
}

// Ctrl-C in the middle of a round: the player line and a save, and the round is not counted.
TEST_F(HeadlessRunnerTest, InterruptInARoundSavesWithoutCountingIt) {
    RunnerProcess runner({"--base-url", server.BaseUrl(), "--data-dir", (folder / "data").string(), "--cache-dir",
                          (folder / "cache").string(), "--rounds", "2", "--realtime"});
    std::string line;
    bool inRound = false;
    while (!inRound && runner.ReadLine(line)) inRound = line == "screen: bingoScreenScene";
    ASSERT_TRUE(inRound) << runner.all();
    runner.Signal(SIGINT);
    EXPECT_EQ(runner.Wait(), 130) << runner.all();
    auto player = engine::json::Parse(LineStarting(runner.all(), "player: ").substr(8));
    ASSERT_TRUE(player && player->is_object()) << runner.all();
    EXPECT_EQ((*player)["roundsPlayed"], 0);
    EXPECT_EQ(LineStarting(runner.all(), "round: "), "");

    // What was saved is what the next run starts from.
    RunResult again = RunRunner("--base-url " + server.BaseUrl() + Folders());
    auto second = engine::json::Parse(LineStarting(again.out, "player: ").substr(8));
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["playerID"], (*player)["playerID"]);
    EXPECT_EQ((*second)["roundsPlayed"], 0);
    EXPECT_EQ((*second)["nBingoTickets"], (*player)["nBingoTickets"]);
}

TEST_F(HeadlessRunnerTest, AnUnreachableBackendIsNamed) {
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
    server.Stop();
    RunResult r = RunRunner("--base-url " + url + Folders() + " --max-game-seconds 30");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot reach " + url + ": connection refused"), std::string::npos) << r.err;
    // No record was loaded: the defaults are nobody's wallet, so the player line says nothing.
    const auto player = engine::json::Parse(LineStarting(r.out, "player: ").substr(8));
    ASSERT_TRUE(player) << r.out;
    for (const char* key : {"playerID", "level", "nGems", "nCoins", "nBingoTickets"})
        EXPECT_TRUE((*player)[key].is_null()) << key << " in " << player->dump();
}

TEST_F(HeadlessRunnerTest, ExitCodes) {
    EXPECT_EQ(RunRunner("--no-such-option 1").exitCode, 2);
    EXPECT_EQ(RunRunner("--check-options --cards 2").exitCode, 0);  // no backend needed
    EXPECT_EQ(RunRunner("--env live --base-url " + server.BaseUrl()).exitCode, 2);
    EXPECT_EQ(RunRunner("--cards 9 --base-url " + server.BaseUrl()).exitCode, 2);
    EXPECT_EQ(RunRunner(Folders()).exitCode, 2);  // no backend address
    // Files the runner reads are read up to their limit: an endless one is refused, not swallowed.
    const RunResult endlessScript = RunRunner("--script /dev/zero --base-url " + server.BaseUrl() + Folders());
    EXPECT_EQ(endlessScript.exitCode, 2);
    EXPECT_NE(endlessScript.err.find("script: /dev/zero is larger than 1 MB"), std::string::npos) << endlessScript.err;
    const RunResult endlessCatalogue =
        RunRunner("--store-catalogue /dev/zero --base-url " + server.BaseUrl() + Folders());
    EXPECT_EQ(endlessCatalogue.exitCode, 1);
    EXPECT_NE(endlessCatalogue.err.find("bingo: --store-catalogue: /dev/zero is larger than 1 MB"), std::string::npos)
        << endlessCatalogue.err;

    // The settings index never answers: the lobby is not reached in time.
    server.SetFailure({"game_data_fetch", devserver::FailureKind::Http500, -1});
    RunResult r = RunRunner("--base-url " + server.BaseUrl() + Folders() + " --max-game-seconds 8");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("status: Waiting to retry: settings index\n"), std::string::npos) << r.out;
    EXPECT_NE(LineStarting(r.out, "player: "), "");
}

}  // namespace
