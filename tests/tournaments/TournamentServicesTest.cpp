/*
 * Runs the daily tournament manager against in-memory HTTP, settings, device and analytics
 * services, then checks the tier board, the round score and the trophy and result records on their
 * own. The fixture scripts a reply for each request name, and starting the manager steps frames
 * until its request chain has ended. The tests then read the manager's state, the player store,
 * the saved settings and the log of sent requests. Replies, saved keys and clocks that the
 * start-up has to see must be in place before the manager is created. Time moves only when a test
 * steps it, so delays of 30 s are counted in frames of 0.1 s.
 */
#include <gtest/gtest.h>

#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerSaveKeys.h"
#include "core/RegularPointsData.h"
#include "core/ServerTimeManager.h"
#include "core/TrophyGalleryData.h"
#include "platform/frame.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/services.h"
#include "tournaments/CurrentTierLeaderboardData.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/TournamentRoundScoreManager.h"

namespace {

using engine::FakeReply;
using M = DailyTournamentsManager;

// The host must be the one set as base URL in SetUp, because the manager does not request a file
// address on another host. The request log names this request by its last path part,
// "tier10.json", so counts use that name while scripts use the full address.
const char* kFileUrl = "http://backend.test/files/tier10.json";

// The ranking defaults to 0 and may disagree with the row's position in the file, since the board
// takes a place from the position.
std::string Row(const std::string& id, int score, int tickets = 0, int coins = 0, int ranking = 0) {
    return R"({"playerID":")" + id + R"(","playerName":")" + id + R"(#0001","score":)" + std::to_string(score) +
           R"(,"ranking":)" + std::to_string(ranking) + R"(,"reward_tickets":)" + std::to_string(tickets) +
           R"(,"reward_coins":)" + std::to_string(coins) + "}";
}

// Status 2 is the live one, and 3 leaves the tier file unfetched. The two end values are seconds
// counted from the reply: with end at 10 the finish timer still reads more than 5 once start-up is
// over.
std::string Leaderboard(int status, int tier = 10, const std::string& s3 = kFileUrl, int end = 100, int next = 400) {
    return R"({"status":200,"message":"","info":{"tournament_status":)" + std::to_string(status) + R"(,"tier_id":)" +
           std::to_string(tier) + R"(,"s3":")" + s3 + R"(","end_tournament":)" + std::to_string(end) +
           R"(,"next_tournament":)" + std::to_string(next) + "}}";
}

// The services registry is given the addresses of these members, so TearDown clears it before they
// are destroyed.
class TournamentWorld : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::MemoryStoredSettings settings;
    engine::FakeHttpClient http;
    engine::HeadlessDevice device;
    engine::HeadlessAnalytics analytics;
    MasterDataSaver* store = nullptr;
    // Null until Start runs. After a test destroys the manager's object, this pointer must not be
    // used until the next Start sets it again, which is why the loops do Destroy, Step and Start
    // in that order.
    M* t = nullptr;
    std::vector<std::string> loadingTexts;

    // Services are registered and the base URL is set before the components that may use them are
    // created. The default scripts describe a player who is already in tier 10 of a live
    // tournament with nothing to claim; a test overrides just the reply it is about.
    void SetUp() override {
        engine::Services::Set<engine::StoredSettings>(&settings);
        engine::Services::Set<engine::HttpClient>(&http);
        engine::Services::Set<engine::Device>(&device);
        engine::Services::Set<engine::Analytics>(&analytics);
        // With a manual clock only device.Advance moves the device's time. The start at 10:00 is
        // one hour after the default "modified" stamp of the tier file, which leaves room for
        // saved stamps on both sides of it.
        device.UseManualClock(*engine::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        GlobalVars::configured.devBaseURL = "http://backend.test/";
        engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
        auto* config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
        GameplayData gameplay;
        gameplay.daily_tournament_id = "daily_tournament_1";
        gameplay.tournament_data_fetch_main_menu = 60;
        config->SetGameConfig(gameplay);
        store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        engine.CreateObject("CurrenciesManager")->AddComponent<CurrenciesManager>();
        Step(0.016f);
        store->MarkPlayerDataApplied();
        store->playerID = "P1";
        store->playerUsername = "Me#0001";
        store->loginCompleted = true;
        store->LoadingStateListener = [this](const std::string& text) { loadingTexts.push_back(text); };
        // The configured tournament stands second in the list, so it has to be found by its id and
        // not taken from the front.
        http.Script("tournaments_list_fetch",
                    FakeReply::Text(
                        R"({"status":200,"info":[{"tournament_id":"other"},{"tournament_id":"daily_tournament_1"}]})"));
        http.Script("tournament_tiers_fetch", FakeReply::Text(Tiers(10)));
        http.Script("tournament_leaderboard_fetch", FakeReply::Text(Leaderboard(2)));
        // P1 stands second with 100 points, between 300 and 50. Many expected scores and places
        // below are worked out from these three rows.
        http.Script(
            kFileUrl,
            FakeReply::Text(File({Row("A", 300, 20, 200, 1), Row("P1", 100, 10, 100, 2), Row("B", 50, 5, 50, 3)})));
        http.Script("player_tournament_join",
                    FakeReply::Text(R"({"status":200,"info":{"modified":"2026-12-27 10:00:00"}})"));
        http.Script(
            "tournament_trophygallery_fetch",
            FakeReply::Text(
                R"({"status":200,"info":{"trophygallery":[{"tournamentCount":1,"ranking":1,"ranking_percent":3},)"
                R"({"tournamentCount":2,"ranking":7,"ranking_percent":40}]}})"));
        http.Script("tournament_result_fetch", FakeReply::Text(R"({"status":200,"info":[]})"));
    }
    void TearDown() override {
        engine::Services::Clear();
        GlobalVars::configured = {};
    }

    // A user tier of 0 means the player has not joined yet and makes the manager send a join; 10
    // matches the one tier in the list.
    static std::string Tiers(int userTier) {
        return R"({"status":200,"info":{"user_tier_id":)" + std::to_string(userTier) +
               R"(,"list":[{"tier_id":10,"name":"Wood","promotion":20,"delegation":15,"reward_coins":40,"reward_tickets":4}]}})";
    }
    // An inactive row "Z" with score 0 is added to each file, so a full list has one row more than
    // the active ones: three active rows give four.
    static std::string File(const std::vector<std::string>& active,
                            const std::string& modified = "2026/12/27 09:00:00") {
        std::string rows;
        for (const std::string& r : active) rows += (rows.empty() ? "" : ",") + r;
        return R"({"tier_id":10,"tier_size":30,"activeUsers":[)" + rows + R"(],"inactiveUsers":[)" + Row("Z", 0) +
               R"(],"modified":")" + modified + R"("})";
    }

    // Moves the device clock and the engine by the same time, clock first. Tests that need the two
    // to differ call device.Advance or engine.Step directly.
    void Step(float dt = 0.1f) {
        device.Advance(dt);
        engine.Step(dt);
    }
    // The wait ends after 200 frames, or 20 s. That is shorter than the 30 s retry delay, so a
    // failed start-up is seen as failed here and its retry falls to the test. A manager that never
    // gets ready ends the loop too, and the caller's check of isReady reports it.
    void Start() {
        t = engine.CreateObject("DailyTournamentsManager")->AddComponent<M>();
        for (int i = 0; i < 200 && !t->isReady; ++i) Step();
        Step();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& s : http.Sent()) names.push_back(s.name);
        return names;
    }
    // Matches either the short name or the full address, and counts a request once even if both
    // are equal.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& s : http.Sent()) n += s.name == name || s.url == name;
        return n;
    }
};

