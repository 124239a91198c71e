// The earlier room flow through the headless runner against the local backend: --legacy opens the
// earlier lobby, whose daily challenge a script opens, whose probe asks the backend once per earlier
// screen, and whose install-date record fetches over the older, escaped request form.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "devserver/DevServer.h"
#include "platform/json.h"
#include "platform/sqlite/SqliteStoredSettings.h"
#include "support/RunnerRun.h"

namespace fs = std::filesystem;

namespace {

using runner_run::Lines;
using runner_run::RunProgram;
using runner_run::RunResult;

// Starts the headless runner against a local server held by the fixture and judges each run by its
// exit code, its printed lines and the requests the server logged. Every test gets its own server
// and an empty folder. RunAs does one run for a named player, and Logged then reads what that run
// asked of the server. Runs under one player name share a data folder, so one run can leave state
// for the next.
class LegacyRunTest : public ::testing::Test {
  protected:
    std::unique_ptr<devserver::DevServer> server;
    // Held wherever `log` is touched, since the server may call its log function on another thread
    // than the test's.
    std::mutex logMutex;
    std::vector<std::string> log;
    // The process id keeps test processes that run side by side apart. Tests in one process share
    // the path, so it is emptied both before and after each.
    fs::path folder = fs::temp_directory_path() / ("bingo-legacy-" + std::to_string(::getpid()));

