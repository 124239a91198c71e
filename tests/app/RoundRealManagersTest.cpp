// The round's managers with app/'s round services over the real managers: the collection a chosen id
// names, and the summary handing the round over to the managers after the round.
#include <gtest/gtest.h>

#include "app/common/GameRoundServices.h"
#include "collections/ChestsCollectedManager.h"
#include "core/MasterDataSaver.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/RateUsManager.h"
#include "platform/services.h"
#include "round/GameplayParamsManager.h"
#include "round/RoundFixture.h"
#include "round/SummaryManager.h"

namespace {

// Start() runs one 16 ms frame before it returns the manager, so the test only reads it after the
// engine has stepped over the new object.
class ParamsTest : public RoundFixtureOver<GameRoundServices> {
  protected:
    GameplayParamsManager* Start() {
        auto* p = engine.CreateObject("GameplayParamsManager")->AddComponent<GameplayParamsManager>();
        engine.Step(0.016f);
        return p;
    }
};

TEST_F(ParamsTest, LastPlayedCollectionFollowsTheChosenId) {
    GameplayParamsManager* p = Start();
    // With this answering -1, neither expected index can come from it: 1 is read before a choice
    // is made, 4 after collection_4 is chosen.
    roundServices.getFirstIncompleteCollectionIndex = [] { return -1; };
    EXPECT_EQ(p->LastPlayedCollectionIndex(), 1);
    p->SelectedCollectionId("collection_4");
    EXPECT_EQ(p->LastPlayedCollectionIndex(), 4);
    EXPECT_EQ(player.selectedCollectionId, "collection_4");
}

class SummaryTest : public RoundFixtureOver<GameRoundServices> {
  protected:
    void SetUp() override {
        // The base set-up goes first, so the records written next are not overwritten by it.
        RoundFixtureOver::SetUp();
        records.roundXpData = RoundXpData{100, 2, 0};
        // The summary's counts are static and outlive a test, so an earlier test's round would
        // otherwise leak into this one.
        SummaryManager::ResetSummary();
    }
};

TEST_F(SummaryTest, RealNeighboursReceiveTheRoundAndTheRecordIsSaved) {
    roundServices = Services();  // every call goes to the real managers
    // This has to follow the assignment above, which replaces the whole set of services and would
    // drop it.
    roundServices.settingsRecords = [this] { return &records; };
    auto* store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
    auto* limit = engine.CreateObject("ChestsCollectedManager")->AddComponent<ChestsCollectedManager>();
    engine.CreateObject("DailyMissionsManager")->AddComponent<DailyMissionsManager>();
    auto* rateUs = engine.CreateObject("RateUsManager")->AddComponent<RateUsManager>();
    engine.Step(0.016f);
    // Set after the first frame, so nothing done in that frame can change it. A limit of 5 leaves
    // room for the 2 silver chests below.
    limit->maxChestsPerDay = 5;
    const int coinsBefore = store->nCoins;
    SummaryManager::ResetSummary();
    SummaryManager::silverChestCount = 2;
    SummaryManager::nCoins = 30;
    SummaryManager::nBingos = 3;
    // Taken just before the submission, so saves made while the managers started do not count.
    const int savesBefore = stored.SaveCount();

    SummaryManager::SubmitFinalScore();
    engine.Step(0.016f);

    EXPECT_EQ(store->nCoins, coinsBefore + 30);
    EXPECT_EQ(store->cardBingoed, 3);
    EXPECT_EQ(store->chestsCollectedCount, 2);
    EXPECT_EQ(store->dailyMissionsData.dailyOpenedChests, 2);
    EXPECT_EQ(rateUs->lastRoundBingosCount, 3);
    EXPECT_GT(stored.SaveCount(), savesBefore);
}

}  // namespace