// The default scripts need no join, so this is the shortest full chain: six requests, each sent
// after the one before it, with the tier file's address taken from the leaderboard reply.
TEST_F(TournamentWorld, StartupChainLoadsEverythingInOrder) {
    Start();
    ASSERT_TRUE(t->isReady);
    EXPECT_FALSE(t->initializationError);
    EXPECT_FALSE(t->startupSyncRunning);
    EXPECT_EQ(Names(), (std::vector<std::string>{"tournaments_list_fetch", "tournament_tiers_fetch",
                                                 "tournament_leaderboard_fetch", "tier10.json",
                                                 "tournament_trophygallery_fetch", "tournament_result_fetch"}));
    const auto& sent = http.Sent();
    EXPECT_EQ(sent[0].method, engine::HttpMethod::Get);
    EXPECT_EQ(sent[1].fields, (engine::FormFields{{"tournament_id", "daily_tournament_1"}, {"playerID", "P1"}}));
    EXPECT_EQ(sent[2].fields, (engine::FormFields{{"playerID", "P1"}, {"tournament_id", "daily_tournament_1"}}));
    EXPECT_EQ(sent[3].method, engine::HttpMethod::Get);
    EXPECT_EQ(t->currentTournamentId, "daily_tournament_1");
    EXPECT_EQ(t->GetDailyTournamentStatus(), M::STATUS_LIVE);
    ASSERT_TRUE(t->HasPlayerRow());
    // The player's place is the row's position, not the file's "ranking".
    EXPECT_EQ(t->currentTierLeaderboardData->playerRanking, 2);
    EXPECT_EQ(t->GetCurrentPlayerData()->playerID, "P1");
    // Both getters return the same object until round points arrive. From then on the previous row
    // is a separate copy that keeps the old place and score.
    EXPECT_EQ(t->GetCurrentPlayerData(), t->GetPreviousPlayerData());
    EXPECT_TRUE(t->tournamentCloseCountdownRunning && t->tournamentRestartCountdownRunning);
    EXPECT_EQ(loadingTexts, (std::vector<std::string>{"Initializing daily tournaments", "Getting tournament status",
                                                      "Getting tournament players", "Getting trophies won",
                                                      "Checking last tournament results"}));
    // One trophy can count in two classes: the one with ranking 1 and 3 percent is both the first
    // place and the unique one.
    EXPECT_EQ(t->GetTrophyCount(M::TROPHY_FIRST_PLACE), 1);
    EXPECT_EQ(t->GetTrophyCount(M::TROPHY_UNIQUE), 1);  // 3 percent
    EXPECT_EQ(t->GetTrophyCount(M::TROPHY_BRONZE), 1);  // 40 percent
    // The gallery is sorted with the highest tournamentCount first, so the entry that came second
    // in the reply now leads.
    EXPECT_EQ(t->GetPlayerTrophyData()->trophygallery[0].tournamentCount, 2);
}

TEST_F(TournamentWorld, PlayerOutsideTheTierJoinsOnceAndFetchesTheTiersAgain) {
    // A reply from ScriptOnce is used for one request, and then the standing script answers again.
    // The first tiers fetch therefore says 0, and the fetch after the join says 10.
    http.ScriptOnce("tournament_tiers_fetch", FakeReply::Text(Tiers(0)));
    Start();
    ASSERT_TRUE(t->isReady);
    EXPECT_FALSE(t->initializationError);
    EXPECT_EQ(Count("player_tournament_join"), 1);
    EXPECT_EQ(Count("tournament_tiers_fetch"), 2);
    for (const auto& s : http.Sent())
        if (s.name == "player_tournament_join") {
            EXPECT_EQ(s.Field("playerID"), "P1");
            EXPECT_EQ(s.Field("tournament_id"), "daily_tournament_1");
            EXPECT_TRUE(s.HasField("lastModified"));
        }
}

