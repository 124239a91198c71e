// A whole round played with power-ups on the real bingo screen: taps charge the bar, the equipped
// power-ups fire on their own and their daubs add to the player's.
#include <gtest/gtest.h>

#include "app/common/GameRoundServices.h"
#include "app/common/RoundPlayer.h"
#include "core/GameConfig.h"
#include "round/BingoScreenBuilder.h"
#include "round/CallListGenerator.h"
#include "round/GameController.h"
#include "round/PowerUpsDataManager.h"
#include "round/RoundFakes.h"
#include "round/RoundFixture.h"
#include "round/SummaryManager.h"

namespace {

class PowerUpsRoundTest : public RoundFixtureOver<GameRoundServices> {
  protected:
    PowerUpsData catalogueData;
    FakeCallListLength callListLength;
};

TEST_F(PowerUpsRoundTest, TapsChargeTheBarAndThePowerUpsFireOnTheirOwn) {
    GameplayData gameplay;
    gameplay.required_powerup_daubs_by_cards = {2, 2, 2, 2};
    gameplay.powerup_autofire = true;
    gameplay.round_over_delay_time = 2;
    gameplay.round_over_countdown_animation_seconds = 1;
    gameplay.custom_ball_call_speed.regular.with_powerups = {1, 1, 1, 1};
    engine.CreateObject("GameConfig")->AddComponent<GameConfig>()->SetGameConfig(gameplay);
    callListLength.Install(45);
    Params(1, 1)->CurrentDaubSpeed(DaubSpeed::Regular);

    for (PowerUpType t : {PowerUpType::single_daub_powerup, PowerUpType::double_daub_powerup}) {
        PowerUpsData::PowerUpData d;
        d.powerup_Id = PowerUpsDataManager::PowerUpName(t);
        d.activation = "instant";
        d.category = "daub";
        d.powerup_enum = t;
        catalogueData.powerups.push_back(d);
    }
    auto* catalogue = engine.CreateObject("catalogue")->AddComponent<PowerUpsDataManager>();
    engine.Step(0.016f);
    engine.Step(0.016f);  // its start-up has taken the (empty) settings catalogue; this round's comes now
    catalogue->powerUpsData = &catalogueData;
    catalogue->selectedPowerUpStackData = catalogueData.powerups;

    BingoScreenBuilder::Register(engine.screens());
    RoundPlayer roundPlayer(engine);
    RoundOutcome outcome = roundPlayer.PlayRound({1, 1, DaubSpeed::Regular, true}, 0.25f, 300);
    ASSERT_TRUE(outcome.reachedLobby);
    EXPECT_NE(SummaryManager::powerUpsUsedString, "[]");
    EXPECT_GT(SummaryManager::nDaubsTotal, outcome.taps);
}

}  // namespace
