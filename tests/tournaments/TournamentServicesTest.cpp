#include "core/StoreFixture.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/TournamentRoundScoreManager.h"
#include "core/TrophyGalleryData.h"

namespace {

using Status = DailyTournamentsManager::Status;

class Tournaments : public StoreFixture {
protected:
    DailyTournamentsManager* t = nullptr;
    void SetUp() override {
        StoreFixture::SetUp();
        t = Add<DailyTournamentsManager>("tournaments");
        store->playerID = "ME";
        t->tournamentsAvailable = t->tournamentActive = true;
        t->currentLeaderboardStatus = Status::Live;
        t->currentLeaderboard = {{"A", "", "a#1", 0, 100, 1, 0, 0}, {"ME", "", "me#2", 0, 90, 2, 0, 0},
                                 {"B", "", "b#3", 0, 50, 3, 0, 0}};
        t->playerCurrentLeaderboardData = t->currentLeaderboard[1];
        t->serverTimeString = [] { return std::string("2026/02/03 04:05:06"); };
    }
};

TEST_F(Tournaments, AvailabilityAndStatus) {
    struct Case {
        bool initError, available, active;
        int status;
        bool isAvailable;
        int reported;
    };
    const Case cases[] = {
        {false, true, true, Status::ComingSoon, true, 1},    {false, true, true, Status::Live, true, 2},
        {false, true, true, Status::CalculatingResults, true, 3}, {false, true, true, Status::Finished, false, 4},
        {false, true, true, Status::NotStarted, false, 0},   {false, true, true, 7, false, 0},
        {false, false, true, Status::Live, false, 0},        {false, true, false, Status::Live, false, 0},
        {true, true, true, Status::Live, false, 0},
    };
    for (const Case& c : cases) {
        t->initError = c.initError;
        t->tournamentsAvailable = c.available;
        t->tournamentActive = c.active;
        t->currentLeaderboardStatus = c.status;
        EXPECT_EQ(t->IsDailyTournamentAvailable(), c.isAvailable) << c.status << c.available << c.active << c.initError;
        EXPECT_EQ(t->GetDailyTournamentStatus(), c.reported) << c.status << c.available << c.active << c.initError;
    }
}

TEST_F(Tournaments, LivePointsRaiseTheRowAndWaitForTheSync) {
    store->updatePendingTournamentPoints = 5;
    t->SubmitCollectedTournamentPoints(20);
    ASSERT_TRUE(t->playerPreviousLeaderboardData.has_value());
    EXPECT_EQ(t->playerPreviousLeaderboardData->score, 90);
    EXPECT_EQ(t->playerPreviousLeaderboardData->ranking, 2);
    EXPECT_EQ(t->playerCurrentLeaderboardData->score, 110);
    EXPECT_EQ(t->playerCurrentLeaderboardData->ranking, 1);
    EXPECT_EQ(t->currentLeaderboard[0].playerID, "ME");
    EXPECT_EQ(store->updatePendingTournamentPoints, 25);
    EXPECT_EQ(settings.GetInt(DailyTournamentsManager::KEY_LAST_SAVED_TOURNAMENT_POINTS), 110);
    EXPECT_EQ(settings.GetString(DailyTournamentsManager::KEY_LAST_SAVED_TOURNAMENT_POINTS_TIMESTAMP), "2026/02/03 04:05:06");
}

TEST_F(Tournaments, PointsOutsideALiveTournament) {
    t->currentLeaderboardStatus = Status::CalculatingResults;  // available, not live: no score change
    t->SubmitCollectedTournamentPoints(20);
    EXPECT_EQ(t->playerCurrentLeaderboardData->score, 90);
    EXPECT_EQ(store->updatePendingTournamentPoints, 20);

    t->currentLeaderboardStatus = Status::Finished;  // not available: nothing at all
    t->SubmitCollectedTournamentPoints(20);
    EXPECT_EQ(store->updatePendingTournamentPoints, 20);
}

TEST_F(Tournaments, ClaimedRewardsLeaveTheQueueOneByOne) {
    t->RegisterResultClaim(4);
    t->RegisterResultClaim(9);
    t->RegisterResultClaim(4);
    EXPECT_TRUE(t->resultClaimSubmitPending);
    t->OnResultClaimSubmitted(4);
    EXPECT_EQ(t->resultClaimPendingRewardsList, (std::vector<int>{9, 4}));
    EXPECT_TRUE(t->resultClaimSubmitPending);
    t->OnResultClaimSubmitted(9);
    t->OnResultClaimSubmitted(4);
    EXPECT_TRUE(t->resultClaimPendingRewardsList.empty());
    EXPECT_FALSE(t->resultClaimSubmitPending);
    EXPECT_EQ(t->trophyGalleryFetchRequests, 3);
}

TEST_F(Tournaments, ReloadClearsReadinessUntilTheFetchHasEnded) {
    t->OnPlayerDataLoaded();
    t->leaderboardLoaded = t->trophyGalleryLoaded = t->resultsLoaded = true;
    t->ReloadPlayerData();
    EXPECT_FALSE(t->isReady);
    EXPECT_FALSE(t->reloadCompleted);
    EXPECT_FALSE(t->playerCurrentLeaderboardData.has_value());
    EXPECT_FALSE(t->leaderboardLoaded || t->trophyGalleryLoaded || t->resultsLoaded);
    EXPECT_EQ(t->playerDataFetchRequests, 1);
    t->OnPlayerDataLoaded();
    EXPECT_TRUE(t->isReady && t->reloadCompleted);
}

struct BetPoints {
    int bet_event, base, daubbing, bingo;
};

TEST(TournamentRoundScoreManager, ScoreOfTheSelectedBet) {
    const std::vector<BetPoints> points = {{1, 10, 1, 50}, {2, 20, 2, 80}};
    TournamentRoundScoreManager score;
    ASSERT_TRUE(score.CalculateRoundScore(points, {2, 4, 30, 3, 7}));
    EXPECT_EQ(score.baseScore, 80);
    EXPECT_EQ(score.daubsScore, 60);
    EXPECT_EQ(score.bingosScore, 240);
    EXPECT_EQ(score.jackpotScore, 7);
    EXPECT_EQ(score.roundScore, 387);
    EXPECT_FALSE(score.CalculateRoundScore(points, {6, 4, 30, 3, 7}));
    EXPECT_EQ(score.roundScore, 387);
}

TEST(TrophyGalleryData, SortByDateKeepsTheOrderOfEqualCounts) {
    TrophyGalleryData gallery;
    gallery.info.trophygallery = {{"a", 1}, {"b", 3}, {"c", 1}, {"d", 3}};
    gallery.SortByDate();
    std::string order;
    for (const auto& t : gallery.info.trophygallery) order += t.tournament_id;
    EXPECT_EQ(order, "bdac");
}

}  // namespace