// Both tiers fetches say 0 here. The manager must not join again and again: after one join without
// effect it gives up with an error. isReady still becomes true, as it means that the chain has
// ended and not that it succeeded.
TEST_F(TournamentWorld, StillNotJoinedAfterAJoinEndsTheChain) {
    http.Script("tournament_tiers_fetch", FakeReply::Text(Tiers(0)));
    Start();
    EXPECT_TRUE(t->isReady);
    EXPECT_TRUE(t->initializationError);
    EXPECT_EQ(Count("player_tournament_join"), 1);
}

// While results are calculated the tier file is not requested, so there is no row and no total to
// add to. The points go to the pending amount alone, and no saved total is written that a later
// start could take for a real score.
TEST_F(TournamentWorld, CalculatingResultsAtStartUpHasNoRowAndPointsOnlyWait) {
    http.Script("tournament_leaderboard_fetch", FakeReply::Text(Leaderboard(3)));
    Start();
    ASSERT_TRUE(t->isReady);
    EXPECT_EQ(Count("tier10.json"), 0);
    EXPECT_TRUE(t->IsDailyTournamentAvailable());
    EXPECT_FALSE(t->HasPlayerRow());
    t->SubmitCollectedTournamentPoints(50);
    EXPECT_EQ(store->updatePendingTournamentPoints, 50);
    EXPECT_FALSE(settings.HasKey(M::KEY_LAST_SAVED_TOURNAMENT_POINTS));
}

TEST_F(TournamentWorld, BadListsBreakTheChain) {
    struct Case {
        const char* name;
        FakeReply reply;
    };
    const Case cases[] = {
        {"empty list", FakeReply::Text(R"({"status":200,"info":[]})")},
        {"no configured id", FakeReply::Text(R"({"status":200,"info":[{"tournament_id":"other"}]})")},
        {"null", FakeReply::Null()},
        {"unreadable", FakeReply::Text("<html>")},
        {"failed", FakeReply::ConnectionError()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Script replaces the standing reply, so each case sees its own answer however often the
        // list is requested.
        http.Script("tournaments_list_fetch", c.reply);
        if (t) t->object().Destroy();
        Step();
        // Cleared after the old manager is destroyed and a frame has run, so the names compared
        // below belong to the new manager alone.
        http.ClearSent();
        Start();
        EXPECT_TRUE(t->isReady);
        EXPECT_TRUE(t->initializationError);
        EXPECT_FALSE(t->IsDailyTournamentAvailable());
        EXPECT_EQ(Names(), std::vector<std::string>{"tournaments_list_fetch"});
    }
}

// A failed tier file does not break the chain, unlike a failed list. The player is joined and gets
// a row with score 0, and the file is requested again 30 s later.
TEST_F(TournamentWorld, FailedFileGoesOnWithAZeroRowAndRetriesOnce) {
    http.ScriptOnce(kFileUrl, FakeReply::ConnectionError());
    Start();
    ASSERT_TRUE(t->isReady);
    EXPECT_FALSE(t->initializationError);
    ASSERT_TRUE(t->HasPlayerRow());
    EXPECT_EQ(t->GetCurrentPlayerScore(), 0);
    EXPECT_EQ(Count("player_tournament_join"), 1);
    // A refresh while the retry waits starts nothing.
    t->BeginLeaderboardRefresh();
    for (int i = 0; i < 250; ++i) Step();  // 25 s
    EXPECT_EQ(Count("tier10.json"), 1);
    // These 6 s and the 25 s before them make 31 s, just past the retry delay, so exactly one more
    // request is expected. Its reply replaces the zero row with the file's 100 points.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(Count("tier10.json"), 2);
    EXPECT_EQ(t->GetCurrentPlayerScore(), 100);
    // No retry is waiting any more, so this refresh is sent within the next two frames.
    t->BeginLeaderboardRefresh();
    Step();
    Step();
    EXPECT_EQ(Count("tier10.json"), 3);
}

// The base URL points to backend.test, so an address on elsewhere.test is dropped without a
// request. The chain still ends, and the game is not held up by it.
TEST_F(TournamentWorld, FileAddressFromAnotherHostIsRefused) {
    http.Script("tournament_leaderboard_fetch", FakeReply::Text(Leaderboard(2, 10, "http://elsewhere.test/f.json")));
    Start();
    EXPECT_TRUE(t->isReady);
    EXPECT_EQ(Count("f.json"), 0);
}

TEST_F(TournamentWorld, FailingReloadAndRestartEnd) {
    Start();
    ASSERT_TRUE(t->HasPlayerRow());
    http.Script("tournament_leaderboard_fetch", FakeReply::ConnectionError());
    t->ReloadPlayerData();
    for (int i = 0; i < 20 && !t->reloadCompleted; ++i) Step();
    // A failed reload must still set isReady and reloadCompleted, or whatever waits for the reload
    // would wait for ever. The failure shows in lastReloadFailed and leaves initializationError
    // alone.
    EXPECT_TRUE(t->reloadCompleted && t->isReady && t->lastReloadFailed);
    EXPECT_FALSE(t->initializationError);
    EXPECT_TRUE(t->HasPlayerRow());  // the last good data stays
    EXPECT_EQ(t->GetCurrentPlayerScore(), 100);

    // A restart meeting a finished tournament tries again 30 s later.
    http.Script("tournament_leaderboard_fetch", FakeReply::Text(Leaderboard(4)));
    http.ClearSent();
    t->SyncTournamentRestart();
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_TRUE(t->reloadCompleted);
    EXPECT_EQ(Count("tournament_leaderboard_fetch"), 1);
    // The first 2 s hold one request. These 30 s bring the second, which again meets status 4 and
    // sets up another wait.
    for (int i = 0; i < 300; ++i) Step();
    EXPECT_EQ(Count("tournament_leaderboard_fetch"), 2);
    http.Script("tournament_leaderboard_fetch", FakeReply::Text(Leaderboard(2)));
    // 40 s cover the rest of that wait and the chain after it, which now finds the tournament
    // live.
    for (int i = 0; i < 400; ++i) Step();
    EXPECT_TRUE(t->isReady && !t->lastReloadFailed);
    EXPECT_EQ(t->GetDailyTournamentStatus(), M::STATUS_LIVE);
}

// After the start-up a reply without data is one failed request: the reload ends as failed, and the
// tournament stays on for the run with the data it had.
TEST_F(TournamentWorld, AReloadAnsweredWithoutDataFailsTheReloadNotTheTournament) {
    struct Case {
        const char* name;
        const char* request;
        FakeReply reply;
    };
    // Four requests of the reload chain are covered, with both kinds of missing data: a JSON null
    // and an empty body. Each reply is scripted once, so a case fails at one request and the next
    // case starts from working replies.
    const Case cases[] = {
        {"null tiers", "tournament_tiers_fetch", FakeReply::Null()},
        {"empty leaderboard", "tournament_leaderboard_fetch", FakeReply::Text("")},
        {"null gallery", "tournament_trophygallery_fetch", FakeReply::Null()},
        {"empty results", "tournament_result_fetch", FakeReply::Text("")},
    };
    Start();
    ASSERT_TRUE(t->IsDailyTournamentAvailable());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.ScriptOnce(c.request, c.reply);
        t->ReloadPlayerData();
        for (int i = 0; i < 40 && !t->reloadCompleted; ++i) Step();
        EXPECT_TRUE(t->reloadCompleted && t->isReady && t->lastReloadFailed);
        EXPECT_FALSE(t->initializationError);
        EXPECT_TRUE(t->IsDailyTournamentAvailable());
        EXPECT_EQ(t->GetCurrentPlayerScore(), 100);
    }
    // The next reload that gets its replies goes through.
    t->ReloadPlayerData();
    // This loop steps only if ReloadPlayerData clears reloadCompleted at once. If the flag stayed
    // set from the last case, no frame would run and the check below would see the old failure.
    for (int i = 0; i < 40 && !t->reloadCompleted; ++i) Step();
    EXPECT_TRUE(t->reloadCompleted && !t->lastReloadFailed);
}

