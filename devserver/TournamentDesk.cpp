/*
 * Builds the JSON replies of a daily tournament from fixed sample rows and the members a caller
 * passes in, keeping no results itself. TierFile merges, sorts and ranks the two groups;
 * LeaderboardInfo runs TierFile again to find one player's place, so both agree when given the
 * same tier and members. The rewards in rows come from one formula over tier and place. The
 * object's own state is three optional overrides for the status and second counts, read by the
 * const methods; the static methods depend on their arguments alone.
 */
#include "devserver/TournamentDesk.h"

#include <algorithm>
#include <cstdio>

namespace devserver {

using engine::Json;

namespace {

// Indexed by tier id minus 1, so the best tier, 1, is Legend and tier 10 is Wood.
const char* const kTierNames[] = {"Legend", "Diamond", "Platinum", "Gold",  "Silver",
                                  "Bronze", "Iron",    "Copper",   "Stone", "Wood"};
// Needs at least kSamplePlayers (29) entries, since Samples() indexes it up to 28.
const char* const kSampleNames[] = {"Ava",  "Ben",  "Cleo", "Dan",  "Eve",  "Finn", "Gia",   "Hugo", "Iris", "Jack",
                                    "Kira", "Leo",  "Mia",  "Noah", "Olga", "Pete", "Quinn", "Rosa", "Sam",  "Tara",
                                    "Ugo",  "Vera", "Will", "Xena", "Yuri", "Zoe",  "Amos",  "Bea",  "Cole"};

struct Sample {
    std::string id, name, playTime;
    int avatar = 0;
    long long score = 0;
    bool online = false;
};

// Fixed sample rows: every fourth player has not played yet.
std::vector<Sample> Samples() {
    // Rows derive from the index alone, so an id taken from a tier file still matches when
    // SampleProfile rebuilds the list. Index 1 gives id 5A3B1E00000002, name Ben#1037, time 09:07,
    // avatar 1, score 3870, offline.
    std::vector<Sample> samples;
    for (int i = 0; i < TournamentDesk::kSamplePlayers; ++i) {
        char id[32], name[48], playTime[32];
        std::snprintf(id, sizeof id, "5A3B1E%08d", i + 1);
        std::snprintf(name, sizeof name, "%s#%04d", kSampleNames[i], 1000 + i * 37);
        std::snprintf(playTime, sizeof playTime, "2026/12/26 %02d:%02d:00", 8 + i % 12, (i * 7) % 60);
        // Indexes 3, 7 and so on up to 27 score 0, which leaves 22 scorers; the lowest of those is
        // index 28 with 4000 - 3640 = 360.
        Sample s{id, name, playTime, i % 12, i % 4 == 3 ? 0 : 4000 - i * 130, i % 3 == 0};
        samples.push_back(std::move(s));
    }
    return samples;
}

// Ranking and rewards start at 0 because they depend on the sorted order; TierFile fills them in
// afterwards.
Json RowJson(const std::string& id, const std::string& name, int avatar, long long score, const std::string& playTime,
             bool online) {
    return {{"playerID", id},           {"play_time", playTime}, {"playerName", name},
            {"playerAvatarId", avatar}, {"score", score},        {"ranking", 0},
            {"reward_tickets", 0},      {"reward_coins", 0},     {"online", online}};
}

}  // namespace

// The scale falls from 10 in tier 1 to 1 in tier 10, and ids outside that range are clamped to the
// nearer end. First place therefore pays 500 tickets in tier 1 and 50 in tier 10. The tests must
// stay in rising order, as each relies on the earlier ones having returned: place 4 gets 12 times
// the scale, place 21 and later get 2 times. Places count from 1.
int TournamentDesk::RewardTickets(int tierId, int place) {
    const int scale = 11 - std::clamp(tierId, 1, 10);
    if (place == 1) return 50 * scale;
    if (place == 2) return 30 * scale;
    if (place == 3) return 20 * scale;
    if (place <= 5) return 12 * scale;
    if (place <= 10) return 8 * scale;
    if (place <= 20) return 4 * scale;
    return 2 * scale;
}

int TournamentDesk::RewardCoins(int tierId, int place) { return RewardTickets(tierId, place) * 10; }

Json TournamentDesk::ListInfo() {
    return Json::array({{{"tournament_id", kTournamentId},
                         {"name", "Daily Tournament"},
                         {"startDate", ""},
                         {"endDate", ""},
                         {"status", 2}}});
}

// Tier 1 has no tier above it and tier 10 none below, hence the two zeros. The rewards listed are
// those of place 30, in the lowest band: 20 tickets and 200 coins for tier 1, 2 and 20 for tier
// 10.
Json TournamentDesk::TiersInfo(int userTierId) {
    Json list = Json::array();
    for (int tier = 1; tier <= 10; ++tier)
        list.push_back({{"tier_id", tier},
                        {"name", kTierNames[tier - 1]},
                        {"promotion", tier == 1 ? 0 : 20},
                        {"delegation", tier == 10 ? 0 : 15},
                        {"reward_coins", RewardCoins(tier, 30)},
                        {"reward_tickets", RewardTickets(tier, 30)}});
    return {{"user_tier_id", userTierId}, {"list", list}};
}

int TournamentDesk::Status() const { return status.value_or(2); }

// An override is returned as it stands. Otherwise the result runs from 86400 at exactly midnight
// UTC down to 1 in the day's last second, never 0; at 18:00 it is 86400 - 64800 = 21600.
long long TournamentDesk::EndSeconds(Clock::time_point now) const {
    if (endSeconds) return *endSeconds;
    const long long epoch = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return 86400 - epoch % 86400;
}

// Without its own override this follows EndSeconds, overridden or not: an endSeconds of 10 gives
// 310.
long long TournamentDesk::NextSeconds(Clock::time_point now) const {
    return nextSeconds ? *nextSeconds : EndSeconds(now) + 300;
}

Json TournamentDesk::TierFile(int tierId, const std::vector<TierMember>& members, const std::string& modified) {
    std::vector<Json> active, inactive;
    for (const Sample& s : Samples()) {
        Json row = RowJson(s.id, s.name, s.avatar, s.score, s.playTime, s.online);
        (s.score > 0 ? active : inactive).push_back(std::move(row));
    }
    for (const TierMember& m : members) {
        Json row = RowJson(m.playerID, m.playerName, m.playerAvatarId, m.score, m.playTime, false);
        (m.score > 0 ? active : inactive).push_back(std::move(row));
    }
    // The stable sort keeps equal scores in insertion order, samples before members, so a member
    // with 3870 points lands after Ben. Places are not shared on a tie.
    std::stable_sort(active.begin(), active.end(), [](const Json& a, const Json& b) {
        return a["score"].get<long long>() > b["score"].get<long long>();
    });
    Json activeUsers = Json::array(), inactiveUsers = Json::array();
    int place = 0;
    for (Json& row : active) {
        ++place;
        row["ranking"] = place;
        row["reward_tickets"] = RewardTickets(tierId, place);
        row["reward_coins"] = RewardCoins(tierId, place);
        activeUsers.push_back(std::move(row));
    }
    // Places run on from the active rows, while the rewards keep their 0. With no members, the
    // scorers take 1 to 22 and these rows 23 to 29.
    for (Json& row : inactive) {
        row["ranking"] = ++place;
        inactiveUsers.push_back(std::move(row));
    }
    return {{"tier_id", tierId},
            {"tier_size", static_cast<int>(activeUsers.size() + inactiveUsers.size())},
            {"activeUsers", activeUsers},
            {"inactiveUsers", inactiveUsers},
            {"modified", modified}};
}

// For tier 0 no table is built: ranking and percent stay 0 and the file URL is replaced by an
// empty string, though tierSize still counts samples and members.
Json TournamentDesk::LeaderboardInfo(int tierId, const std::string& playerId, const std::vector<TierMember>& members,
                                     const std::string& fileUrl, Clock::time_point now,
                                     const std::string& modified) const {
    int ranking = 0, size = kSamplePlayers + static_cast<int>(members.size());
    if (tierId != 0) {
        const Json file = TierFile(tierId, members, modified);
        // Only active rows are searched, so a player without points reports ranking 0 even though
        // the tier file gives them a place.
        for (const Json& row : file["activeUsers"])
            if (row["playerID"] == playerId) ranking = row["ranking"].get<int>();
    }
    // The percent is an integer division that drops the remainder: place 2 of 30 gives 200 / 30 =
    // 6.
    return {{"tournament_status", Status()},
            {"tier_id", tierId},
            {"tierSize", size},
            {"ranking", ranking},
            {"ranking_percent", ranking > 0 ? ranking * 100 / std::max(size, 1) : 0},
            {"s3", tierId != 0 ? fileUrl : std::string()},
            {"end_tournament", EndSeconds(now)},
            {"next_tournament", NextSeconds(now)},
            {"modified", modified}};
}

// Numbers grow with the sample's index, and highestScore repeats the score of the tier file. Index
// 2 (Cleo) gives level "11", 200 cards played, 48 bingoed, highest tier 8, rank 3 and 5
// tournaments played. Level and card counts are sent as strings, the tournament values as numbers.
std::optional<Json> TournamentDesk::SampleProfile(const std::string& playerId) {
    const std::vector<Sample> samples = Samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].id != playerId) continue;
        const int n = static_cast<int>(i);
        return Json{{"playerID", playerId},
                    {"level", std::to_string(5 + n * 3)},
                    {"cardsPlayed", std::to_string(120 + n * 40)},
                    {"cardBingoed", std::to_string(30 + n * 9)},
                    {"dailyTournament",
                     {{"highestScore", samples[i].score},
                      {"highestTierId", 10 - n % 5},
                      {"highestRank", 1 + n % 7},
                      {"playedCount", 3 + n}}}};
    }
    return std::nullopt;
}

