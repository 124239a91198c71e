// The runner's closing line on the daily tournament: "tournament: " + its state as JSON.
#pragma once

#include <string>

std::string TournamentLine();