    void SetUp() override {
        devserver::DevServerOptions options;
        options.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        };
        server = std::make_unique<devserver::DevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The server has to stop before the fixture is destroyed: members go in reverse order, so
        // `log` and `logMutex` would be gone before the server whose log function uses them.
        server->Stop();
        fs::remove_all(folder);
    }
    RunResult RunAs(const std::string& player, const std::string& arguments) {
        const fs::path data = folder / player;
        {
            std::lock_guard lock(logMutex);
            // Emptied before the run starts, so counts taken with Logged afterwards cover the
            // latest run alone.
            log.clear();
        }
        // The arguments are joined into the command as they are, so a script with spaces or
        // semicolons brings its own quotes, as in --do 'tap Simu'.
        return RunProgram("--base-url " + server->BaseUrl() + " --data-dir " + (data / "data").string() +
                              " --cache-dir " + (data / "cache").string() + " --device-id " + player + " " + arguments,
                          folder / (player + ".err"));
    }
    // Returns copies of the lines that begin with `prefix`, in the order logged. Asking rfind to
    // search from position 0 makes it a starts-with test, not a search through the line.
    std::vector<std::string> Logged(const std::string& prefix) {
        std::lock_guard lock(logMutex);
        std::vector<std::string> out;
        for (const auto& line : log)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(LegacyRunTest, TheEarlierLobbyShowsTheDailyChallengeAndProbesOnce) {
    const RunResult r = RunAs("challenger", "--legacy --do 'tap Daily Challenge; dump'");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("screen: Lobby\n"), std::string::npos) << r.out;
    const auto dumps = Lines(r.out, "ui: ");
    ASSERT_EQ(dumps.size(), 1u) << r.out;
    EXPECT_EQ(dumps[0]["screen"], "Lobby");
    // Stays empty when no text has that path, and the check below then fails, because an empty
    // string begins with none of the three words.
    std::string challenge;
    for (const auto& text : dumps[0]["texts"])
        if (text["path"] == "LobbyCanvas/dailyChallengePanel/container/challengeText") challenge = text["text"];
    EXPECT_TRUE(challenge.rfind("Play ", 0) == 0 || challenge.rfind("Use ", 0) == 0 || challenge.rfind("Open ", 0) == 0)
        << challenge;
    // The space after the slash limits the match to the request for the root, so paths such as
    // /Api_180/ are not counted.
    EXPECT_EQ(Logged("GET / ").size(), 1u);
    // A fresh player with no install date stored sends no update.
    EXPECT_TRUE(Logged("GET /Api_180/").empty());
}

TEST_F(LegacyRunTest, APlayerPastTheFirstRunFetchesTheInstallDateEscaped) {
    // A plain first run, there to create the player and the settings database that the next step
    // edits.
    ASSERT_EQ(RunAs("veteran", "").exitCode, 0);
    {
        // The block ends this use of the database before the second run opens the same file.
        engine::SqliteStoredSettings stored((folder / "veteran" / "data" / "stored_settings.db").string());
        stored.SetInt("IsFirstTime", 1);
        ASSERT_TRUE(stored.Save());
    }
    const RunResult r = RunAs("veteran", "--legacy");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto player = Lines(r.out, "player: ");
    ASSERT_EQ(player.size(), 1u);
    const auto fetches = Logged("GET /Api_180/player_profile_fetch?");
    ASSERT_EQ(fetches.size(), 1u);
    const std::string id = player[0]["playerID"];
    // The id comes from the run's own `player:` line, so the request must name the very player
    // that the runner reports.
    EXPECT_EQ(fetches[0].rfind("GET /Api_180/player_profile_fetch?playerID=" + id + "&installDate=", 0), 0u)
        << fetches[0];
    // %2F is an escaped slash: a date part such as 1/2 has to travel as 1%2F2 inside the query.
    EXPECT_NE(fetches[0].find("%2F"), std::string::npos) << fetches[0];
    EXPECT_NE(fetches[0].find("-> 200"), std::string::npos) << fetches[0];
}

TEST_F(LegacyRunTest, ANewPlayerTapsThroughTheFirstGameBackToTheEarlierLobby) {
    const std::string script = folder / "tutorial.txt";
    // The stream is a temporary, closed at the end of this statement, so the whole script is on
    // disk before the runner reads it.
    std::ofstream(script) << "tap Yes\ntap Classic Rooms\nuntil-screen levelSelectionScene\ntap Play\n"
                             "until-screen TutorialScene\ntap 1 Card\nwait 1\ntap 5\ntap 18\ntap 39\ntap 62\n"
                             "tap PowerUp\nwait 4\ntap Bingo\nwait 5\ntap Continue\ntap Open Chest\n"
                             "until \"Congratulations!! Go ahead and play some more Bingo\"\ntap Continue\n"
                             "until-screen Lobby\ndump\n";
    const RunResult r = RunAs("newcomer", "--legacy --script " + script);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The two lines must be neighbours, so no other screen may open between the tutorial and the
    // lobby.
    EXPECT_NE(r.out.find("screen: TutorialScene\nscreen: Lobby\n"), std::string::npos) << r.out;
    const auto dumps = Lines(r.out, "ui: ");
    ASSERT_EQ(dumps.size(), 1u);
    // Finishing stores nothing: the offer comes back.
    bool offered = false;
    for (const auto& button : dumps[0]["buttons"]) offered = offered || button["label"] == "Yes";
    EXPECT_TRUE(offered) << r.out;
}

TEST_F(LegacyRunTest, TheDebugSwitchBringsTheSimulatorAndItsFilesGoToTheDataFolder) {
    RunResult r = RunAs("tester", "--legacy --do 'tap Simu'");
    EXPECT_EQ(r.exitCode, 3) << r.out << r.err;  // no such button without the switch
    r = RunAs("tester", "--legacy --debug --do 'tap Simu'");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::ifstream table(folder / "tester" / "data" / "MyLevelXpTest.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(table, line);) lines.push_back(line);
    // Stops the test on a wrong count, since the next check indexes the list. getline adds no
    // entry for a final newline, so 101 is the number of lines written.
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[1], "10\t1940\t2320\t2590\t2590\t32\t38\t43\t43");
    EXPECT_TRUE(fs::exists(folder / "tester" / "data" / "MyTest.txt"));
}

TEST_F(LegacyRunTest, AnUnknownEarlierScreenIsRefused) {
    const RunResult r = RunAs("lost", "--legacy NoSuchScreen");
    // A screen name that cannot be opened ends with code 2, apart from the 3 that a tap without
    // its button gives.
    EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
    EXPECT_NE(r.err.find("--legacy: no screen NoSuchScreen"), std::string::npos) << r.err;
}

TEST_F(LegacyRunTest, ListedResourcePicturesReachTheScreensAndTheDump) {
    const std::string list = folder / "pictures.txt";
    // One picture name a line, spaces included, as in the last one; the first line is a remark.
    std::ofstream(list) << "# the earlier flow's pictures\nCard_Patterns/pattern_1\nCard_Patterns/pattern_2\n"
                           "Card_Patterns/pattern_3\n1_Classic_Room_Selector/Washington DC\n";
    // Gives the picture at the card preview's path, or "(none)", which fails the prefix checks
    // below instead of throwing.
    auto preview = [](const engine::Json& dump) {
        for (const auto& p : dump["pictures"])
            if (p["path"] == "LoadingCanvas/cardPreview") return p["picture"].get<std::string>();
        return std::string("(none)");
    };
    // Two dumps 0.3 seconds apart, with nothing tapped between them, so a change of picture can
    // only come from the screen itself.
    const RunResult loading =
        RunAs("patterns", "--legacy earlierLoadingGui --resource-pictures " + list + " --do 'dump; wait 0.3; dump'");
    ASSERT_EQ(loading.exitCode, 0) << loading.out << loading.err;
    const auto dumps = Lines(loading.out, "ui: ");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(preview(dumps[0]).rfind("Card_Patterns/pattern_", 0), 0u) << preview(dumps[0]);
    EXPECT_EQ(preview(dumps[1]).rfind("Card_Patterns/pattern_", 0), 0u) << preview(dumps[1]);
    EXPECT_NE(preview(dumps[0]), preview(dumps[1])) << "the preview cycles";

    // The classic selector's first room wears its picture, found by the room's name.
    const RunResult selector =
        RunAs("selector", "--legacy --resource-pictures " + list +
                              " --do 'tap Classic Rooms; until-screen levelSelectionScene; dump'");
    ASSERT_EQ(selector.exitCode, 0) << selector.out << selector.err;
    const auto shown = Lines(selector.out, "ui: ");
    ASSERT_EQ(shown.size(), 1u);
    bool room = false;
    for (const auto& p : shown[0]["pictures"]) room = room || p["picture"] == "1_Classic_Room_Selector/Washington DC";
    EXPECT_TRUE(room) << shown[0]["pictures"].dump();
}

}  // namespace
