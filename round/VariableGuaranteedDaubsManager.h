// The guaranteed-daubs assist: more guaranteed numbers on the cards for short runs of rounds. Only what
// the round calls is here, answering "no assist" for now; the assist's own work fills it in.
#pragma once

#include <string>

#include "core/BaseManager.h"

class VariableGuaranteedDaubsManager : public BaseManager<VariableGuaranteedDaubsManager> {
public:
    // The active instance's id, for analytics; empty while none is active.
    std::string GetActiveInstanceId() const { return {}; }
    // Guaranteed numbers per card in this round, for analytics; 0 while none is active.
    int GetRoundGuaranteedDaubs() const { return 0; }
    // The bingo screen shows the assists' debug line.
    bool DebugModeActive() const { return false; }
    std::string GetDebuggerText() const { return {}; }
    // A card scored a new bingo.
    void OnCardBingo() {}
    // The round ended with its score credited, with the round's bingos.
    void OnRoundFinished(int /*nBingos*/) {}
};
