/*
 * Exercises two round assists that follow tables of rounds: one gives four-card rounds their own
 * ball interval, the other gives rounds a guaranteed number of daubs. Both keep their progress in
 * `player.vgdData` and take over values found under earlier storage keys when they are
 * initialised. Each fixture's PlayRound stands in for the lobby and the round end, calling the
 * start and finish methods in game order and returning the value the round was played with. The
 * guaranteed daubs run one instance at a time, and rounds without a bingo are counted only while
 * none is active.
 */
#include <gtest/gtest.h>

#include "RoundFixture.h"
#include "platform/formats.h"
#include "round/VariableDaubSpeedManager.h"
#include "round/VariableGuaranteedDaubsManager.h"

namespace {

using VGD = VariableGuaranteedDaubsManager;

VariableDaubSpeedData SpeedTable(std::vector<std::string> rows) {
    VariableDaubSpeedData data;
    data.roundsSpeedValues = std::move(rows);
    return data;
}

class DaubSpeedAssistTest : public RoundFixture {
  protected:
    VariableDaubSpeedManager* Make(std::vector<std::string> rows) {
        auto* m = engine.CreateObject("VariableDaubSpeedManager")->AddComponent<VariableDaubSpeedManager>();
        m->Initialise(SpeedTable(std::move(rows)));
        return m;
    }
    // What the lobby and the round end do for one round.
    float PlayRound(VariableDaubSpeedManager* m, int cards) {
        if (cards == 4 && m->daubSpeedAvailable) m->OnRoundWith4CardsStarted();
        // Must be read before the finish call, which puts the value back to 0; the two-card round
        // after the first four-card one relies on that.
        const float interval = m->activeDaubSpeedValue;
        if (m->daubSpeedActive) m->OnRoundFinished();
        return interval;
    }
};

// Only four-card rounds move through the list. The third one takes the last row, yet the assist
// stays available; the next four-card start finds no row, plays with 0 and switches it off,
// leaving the count at 3.
TEST_F(DaubSpeedAssistTest, FourCardRoundsTakeTheirIntervalsUntilTheListIsUsedUp) {
    VariableDaubSpeedManager* m = Make({"(1,4.5)", "(2,4.0)", "(3,3.5)"});
    ASSERT_TRUE(m->daubSpeedAvailable);
    struct Step {
        int cards;
        float interval;
        int count;
        bool available;
    };
    const Step steps[] = {{4, 4.5f, 1, true}, {2, 0, 1, true},  {1, 0, 1, true}, {4, 4.0f, 2, true},
                          {4, 3.5f, 3, true}, {4, 0, 3, false}, {4, 0, 3, false}};
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_FLOAT_EQ(PlayRound(m, s.cards), s.interval) << "round " << i;
        EXPECT_EQ(player.vgdData.roundsPlayedWith4Cards, s.count) << "round " << i;
        EXPECT_EQ(m->daubSpeedAvailable, s.available) << "round " << i;
        EXPECT_FALSE(m->daubSpeedActive);
        ++i;
    }
    EXPECT_TRUE(m->dataSubmitPending);
}

// At start-up a count equal to the number of rows still leaves the assist available: 3 of 3
// passes, 4 of 3 does not, and 0 of 0 passes with an empty list. A count under the earlier key
// moves into the record and the key is deleted.
TEST_F(DaubSpeedAssistTest, SavedCountsAndEarlierKeyDecideAvailabilityAtStart) {
    struct Case {
        int savedCount;
        int olderKey;  // -1: absent
        std::vector<std::string> rows;
        bool available;
        int count;
    };
    const Case cases[] = {
        {3, -1, {"(1,4.5)", "(2,4.0)", "(3,3.5)"}, true, 3},
        {4, -1, {"(1,4.5)", "(2,4.0)", "(3,3.5)"}, false, 4},
        {0, 2, {"(1,4.5)", "(2,4.0)", "(3,3.5)"}, true, 2},
        {0, -1, {}, true, 0},
        {1, -1, {}, false, 1},
    };
    for (const Case& c : cases) {
        player.vgdData.roundsPlayedWith4Cards = c.savedCount;
        if (c.olderKey >= 0) stored.SetInt(VariableDaubSpeedManager::ROUNDS_WITH_4_CARDS_COUNT_KEY, c.olderKey);
        VariableDaubSpeedManager* m = Make(c.rows);
        EXPECT_EQ(m->daubSpeedAvailable, c.available) << c.savedCount;
        EXPECT_EQ(player.vgdData.roundsPlayedWith4Cards, c.count);
        EXPECT_FALSE(stored.HasKey(VariableDaubSpeedManager::ROUNDS_WITH_4_CARDS_COUNT_KEY));
        // The next four-card round: an empty or used-up list switches the assist off for good.
        PlayRound(m, 4);
        // Stricter than at start-up: with 3 saved rounds and 3 rows the assist began available,
        // but 3 < 3 is false once the next four-card round has looked for a row.
        EXPECT_EQ(m->daubSpeedAvailable, c.count < static_cast<int>(c.rows.size()));
        // The old manager goes and a frame passes before the next case makes its own, so the cases
        // do not overlap.
        m->object().Destroy();
        engine.Step(0.016f);
    }
}

