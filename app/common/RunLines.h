// The lines the runners print on stdout, one JSON object or text after a kind and ": ", and their
// reference (the README and --help carry the same text).
#pragma once

#include <string>

#include "app/common/RunSettings.h"

struct RoundOutcome;

// "start: " — the environment, the backend address in use, the data folder and the device id.
std::string StartLine(const RunSettings& settings);
// "round: " — round `number`'s choices, cost, summary totals and the wallet after it; without an outcome
// (a round a script played) its game seconds are null.
std::string RoundLine(int number, const RoundOutcome* outcome);
// "player: " — the player's record at the end of the run (nulls before a record exists).
std::string PlayerLine();
// What --clear deleted and what it did not (for stderr).
std::string ClearNotice(const RunSettings& settings);
// Every line kind, its keys and units, and the exit codes.
std::string RunLinesReference();
