/*
 * Grades a standing into a trophy class, moves the leaderboard reply to and from JSON, and puts
 * tournament results in claim order.
 */
#include "tournaments/TournamentRecords.h"

#include <algorithm>

int TournamentLeaderboardData::RangeOfPercent(int rankingPercent) {
    // A standing outside 0..100 is not one the backend gives: it reads as the lowest class.
    if (rankingPercent < 0 || rankingPercent > 100) return RANGE_WOOD_TOP_100;
    if (rankingPercent <= PERCENT_UNIQUE_TOP_5 * 100) return RANGE_UNIQUE_TOP_5;
    if (rankingPercent <= PERCENT_GOLD_TOP_10 * 100) return RANGE_GOLD_TOP_10;
    if (rankingPercent <= PERCENT_SILVER_TOP_25 * 100) return RANGE_SILVER_TOP_25;
    if (rankingPercent <= PERCENT_BRONZE_TOP_50 * 100) return RANGE_BRONZE_TOP_50;
    return RANGE_WOOD_TOP_100;
}

void from_json(const engine::Json& j, TournamentLeaderboardData& r) {
    if (!j.is_object()) return;
    engine::json::ReadField(j, "status", r.status);
    engine::json::ReadField(j, "message", r.message);
    auto info = j.find("info");
    // The flag is set again for each object reply, so a reply without info clears it while r.info
    // keeps its earlier values.
    r.hasInfo = info != j.end() && info->is_object();
    if (r.hasInfo) from_json(*info, r.info);
}

void to_json(engine::Json& j, const TournamentLeaderboardData& r) {
    j = engine::Json::object();
    j["status"] = r.status;
    j["message"] = r.message;
    // An absent info stays absent when written, so reading the output back gives hasInfo false
    // again.
    if (r.hasInfo) j["info"] = r.info;
}

void TournamentResultsData::Init() {
    std::stable_sort(info.begin(), info.end(), [](const TournamentResultData& a, const TournamentResultData& b) {
        return a.reward_id < b.reward_id;
    });
}
