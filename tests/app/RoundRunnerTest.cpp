// The headless runner playing rounds after the lobby, against the local backend in-process.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "devserver/DevServer.h"
#include "platform/json.h"
#include "support/RunnerRun.h"

namespace fs = std::filesystem;

namespace {

// Runs the built runner through the shell and returns its standard output; error output is
// dropped. The shell splits the arguments, so a value with spaces needs its own quotes. If the
// pipe cannot be opened, exitCode stays as the caller set it, which is why the callers begin with
// -1.
std::string RunRounds(const std::string& arguments, int& exitCode) {
    const fs::path program = fs::path(BINGO_BINARY_DIR) / "app" / "bingo";
    FILE* pipe = popen((program.string() + " " + arguments + " 2>/dev/null").c_str(), "r");
    std::string out;
    if (!pipe) return out;
    // A line longer than 4095 characters arrives in several reads, and appending them joins it
    // again.
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    // pclose waits for the runner and gives its wait status, not its exit code. A runner ended by
    // a signal has no exit code and is reported as -1.
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

using runner_run::Lines;

TEST(RoundRunnerTest, PlaysTheAskedRoundsAndCreditsTheirTotals) {
    // The server answers in the background: this thread is blocked reading the runner's output for
    // the whole run.
    devserver::DevServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    // The process id keeps test processes running at the same time apart. Clearing the folder
    // first matters as well, since leftover data could mean the player is no longer new.
    const fs::path folder = fs::temp_directory_path() / ("bingo-rounds-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    int code = -1;
    const std::string out =
        RunRounds("--base-url " + server.BaseUrl() + " --data-dir " + (folder / "data").string() + " --cache-dir " +
                      (folder / "cache").string() + " --rounds 2 --cards 4 --bet 3 --seed 5",
                  code);
    // Stopping and cleaning up come before the checks, because a failed ASSERT returns at once and
    // would leave the folder behind.
    server.Stop();
    fs::remove_all(folder);
    EXPECT_EQ(code, 0) << out;

    const std::vector<engine::Json> rounds = Lines(out, "round: ");
    ASSERT_EQ(rounds.size(), 2u) << out;
    int xp = 0;
    for (const engine::Json& r : rounds) {
        EXPECT_GT(r["nDaubsTotal"].get<int>(), 0);
        // A new player's first round is the fixed one: two cards at bet 1.
        EXPECT_EQ(r["daubs"].size(), r["round"] == 1 ? 2u : 4u);
        // The rounds' own XP is added up and compared with the player's total at exit, so a round
        // credited twice or not at all shows up.
        xp += r["nXps"].get<int>();
    }
    const std::vector<engine::Json> player = Lines(out, "player: ");
    ASSERT_EQ(player.size(), 1u) << out;
    EXPECT_EQ(player[0]["roundsPlayed"], 2);
    EXPECT_EQ(player[0]["nXps"], xp);
}

// The daily tournament through the runner: the start-up loads it (the new player joins tier 10), every
// round's points reach the backend in their own update, and the exit line shows them on the player's row.
TEST(RoundRunnerTest, RoundPointsReachTheTournament) {
    // Guards updates, which the log callback fills while this thread waits for the runner.
    std::mutex logMutex;
    std::vector<std::string> updates;
    devserver::DevServerOptions options;
    options.log = [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        // rfind with position 0 is a prefix test. The space at the end of the prefix keeps out
        // calls whose names merely begin the same way.
        if (line.rfind("player_tournament_update ", 0) == 0) updates.push_back(line);
    };
    devserver::DevServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const fs::path folder = fs::temp_directory_path() / ("bingo-tournament-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    int code = -1;
    const std::string out =
        RunRounds("--base-url " + server.BaseUrl() + " --data-dir " + (folder / "data").string() + " --cache-dir " +
                      (folder / "cache").string() + " --rounds 2 --cards 4 --bet 3 --seed 5",
                  code);
    server.Stop();
    fs::remove_all(folder);
    EXPECT_EQ(code, 0) << out;

    const std::vector<engine::Json> rounds = Lines(out, "round: ");
    ASSERT_EQ(rounds.size(), 2u) << out;
    std::vector<std::string> expected;
    int points = 0;
    for (const engine::Json& r : rounds) {
        const int p = r["nTournamentPoints"].get<int>();
        EXPECT_GT(p, 0);
        points += p;
        // Built in round order, so comparing the two lists also catches a missing, doubled, merged
        // or swapped update.
        expected.push_back("player_tournament_update tournament_score=" + std::to_string(p));
    }
    {
        std::lock_guard lock(logMutex);
        EXPECT_EQ(updates, expected);
    }
    const std::vector<engine::Json> tournament = Lines(out, "tournament: ");
    ASSERT_EQ(tournament.size(), 1u) << out;
    const engine::Json& t = tournament[0];
    EXPECT_EQ(t["tournament_id"], "daily_tournament_1");
    EXPECT_EQ(t["status"], 2);
    EXPECT_EQ(t["available"], true);
    EXPECT_EQ(t["ready"], true);
    EXPECT_EQ(t["tier_id"], 10);
    EXPECT_GE(t["place"].get<int>(), 1);
    // The score equals the sum of both rounds, and no points are left pending, so nothing waits to
    // be sent at exit.
    EXPECT_EQ(t["score"], points);
    EXPECT_EQ(t["pending_points"], 0);
    EXPECT_EQ(t["claims_pending"], 0);

    // Each round went back to the lobby through the after-round tournament screen, which reported what
    // it showed before the round's line.
    const std::vector<engine::Json> screens = Lines(out, "post_bingo: ");
    ASSERT_EQ(screens.size(), 2u) << out;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const auto texts = screens[i]["texts"].get<std::vector<std::string>>();
        // The checks below index up to 4 and read the last text, so a short list has to stop the
        // test here.
        ASSERT_GE(texts.size(), 7u);
        EXPECT_EQ(texts[0], "Base");
        EXPECT_EQ(texts[2].rfind("Bingos x", 0), 0u);
        EXPECT_EQ(texts[4].rfind("Daubs x", 0), 0u);
        const int p = rounds[i]["nTournamentPoints"].get<int>();
        std::string total = std::to_string(p);
        // One comma is enough up to 999,999: 1250 becomes 1,250, while 980 stays as it is.
        if (p >= 1000) total.insert(total.size() - 3, ",");
        EXPECT_EQ(texts.back(), "Total " + total);
        EXPECT_GE(screens[i]["old_place"].get<int>(), 1);
    }
    EXPECT_EQ(screens.back()["new_place"], t["place"]);
    // Walks the output one round at a time. The leading newline matches only at the start of a
    // line, and moving one past the round's match makes the next search find the next pair. A
    // missing screen line gives npos, the largest value, so the comparison fails.
    std::size_t at = 0;
    for (int i = 0; i < 2; ++i) {
        const std::size_t screen = out.find("\npost_bingo: ", at);
        const std::size_t round = out.find("\nround: ", at);
        EXPECT_LT(screen, round);
        at = round + 1;
    }
}

}  // namespace
