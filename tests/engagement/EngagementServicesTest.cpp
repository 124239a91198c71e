/*
 * Checks the bookkeeping that decides what the next sync sends. Each mission event must raise its
 * own day counter in the store and flag progress as pending, without flagging a reset. The rate-us
 * prompt keeps separate flags for being shown and being accepted.
 */
#include "core/StoreFixture.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/HourlyBonusManager.h"
#include "engagement/RateUsManager.h"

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
        // A pointer to member names the counter, so one loop can set and read a different field
        // for each event.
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
        // A fresh day keeps counts from the previous case out. Starting the counter at 5 tells
        // adding from overwriting: three bingos must give 8, not 3.
        store->dailyMissionsData = Day{};
        store->dailyMissionsData.*c.counter = 5;
        // Clears the pending flags the previous case raised; otherwise the checks below could pass
        // without the call doing anything.
        missions->SetDataSubmitted();
        c.call(*missions);
        EXPECT_EQ(store->dailyMissionsData.*c.counter, 5 + c.added) << c.name;
        EXPECT_TRUE(missions->progressSubmitPending) << c.name;
        EXPECT_FALSE(missions->missionsResetSubmitPending) << c.name;
        EXPECT_TRUE(missions->DataSubmitPending()) << c.name;
    }
}

TEST_F(StoreFixture, RateUsShownAndAcceptedAreKeptForTheSync) {
    auto* rateUs = Add<RateUsManager>("rateUs");
    store->rateUsPopupInstance = 2;
    rateUs->OnRateUsPopupShown();
    // Showing the prompt moves the instance from 2 to 3 and flags that number alone; acceptance is
    // flagged by its own call.
    EXPECT_EQ(store->rateUsPopupInstance, 3);
    EXPECT_TRUE(rateUs->activeInstanceSubmitPending);
    EXPECT_FALSE(rateUs->popupAcceptedSubmitPending);
    rateUs->OnRateUsPopupAccepted();
    EXPECT_TRUE(rateUs->popupAcceptedSubmitPending);
}

}  // namespace
