// Scripted play through the headless runner against the local backend in-process: a script plays a
// round as --rounds does, a wait that runs out and a malformed script end the run with their codes, and
// the `ui:` dump names what is on screen.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <httplib.h>

#include "build_paths.h"
#include "devserver/DevServer.h"
#include "platform/json.h"
#include "support/RunnerRun.h"

namespace fs = std::filesystem;

namespace {

using runner_run::Lines;
using runner_run::RunProgram;
using runner_run::RunResult;

std::string Quote(const std::string& text) { return "'" + text + "'"; }

class ScriptedRunTest : public ::testing::Test {
  protected:
    devserver::DevServer server;
    fs::path folder = fs::temp_directory_path() / ("bingo-scripted-" + std::to_string(::getpid()));

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        server.Stop();
        fs::remove_all(folder);
    }
    // A run as a new player of its own (its own folders and device).
    RunResult RunAs(const std::string& player, const std::string& arguments) {
        const fs::path data = folder / player;
        return RunProgram("--base-url " + server.BaseUrl() + " --data-dir " + (data / "data").string() +
                              " --cache-dir " + (data / "cache").string() + " --device-id " + player + " " + arguments,
                          folder / (player + ".err"));
    }
};

TEST_F(ScriptedRunTest, TappingThroughTheSlidesPlaysTheFirstRoundThatRoundsOnePlays) {
    const RunResult rounds = RunAs("rounds", "--seed 5 --rounds 1");
    ASSERT_EQ(rounds.exitCode, 0) << rounds.out << rounds.err;
    // A new player's play button starts the first round at once; the slides come before it: Next to the
    // last one, then Start. The day's bundle, offered at the first visit, is closed first.
    const RunResult tapped = RunAs(
        "tapped",
        "--seed 5 --do " +
            Quote("until Close; tap Close; tap PLAY; until-screen IntroductorySlidesScene; wait 2; tap NEXT; wait 1;"
                  " tap NEXT; wait 1; tap NEXT; wait 1; tap NEXT; wait 1.5; tap START;"
                  " until-screen bingoScreenScene; until-screen CollectionsRoomScreen 900"));
    ASSERT_EQ(tapped.exitCode, 0) << tapped.out << tapped.err;
    EXPECT_NE(tapped.out.find("screen: Game Assets/Scenes/CollectionsRoomScreen\nscreen: IntroductorySlidesScene\n"
                              "screen: Game Assets/Scenes/loadingGui\n"),
              std::string::npos)
        << tapped.out;

    const auto expected = Lines(rounds.out, "round: ");
    const auto played = Lines(tapped.out, "round: ");
    ASSERT_EQ(expected.size(), 1u) << rounds.out;
    ASSERT_EQ(played.size(), 1u) << tapped.out;
    EXPECT_GT(expected[0]["nDaubsTotal"].get<int>(), 0);
    for (const char* key : {"nBingos", "nDaubsTotal", "daubs", "nXps", "nCoins", "nBingoTickets", "nGems", "chests",
                            "nTournamentPoints", "jackpotScore", "powerUpsUsed"})
        EXPECT_EQ(played[0][key], expected[0][key]) << key;

    auto wallet = [](engine::Json player) {
        player.erase("playerID");
        return player;
    };
    const auto expectedPlayer = Lines(rounds.out, "player: ");
    const auto tappedPlayer = Lines(tapped.out, "player: ");
    ASSERT_EQ(expectedPlayer.size(), 1u);
    ASSERT_EQ(tappedPlayer.size(), 1u);
    EXPECT_EQ(wallet(tappedPlayer[0]), wallet(expectedPlayer[0]));
}