// With 0.9 s left the whole seconds are 0, so the tournament closes already. Rounding up would
// keep it open for another second.
TEST_F(TournamentWorld, TheCloseCheckCountsWholeSeconds) {
    http.Script("tournament_leaderboard_fetch", FakeReply::Text(Leaderboard(2, 10, kFileUrl, 10, 400)));
    Start();
    int changes = 0;
    t->SetTournamentStateChangedListener([&] { ++changes; });
    // The chain took some frames; move to 0.9 s before the close.
    const double left = t->GetTournamentFinishTimer();
    device.Advance(left - 0.9);
    // Only the engine runs here and the device clock stands still. The 1.2 s of frames bring the
    // check round while 0.9 s are still left on the clock.
    for (int i = 0; i < 12; ++i) engine.Step(0.1f);  // the once-a-second check comes round
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(t->GetDailyTournamentStatus(), M::STATUS_CALCULATING_RESULTS);
    EXPECT_FALSE(t->leaderboardAutoUpdateRunning);
}

// Once a ServerTimeManager is ready, the time left follows it and not the device. That clock moves
// with the frames, so engine.Step alone makes it run.
TEST_F(TournamentWorld, TheCloseAndTheCountdownRunOnTheServerClockWhateverTheDeviceClockDoes) {
    http.Script("tournament_leaderboard_fetch", FakeReply::Text(Leaderboard(2, 10, kFileUrl, 10, 400)));
    auto* clock = engine.CreateObject("ServerTimeManager")->AddComponent<ServerTimeManager>();
    // The server time starts an hour behind the device's clock. It is marked ready before Start,
    // so the manager has it from its first frame.
    clock->serverTime = *engine::DateTime::FromParts(2026, 12, 27, 9, 0, 0);
    clock->isReady = true;
    Start();
    int changes = 0;
    t->SetTournamentStateChangedListener([&] { ++changes; });
    const double left = t->GetTournamentFinishTimer();
    ASSERT_GT(left, 5);
    // The player sets the device's clock a day on, then two days back: nothing moves.
    double elapsed = 0;
    // A day forward would be far past a close that is at most 10 s away, and two days back would
    // put it off. Each jump is taken back at the end of its pass, so the two do not add up. After
    // the first pass 0.3 s have gone by and after the second 0.6 s, and the timer must have lost
    // just that.
    for (double jump : {86400.0, -2 * 86400.0}) {
        device.Advance(jump);
        for (int i = 0; i < 3; ++i, elapsed += 0.1) engine.Step(0.1f);
        EXPECT_EQ(changes, 0) << jump;
        EXPECT_NEAR(t->GetTournamentFinishTimer(), left - elapsed, 0.05) << jump;
        EXPECT_EQ(t->GetDailyTournamentStatus(), M::STATUS_LIVE) << jump;
        device.Advance(-jump);
    }
    // Real time closes it.
    for (int i = 0; i < 120 && changes == 0; ++i) engine.Step(0.1f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(t->GetDailyTournamentStatus(), M::STATUS_CALCULATING_RESULTS);
}

// One call feeds three places with different numbers: the row and the saved total get the sum,
// 350, while the pending points get the round's 250 alone. The saved owner is the player id and
// the tournament id joined by a colon, which ties the total to both.
TEST_F(TournamentWorld, RoundPointsReachTheRowTheSavedTotalAndThePendingPoints) {
    Start();
    t->SubmitCollectedTournamentPoints(250);  // 100 -> 350, above A
    EXPECT_EQ(t->GetCurrentPlayerScore(), 350);
    EXPECT_EQ(t->currentTierLeaderboardData->playerRanking, 1);
    EXPECT_TRUE(t->GetCurrentPlayerData()->rankUp);
    EXPECT_EQ(t->GetPreviousPlayerData()->ranking, 2);
    EXPECT_EQ(store->updatePendingTournamentPoints, 250);
    EXPECT_EQ(settings.GetInt(M::KEY_LAST_SAVED_TOURNAMENT_POINTS), 350);
    EXPECT_EQ(settings.GetString(M::KEY_LAST_SAVED_TOURNAMENT_POINTS_OWNER), "P1:daily_tournament_1");

    // The after-round list shows the player where the round began.
    std::vector<LeaderboardRow> before = t->GetPostBingoLeaderboard();
    // Four rows: A, the player's previous copy, B and the inactive Z. The current row with 350
    // points must not be listed as well.
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[1]->playerID, "");  // the previous copy carries no id
    EXPECT_TRUE(before[1]->currentPlayer);
    EXPECT_EQ(before[1]->score, 100);
}