TEST_F(DaubSpeedAssistTest, DebugTextShowsTheActiveRound) {
    VariableDaubSpeedManager* m = Make({"(1,4.5)", "(2,4)"});
    EXPECT_EQ(m->GetDebuggerString(), "VDS Not active");
    m->OnRoundWith4CardsStarted();
    EXPECT_EQ(m->GetDebuggerString(), "VDS Active, Round 1 of 2, DS: 4.5s");
}

// --- Guaranteed daubs ---

VariableGuaranteedDaubData GuaranteedTable() {
    // In each row the first text holds the numbers for rounds with power-ups and the second those
    // without, one number per card count. Round 1 of a new install with two cards and no power-ups
    // therefore gives 4, the second number of "(4,4,3,3)".
    VariableGuaranteedDaubData data;
    data.offlineMinutesNumber = 7;
    data.roundsWithoutBingosNumber = 5;
    data.newInstallsRounds = {{1, "(3,3,2,2)", "(4,4,3,3)"}, {2, "(2,2,1,1)", "(3,3,2,2)"}};
    data.playerLoginAfterDaysRounds = {{1, "(5,5,5,5)", "(6,6,6,6)"}};
    data.roundsAfterPurchaseRounds = {{1, "(2,2,2,2)", "(2,2,2,2)"}};
    data.roundsWithoutBingosRounds = {{1, "(9,9,9,9)", "(8,8,8,8)"}, {2, "(7,7,7,7)", "(6,6,6,6)"}};
    return data;
}

// A fixed time handed to Initialise keeps the minutes since the last login independent of the
// machine's clock.
const engine::DateTime kNow = *engine::DateTime::FromParts(2026, 3, 10, 12, 0, 0);

class GuaranteedDaubsTest : public RoundFixture {
  protected:
    void SetUp() override {
        RoundFixture::SetUp();
        // A login at this very moment is zero minutes ago, so no come-back instance starts unless
        // a case changes it.
        player.lastLogin = engine::formats::FormatDateTime(kNow, engine::formats::kDashed);
        params = Params(2, 1);
    }
    VGD* Make(VariableGuaranteedDaubData data = GuaranteedTable()) {
        auto* m = engine.CreateObject("VariableGuaranteedDaubsManager")->AddComponent<VGD>();
        m->Initialise(data, kNow);
        return m;
    }
    // What the lobby and the round end do for one round; the guaranteed numbers it was played with.
    int PlayRound(VGD* m, int cards, bool withPowerUps, int bingos) {
        params->selectedCardsAmount(cards);
        params->playWithPowerUps = withPowerUps;
        if (m->HasVariableGuaranteedDaubsActive()) m->OnRoundStarted();
        // Read before the finish call, which can end the instance and with it the amount.
        const int amount = m->GetRoundGuaranteedDaubs();
        for (int b = 0; b < bingos; ++b) m->OnCardBingo();
        m->OnRoundFinished(bingos);
        return amount;
    }
    GameplayParamsManager* params = nullptr;
};

