/*
 * Counts the gems collected in a round and combines the count with the bet tier to get the reward,
 * the score and the event to log. SetGemCollectedListener also resets the count, so it has to run
 * before the round's first gem; OnGemCollected then raises it. CalculateScore and
 * SubmitJackpotEvent read the count without clearing it, and the score leaves through the static
 * SummaryManager::jackpotScore.
 */
#include "round/JackpotDataManager.h"

#include "core/GameConfig.h"
#include "core/SettingsRecords.h"
#include "platform/log.h"
#include "round/GameplayParamsManager.h"
#include "round/RoundServices.h"
#include "round/RoundSettingsChecks.h"
#include "round/SummaryManager.h"
#include "round/VariableGuaranteedDaubsManager.h"

void JackpotDataManager::Start() {
    // An object that is not the shared instance leaves its table alone.
    if (!IsInstance()) return;
    GameConfig* config = GameConfig::Instance();
    if (config && config->GameplayData()) TakeRewards(config->GameplayData()->jackpot_points_rewards);
}

void JackpotDataManager::TakeRewards(const JackpotRewardsData& rewards) {
    jackpotRewardsData = rewards;
    RoundSettingsChecks::CheckJackpotRewards(jackpotRewardsData);
}

// Both arguments count from 1: bet 3 with 5 gems reads bet_3[4]. A bet outside 1 to 6, no gems, or
// more gems than the row has entries all give 0, so callers can treat 0 as "no reward".
int JackpotDataManager::GetJackpotReward(int selectedBet, int collectedGems) const {
    const std::vector<JackpotRewardsData::JackpotBetReward>* lists[] = {
        &jackpotRewardsData.bet_1, &jackpotRewardsData.bet_2, &jackpotRewardsData.bet_3,
        &jackpotRewardsData.bet_4, &jackpotRewardsData.bet_5, &jackpotRewardsData.bet_6};
    if (selectedBet < 1 || selectedBet > 6) return 0;
    const auto& list = *lists[selectedBet - 1];
    if (collectedGems < 1 || collectedGems > static_cast<int>(list.size())) return 0;
    return list[collectedGems - 1].reward;
}

bool JackpotDataManager::IsAvailableForRound(int selectedBet, int selectedCards) const {
    // The reward table decides which tiers take part: a row with fewer than eight entries has no
    // reward for the full set and so closes its tier.
    return selectedCards == 4 && GetJackpotReward(selectedBet, kMaxGems) > 0;
}

bool JackpotDataManager::IsAvailableForRound() const {
    auto* params = GameplayParamsManager::Instance();
    return params && IsAvailableForRound(params->selectedBet(), params->selectedCardsAmount());
}

std::string JackpotDataManager::GetUnavailableMessage(int selectedBet, int selectedCards) const {
    // The card count is tested first, so two cards on a tier without a jackpot are told about the
    // cards, not the bet.
    if (selectedCards < 4) return "4 Cards needed";
    if (GetJackpotReward(selectedBet, kMaxGems) == 0) return "Higher bet needed";
    return "";
}

std::string JackpotDataManager::GetUnavailableMessage() const {
    auto* params = GameplayParamsManager::Instance();
    return params ? GetUnavailableMessage(params->selectedBet(), params->selectedCardsAmount())
                  : GetUnavailableMessage(1, 1);
}

// The size is fixed by tier and does not consult the reward table, so a change of rewards leaves
// it as it is. Tiers 1 and 2 give None.
JackpotDataManager::JackpotSize JackpotDataManager::GetJackpotSize(int selectedBet, int selectedCards) {
    if (selectedCards < 4) return JackpotSize::None;
    switch (selectedBet) {
        case 3: return JackpotSize::Minor;
        case 4: return JackpotSize::Major;
        case 5: return JackpotSize::Grand;
        case 6: return JackpotSize::Mega;
        default: return JackpotSize::None;
    }
}

std::string JackpotDataManager::SizeName(JackpotSize size) {
    switch (size) {
        case JackpotSize::Mini: return "Mini";
        case JackpotSize::Minor: return "Minor";
        case JackpotSize::Mega: return "Mega";
        case JackpotSize::Grand: return "Grand";
        case JackpotSize::Major: return "Major";
        default: return "None";
    }
}

engine::Color JackpotDataManager::GetJackpotColor(JackpotSize jackpotId) const {
    switch (jackpotId) {
        case JackpotSize::Minor: return minorJackpotColor;
        case JackpotSize::Grand: return grandJackpotColor;
        case JackpotSize::Major: return majorJackpotColor;
        case JackpotSize::Mega: return megaJackpotColor;
        // None shares the colour of Mini.
        default: return miniJackpotColor;
    }
}

void JackpotDataManager::SetGemCollectedListener(std::function<void()> callback) {
    gemCollectedListener = std::move(callback);
    // The count restarts even when the callback is empty, so setting a listener in mid-round would
    // lose the gems collected so far.
    roundCollectedGems = 0;
}

void JackpotDataManager::OnGemCollected() {
    // A ninth gem is logged and dropped: the count stays at 8 and the listener is not called.
    if (roundCollectedGems >= kMaxGems) {
        engine::Log::Error("more than 8 gems collected, error!");
        return;
    }
    // Raised before the call, so a listener that asks for the amount sees the new gem included.
    ++roundCollectedGems;
    if (gemCollectedListener) gemCollectedListener();
}

void JackpotDataManager::CalculateScore(int selectedBet) {
    // The score is overwritten, not added to, so a repeated call with the same bet and count gives
    // the same result.
    SummaryManager::jackpotScore = roundCollectedGems <= 0 ? 0 : GetJackpotReward(selectedBet, roundCollectedGems);
}

void JackpotDataManager::SubmitJackpotEvent() {
    if (roundCollectedGems <= 4) return;
    const char* names[] = {"jackpot_5_gems", "jackpot_6_gems", "jackpot_7_gems", "jackpot_won"};
    // The early return above keeps the index from going negative, and the minimum keeps it within
    // the four names: 5 gems give index 0, 7 give 2, and 8 give 3, "jackpot_won".
    const std::string name = names[std::min(roundCollectedGems, kMaxGems) - 5];
    auto* params = GameplayParamsManager::Instance();
    const int bet = params ? params->selectedBet() : 0;
    const int cards = params ? params->selectedCardsAmount() : 0;
    double ticketCost = 0;
    if (const SettingsRecords* s = RoundServices::Current().Settings(); s && s->betCardsCostDataObject) {
        for (const auto& entry : s->betCardsCostDataObject->tickets_cards_bet) {
            // The first entry for the tier settles the cost. Four cards read tickets[3]; if the
            // entry has no price for that card count, the cost stays 0 and the search still ends.
            if (entry.betTier != bet) continue;
            if (cards >= 1 && cards <= static_cast<int>(entry.tickets.size())) ticketCost = entry.tickets[cards - 1];
            break;
        }
    }
    auto* vgd = VariableGuaranteedDaubsManager::Instance();
    RoundServices::Current().LogEvent(name, {{"bet_tier", std::int64_t{bet}},
                                             {"powerup_cost", std::int64_t{params ? params->playWithPowerUpsCost : 0}},
                                             {"ticket_cost", ticketCost},
                                             {"vgd_condition", vgd ? vgd->GetActiveInstanceId() : std::string()},
                                             {"vgd_value", std::int64_t{vgd ? vgd->GetRoundGuaranteedDaubs() : 0}},
                                             {"daub_number", std::to_string(SummaryManager::nDaubsTotal)}});
}
