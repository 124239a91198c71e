// A scripted tour through the game's screens and popups against the local backend in-process, the layout
// looked at after every tap and at every `shot` of the tour: no text over another, none outside its
// panel or the canvas, no control over another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/FrameDriver.h"
#include "app/common/GameApp.h"
#include "app/common/LayoutCheck.h"
#include "app/common/RunnerSession.h"
#include "app/common/ScriptRunner.h"
#include "app/common/UiSnapshot.h"
#include "core/MasterDataSaver.h"
#include "devserver/DevServer.h"
#include "platform/screens.h"
#include "platform/ui.h"

namespace fs = std::filesystem;

namespace {

// The window's font is wider than the game's own measure of half a font size a letter: about 0.62 of it
// for the words the screens hold, so a text the window draws wider than it looks headless still fails.
class WindowFontMeasure : public engine::TextLayout {
  public:
    static constexpr float kWidth = 0.62f / 0.5f;
    engine::Vec2 Measure(const std::string& plainText, float fontSize, float wrapWidth) const override {
        const engine::Vec2 wide = engine::MeasureFixedWidth(plainText, fontSize * kWidth, wrapWidth);
        return {wide.x, wide.y / kWidth};
    }
};

// Looks at the screen after every tap and at every `shot NAME`; each fault is kept once, with where the
// tour first met it.
class LayoutLooker : public ScriptPictures {
  public:
    explicit LayoutLooker(GameApp& app) : app_(app) {}
    bool Shot(const std::string& name, std::string&) override {
        Look("shot " + name);
        // A shot waits for the screen to settle: the texts' contrast is judged there, not mid-fade.
        const std::string place = "shot " + name + " on " + app_.engine().screens().ActiveScreenName();
        for (const std::string& fault : CheckContrast(TakeUiSnapshot(app_.engine(), &app_.popups())))
            faults.emplace(fault, place);
        if (onShot) onShot(name, TakeUiSnapshot(app_.engine(), &app_.popups()));
        return true;
    }
    void AfterTap(const std::string& what) override { Look("tap " + what); }

    std::function<void(const std::string&, const UiSnapshot&)> onShot;  // what a test looks at besides
    std::map<std::string, std::string> faults;                          // fault -> where
    std::vector<std::string> looked;

  private:
    void Look(const std::string& where) {
        const std::string place = where + " on " + app_.engine().screens().ActiveScreenName();
        looked.push_back(place);
        for (const std::string& fault : CheckLayout(TakeUiSnapshot(app_.engine(), &app_.popups()), &measure_))
            faults.emplace(fault, place);
    }
    GameApp& app_;
    WindowFontMeasure measure_;
};

// After a new player's third round: the rewards with their chests, the missions summary's claims and the
// lobby's popups passed, with a look at each.
constexpr const char* kPastTheRewards = R"(
until OPEN ALL
wait 3
shot rewards with chests
tap OPEN ALL
wait 1
shot chests opening
wait 3
until CONTINUE
wait 2
shot chests opened
tap CONTINUE
wait 3
shot missions summary
? tap Claim
wait 2
? tap Claim
wait 2
? tap Claim
? until Continue 10
wait 2
? tap Continue
wait 3
? tap CLOSE
wait 3
? tap Not Now
wait 2
)";

