// Checks of the settings values that size or index the round's lists, made when a record is taken.
// A bad value is logged and replaced by a safe one, so no reader can step past the end of a list.
#pragma once

#include "core/BetCardsCostData.h"
#include "core/BetCoinsData.h"
#include "core/GameplayData.h"
#include "core/JackpotRewardsData.h"
#include "core/PowerUpsData.h"

struct SettingsRecords;

class RoundSettingsChecks {
  public:
    static constexpr int kBetTiers = 6;
    static constexpr int kJackpotGems = 8;
    static constexpr int kMaxCards = 4;
    static constexpr int kStackSize = 5;

    // total_ball_calls 1 to 75 (pulled into the range), and the nested records below.
    static void CheckGameplayData(GameplayData& data);
    // One "coin_bet" value per bet tier; missing tiers pay 0 coins.
    static void CheckBetCoins(BetCoinsData& data);
    // Every "tickets" list has a cost for 1 to 4 cards; a missing one repeats the list's last cost.
    static void CheckBetCardsCost(BetCardsCostData& data);
    // Eight rewards per bet tier; a missing reward is 0 (a tier without an 8-gem reward has no jackpot).
    static void CheckJackpotRewards(JackpotRewardsData& data);
    // Exactly five default power-ups (a short list is filled from the catalogue by slot rarity, a long
    // one cut), and a rating range whose ends differ.
    static void CheckPowerUpsData(PowerUpsData& data);
    // All of the above over one start-up's loaded records.
    static void CheckSettingsRecords(SettingsRecords& records);
};