// Outside the live status a round leaves the total as it was: its saved stamp stays, so a later tier
// file is not overwritten with it.
TEST_F(TournamentWorld, AnUnchangedTotalKeepsItsStamp) {
    http.Script("tournament_leaderboard_fetch", FakeReply::Text(Leaderboard(1)));
    Start();
    ASSERT_TRUE(t->HasPlayerRow());
    int minute = 0;
    // Each call gives a stamp one minute later than the last, so if the second round wrote the
    // stamp again, the comparison below would fail.
    t->serverTimeString = [&] { return "2026/12/27 10:" + std::to_string(10 + minute++) + ":00"; };
    t->SubmitCollectedTournamentPoints(30);
    const std::string stamp = settings.GetString(M::KEY_LAST_SAVED_TOURNAMENT_POINTS_TIMESTAMP);
    ASSERT_FALSE(stamp.empty());
    EXPECT_EQ(settings.GetInt(M::KEY_LAST_SAVED_TOURNAMENT_POINTS), 100);
    t->SubmitCollectedTournamentPoints(40);
    EXPECT_EQ(settings.GetString(M::KEY_LAST_SAVED_TOURNAMENT_POINTS_TIMESTAMP), stamp);
    // The pending points still grow by 30 and 40, although the total stays at 100.
    EXPECT_EQ(store->updatePendingTournamentPoints, 70);
}

