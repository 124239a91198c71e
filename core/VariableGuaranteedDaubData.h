// Tables of the guaranteed-daubs assist: text-form rows from the file, parsed by Init into
// guaranteed numbers per card for 1 to 4 cards.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct VariableGuaranteedDaubData {
    struct RoundValues {
        int round = 0;
        std::string with_powerups;
        std::string without_powerups;
    };
    struct RoundData {
        int roundNumber = 0;
        std::array<int, 4> withPowerups{};
        std::array<int, 4> withoutPowerups{};
    };

    int offlineMinutesNumber = 7;
    int roundsWithoutBingosNumber = 5;
    int enableDebuggerInBingoScreen = 0;
    std::vector<RoundValues> playerLoginAfterDaysRounds;
    std::vector<RoundValues> roundsWithoutBingosRounds;
    std::vector<RoundValues> newInstallsRounds;
    std::vector<RoundValues> roundsAfterPurchaseRounds;
    std::vector<RoundData> playerLoginAfterDays;
    std::vector<RoundData> roundsWithoutBingos;
    std::vector<RoundData> newInstalls;
    std::vector<RoundData> roundsAfterPurchase;

    // Rebuilds the four parsed tables from the text-form ones.
    void Init();
    // Appends one entry per row to `roundDataList` (which it does not clear). A row always yields an
    // entry: a text that fails keeps the numbers read before the failure and zeros behind them.
    static void ParseV2(const std::vector<RoundValues>& roundValues, std::vector<RoundData>& roundDataList);
};
BINGO_JSON_DECLARE(VariableGuaranteedDaubData::RoundValues)
// The parsed tables are built by Init, never read from the file.
BINGO_JSON_DECLARE(VariableGuaranteedDaubData)