class LayoutTourTest : public ::testing::Test {
  protected:
    devserver::DevServer server;
    fs::path folder = fs::temp_directory_path() / ("bingo-layout-" + std::to_string(::getpid()));

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        fs::remove_all(folder);
    }
    void TearDown() override {
        server.Stop();
        fs::remove_all(folder);
    }

    RunSettings SettingsOf(const std::string& player, int rounds, int cards) const {
        RunSettings settings;
        settings.baseUrl = server.BaseUrl();
        settings.dataDir = (folder / player / "data").string();
        settings.cacheDir = (folder / player / "cache").string();
        settings.deviceId = player;
        settings.seed = 7;
        settings.rounds = rounds;
        settings.cards = cards;
        return settings;
    }

    // A player who has played `rounds` rounds, for a tour that needs the backend to know them first; their id.
    std::string PlayerAfter(const std::string& player, int rounds) {
        const RunSettings settings = SettingsOf(player, rounds, 2);
        GameApp app(settings);
        std::string error;
        EXPECT_TRUE(app.Start(error)) << error;
        FrameDriver driver(app, {});
        RunnerSession session(driver, settings, "bingo");
        EXPECT_TRUE(session.ReachLobby());
        session.PrepareRounds();
        EXPECT_EQ(session.PlayRounds(rounds), 0);
        const MasterDataSaver* store = MasterDataSaver::Instance();
        std::string id = store ? store->playerID : std::string();
        session.Finish();
        return id;
    }

    // Plays `script` as a new player `player` (after `rounds` rounds of `cards` cards) and expects a
    // sound layout at every look. A line "? ACTION" is done only when it can be: a tap when its button
    // takes taps, an until whose wait may run out (what the day's missions or a round's chests decide).
    using ShotCheck = std::function<void(const std::string& shot, const UiSnapshot&)>;
    void Tour(const std::string& player, const std::string& script, int rounds = 0, int cards = 2,
              const std::string& legacyScreen = {}, ShotCheck onShot = {}) {
        RunSettings settings = SettingsOf(player, rounds, cards);
        settings.legacyScreen = legacyScreen;
        GameApp app(settings);
        std::string error;
        ASSERT_TRUE(app.Start(error)) << error;
        FrameDriver driver(app, {});
        RunnerSession session(driver, settings, "bingo");
        LayoutLooker looker(app);
        looker.onShot = std::move(onShot);
        ASSERT_TRUE(session.ReachLobby());
        session.PrepareRounds();
        ASSERT_EQ(session.PlayRounds(rounds), 0);
        if (!legacyScreen.empty()) {
            ASSERT_EQ(session.OpenLegacyScreen(), 0);
        }
        ScriptRunner runner(session, &looker);
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            const bool optional = line.rfind("? ", 0) == 0;
            const ParsedScript parsed = ParseScript(optional ? line.substr(2) : line, {true, 60});
            ASSERT_TRUE(parsed.ok()) << line << ": " << parsed.error;
            if (parsed.actions.empty()) continue;
            const ScriptAction& action = parsed.actions.front();
            if (optional && action.verb == ScriptVerb::Tap && !Takes(app, action.target)) continue;
            const int code = runner.Run(parsed.actions);
            if (optional) continue;
            ASSERT_EQ(code, 0) << player << ": " << line;
        }
        session.Finish();
        std::string report;
        for (const auto& [fault, where] : looker.faults) report += "  " + fault + "\n    (" + where + ")\n";
        EXPECT_TRUE(looker.faults.empty()) << looker.faults.size() << " layout faults on " << player << "'s tour:\n"
                                           << report;
    }
    static bool Takes(GameApp& app, const std::string& label) {
        const std::string wanted = NormalisedLabel(label);
        for (const UiItem& b : TakeUiSnapshot(app.engine(), &app.popups()).buttons)
            if (b.interactable && NormalisedLabel(b.label) == wanted) return true;
        return false;
    }
};

TEST_F(LayoutTourTest, ANewPlayersLobbyAndFirstRound) {
    Tour("newcomer", R"(
shot lobby
until Close
shot bundle
tap Close
shot lobby
tap PLAY
until-screen IntroductorySlidesScene
wait 2
shot slides
tap NEXT
wait 1
tap NEXT
wait 1
tap NEXT
wait 1
tap NEXT
wait 1.5
tap START
until-screen bingoScreenScene
wait 3
shot round
until-screen CollectionsRoomScreen 900
shot lobby after the round
)");
}

TEST_F(LayoutTourTest, ThePreRoundPagesAndARoundOnFourCards) {
    Tour("four-cards", std::string(kPastTheRewards) + R"(
tap PLAY
wait 1
shot bet and cards
tap DAUB SPEED
shot daub speed
tap BET & CARDS
tap 4
wait 1
shot power-ups
tap @LobbyCanvas/PreBingoScreen/Panel2/PowerUp1
wait 2
shot power-up selector
tap @*/PopupCanvas/PowerUpSelectorScreen/Container/BackButton
wait 1
tap PLAY WITHOUT POWERUPS
until-screen bingoScreenScene
wait 8
shot round on four cards
tap @BingoScreen/called_numbers_button
shot called numbers
tap SWAP
shot cards 3 and 4
until-screen CollectionsRoomScreen 900
shot rewards
)",
         3, 2);
}

// The rewards screen's first phase (XP, tickets and coins) as every round has it, with or without chests.
TEST_F(LayoutTourTest, TheRewardsAmountsARoundOnOneCardAndItsEnd) {
    Tour("one-card", R"(
wait 1
shot rewards, XP and coins
? until OPEN ALL 8
wait 3
? tap OPEN ALL
? until CONTINUE 8
wait 2
? tap CONTINUE
wait 3
? tap Claim
wait 2
? tap Claim
? until Continue 10
wait 1
? tap Continue
wait 3
? tap CLOSE
wait 2
? tap OK
wait 2
? tap CLOSE
wait 2
? tap Not Now
wait 2
? tap LATER
wait 2
? tap OK
wait 2
? tap Not Now
wait 2
tap PLAY
wait 1
tap 1
wait 1
tap PLAY WITHOUT POWERUPS
until-screen bingoScreenScene
wait 7.5
shot round on one card
until ROUND OVER 900
wait 1
shot round over
until Base 60
wait 1.5
shot after-round tournament points
wait 3
shot after-round tournament ranking
until-screen CollectionsRoomScreen 120
wait 1
shot rewards without chests
)",
         2, 2);
}

