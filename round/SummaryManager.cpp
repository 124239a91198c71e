/*
 * Counts what the running round earns, works out its XP when it ends and credits the player
 * record. ResetSummary comes first, then daubs, bingos and multipliers are added as the round goes
 * on. SetGameOver has to come before SubmitFinalScore, because it fills the nXps and daubsString
 * that are credited and logged there. The totals are references into RoundState::summary, so code
 * that writes there changes the same numbers. The helpers that read optional managers fall back to
 * an empty text or 0.
 */
#include "round/SummaryManager.h"

#include "platform/json.h"

#include <chrono>
#include <utility>

#include "core/GlobalVars.h"
#include "core/PlayerDataFields.h"
#include "core/SaturatingMath.h"
#include "core/SettingsRecords.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"
#include "round/BallMovementManager.h"
#include "round/CallListGenerator.h"
#include "round/GameplayParamsManager.h"
#include "round/RoundServices.h"
#include "round/VariableDaubSpeedManager.h"
#include "round/VariableGuaranteedDaubsManager.h"

namespace {

std::string VgdCondition() {
    auto* vgd = VariableGuaranteedDaubsManager::Instance();
    return vgd ? vgd->GetActiveInstanceId() : std::string();
}

int VgdValue() {
    auto* vgd = VariableGuaranteedDaubsManager::Instance();
    return vgd ? vgd->GetRoundGuaranteedDaubs() : 0;
}

int PowerUpCost() {
    auto* params = GameplayParamsManager::Instance();
    return params ? params->playWithPowerUpsCost : 0;
}

}  // namespace