// The two table rows give two rounds: 4 from the first, then 1 as the fourth number of "(2,2,1,1)"
// with power-ups. Finishing the second clears the instance and its round count, so a third round
// gets 0.
TEST_F(GuaranteedDaubsTest, NewInstallRunsItsRoundsThenEnds) {
    player.roundsPlayed = 0;
    VGD* m = Make();
    EXPECT_EQ(m->GetActiveInstanceId(), "new_install");
    EXPECT_EQ(events, (std::vector<std::string>{"vgd_new_install"}));
    EXPECT_EQ(PlayRound(m, 2, false, 1), 4);
    EXPECT_EQ(player.vgdData.guaranteedDaubsRoundsCount, 1);
    EXPECT_EQ(PlayRound(m, 4, true, 1), 1);
    EXPECT_EQ(player.vgdData.activeInstanceId, "none");
    EXPECT_EQ(player.vgdData.guaranteedDaubsRoundsCount, 0);
    EXPECT_EQ(PlayRound(m, 4, true, 1), 0);
    EXPECT_TRUE(m->dataSubmitPending);
}

// Seconds are dropped before comparing with the 7 minutes of the table: 7:59 counts as 7 and is
// not more than 7, while 8:00 is.
TEST_F(GuaranteedDaubsTest, ComeBackNeedsMoreThanTheRequiredWholeMinutes) {
    struct Case {
        int secondsAway;
        bool starts;
    };
    for (Case c : {Case{7 * 60, false}, Case{7 * 60 + 59, false}, Case{8 * 60, true}}) {
        // The previous case may have left an active instance in the record, which would be resumed
        // instead of judging the new login time.
        player.vgdData = {};
        events.clear();
        player.lastLogin =
            engine::formats::FormatDateTime(kNow.AddSeconds(-c.secondsAway), engine::formats::kServerTime);
        VGD* m = Make();
        EXPECT_EQ(m->GetActiveInstanceId(), c.starts ? "login_after_days" : "none") << c.secondsAway;
        EXPECT_EQ(!events.empty() && events[0] == "vgd_come_back", c.starts);
        EXPECT_EQ(m->roundsWithoutBingoTrackingActive, !c.starts);
        m->object().Destroy();
        engine.Step(0.016f);
    }
}

TEST_F(GuaranteedDaubsTest, LastLoginAbsentStartsComeBackUnreadableDoesNot) {
    player.lastLogin = "";
    EXPECT_EQ(Make()->GetActiveInstanceId(), "login_after_days");
    // Clears the come-back instance the first manager saved, so that the second one has to decide
    // by the date.
    player.vgdData = {};
    player.lastLogin = "not a date";
    EXPECT_EQ(Make()->GetActiveInstanceId(), "none");
}

// The fifth round without a bingo starts the instance and sets the count back to 0. A round with a
// bingo in between neither adds to the count nor resets it.
TEST_F(GuaranteedDaubsTest, RoundsWithoutBingoStartTheNoBingoInstanceAndABingoEndsIt) {
    VGD* m = Make();
    ASSERT_FALSE(m->HasVariableGuaranteedDaubsActive());
    for (int round = 1; round <= 4; ++round) PlayRound(m, 1, false, 0);
    EXPECT_EQ(player.vgdData.roundsWithoutBingoCount, 4);
    PlayRound(m, 1, false, 1);  // a bingo leaves the count
    EXPECT_EQ(player.vgdData.roundsWithoutBingoCount, 4);
    PlayRound(m, 1, false, 0);
    EXPECT_EQ(m->GetActiveInstanceId(), "rounds_without_bingos");
    EXPECT_EQ(player.vgdData.roundsWithoutBingoCount, 0);
    EXPECT_EQ(events.back(), "vgd_no_bingo");
    // Three cards without power-ups take 8 from "(8,8,8,8)". The bingo ends the instance although
    // its second row is unused.
    EXPECT_EQ(PlayRound(m, 3, false, 1), 8);  // its first round, ended at once by the bingo
    EXPECT_EQ(m->GetActiveInstanceId(), "none");
    EXPECT_TRUE(m->roundsWithoutBingoTrackingActive);
}

