// The running round's totals and their crediting at the end of a round. Every field is class-wide (it
// outlives the bingo screen so the lobby can show the rewards); the storage is RoundState's summary.
// The component on the bingo screen only receives RegisterNewBingo.
#pragma once

#include <functional>
#include <string>

#include "platform/json_fwd.h"
#include "platform/object.h"
#include "round/RoundState.h"

class SummaryManager : public engine::Behaviour {
  public:
    struct XpSummary {
        int totalXp = 0;
        int bingoXp = 0;
        int daubXp = 0;
    };

    static inline int& cardCost = RoundState::summary.cardCost;
    static inline int& nRoundTicketsCost = RoundState::summary.nRoundTicketsCost;
    static inline int& nRoundSpentTickets = RoundState::summary.nRoundSpentTickets;
    static inline int& cardCostPayout = RoundState::summary.cardCostPayout;
    static inline bool& isGameOver = RoundState::summary.isGameOver;
    static inline int& nBingos = RoundState::summary.nBingos;
    static inline int& nCardPlaying = RoundState::summary.nCardPlaying;
    static inline int& level = RoundState::summary.level;
    static inline int& nXps = RoundState::summary.nXps;
    static inline int& nDaubsTotal = RoundState::summary.nDaubsTotal;
    static inline int& nDaubsCard1 = RoundState::summary.nDaubsCard1;
    static inline int& nDaubsCard2 = RoundState::summary.nDaubsCard2;
    static inline int& nDaubsCard3 = RoundState::summary.nDaubsCard3;
    static inline int& nDaubsCard4 = RoundState::summary.nDaubsCard4;
    static inline int& xpMultiplierCard1 = RoundState::summary.xpMultiplierCard1;
    static inline int& xpMultiplierCard2 = RoundState::summary.xpMultiplierCard2;
    static inline int& xpMultiplierCard3 = RoundState::summary.xpMultiplierCard3;
    static inline int& xpMultiplierCard4 = RoundState::summary.xpMultiplierCard4;
    static inline int& nTournamentPoints = RoundState::summary.nTournamentPoints;
    static inline int& nCoins = RoundState::summary.nCoins;
    static inline int& nBingoTickets = RoundState::summary.nBingoTickets;
    static inline int& nPowerupUsed = RoundState::summary.nPowerupUsed;
    static inline int& nGems = RoundState::summary.nGems;
    static inline int& woodenChestCount = RoundState::summary.woodenChestCount;
    static inline int& bronzeChestCount = RoundState::summary.bronzeChestCount;
    static inline int& silverChestCount = RoundState::summary.silverChestCount;
    static inline int& goldenChestCount = RoundState::summary.goldenChestCount;
    static inline int& platinumChestCount = RoundState::summary.platinumChestCount;
    static inline int& uniqueChestCount = RoundState::summary.uniqueChestCount;
    static inline std::string& powerUpsUsedString = RoundState::summary.powerUpsUsedString;
    static inline std::string& xpString = RoundState::summary.xpString;
    static inline std::string& daubsString = RoundState::summary.daubsString;
    static inline float& roundDuration = RoundState::summary.roundDuration;
    static inline double& roundStartTime = RoundState::summary.roundStartTime;
    static inline int& jackpotScore = RoundState::summary.jackpotScore;

    // The device clock in seconds (the round's duration is measured on it).
    static double DeviceClockSeconds();

    static void ResetSummary();
    static void SetNCardPlaying(int nCard) { nCardPlaying = nCard; }
    static void SetRoundStarted();
    static void IncreaseDaubs(int cardNumber);
    static void AddXpMultiplier(int cardNumber, int multiplier);
    // A card's daub completed new lines.
    static void RegisterNewBingo(int newBingoCount);
    static void SetGameOver();
    // Credits the round, in a fixed order; once per finished round.
    static void SubmitFinalScore();

    static int ChestsCount();
    // The daubs-per-card text for a card count: "(d1,d2)" and so on; empty for a count outside 1-4.
    static std::string DaubsText(int cards);

  private:
    static void GameOver();
};
BINGO_JSON_DECLARE(SummaryManager::XpSummary)