// Only the difference between two readings means anything, and both must come from the same
// source, since the fallback steady_clock has its own starting point.
double SummaryManager::DeviceClockSeconds() {
    if (auto* device = engine::Services::Get<engine::Device>()) return device->MonotonicSeconds();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SummaryManager::ResetSummary() {
    // The multipliers start at 1 because AddXpMultiplier multiplies into them; the 0 that
    // RoundState gives a fresh run would keep each product, and with it the daub XP, at 0.
    xpMultiplierCard1 = xpMultiplierCard2 = xpMultiplierCard3 = xpMultiplierCard4 = 1;
    isGameOver = false;
    nBingos = 0;
    nDaubsTotal = 0;
    nDaubsCard1 = nDaubsCard2 = nDaubsCard3 = nDaubsCard4 = 0;
    nXps = 0;
    jackpotScore = 0;
    roundDuration = 0;
    nCoins = 0;
    nBingoTickets = 0;
    nPowerupUsed = 0;
    nGems = 0;
    woodenChestCount = bronzeChestCount = silverChestCount = goldenChestCount = platinumChestCount = uniqueChestCount =
        0;
    powerUpsUsedString.clear();
    // Without a player record level keeps its earlier value. The card count and ticket costs are
    // not reset here, so what was set for the coming round stays.
    if (PlayerDataFields* player = RoundServices::Current().PlayerRecord()) level = player->level;
}

void SummaryManager::SetRoundStarted() {
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    if (!player) return;
    // The round is counted at its start, by cards as well as rounds: playing 4 cards adds 4 to
    // cardsPlayed and 1 to roundsPlayed.
    player->cardsPlayed = SaturatingAdd(player->cardsPlayed, nCardPlaying);
    player->roundsPlayed = SaturatingAdd(player->roundsPlayed, 1);
}

void SummaryManager::IncreaseDaubs(int cardNumber) {
    // The total rises before the card is looked at, so a number outside 1 to 4 still counts in
    // nDaubsTotal but brings no daub XP.
    nDaubsTotal = SaturatingAdd(nDaubsTotal, 1);
    switch (cardNumber) {
        case 1: nDaubsCard1 = SaturatingAdd(nDaubsCard1, 1); break;
        case 2: nDaubsCard2 = SaturatingAdd(nDaubsCard2, 1); break;
        case 3: nDaubsCard3 = SaturatingAdd(nDaubsCard3, 1); break;
        case 4: nDaubsCard4 = SaturatingAdd(nDaubsCard4, 1); break;
        default: break;
    }
}

// Multipliers on one card build on each other: 2 and then 3 make its daubs count 6 times. GameOver
// applies the product at the end, so daubs made before the multiplier gain from it too.
void SummaryManager::AddXpMultiplier(int cardNumber, int multiplier) {
    switch (cardNumber) {
        case 1: xpMultiplierCard1 = SaturatingMultiply(xpMultiplierCard1, multiplier); break;
        case 2: xpMultiplierCard2 = SaturatingMultiply(xpMultiplierCard2, multiplier); break;
        case 3: xpMultiplierCard3 = SaturatingMultiply(xpMultiplierCard3, multiplier); break;
        case 4: xpMultiplierCard4 = SaturatingMultiply(xpMultiplierCard4, multiplier); break;
        default: break;
    }
}

// Two lines completed by one daub come as one call with 2: nBingos rises by 2, but one event is
// logged and the guaranteed daubs manager is told once. It is told last, so the event reads its
// values from before this bingo.
void SummaryManager::RegisterNewBingo(int newBingoCount) {
    nBingos = SaturatingAdd(nBingos, newBingoCount);
    RoundServices::Current().LogEvent("bingo_obtained", {{"powerup_cost", std::int64_t{PowerUpCost()}},
                                                         {"vgd_condition", VgdCondition()},
                                                         {"vgd_value", std::int64_t{VgdValue()}}});
    GlobalVars::ShowLog("Bingo! count: " + std::to_string(nBingos));
    BallMovementManager::PlayBingoSound(newBingoCount);
    if (auto* vgd = VariableGuaranteedDaubsManager::Instance()) vgd->OnCardBingo();
}

void SummaryManager::SetGameOver() {
    // A second pass through GameOver would measure roundDuration again, against a later clock
    // reading.
    if (isGameOver) return;
    GameOver();
    isGameOver = true;
}

std::string SummaryManager::DaubsText(int cards) {
    const int daubs[4] = {nDaubsCard1, nDaubsCard2, nDaubsCard3, nDaubsCard4};
    // The range is checked before the loop because daubs has four entries. For 2 cards with 5 and
    // 7 daubs the text is "(5,7)".
    if (cards < 1 || cards > 4) return {};
    std::string text = "(";
    for (int i = 0; i < cards; ++i) {
        if (i > 0) text += ",";
        text += std::to_string(daubs[i]);
    }
    return text + ")";
}

void SummaryManager::GameOver() {
    isGameOver = true;
    RoundXpData xp;
    // Without loaded settings the XP rates are the defaults of RoundXpData.
    if (const SettingsRecords* settings = RoundServices::Current().Settings(); settings && settings->roundXpData)
        xp = *settings->roundXpData;
    XpSummary summary;
    // Every sum stops at the int range: a wrapped total would pay nothing, or take XP away.
    summary.bingoXp = SaturatingMultiply(xp.bingo, nBingos);
    int weightedDaubs = 0;
    // Card 1 with 10 daubs at factor 2 and card 2 with 5 daubs at factor 1 weigh 25 together; a
    // daub rate of 2 then gives 50 XP.
    for (auto [daubs, factor] : {std::pair{nDaubsCard1, xpMultiplierCard1}, std::pair{nDaubsCard2, xpMultiplierCard2},
                                 std::pair{nDaubsCard3, xpMultiplierCard3}, std::pair{nDaubsCard4, xpMultiplierCard4}})
        weightedDaubs = SaturatingAdd(weightedDaubs, SaturatingMultiply(daubs, factor));
    summary.daubXp = SaturatingMultiply(xp.daub, weightedDaubs);
    summary.totalXp = SaturatingAdd(summary.bingoXp, summary.daubXp);
    nXps = summary.totalXp;
    xpString = engine::json::ToText(summary);

    auto* params = GameplayParamsManager::Instance();
    daubsString = DaubsText(params ? params->selectedCardsAmount() : nCardPlaying);
    GlobalVars::ShowLog("daubsString data: " + daubsString);

    double elapsed = DeviceClockSeconds() - roundStartTime;
    // A start time later than the current reading gives 0, not a negative duration.
    roundDuration = elapsed > 0 ? static_cast<float>(elapsed) : 0.0f;
    GlobalVars::ShowLog("SummaryManager :: collected tickets " + std::to_string(nBingoTickets));
}

int SummaryManager::ChestsCount() {
    int chests = 0;
    for (int count :
         {woodenChestCount, bronzeChestCount, silverChestCount, goldenChestCount, platinumChestCount, uniqueChestCount})
        chests = SaturatingAdd(chests, count);
    return chests;
}

// Adds onto the record's running totals, so calling it twice would credit the same round twice.
// Without a record the event and the service calls still go ahead.
void SummaryManager::SubmitFinalScore() {
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    if (!player) engine::Log::Warning("SummaryManager: no player record, the round's totals are not credited to it");

    if (player) {
        player->nXps = SaturatingAdd(player->nXps, nXps);
        player->nGems = SaturatingAdd(player->nGems, nGems);
        player->nCoins = SaturatingAdd(player->nCoins, nCoins);
        player->nBingoTickets = SaturatingAdd(player->nBingoTickets, nBingoTickets);
    }
    const int chests = ChestsCount();

    // Logged before OnRoundFinished below, so the condition and value are read while the manager
    // has not yet been told that the round is over.
    RoundServices::Current().LogEvent("finish_round", {{"daub_number", std::int64_t{nDaubsTotal}},
                                                       {"bingo_number", std::int64_t{nBingos}},
                                                       {"powerup_cost", std::int64_t{PowerUpCost()}},
                                                       {"tournament_points", std::int64_t{nTournamentPoints}},
                                                       {"powerups_used", powerUpsUsedString},
                                                       {"xp", std::int64_t{nXps}},
                                                       {"chests_amount", std::int64_t{chests}},
                                                       {"coins_amount", std::int64_t{nCoins}},
                                                       {"tickets_amount", std::int64_t{nBingoTickets}},
                                                       {"vgd_condition", VgdCondition()},
                                                       {"vgd_value", std::int64_t{VgdValue()}},
                                                       {"daubs_per_card", daubsString}});

    if (player) {
        player->level = level;
        player->cardBingoed = SaturatingAdd(player->cardBingoed, nBingos);
        player->daubs = SaturatingAdd(player->daubs, nDaubsTotal);
        player->boostsUsed = SaturatingAdd(player->boostsUsed, nPowerupUsed);
    }
    if (chests > 0) {
        RoundServices::Current().RegisterPostBingoChestOpen(chests);
        RoundServices::Current().SetOpenedChests(chests);
    }
    RoundServices::Current().UpdatePostBingoProgress();
    RoundServices::Current().SubmitCollectedTournamentPoints(nTournamentPoints);
    RoundServices::Current().SetLastRoundBingosCount(nBingos);
    // The save follows the credits, the counters and the chest calls; anything added to the record
    // after it would miss this save.
    RoundServices::Current().SaveDataToStoredSettings();
    CallListGenerator::ClearCallListMade();
    if (auto* vgd = VariableGuaranteedDaubsManager::Instance()) vgd->OnRoundFinished(nBingos);
    if (auto* vds = VariableDaubSpeedManager::Instance(); vds && vds->daubSpeedActive) vds->OnRoundFinished();
}

BINGO_JSON_DEFINE(SummaryManager::XpSummary, totalXp, bingoXp, daubXp)
