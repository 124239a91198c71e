/*
 * Init turns each "round,seconds" text into a number pair and drops a bad row whole, so
 * roundsSpeed can be shorter than its source and the indexes of the two need not match.
 */
#include "core/VariableDaubSpeedData.h"

#include "platform/json.h"

#include "core/SettingsText.h"
#include "platform/log.h"

void VariableDaubSpeedData::Init() {
    roundsSpeed.clear();
    for (const auto& text : roundsSpeedValues) {
        std::vector<std::string> pieces = SettingsText::SplitTable(text);
        RoundData data;
        // The size test comes first, so pieces[1] is never read from a one-piece text.
        if (pieces.size() < 2 || !SettingsText::ParseInt(pieces[0], data.roundNumber) ||
            !SettingsText::ParseFloat(pieces[1], data.daubSpeed)) {
            engine::Log::Warning("Invalid daub speed value: \"" + text + "\"");
            continue;
        }
        roundsSpeed.push_back(data);
    }
}

BINGO_JSON_DEFINE(VariableDaubSpeedData, roundsSpeedValues)
