// The tournament points of one round, made per round by the round controller.
#pragma once

#include <string>

#include "platform/log.h"

class TournamentRoundScoreManager {
  public:
    int roundScore = 0;
    int baseScore = 0;
    int daubsScore = 0;
    int bingosScore = 0;
    int jackpotScore = 0;

    // The round's totals, from the round summary.
    struct RoundTotals {
        int selectedBet = 1;
        int cardCount = 0;
        int daubsTotal = 0;
        int bingos = 0;
        int jackpotScore = 0;
    };

    // `regularPoints` is the "regular_points" settings list: entries with `bet_event`, `base`, `daubbing`
    // and `bingo`; the first entry of the bet counts. A bet without an entry earns only the jackpot score
    // (false, with an error line).
    template <class RegularPointsList>
    bool CalculateRoundScore(const RegularPointsList& regularPoints, const RoundTotals& totals) {
        for (const auto& points : regularPoints) {
            if (static_cast<int>(points.bet_event) != totals.selectedBet) continue;
            baseScore = totals.cardCount * static_cast<int>(points.base);
            daubsScore = static_cast<int>(points.daubbing) * totals.daubsTotal;
            bingosScore = totals.bingos * static_cast<int>(points.bingo);
            jackpotScore = totals.jackpotScore;
            roundScore = baseScore + daubsScore + bingosScore + jackpotScore;
            return true;
        }
        engine::Log::Error("TournamentRoundScoreManager: no regular points for bet " +
                           std::to_string(totals.selectedBet));
        baseScore = daubsScore = bingosScore = 0;
        jackpotScore = totals.jackpotScore;
        roundScore = jackpotScore;
        return false;
    }

    int GetRoundScore() const { return roundScore; }
    int GetBaseScore() const { return baseScore; }
    int GetDaubsScore() const { return daubsScore; }
    int GetBingosScore() const { return bingosScore; }
};