// Only the name and reward id vary; scores, places and percents are literals. Rewards use tier 10,
// where the scale is 1, so the three rows pay 50, 30 and 20 tickets and ten times that in coins.
Json TournamentDesk::FinishedResult(const std::string& playerId, const std::string& playerName, int rewardId) {
    // The results use numeric player ids: the player is 1, the sample players follow.
    Json rows = Json::array();
    rows.push_back({{"playerID", 2},
                    {"playerName", "Ava#1000"},
                    {"playerAvatarId", 0},
                    {"score", 5200},
                    {"ranking", 1},
                    {"reward_tickets", RewardTickets(10, 1)},
                    {"reward_coins", RewardCoins(10, 1)},
                    {"curTierId", 10},
                    {"nextTierId", 9},
                    {"ranking_percent", 4}});
    rows.push_back({{"playerID", 1},
                    {"playerName", playerName},
                    {"playerAvatarId", 0},
                    {"score", 4100},
                    {"ranking", 2},
                    {"reward_tickets", RewardTickets(10, 2)},
                    {"reward_coins", RewardCoins(10, 2)},
                    {"curTierId", 10},
                    {"nextTierId", 9},
                    {"ranking_percent", 7}});
    rows.push_back({{"playerID", 3},
                    {"playerName", "Ben#1037"},
                    {"playerAvatarId", 1},
                    {"score", 3000},
                    {"ranking", 3},
                    {"reward_tickets", RewardTickets(10, 3)},
                    {"reward_coins", RewardCoins(10, 3)},
                    {"curTierId", 10},
                    {"nextTierId", 9},
                    {"ranking_percent", 10}});
    (void)playerId;
    // These fields repeat the player's own row above (score 4100, place 2, percent 7, tier 10 to
    // 9), so a change to one has to be made in both.
    return {{"reward_id", rewardId},
            {"tournamentName", "Daily Tournament"},
            {"tournamentCount", rewardId},
            {"playerID", 1},
            {"playerName", playerName},
            {"playScore", 4100},
            {"curTierId", 10},
            {"nextTierId", 9},
            {"calcPercent", 7},
            {"tierSize", 30},
            {"ranking", 2},
            {"ranking_percent", 7},
            {"bClaim", 0},
            {"result", rows}};
}

}  // namespace devserver