TEST_F(ScriptedRunTest, AnUntilThatRunsOutExitsThreeWithADumpAndThePlayerSaved) {
    std::ofstream(folder / "wait.txt") << "# the lobby shows no such text\n\nwait 1\nuntil No Such Text 2\ndump\n";
    const RunResult r = RunAs("waiting", "--script " + (folder / "wait.txt").string());
    EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
    EXPECT_NE(r.err.find("script: line 4: no text \"No Such Text\" within 2 s on screen Game "
                         "Assets/Scenes/CollectionsRoomScreen"),
              std::string::npos)
        << r.err;
    // The dump of what was there instead, once: the script's own dump on line 5 never ran.
    const auto dumps = Lines(r.out, "ui: ");
    ASSERT_EQ(dumps.size(), 1u) << r.out;
    EXPECT_EQ(dumps[0]["screen"], "Game Assets/Scenes/CollectionsRoomScreen");
    ASSERT_EQ(Lines(r.out, "player: ").size(), 1u);
    EXPECT_TRUE(fs::exists(folder / "waiting" / "data" / "stored_settings.db"));

    // A button that is not there ends the run the same way.
    const RunResult tap = RunAs("waiting", "--do " + Quote("tap Nothing Here"));
    EXPECT_EQ(tap.exitCode, 3);
    EXPECT_NE(
        tap.err.find("script: line 1: no button \"Nothing Here\" on screen Game Assets/Scenes/CollectionsRoomScreen"),
        std::string::npos)
        << tap.err;
    EXPECT_EQ(Lines(tap.out, "ui: ").size(), 1u);
}

TEST_F(ScriptedRunTest, AMalformedScriptExitsTwoBeforeAnythingRuns) {
    struct Case {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--do " + Quote("dump; wait soon"), "script: line 2: \"soon\" is not a number of seconds"},
        {"--do " + Quote("dump;; jump 3"), "script: line 3: unknown action \"jump\""},
        {"--do " + Quote("shot lobby.png"), "script: line 1: shot needs the desktop runner"},
        {"--script " + (folder / "missing.txt").string(), "script: cannot read " + (folder / "missing.txt").string()},
        {"--script " + (folder / "bad.txt").string(), "script: line 3: rounds needs a number of rounds"},
    };
    std::ofstream(folder / "bad.txt") << "dump\n# fine so far\nrounds\n";
    for (const Case& c : cases) {
        const RunResult r = RunAs("malformed", c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.arguments;
        EXPECT_FALSE(fs::exists(folder / "malformed")) << c.arguments << ": the run touched the data folder";
    }
}

TEST_F(ScriptedRunTest, OfflineTakesTheNetworkAwayUntilTheWatchdogSeesItBack) {
    const RunResult r = RunAs("offline", "--do " + Quote("until Close; tap Close; offline 2; dump; wait 5; dump"));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto dumps = Lines(r.out, "ui: ");
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    auto open = [](const engine::Json& dump, const char* popup) {
        for (const auto& name : dump["popups"])
            if (name == popup) return true;
        return false;
    };
    // The loss was seen: the no-internet popup, or (once the network is back) the resync's loading screen.
    EXPECT_TRUE(open(dumps[0], "NoInternetConnectionPopup") || open(dumps[0], "LoadingScreen"))
        << dumps[0]["popups"].dump();
    // Back on the network, the lobby's resync has run and put its loading screen away.
    EXPECT_FALSE(open(dumps[1], "NoInternetConnectionPopup")) << dumps[1]["popups"].dump();
    EXPECT_FALSE(open(dumps[1], "LoadingScreen")) << dumps[1]["popups"].dump();
}

TEST_F(ScriptedRunTest, UpdateNowOpensTheStorePageThatTheLocalBackendServes) {
    const RunResult r = RunAs("updating", "--app-version 0.4 --do " + Quote("wait 3; tap UPDATE NOW"));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const std::string page = server.BaseUrl() + "pages/store";
    EXPECT_NE(r.err.find("browser: would open " + page + "\n"), std::string::npos) << r.err;
    httplib::Client client("127.0.0.1", server.Port());
    for (const char* path : {"/pages/store", "/pages/privacy-policy", "/pages/terms-of-service"}) {
        const auto reply = client.Get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 200) << path;
        EXPECT_NE(reply->get_header_value("Content-Type").find("text/html"), std::string::npos) << path;
    }
    EXPECT_EQ(client.Get("/pages/other")->status, 404);
}

