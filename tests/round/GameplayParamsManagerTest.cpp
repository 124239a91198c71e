/*
 * Checks what GameplayParamsManager makes of stored settings as it starts: the card count of a
 * first-time player, and the older daub speed key that moves into the player record.
 */
#include <gtest/gtest.h>

#include "RoundFixture.h"

namespace {

class ParamsTest : public RoundFixture {
  protected:
    GameplayParamsManager* Start() {
        auto* p = engine.CreateObject("GameplayParamsManager")->AddComponent<GameplayParamsManager>();
        // The stored settings are read by this frame, so tests fill them before Start.
        engine.Step(0.016f);
        return p;
    }
};

TEST_F(ParamsTest, FirstTimePlayerGetsTwoCardsWithoutChangingTheStoredCount) {
    player.roundsPlayed = 0;
    stored.SetInt("selectedCardsAmount", 4);
    GameplayParamsManager* p = Start();
    EXPECT_EQ(p->selectedCardsAmount(), 2);
    EXPECT_EQ(stored.GetInt("selectedCardsAmount"), 4);
}

TEST_F(ParamsTest, EarlierDaubSpeedKeyMovesIntoTheRecordOnce) {
    stored.SetString("selectedDaubSpeed", "FAST");
    GameplayParamsManager* p = Start();
    EXPECT_EQ(p->currentDaubSpeed, DaubSpeed::Fast);
    EXPECT_EQ(player.selectedRoom, "fast");
    EXPECT_FALSE(stored.HasKey("selectedDaubSpeed"));
    EXPECT_EQ(saves, 1);
    // Choosing the speed already in force must not save again.
    p->CurrentDaubSpeed(DaubSpeed::Fast);
    EXPECT_EQ(saves, 1);
}

}  // namespace
