#include "core/StoreFixture.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/HourlyBonusManager.h"
#include "engagement/RateUsManager.h"

using namespace std::chrono;
using Day = UserRequest::DailyMissionsData;

namespace {

class Missions : public StoreFixture {
  protected:
    DailyMissionsManager* missions = nullptr;
    void SetUp() override {
        StoreFixture::SetUp();
        missions = Add<DailyMissionsManager>("missions");
    }
};

TEST_F(Missions, EachRoundEventFeedsItsDayCounterAndMarksProgressPending) {
    struct Case {
        const char* name;
        std::function<void(DailyMissionsManager&)> call;
        int Day::*counter;
        int added;
    };
    const std::vector<Case> cases = {
        {"daub", [](auto& m) { m.RegisterCellDaub(); }, &Day::dailyDaubedCells, 1},
        {"bingos", [](auto& m) { m.RegisterNewBingo(3); }, &Day::dailyTotalBingos, 3},
        {"power-up", [](auto& m) { m.RegisterPowerUpUsed(); }, &Day::dailyUsedPowerUps, 1},
        {"round", [](auto& m) { m.RegisterRoundCompleted(); }, &Day::dailyRoundsCompleted, 1},
        {"round with power-ups", [](auto& m) { m.RegisterRoundCompletedWithPowerUps(); }, &Day::dailyRoundsWithPowerUps,
         1},
        {"round with 4 cards", [](auto& m) { m.RegisterRoundCompletedWith4Cards(); }, &Day::dailyRoundsWith4Cards, 1},
        {"chests", [](auto& m) { m.RegisterPostBingoChestOpen(2); }, &Day::dailyOpenedChests, 2},
        {"crafted piece", [](auto& m) { m.RegisterPieceCrafted(); }, &Day::dailyCraftedPieces, 1},
        {"hourly bonus", [](auto& m) { m.RegisterHourlyBonusCollected(); }, &Day::dailyCollectedHourlyBonus, 1},
    };
    for (const Case& c : cases) {
        store->dailyMissionsData = Day{};
        store->dailyMissionsData.*c.counter = 5;
        missions->SetDataSubmitted();
        c.call(*missions);
        EXPECT_EQ(store->dailyMissionsData.*c.counter, 5 + c.added) << c.name;
        EXPECT_TRUE(missions->progressSubmitPending) << c.name;
        EXPECT_FALSE(missions->missionsResetSubmitPending) << c.name;
        EXPECT_TRUE(missions->DataSubmitPending()) << c.name;
    }
}

TEST_F(Missions, ACraftedPieceMovesItsMissionAtOnceAndLeavesTheRestToBeShown) {
    store->dailyMissionsData = Day{};
    store->dailyMissionsData.dailyCraftedPieces = 1;
    missions->activeMissions = {{1, "daily_mission_5", 2, 1, 1, false}, {2, "daily_mission_1", 3, 0, 0, false}};
    missions->RegisterPieceCrafted();
    const ActiveMissionData& crafting = missions->activeMissions[0];
    EXPECT_EQ(crafting.steps, 2);
    EXPECT_TRUE(crafting.IsCompleted());
    EXPECT_EQ(crafting.previousSteps, 1) << "the progress is still to be shown";
    EXPECT_TRUE(missions->HasPendingMissionProgress());
    EXPECT_EQ(missions->activeMissions[1].steps, 0);
    missions->RegisterPieceCrafted();
    EXPECT_EQ(crafting.steps, 2) << "a completed mission stays at its steps";
}

TEST_F(Missions, PostBingoProgressFollowsTheDayCountersUpToTheMissionSteps) {
    missions->SetUpMissions({{1, "daily_mission_2", 5, 1, 0, false},
                             {2, "daily_mission_3", 50, 10, 0, false},
                             {3, "daily_mission_1", 2, 2, 0, false},    // already completed
                             {4, "daily_mission_99", 4, 1, 0, false}},  // unknown id follows 0
                            sys_days{year{2026} / 1 / 2} + hours{3});
    EXPECT_TRUE(missions->isReady);
    EXPECT_TRUE(missions->missionsResetSubmitPending);
    EXPECT_TRUE(missions->progressSubmitPending);
    EXPECT_EQ(missions->GetCycleStartTimeString(), "2026-01-02 03:00:00");

    store->dailyMissionsData.dailyTotalBingos = 7;
    store->dailyMissionsData.dailyDaubedCells = 30;
    store->dailyMissionsData.dailyRoundsCompleted = 9;
    missions->UpdatePostBingoProgress();
    const auto& m = missions->activeMissions;
    EXPECT_EQ(m[0].steps, 5);
    EXPECT_EQ(m[0].previousSteps, 1);
    EXPECT_EQ(m[1].steps, 30);
    EXPECT_EQ(m[1].previousSteps, 10);
    EXPECT_EQ(m[2].steps, 2);
    EXPECT_EQ(m[2].previousSteps, 0);
    EXPECT_EQ(m[3].steps, 0);

    missions->SetDataSubmitted();
    EXPECT_FALSE(missions->DataSubmitPending());
}

TEST_F(StoreFixture, RateUsShownAndAcceptedAreKeptForTheSync) {
    auto* rateUs = Add<RateUsManager>("rateUs");
    rateUs->RegisterPopupShown(3);
    EXPECT_EQ(store->rateUsPopupInstance, 3);
    EXPECT_TRUE(rateUs->activeInstanceSubmitPending);
    EXPECT_FALSE(rateUs->popupAcceptedSubmitPending);
    rateUs->RegisterPopupAccepted("2026/01/01 10:00:00");
    EXPECT_EQ(store->rateUsPopupAcceptedTime, "2026/01/01 10:00:00");
    EXPECT_TRUE(rateUs->popupAcceptedSubmitPending);
}

}  // namespace