// The answer to the update prompt lasts for the run of the app: after LATER, a stay in the background long
// enough to reload the client brings the lobby back without the prompt.
TEST_F(ScriptedRunTest, LaterOnTheUpdatePromptOutlastsAClientReload) {
    const RunResult r = RunAs(
        "reloading", "--app-version 0.9 --do " + Quote("wait 3; tap LATER; wait 2; background 400; wait 20; dump"));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The reload: the splash screen a second time.
    std::size_t splashes = 0;
    for (std::size_t at = r.out.find("screen: Game Assets/Scenes/splashScreen\n"); at != std::string::npos;
         at = r.out.find("screen: Game Assets/Scenes/splashScreen\n", at + 1))
        ++splashes;
    EXPECT_EQ(splashes, 2u) << r.out;
    const auto dumps = Lines(r.out, "ui: ");
    ASSERT_EQ(dumps.size(), 1u) << r.out;
    EXPECT_EQ(dumps[0]["screen"], "Game Assets/Scenes/CollectionsRoomScreen");
    for (const auto& popup : dumps[0]["popups"]) EXPECT_NE(popup, "AppUpdateAvailablePopup");
}

TEST_F(ScriptedRunTest, DumpListsTheMapsPlayButtonWithItsPathAndLabel) {
    // A new player's lobby opens with the day's bundle over it, which takes the taps until it is closed.
    const RunResult r = RunAs("dumping", "--do " + Quote("until Close; tap Close; dump"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dumps = Lines(r.out, "ui: ");
    ASSERT_EQ(dumps.size(), 1u) << r.out;
    const engine::Json& ui = dumps[0];
    EXPECT_EQ(ui["screen"], "Game Assets/Scenes/CollectionsRoomScreen");
    EXPECT_TRUE(ui["popups"].is_array());
    const engine::Json* play = nullptr;
    // The play button of a collection panel on the lobby's map.
    const std::string mapPrefix = "LobbyCanvas/LobbyContent/CollectionsMap/";
    for (const engine::Json& b : ui["buttons"]) {
        const std::string path = b["path"];
        if (!play && path.rfind(mapPrefix, 0) == 0 && path.ends_with("/PlayButton")) play = &b;
    }
    ASSERT_NE(play, nullptr) << ui.dump();
    EXPECT_EQ((*play)["label"], "PLAY");
    EXPECT_EQ((*play)["interactable"], true);
    // On the 1080x1920 canvas from its top-left corner: inside it, and in its lower half.
    const engine::Json& rect = (*play)["rect"];
    ASSERT_EQ(rect.size(), 4u);
    const int x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_GE(x, 0);
    EXPECT_LE(x + w, 1080);
    EXPECT_GT(y, 960);
    EXPECT_LE(y + h, 1920);
    bool labelShown = false;
    for (const engine::Json& t : ui["texts"])
        if (t["path"] == (*play)["path"].get<std::string>() + "/Label" && t["text"] == "PLAY") labelShown = true;
    EXPECT_TRUE(labelShown);
}

// A dump lists what the game played and vibrated since the previous one: the lobby's music first, then
// nothing new.
TEST_F(ScriptedRunTest, ADumpListsTheSoundsAndHapticsSinceThePreviousOne) {
    const RunResult r = RunAs("listening", "--do " + Quote("until Close; tap Close; dump; dump"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dumps = Lines(r.out, "ui: ");
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    ASSERT_TRUE(dumps[0]["sounds"].is_array()) << dumps[0].dump();
    EXPECT_NE(std::find(dumps[0]["sounds"].begin(), dumps[0]["sounds"].end(), "lobby_music"), dumps[0]["sounds"].end())
        << dumps[0]["sounds"].dump();
    EXPECT_EQ(dumps[1]["sounds"], engine::Json::array());
    EXPECT_EQ(dumps[1]["haptics"], engine::Json::array());
}

// A new player's lobby under the first round's overlay, which lets only PLAY through: the dump marks what
// lies under it as not interactable and names what covers it, and a tap on it fails as a player's would.
TEST_F(ScriptedRunTest, AButtonUnderAnotherControlIsNotInteractableAndATapOnItExitsThree) {
    const std::string overlay = "PopupRoot/PopupCanvas/TutorialScreen/";
    const std::string store = "LobbyCanvas/LobbyContent/BottomHud/StoreButton";
    struct Case {
        std::string tap, says;
    };
    const Case cases[] = {
        {"tap Store", "button \"Store\" is covered by " + overlay},
        {"tap @" + store, "@" + store + " is covered by " + overlay},
    };
    int run = 0;
    for (const Case& c : cases) {
        const RunResult r =
            RunAs("covered" + std::to_string(++run), "--do " + Quote("until Close; tap Close; dump; " + c.tap));
        EXPECT_EQ(r.exitCode, 3) << c.tap << r.err;
        EXPECT_NE(r.err.find("script: line 4: " + c.says), std::string::npos) << r.err;
        const auto dumps = Lines(r.out, "ui: ");
        ASSERT_EQ(dumps.size(), 2u) << r.out;  // the script's, and the failed tap's
        std::map<std::string, engine::Json> buttons;
        for (const engine::Json& b : dumps[0]["buttons"]) buttons[b["path"]] = b;
        ASSERT_TRUE(buttons.count(store)) << dumps[0].dump();
        EXPECT_EQ(buttons[store]["interactable"], false);
        EXPECT_EQ(buttons[store]["coveredBy"].get<std::string>().rfind(overlay, 0), 0u) << buttons[store].dump();
        // The control the overlay lights takes its taps.
        bool playLive = false;
        for (auto& [path, b] : buttons)
            if (path.ends_with("/PlayButton") && b["interactable"] == true && !b.contains("coveredBy")) playLive = true;
        EXPECT_TRUE(playLive) << dumps[0].dump();
    }
}

TEST_F(ScriptedRunTest, TheLobbyAndItsPopupLayerFitIntoTheSafeAreaThatTheRunGives) {
    auto fitted = [](const engine::Json& dump, const std::string& path, const std::string& fitting) {
        for (const auto& f : dump["fitted"])
            if (f["path"] == path && f["fitting"] == fitting) return f;
        return engine::Json();
    };
    const RunResult notched = RunAs("notched", "--safe-area 120,0,0,0 --do " + Quote("until Close; tap Close; dump"));
    ASSERT_EQ(notched.exitCode, 0) << notched.out << notched.err;
    const RunResult plain = RunAs("plain", "--do " + Quote("until Close; tap Close; dump"));
    ASSERT_EQ(plain.exitCode, 0) << plain.out << plain.err;
    const auto notchedDumps = Lines(notched.out, "ui: ");
    const auto plainDumps = Lines(plain.out, "ui: ");
    ASSERT_EQ(notchedDumps.size(), 1u);
    ASSERT_EQ(plainDumps.size(), 1u);
    // The headless phone is 1080x2400: 120 pixels of 2280 safe ones are 101 units of the 1920 tall layout.
    for (const char* region : {"CurrenciesHud", "LobbyCanvas/LobbyContent", "PopupRoot/PopupCanvas"}) {
        const engine::Json withNotch = fitted(notchedDumps[0], region, "SafeAreaUIFixer");
        ASSERT_FALSE(withNotch.is_null()) << region << " " << notchedDumps[0]["fitted"].dump();
        EXPECT_EQ(withNotch["notch"], true) << region;
        EXPECT_EQ(withNotch["margins"]["top"], 101) << region;
        EXPECT_EQ(withNotch["rect"][1], 101) << region;
        const engine::Json without = fitted(plainDumps[0], region, "SafeAreaUIFixer");
        ASSERT_FALSE(without.is_null()) << region;
        EXPECT_EQ(without["notch"], false) << region;
        EXPECT_EQ(without["rect"], engine::Json::array({0, 0, 1080, 1920})) << region;
    }
    EXPECT_FALSE(fitted(notchedDumps[0], "LobbyCanvas", "GameCanvasScaler").is_null());
    EXPECT_FALSE(
        fitted(notchedDumps[0], "LobbyCanvas/LobbyContent/Panels/SpecialOffersPanel", "ObjectPosition").is_null());
    // What sits at the top of the lobby moves below the notch.
    auto top = [](const engine::Json& dump, const std::string& path) {
        for (const auto& t : dump["texts"])
            if (t["path"] == path) return t["rect"][1].get<int>();
        return -1;
    };
    const std::string level = "LobbyCanvas/LobbyContent/UpperHud/PlayerLevelHud/LevelText";
    const std::string tickets = "CurrenciesHud/Strip/tickets/Amount";
    for (const std::string& path : {level, tickets}) {
        ASSERT_GE(top(plainDumps[0], path), 0) << path << " " << plainDumps[0]["texts"].dump();
        EXPECT_GE(top(notchedDumps[0], path), 101) << path;
    }
}

}  // namespace