// The earlier key holds 4, so one more round without a bingo reaches the 5 needed. If the key
// outlived the first start-up, the next one would put the 4 back over the saved 2.
TEST_F(GuaranteedDaubsTest, NoBingoStartLeavesNoEarlierKeyToResetTheSavedCount) {
    stored.SetInt(VGD::ROUNDS_WITHOUT_BINGO_COUNT_KEY, 4);
    VGD* m = Make();
    EXPECT_EQ(player.vgdData.roundsWithoutBingoCount, 4);
    PlayRound(m, 1, false, 0);
    ASSERT_EQ(m->GetActiveInstanceId(), "rounds_without_bingos");
    PlayRound(m, 1, false, 0);
    PlayRound(m, 1, false, 0);  // the instance's two rounds are used up; tracking counts this one again
    ASSERT_EQ(m->GetActiveInstanceId(), "none");
    PlayRound(m, 1, false, 0);
    ASSERT_EQ(player.vgdData.roundsWithoutBingoCount, 2);
    // The next start-up keeps the saved count.
    m->object().Destroy();
    engine.Step(0.016f);
    Make();
    EXPECT_EQ(player.vgdData.roundsWithoutBingoCount, 2);
    EXPECT_FALSE(stored.HasKey(VGD::ROUNDS_WITHOUT_BINGO_COUNT_KEY));
}

// A purchase during the new-install instance changes nothing. After that instance's two rounds,
// the same call starts the purchase instance, whose single row ends with one round.
TEST_F(GuaranteedDaubsTest, PurchaseStartsItsInstanceOnlyWhenNoneIsActive) {
    player.roundsPlayed = 0;
    VGD* m = Make();
    m->OnItemPurchasedFromStore();
    EXPECT_EQ(m->GetActiveInstanceId(), "new_install");
    PlayRound(m, 1, false, 1);
    PlayRound(m, 1, false, 1);
    m->OnItemPurchasedFromStore();
    EXPECT_EQ(m->GetActiveInstanceId(), "rounds_after_purchase");
    EXPECT_EQ(events.back(), "vgd_purchase");
    EXPECT_EQ(PlayRound(m, 4, true, 1), 2);
    EXPECT_EQ(m->GetActiveInstanceId(), "none");
}

// The come-back table has one row, so a stored round number of 1 resumes at the last round, and 2
// lies past the list and ends the instance.
TEST_F(GuaranteedDaubsTest, StoredInstanceResumesAndAShortListEndsIt) {
    struct Case {
        const char* instance;
        int count;
        const char* afterStart;
    };
    for (Case c : {Case{"login_after_days", 1, "login_after_days"}, Case{"login_after_days", 2, "none"},
                   Case{"", 0, "none"}, Case{"none", 0, "none"}}) {
        // With an empty record, what the manager starts from comes from the earlier keys set
        // below.
        player.vgdData = {};
        stored.SetString(VGD::ACTIVE_GUARANTEED_DAUBS_INSTANCE_KEY, c.instance);
        stored.SetInt(VGD::ROUND_NUMBER_WITH_GUARANTEED_DAUBS_KEY, c.count);
        VGD* m = Make();
        EXPECT_EQ(m->GetActiveInstanceId(), c.afterStart) << c.instance << c.count;
        EXPECT_FALSE(stored.HasKey(VGD::ACTIVE_GUARANTEED_DAUBS_INSTANCE_KEY));
        // A resumed instance at its last round ends with it.
        if (m->HasVariableGuaranteedDaubsActive()) {
            PlayRound(m, 1, false, 1);
            EXPECT_EQ(m->GetActiveInstanceId(), "none");
        }
        stored.DeleteKey(VGD::ROUND_NUMBER_WITH_GUARANTEED_DAUBS_KEY);
        m->object().Destroy();
        engine.Step(0.016f);
    }
}

// The rows hold four numbers, so seven cards have none. The amount stays at 0 and a log entry is
// written, but the instance carries on: the round still counts as 1 of 2.
TEST_F(GuaranteedDaubsTest, CardCountOutsideTheTableKeepsTheAmount) {
    player.roundsPlayed = 0;
    VGD* m = Make();
    EXPECT_EQ(PlayRound(m, 7, false, 1), 0);
    EXPECT_TRUE(engine::Log::Contains("no guaranteed numbers for 7 cards"));
    EXPECT_EQ(m->GetDebuggerString(), "VGD Active: [New install], Round 1 of 2, GD: 0");
}

}  // namespace
