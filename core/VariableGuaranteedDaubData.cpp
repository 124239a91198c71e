/*
 * Init fills four number tables from four text tables through one shared routine, ParseV2, which
 * in turn hands each text to ParseCardNumbers. The text tables must be filled before Init runs,
 * and the number tables stay as they were until it does. A bad text costs only a log line and some
 * zeros, so each parsed table keeps the length and order of its source.
 */
#include "core/VariableGuaranteedDaubData.h"

#include "platform/json.h"

#include "core/SettingsText.h"
#include "platform/log.h"

namespace {

// Reads up to four numbers; false (after logging) when a piece is missing or not a number.
bool ParseCardNumbers(const std::string& text, std::array<int, 4>& out) {
    std::vector<std::string> pieces = SettingsText::SplitTable(text);
    // Pieces after the fourth are ignored. The text "5,6" fails at index 2 and leaves 5, 6, 0, 0,
    // because the caller's array starts zeroed.
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i >= pieces.size() || !SettingsText::ParseInt(pieces[i], out[i])) {
            out[i] = 0;
            engine::Log::Warning("Invalid guaranteed daubs value: \"" + text + "\"");
            return false;
        }
    }
    return true;
}

}  // namespace

void VariableGuaranteedDaubData::Init() {
    // A second Init must not stack the rows on top of the first build.
    playerLoginAfterDays.clear();
    roundsWithoutBingos.clear();
    newInstalls.clear();
    roundsAfterPurchase.clear();
    ParseV2(playerLoginAfterDaysRounds, playerLoginAfterDays);
    ParseV2(roundsWithoutBingosRounds, roundsWithoutBingos);
    ParseV2(newInstallsRounds, newInstalls);
    ParseV2(roundsAfterPurchaseRounds, roundsAfterPurchase);
}

void VariableGuaranteedDaubData::ParseV2(const std::vector<RoundValues>& roundValues,
                                         std::vector<RoundData>& roundDataList) {
    for (const auto& values : roundValues) {
        RoundData data;
        data.roundNumber = values.round;
        // The result is ignored on purpose of keeping the row: a failed text still gives an entry.
        ParseCardNumbers(values.with_powerups, data.withPowerups);
        ParseCardNumbers(values.without_powerups, data.withoutPowerups);
        roundDataList.push_back(data);
    }
}

BINGO_JSON_DEFINE(VariableGuaranteedDaubData::RoundValues, round, with_powerups, without_powerups)
BINGO_JSON_DEFINE(VariableGuaranteedDaubData, offlineMinutesNumber, roundsWithoutBingosNumber,
                  enableDebuggerInBingoScreen, playerLoginAfterDaysRounds, roundsWithoutBingosRounds, newInstallsRounds,
                  roundsAfterPurchaseRounds)
