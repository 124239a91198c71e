/*
 * Repairs loaded settings in place, so that lists read by bet tier, card count, gem or slot have
 * the expected length. CheckSettingsRecords runs the checks for the records that are present, and
 * CheckGameplayData passes its nested parts on. Each repair logs a warning, and short lists are
 * filled at the end, so the values already there keep their positions.
 */
#include "round/RoundSettingsChecks.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/SettingsRecords.h"
#include "platform/formats.h"
#include "platform/log.h"

namespace {

void Bad(const std::string& what) { engine::Log::Warning("Settings check: " + what); }

using engine::formats::Lower;

}  // namespace

void RoundSettingsChecks::CheckGameplayData(GameplayData& data) {
    // The nearer bound replaces a value out of range: 0 becomes 1 and 90 becomes 75.
    if (data.total_ball_calls < 1 || data.total_ball_calls > 75) {
        int safe = data.total_ball_calls < 1 ? 1 : 75;
        Bad("total_ball_calls " + std::to_string(data.total_ball_calls) + " is outside 1-75, using " +
            std::to_string(safe));
        data.total_ball_calls = safe;
    }
    CheckJackpotRewards(data.jackpot_points_rewards);
    CheckPowerUpsData(data.powerups_data);
}

void RoundSettingsChecks::CheckBetCoins(BetCoinsData& data) {
    // A longer list passes unchanged. With four values, tiers 5 and 6 get 0.
    if (static_cast<int>(data.coin_bet.size()) >= kBetTiers) return;
    Bad("coin_bet has " + std::to_string(data.coin_bet.size()) + " values for 6 bet tiers, the missing tiers pay 0");
    data.coin_bet.resize(kBetTiers, 0);
}

void RoundSettingsChecks::CheckBetCardsCost(BetCardsCostData& data) {
    for (auto& bet : data.tickets_cards_bet) {
        if (static_cast<int>(bet.tickets.size()) >= kMaxCards) continue;
        // The last known cost is repeated, so {1, 2} becomes {1, 2, 2, 2}. An empty list has no
        // last element to read and gets zeros.
        int fill = bet.tickets.empty() ? 0 : bet.tickets.back();
        Bad("tickets of bet tier " + std::to_string(bet.betTier) + " has " + std::to_string(bet.tickets.size()) +
            " costs for 4 card counts, using " + std::to_string(fill) + " for the rest");
        bet.tickets.resize(kMaxCards, fill);
    }
}

void RoundSettingsChecks::CheckJackpotRewards(JackpotRewardsData& data) {
    // The order matters: index b stands for bet b + 1, in the loop and in the warning.
    std::vector<JackpotRewardsData::JackpotBetReward>* lists[] = {&data.bet_1, &data.bet_2, &data.bet_3,
                                                                  &data.bet_4, &data.bet_5, &data.bet_6};
    for (int b = 0; b < kBetTiers; ++b) {
        auto& list = *lists[b];
        // Fillers continue the one-based numbering: a list of six entries gains {7, 0} and {8, 0}.
        if (static_cast<int>(list.size()) >= kJackpotGems) continue;
        Bad("jackpot rewards of bet_" + std::to_string(b + 1) + " have " + std::to_string(list.size()) +
            " entries for 8 gems, the missing rewards are 0");
        while (static_cast<int>(list.size()) < kJackpotGems) list.push_back({static_cast<int>(list.size()) + 1, 0});
    }
}

void RoundSettingsChecks::CheckPowerUpsData(PowerUpsData& data) {
    // Equal ends leave a width of 0, which cannot serve as a divisor. Ends of 5 and 5 become 5 and
    // 6.
    if (data.daub_power_bar_min_value == data.daub_power_bar_max_value) {
        Bad("power-up rating range has equal ends " + std::to_string(data.daub_power_bar_min_value) +
            ", using a range of 1");
        data.daub_power_bar_max_value = data.daub_power_bar_min_value + 1;
    }
    auto& initial = data.initial_powerups;
    if (static_cast<int>(initial.size()) == kStackSize) return;
    Bad("initial_powerups has " + std::to_string(initial.size()) + " names for 5 slots");
    if (static_cast<int>(initial.size()) > kStackSize) {
        initial.resize(kStackSize);
        return;
    }
    // The rarity wanted for each slot, in lower case to match the lowered catalogue text. With
    // three names given, the search starts at "great".
    static const char* kSlotRarity[kStackSize] = {"regular", "regular", "good", "great", "epic"};
    for (int slot = static_cast<int>(initial.size()); slot < kStackSize; ++slot) {
        std::string pick;
        for (const auto& entry : data.powerups) {
            if (Lower(entry.rarity) != kSlotRarity[slot]) continue;
            // The test covers the configured names and the picks already appended, so the second
            // "regular" slot cannot repeat the first.
            bool used = std::any_of(initial.begin(), initial.end(),
                                    [&](const std::string& n) { return n == entry.powerup_Id; });
            if (!used) {
                pick = entry.powerup_Id;
                break;
            }
        }
        // Filling stops here because appending a later pick would put it in this slot, under the
        // wrong rarity.
        if (pick.empty()) {
            Bad("no catalogue power-up left for default slot " + std::to_string(slot + 1) + ", the stack stays short");
            return;
        }
        initial.push_back(pick);
    }
}

void RoundSettingsChecks::CheckSettingsRecords(SettingsRecords& records) {
    if (records.gameplayData) CheckGameplayData(*records.gameplayData);
    if (records.betCoinsData) CheckBetCoins(*records.betCoinsData);
    if (records.betCardsCostDataObject) CheckBetCardsCost(*records.betCardsCostDataObject);
}