// A request that fails at start-up leaves the tournament out only until the retry 30 s later brings
// it; the points of a round played meanwhile wait for the sync.
TEST_F(TournamentWorld, AFailedStartUpIsRetriedAndItsRoundsKeepTheirPoints) {
    struct Case {
        const char* request;
        FakeReply reply;
    };
    // Each case breaks another request of the chain, and each in another way: no connection, a
    // null, an HTTP error and a body that is not JSON.
    const Case cases[] = {{"tournaments_list_fetch", FakeReply::ConnectionError()},
                          {"tournament_tiers_fetch", FakeReply::Null()},
                          {"tournament_leaderboard_fetch", FakeReply::Status(500)},
                          {"tournament_result_fetch", FakeReply::Text("<html>")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        if (t) t->object().Destroy();
        Step();
        // The store outlives the managers, so points from the case before would otherwise be
        // counted here.
        store->updatePendingTournamentPoints = 0;
        http.ScriptOnce(c.request, c.reply);
        Start();
        ASSERT_TRUE(t->isReady);
        EXPECT_FALSE(t->IsDailyTournamentAvailable());
        int changes = 0;
        t->SetTournamentStateChangedListener([&] { ++changes; });
        t->SubmitCollectedTournamentPoints(40);
        EXPECT_EQ(store->updatePendingTournamentPoints, 40);
        // startupSyncRunning stays true through the wait for the retry, although isReady is
        // already set. 400 frames are 40 s, enough for the 30 s delay and the new chain.
        for (int i = 0; i < 400 && t->startupSyncRunning; ++i) Step();
        EXPECT_TRUE(t->IsDailyTournamentAvailable());
        EXPECT_EQ(t->GetDailyTournamentStatus(), M::STATUS_LIVE);
        EXPECT_TRUE(t->HasPlayerRow());
        for (int i = 0; i < 10; ++i) Step();
        // The listener hears of the recovery once. The retry neither drops the 40 pending points
        // nor adds them a second time.
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(store->updatePendingTournamentPoints, 40);
    }
}

// The file has no row for P1, so the player begins at 0. After the round the player has 80 points
// and passes B, but the list of the state before it puts a score of 0 last, below even the
// inactive Z, and without rewards.
TEST_F(TournamentWorld, ZeroPreviousScoreGoesLastWithoutRewards) {
    http.Script(kFileUrl, FakeReply::Text(File({Row("A", 300, 20, 200), Row("B", 50, 5, 50)})));
    Start();
    ASSERT_TRUE(t->HasPlayerRow());
    t->SubmitCollectedTournamentPoints(80);
    std::vector<LeaderboardRow> before = t->GetPostBingoLeaderboard();
    ASSERT_EQ(before.size(), 4u);
    EXPECT_TRUE(before.back()->currentPlayer);
    EXPECT_FALSE(before.back()->joinedToRanking);
    EXPECT_EQ(before.back()->reward_tickets, 0);
    EXPECT_EQ(before.back()->reward_coins, 0);
}

// The file is stamped 09:00 and gives P1 100 points. The saved total wins only if its stamp is
// later, its owner is this player in this tournament or is missing, and it is higher than the
// file's score. So 500 saved at 09:30 is restored, while 500 saved at 08:00 or 60 saved at 09:30
// leaves 100.
TEST_F(TournamentWorld, SavedTotalIsRestoredByStampAndOwner) {
    struct Case {
        const char* name;
        const char* owner;  // nullptr: no owner key (an older install)
        const char* stamp;
        int saved;
        int score;
    };
    const Case cases[] = {
        {"later, own", "P1:daily_tournament_1", "2026/12/27 09:30:00", 500, 500},
        {"later, no owner", nullptr, "2026/12/27 09:30:00", 500, 500},
        {"later, other player", "P2:daily_tournament_1", "2026/12/27 09:30:00", 500, 100},
        {"later, other tournament", "P1:daily_tournament_0", "2026/12/27 09:30:00", 500, 100},
        {"older", "P1:daily_tournament_1", "2026/12/27 08:00:00", 500, 100},
        // The file (100) holds more than the saved total: the backend's score is the newer one.
        {"later, below the file's score", "P1:daily_tournament_1", "2026/12/27 09:30:00", 60, 100},
        {"later, equal to the file's score", "P1:daily_tournament_1", "2026/12/27 09:30:00", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start may have saved keys of its own in the case before. Without this, the case with no
        // owner would find an old owner key.
        settings.DeleteAll();
        settings.SetInt(M::KEY_LAST_SAVED_TOURNAMENT_POINTS, c.saved);
        settings.SetString(M::KEY_LAST_SAVED_TOURNAMENT_POINTS_TIMESTAMP, c.stamp);
        if (c.owner) settings.SetString(M::KEY_LAST_SAVED_TOURNAMENT_POINTS_OWNER, c.owner);
        if (t) t->object().Destroy();
        Step();
        Start();
        EXPECT_EQ(t->GetCurrentPlayerScore(), c.score);
    }
}

// All three keys have to go together. A total left without its owner key would count as one from
// an older install and could be given to the restored account.
TEST_F(TournamentWorld, AccountRestoreDropsTheSavedTotal) {
    Start();
    t->SubmitCollectedTournamentPoints(5);
    ASSERT_TRUE(settings.HasKey(M::KEY_LAST_SAVED_TOURNAMENT_POINTS_OWNER));
    t->OnPlayerRestored();
    EXPECT_FALSE(settings.HasKey(M::KEY_LAST_SAVED_TOURNAMENT_POINTS));
    EXPECT_FALSE(settings.HasKey(M::KEY_LAST_SAVED_TOURNAMENT_POINTS_TIMESTAMP));
    EXPECT_FALSE(settings.HasKey(M::KEY_LAST_SAVED_TOURNAMENT_POINTS_OWNER));
}

TEST_F(TournamentWorld, ClaimsPayOnceAndQueueOnce) {
    // The player's row inside a result is the one whose playerID equals the result's own, here 5.
    // Result 9 therefore pays 300 coins and not the 900 of player 4, and result 11 has no row for
    // player 5 at all.
    http.Script(
        "tournament_result_fetch",
        FakeReply::Text(
            R"({"status":200,"info":[{"reward_id":9,"playerID":5,"curTierId":10,"ranking":2,)"
            R"("result":[{"playerID":4,"reward_coins":900},{"playerID":5,"reward_coins":300,"reward_tickets":30}]},)"
            R"({"reward_id":7,"playerID":5,"result":[{"playerID":5,"reward_coins":1}]},)"
            R"({"reward_id":11,"playerID":5,"result":[{"playerID":4,"reward_coins":50}]}]})"));
    Start();
    ASSERT_TRUE(t->HasPendingTournamentResults());
    EXPECT_EQ(t->GetTournamentResultData()->reward_id, 7);  // the oldest first
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    const int coins = store->nCoins, tickets = store->nBingoTickets;

    // Another player's stored claim blocks nothing.
    settings.SetInt(M::KEY_LAST_CLAIMED_TOURNAMENT_REWARD_ID, 50);
    settings.SetString(M::KEY_LAST_CLAIMED_TOURNAMENT_REWARD_OWNER, "P2");
    t->ClaimDailyTournamentReward(9, 10, 10, {}, {});
    EXPECT_EQ(store->nCoins - coins, 300);
    EXPECT_EQ(store->nBingoTickets - tickets, 30);
    EXPECT_EQ(settings.GetInt(M::KEY_LAST_CLAIMED_TOURNAMENT_REWARD_ID), 9);
    EXPECT_EQ(settings.GetString(M::KEY_LAST_CLAIMED_TOURNAMENT_REWARD_OWNER), "P1");
    (void)wallet;

    // Repeated and lower (blocked) ids grant nothing; each id stands once in the queue. An unknown id, or
    // a result without the player's row, has nothing to claim and is not sent at all.
    t->ClaimDailyTournamentReward(9, 10, 10, {}, {});
    t->ClaimDailyTournamentReward(7, 10, 10, {}, {});
    t->ClaimDailyTournamentReward(123, 10, 10, {}, {});
    t->ClaimDailyTournamentReward(11, 10, 10, {}, {});
    EXPECT_EQ(store->nCoins - coins, 300);
    EXPECT_EQ(t->resultClaimPendingRewardsList, (std::vector<int>{9, 7}));
    EXPECT_TRUE(t->resultClaimSubmitPending);
    EXPECT_FALSE(t->HasPendingTournamentResults());  // every result marked claimed

    // The queue is stored with the credit: the next run sends what this one did not.
    EXPECT_EQ(settings.GetInt(M::KEY_LAST_CLAIMED_TOURNAMENT_REWARD_ID), 9);
    const std::string stored = settings.GetString(PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES);
    EXPECT_NE(stored.find("\"reward_id\":7"), std::string::npos) << stored;
    // The store and the settings live on while the manager is replaced, so the new one has to pick
    // up the queue from them.
    t->object().Destroy();
    Step();
    Start();
    EXPECT_EQ(t->resultClaimPendingRewardsList, (std::vector<int>{9, 7}));
    EXPECT_TRUE(t->resultClaimSubmitPending);
    // The backend still lists them unclaimed, as its claims have not arrived: they are not offered again.
    ASSERT_TRUE(t->tournamentResultsData);
    // After sorting, the first result is 7. Its flag still has the backend's 0, so something other
    // than the flag must keep it from being offered.
    EXPECT_EQ(t->tournamentResultsData->info[0].bClaim, 0);
    // 11 was marked as claimed in the last manager's memory only. It was neither paid nor queued,
    // so a new start offers it again.
    EXPECT_EQ(t->GetTournamentResultData()->reward_id, 11);

    t->OnResultClaimSubmitted(9);
    t->OnResultClaimSubmitted(7);
    EXPECT_EQ(t->GetTournamentResultData()->reward_id, 11);  // taken: still not offered
    t->ClaimDailyTournamentReward(9, 10, 10, {}, {});
    // A refused claim must leave the queue just as an accepted one does, or it would be sent again
    // without end.
    t->OnResultClaimRefused(9);
    EXPECT_FALSE(t->resultClaimSubmitPending);
    EXPECT_TRUE(store->pendingChanges.Entries(PendingQueueNames::TOURNAMENT_CLAIMS).empty());
}

// ---- The tier leaderboard model ----

LeaderboardRow R(const std::string& id, int score, int tickets = 0, int coins = 0) {
    auto row = std::make_shared<LeaderboardPlayerData>();
    row->playerID = id;
    row->score = score;
    row->reward_tickets = tickets;
    row->reward_coins = coins;
    return row;
}

// A player who is only among the inactive users has no place, and 0 stands for that. The text
// "null" yields no board at all, while a file that merely lacks the active list yields an empty
// one. In the second file P1 is second by position, whatever the 500 says.
TEST(CurrentTierLeaderboardData, FileWithoutActiveRowsAndPlaceByPosition) {
    auto empty = CurrentTierLeaderboardData::FromText(R"({"tier_id":3,"inactiveUsers":[{"playerID":"P1"}]})");
    ASSERT_TRUE(empty);
    empty->JoinLeaderboards("P1");
    EXPECT_TRUE(empty->activeUsers.empty());
    EXPECT_EQ(empty->playerRanking, 0);
    EXPECT_FALSE(CurrentTierLeaderboardData::FromText("null"));

    auto file = CurrentTierLeaderboardData::FromText(
        R"({"activeUsers":[{"playerID":"A","ranking":7},{"playerID":"P1","ranking":500}]})");
    file->JoinLeaderboards("P1");
    EXPECT_EQ(file->playerRanking, 2);
}

TEST(CurrentTierLeaderboardData, RefreshKeepsTiesAndHandsOverTheTakenPlacesReward) {
    CurrentTierLeaderboardData board;
    // Row i has the score 100 - 10 * i and 10 - i tickets, so place 3 holds 80 points and 8
    // tickets.
    for (int i = 0; i < 10; ++i) board.activeUsers.push_back(R("R" + std::to_string(i), 100 - i * 10, 10 - i, 100 - i));
    board.activeUsers[5]->playerID = "P1";  // place 6, score 50
    board.JoinLeaderboards("P1");
    // The points are added to the score, 50 + 30 = 80. P1 passes the rows with 60 and 70 but stays
    // below the one that had 80 first.
    board.UpdateLocalPlayerScore(30, "P1", nullptr);  // 80: level with place 3
    EXPECT_EQ(board.playerRanking, 4);                // a draw does not pass
    board.UpdateLocalPlayerScore(1, "P1", nullptr);   // 81: place 3
    EXPECT_EQ(board.playerRanking, 3);
    const LeaderboardPlayerData& me = *board.activeUsers[2];
    EXPECT_EQ(me.playerID, "P1");
    // The row that was pushed down keeps its 8 tickets, so places 3 and 4 show the same reward
    // until new data comes.
    EXPECT_EQ(me.reward_tickets, board.activeUsers[3]->reward_tickets);
    EXPECT_EQ(me.reward_tickets, 8);  // the row whose place was taken

    CurrentTierLeaderboardData alone;
    alone.activeUsers.push_back(R("P1", 5));
    alone.JoinLeaderboards("P1");
    TierData tier;
    tier.reward_tickets = 4;
    tier.reward_coins = 40;
    // A lone player has taken no one's place, so there is no row to copy a reward from and the
    // tier's own 4 tickets and 40 coins are used.
    alone.RefreshData("P1", &tier);
    EXPECT_EQ(alone.activeUsers[0]->reward_tickets, 4);
    EXPECT_EQ(alone.activeUsers[0]->reward_coins, 40);
}

TEST(CurrentTierLeaderboardData, TrophyClassesByRewardGroupsBelowThePodium) {
    CurrentTierLeaderboardData board;
    const int tickets[] = {90, 80, 70, 50, 50, 40, 30, 20, 10, 5};
    for (int i = 0; i < 10; ++i) board.activeUsers.push_back(R("R" + std::to_string(i), 100 - i, tickets[i]));
    board.JoinLeaderboards("P1");
    std::vector<float> classes;
    for (const auto& row : board.leaderboardPlayers) classes.push_back(row->playerRange);
    // The top three rows get 0. Below them each group of equal tickets gets the next class: the
    // two rows with 50 share 1, 40 gets 2, and so on to 5 for 10 tickets. The sixth group, with 5
    // tickets, gets 0 again.
    EXPECT_EQ(classes, (std::vector<float>{0, 0, 0, 1, 1, 2, 3, 4, 5, 0}));
}

class Zones : public TournamentWorld {};

TEST_F(Zones, PromotionAndDemotionInSinglePrecision) {
    struct Case {
        float promotion, delegation;
        int rows, promoted, demoted;
    };
    // Counts are cut down to whole rows: 15 percent of 10 is 1.5 and gives 1, and 20 percent of 3
    // gives 0. As a float, 0.53 times 100 falls just short of 53 and gives 52, while 0.57 times
    // 100 rounds to 57; changing the arithmetic to double can shift such counts. In the last two
    // cases the zones overlap: 6 promoted and 6 demoted among 10 rows means that some rows are
    // both.
    const Case cases[] = {{20, 15, 10, 2, 1},  {20, 0, 3, 0, 0},   {53, 0, 100, 52, 0},
                          {57, 0, 100, 57, 0}, {60, 60, 10, 6, 6}, {60, 50, 10, 6, 5}};
    t = engine.CreateObject("DailyTournamentsManager")->AddComponent<M>();
    // The manager is switched off and no frame is stepped, so no request chain can replace the
    // tiers and the board put in by hand.
    t->SetEnabled(false);
    for (const Case& c : cases) {
        t->tournamentTiersData.info.list = {TierData{10, "Wood", c.promotion, c.delegation, 0, 0}};
        // The tier in the list, the leaderboard reply and the board all carry id 10, so the
        // percentages belong to this board.
        t->tournamentLeaderboardData.info.tier_id = 10;
        auto board = std::make_shared<CurrentTierLeaderboardData>();
        board->tier_id = 10;
        for (int i = 0; i < c.rows; ++i)
            board->activeUsers.push_back(R(i == 0 ? "P1" : "R" + std::to_string(i), 1000 - i));
        t->currentTierLeaderboardData = board;
        t->InitializeLeaderboard();
        int promoted = 0, demoted = 0;
        for (const auto& row : board->activeUsers) {
            promoted += row->promotedPlayer;
            demoted += row->demotedPlayer;
        }
        EXPECT_EQ(promoted, c.promoted) << c.promotion << " over " << c.rows;
        EXPECT_EQ(demoted, c.demoted) << c.delegation << " over " << c.rows;
        // P1 has the highest score, so P1 is promoted whenever anyone is: the promotion zone is
        // counted from the top.
        EXPECT_TRUE(board->activeUsers.front()->promotedPlayer == (c.promoted > 0));
    }
}

// ---- Round score ----

TEST(TournamentRoundScoreManager, ScoreByBetTier) {
    const std::vector<BetPoints> points = {{1, 3, 10, 2, 50}, {2, 3, 99, 9, 99}, {3, 1, 5, 1, 20}};
    struct Case {
        TournamentRoundScoreManager::RoundTotals totals;
        bool found;
        int base, daubs, bingos, total;
    };
    const Case cases[] = {
        {{3, 4, 60, 2, 0}, true, 40, 120, 100, 260},  // the first row of the bet counts
        {{3, 2, 0, 0, 0}, true, 20, 0, 0, 20},        // no daubs or bingos: base x cards
        {{1, 1, 10, 1, 7}, true, 5, 10, 20, 42},      // jackpot taken over
        {{6, 4, 60, 2, 300}, false, 0, 0, 0, 300},    // no row: the jackpot only
    };
    for (const Case& c : cases) {
        TournamentRoundScoreManager score;
        EXPECT_EQ(score.CalculateRoundScore(points, c.totals), c.found);
        EXPECT_EQ(score.GetBaseScore(), c.base);
        EXPECT_EQ(score.GetDaubsScore(), c.daubs);
        EXPECT_EQ(score.GetBingosScore(), c.bingos);
        EXPECT_EQ(score.GetRoundScore(), c.total);
    }
}

TEST(TournamentRecords, GalleryAndResultsOrder) {
    TrophyGalleryData gallery;
    for (auto [name, count] : {std::pair{"a", 1}, {"b", 3}, {"c", 1}, {"d", 3}}) {
        TrophyData trophy;
        trophy.tournamentName = name;
        trophy.tournamentCount = count;
        gallery.info.trophygallery.push_back(trophy);
    }
    // The order comes from tournamentCount, highest first, and no date is involved. Equal counts
    // keep their order, so b stays before d and a before c.
    gallery.SortByDate();
    std::string order;
    for (const auto& t : gallery.info.trophygallery) order += t.tournamentName;
    EXPECT_EQ(order, "bdac");

    TournamentResultsData results;
    ASSERT_TRUE(engine::json::FromText(
        R"({"info":[{"reward_id":5,"tournamentName":"x"},{"reward_id":2},{"reward_id":5,"tournamentName":"y"}]})",
        results));
    // Init sorts by reward_id, lowest first, so that the oldest result is offered first. The two
    // results with id 5 must keep the order of the reply, x before y.
    results.Init();
    EXPECT_EQ(results.info[0].reward_id, 2);
    EXPECT_EQ(results.info[1].tournamentName, "x");
    EXPECT_EQ(results.info[2].tournamentName, "y");
}

}  // namespace
