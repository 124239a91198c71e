// The runner's lines on the daily tournament: "tournament: " + its state as JSON at the end of a run, and
// "post_bingo: " + what the after-round tournament screen showed, once its ranking list has ended.
#pragma once

#include <string>

class PostBingoScreenManager;

std::string TournamentLine();
// {"texts": the points panel's shown texts in row order, "old_place", "new_place"}.
std::string PostBingoLine(const PostBingoScreenManager& screen);
