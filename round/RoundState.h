// The round's class-wide state in one place: the summary's totals, the ball-call interval, lock and
// progress, and the current bingo screen's controller (the call list itself stays in
// CallListGenerator). Explicit reset points bring it to a known state:
//   ResetForNewRun         the values of a fresh run: a headless test or a client reload starts here
//   OnBingoScreenStarted   a bingo screen starts: no held ball calls, no ball called yet
//   OnBingoScreenEnded     the bingo screen goes (finished, quit or abandoned): nothing stays held
//   OnRoundQuit            a round left without credit: as above; its call list is kept for the next
// The lobby's ResetSummary before each round clears the totals of the round before.
#pragma once

#include <string>

#include "platform/object.h"

struct SummaryTotals {
    int cardCost = 2;
    int nRoundTicketsCost = 2;
    int nRoundSpentTickets = 0;
    int cardCostPayout = 2;
    bool isGameOver = false;
    int nBingos = 0;
    int nCardPlaying = 1;
    int level = 0;
    int nXps = 0;
    int nDaubsTotal = 0;
    int nDaubsCard1 = 0, nDaubsCard2 = 0, nDaubsCard3 = 0, nDaubsCard4 = 0;
    int xpMultiplierCard1 = 0, xpMultiplierCard2 = 0, xpMultiplierCard3 = 0, xpMultiplierCard4 = 0;
    int nTournamentPoints = 0;
    int nCoins = 0;
    int nBingoTickets = 0;
    int nPowerupUsed = 0;
    int nGems = 0;
    int woodenChestCount = 0, bronzeChestCount = 0, silverChestCount = 0, goldenChestCount = 0, platinumChestCount = 0,
        uniqueChestCount = 0;
    std::string powerUpsUsedString;
    std::string xpString;
    std::string daubsString;
    float roundDuration = 0;
    double roundStartTime = 0;  // device-clock seconds
    int jackpotScore = 0;
};

class RoundState {
  public:
    static inline SummaryTotals summary;
    static inline float durationPerBallCall = 1.5f;
    static inline bool ballCallLocked = false;
    static inline int ballCalledIndex = 0;
    static inline engine::Weak<engine::Behaviour> currentController;

    static void ResetForNewRun();
    static void OnBingoScreenStarted(engine::Behaviour* controller = nullptr);
    static void OnBingoScreenEnded();
    static void OnRoundQuit();
};