TEST_F(LayoutTourTest, TheLobbysButtonsAndTheirPopups) {
    Tour("lobby-buttons", std::string(kPastTheRewards) + R"(
shot lobby
tap Store
shot store tickets
tap Coins
shot store coins
tap Gems
shot store gems
tap Back
tap Missions
shot missions
tap Mystery Boxes
shot mystery boxes
tap CLOSE
tap Collections
shot crafting
tap Materials
shot materials
tap CLOSE
tap Tournament
wait 2
shot tournament
tap Ben
wait 1
shot a row's tooltip
tap @*/PopupCanvas/DailyTournamentsPopup/TooltipOverlay
wait 1
tap Trophies
shot trophies
tap Leaderboard
tap Tiers
wait 1
shot tiers
tap Back
tap Close
tap Welcome Pack
shot welcome pack
tap Close
tap Daily Bundle
shot daily bundle
tap Close
tap @LobbyCanvas/LobbyContent/UpperHud/PlayerLevelHud/PlayerButton
shot profile
tap SETTINGS
shot settings
tap CLOSE
tap Community
shot community
tap CLOSE
tap Video
shot free coins
tap Back
tap @LobbyCanvas/LobbyContent/CollectionsMap/Viewport/Content/Row/*/Nodes/Node1/Body/Hit
shot milestone
tap CLOSE
wait 1
tap @LobbyCanvas/LobbyContent/CollectionsMap/Viewport/Content/Row/*/Circle/Stars/StarPlace3
wait 1
shot the gold star's tooltip
)",
         3, 2);
}

// A finished tournament's results when the lobby opens, the claim, the promotion to the next tier and the
// tiers screen the results popup leads to.
TEST_F(LayoutTourTest, TheTournamentResultsAndPromotion) {
    const std::string id = PlayerAfter("results", 3);
    ASSERT_TRUE(server.AddTournamentResult(id));
    Tour("results", R"(
wait 3
? tap CLOSE
wait 2
? tap Not Now
wait 2
until Claim 30
wait 2
shot tournament results
tap Tiers
wait 2
shot tiers from the results
tap Back
wait 1
tap Claim
wait 3
shot promotion
wait 8
shot lobby after the results
)");
}

// What a tap cannot reach is listed so: the bets above the player's level, a leaderboard under the tiers
// screen; and the back key leaves the store as its back button does.
TEST_F(LayoutTourTest, LockedBetsACoveredLeaderboardAndTheBackKeyInTheStore) {
    std::map<std::string, UiSnapshot> shots;
    Tour("reach", std::string(kPastTheRewards) + R"(
tap PLAY
wait 1
shot bets
tap <
wait 1
tap Tournament
wait 2
tap Tiers
wait 1
shot tiers over the leaderboard
tap Back
wait 1
tap Close
wait 1
tap Store
wait 1
shot store
back
wait 1
shot after the back key
)",
         3, 2, {}, [&shots](const std::string& shot, const UiSnapshot& ui) { shots[shot] = ui; });
    for (const char* shot : {"bets", "tiers over the leaderboard", "store", "after the back key"})
        ASSERT_TRUE(shots.count(shot)) << shot;

    // A player at level 2 bets 1 only (bet 2 opens at level 3 in the shipped settings).
    std::map<std::string, bool> bets;
    for (const UiItem& b : shots["bets"].buttons)
        if (b.path.find("/BetPanel/Bet") != std::string::npos) bets[b.label] = b.interactable;
    const std::map<std::string, bool> expected{{"1", true},  {"2", false}, {"3", false},
                                               {"4", false}, {"5", false}, {"6", false}};
    EXPECT_EQ(bets, expected);

    int rows = 0;
    for (const UiItem& b : shots["tiers over the leaderboard"].buttons)
        if (b.path.find("/LeaderboardContent/") != std::string::npos) {
            ++rows;
            EXPECT_FALSE(b.interactable) << b.path;
            EXPECT_EQ(b.coveredBy.rfind("PopupRoot/TiersInfoScreen/", 0), 0u) << b.path << " " << b.coveredBy;
        }
    EXPECT_GT(rows, 0);

    auto open = [&shots](const std::string& shot, const std::string& popup) {
        const auto& popups = shots[shot].popups;
        return std::find(popups.begin(), popups.end(), popup) != popups.end();
    };
    EXPECT_TRUE(open("store", "StoreScreen"));
    EXPECT_FALSE(open("after the back key", "StoreScreen"));
    bool storeButtonLive = false;
    for (const UiItem& b : shots["after the back key"].buttons)
        if (b.label == "Store" && b.interactable) storeButtonLive = true;
    EXPECT_TRUE(storeButtonLive);
}

TEST_F(LayoutTourTest, TheEarlierFlow) {
    Tour("earlier", R"(
shot earlier lobby
tap Daily Challenge
shot daily challenge
tap Close
tap Classic Collection
shot collection popup
tap Close
tap Classic Rooms
until-screen levelSelectionScene
shot classic rooms
tap Next
shot next room
tap Tournament
shot early tournament
)",
         0, 2, "Lobby");
}

TEST_F(LayoutTourTest, TheEarlierCardSelection) {
    Tour("earlier-cards", "shot card selection\n", 0, 2, "cardSelection");
}

TEST_F(LayoutTourTest, TheEarlierLoadingAndPlayScreens) {
    Tour("earlier-loading", "shot loading\nwait 5\nuntil-screen playScene_4card\nshot four-card play\n", 0, 2,
         "earlierLoadingGui");
}

}  // namespace
