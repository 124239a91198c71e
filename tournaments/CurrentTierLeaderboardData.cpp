/*
 * Turns the tier file's text into shared rows and keeps the active, inactive and display lists in
 * step. FromText fills the two source lists; JoinLeaderboards then flags the local player's row
 * and builds the display list. Later changes go through AddCurrentPlayerAsActive, or through the
 * two score setters, which edit the flagged row and leave sorting and rewards to RefreshData. The
 * lists point at the same rows, so a change made through one shows in the others.
 */
#include "tournaments/CurrentTierLeaderboardData.h"

#include <algorithm>

#include "core/SaturatingMath.h"

namespace {

struct TierFile {
    int tier_id = 0;
    int tier_size = 0;
    std::vector<LeaderboardPlayerData> activeUsers;
    std::vector<LeaderboardPlayerData> inactiveUsers;
    std::string modified;
};
BINGO_JSON_RECORD(TierFile, tier_id, tier_size, activeUsers, inactiveUsers, modified)

std::vector<LeaderboardRow> Shared(std::vector<LeaderboardPlayerData>& rows) {
    // Each row is moved into its own shared object, so `rows` keeps its length but its elements
    // are left moved-from.
    std::vector<LeaderboardRow> shared;
    shared.reserve(rows.size());
    for (LeaderboardPlayerData& row : rows) shared.push_back(std::make_shared<LeaderboardPlayerData>(std::move(row)));
    return shared;
}

// The callers dereference rows without a check, so null pointers must go first; the remaining rows
// keep their order.
void DropEmpty(std::vector<LeaderboardRow>& rows) {
    rows.erase(std::remove(rows.begin(), rows.end(), nullptr), rows.end());
}

}  // namespace

std::optional<CurrentTierLeaderboardData> CurrentTierLeaderboardData::FromText(const std::string& text) {
    TierFile file;
    if (!engine::json::FromText(text, file)) return std::nullopt;
    CurrentTierLeaderboardData data;
    data.tier_id = file.tier_id;
    data.tier_size = file.tier_size;
    data.activeUsers = Shared(file.activeUsers);
    data.inactiveUsers = Shared(file.inactiveUsers);
    data.modified = file.modified;
    return data;
}

void CurrentTierLeaderboardData::JoinLeaderboards(const std::string& localPlayerId) {
    playerRanking = 0;
    leaderboardPlayers.clear();
    DropEmpty(activeUsers);
    DropEmpty(inactiveUsers);
    for (std::size_t i = 0; i < activeUsers.size(); ++i) {
        LeaderboardPlayerData& row = *activeUsers[i];
        row.joinedToRanking = true;
        if (row.playerID == localPlayerId && !localPlayerId.empty()) {
            row.currentPlayer = true;
            // With duplicate rows of the local id the first one sets the place and later ones are
            // just flagged: matches at indexes 2 and 5 give place 3.
            if (playerRanking == 0) playerRanking = static_cast<int>(i) + 1;
        }
    }
    leaderboardPlayers = activeUsers;
    leaderboardPlayers.insert(leaderboardPlayers.end(), inactiveUsers.begin(), inactiveUsers.end());
    CalculateRangePercent();
}

// Starts at the fourth row and counts up from 1 as the ticket reward changes: rewards 50, 50, 30,
// 20 give classes 1, 1, 2, 3. A sixth group gets 0, for which the row widget picks no trophy. Rows
// with score 0 are passed over and keep their old class.
void CurrentTierLeaderboardData::CalculateRangePercent() {
    int range = 1;
    int rememberedTickets = 0;
    for (std::size_t i = 3; i < leaderboardPlayers.size(); ++i) {
        LeaderboardPlayerData& row = *leaderboardPlayers[i];
        if (row.score == 0) continue;
        // A drop to 0 tickets opens a new class but leaves nothing remembered, so the next
        // non-zero reward joins that class instead of opening another.
        if (rememberedTickets != 0 && row.reward_tickets != rememberedTickets) {
            ++range;
            rememberedTickets = row.reward_tickets;
        } else if (rememberedTickets == 0) {
            rememberedTickets = row.reward_tickets;
        }
        row.playerRange = range >= 1 && range <= 5 ? static_cast<float>(range) : 0.0f;
    }
}

// Places run on through the inactive rows: after four active rows, two inactive ones become 5 and
// 6. Both lists must be free of null pointers by now.
void CurrentTierLeaderboardData::RebuildDisplayList(const std::string& localPlayerId) {
    leaderboardPlayers = activeUsers;
    leaderboardPlayers.insert(leaderboardPlayers.end(), inactiveUsers.begin(), inactiveUsers.end());
    playerRanking = 0;
    for (std::size_t i = 0; i < leaderboardPlayers.size(); ++i) {
        LeaderboardPlayerData& row = *leaderboardPlayers[i];
        row.ranking = static_cast<int>(i) + 1;
        // Only an active row is the player's place.
        if (!localPlayerId.empty() && row.playerID == localPlayerId && i < activeUsers.size()) {
            row.currentPlayer = true;
            if (playerRanking == 0) playerRanking = row.ranking;
        }
    }
}

void CurrentTierLeaderboardData::AddCurrentPlayerAsActive(const LeaderboardRow& currentPlayer,
                                                          const std::string& localPlayerId) {
    playerRanking = 0;
    DropEmpty(activeUsers);
    DropEmpty(inactiveUsers);
    if (currentPlayer) activeUsers.push_back(currentPlayer);
    leaderboardPlayers.clear();
    auto inactive = std::find_if(inactiveUsers.begin(), inactiveUsers.end(),
                                 [&](const LeaderboardRow& r) { return r->playerID == localPlayerId; });
    // Without this the player would be listed twice. The new row stays last among the active rows,
    // since nothing is sorted here.
    if (inactive != inactiveUsers.end()) inactiveUsers.erase(inactive);
    RebuildDisplayList(localPlayerId);
    CalculateRangePercent();
}

void CurrentTierLeaderboardData::RefreshData(const std::string& localPlayerId, const TierData* currentTier) {
    DropEmpty(activeUsers);
    DropEmpty(inactiveUsers);
    std::stable_sort(activeUsers.begin(), activeUsers.end(),
                     [](const LeaderboardRow& a, const LeaderboardRow& b) { return a->score > b->score; });
    const std::size_t count = activeUsers.size();
    for (std::size_t i = 0; i < count; ++i) {
        LeaderboardPlayerData& row = *activeUsers[i];
        row.ranking = static_cast<int>(i) + 1;
        if (!row.currentPlayer) continue;
        playerRanking = static_cast<int>(i) + 1;
        // The player takes the reward of the place taken over: the row now below, or when last (below
        // the podium) the row above.
        if (i + 1 < count) {
            // Other rows keep their rewards through the sort, so a player who climbs to index 1
            // finds the row just overtaken at index 2, still holding second place's reward.
            row.reward_tickets = activeUsers[i + 1]->reward_tickets;
            row.reward_coins = activeUsers[i + 1]->reward_coins;
        } else if (i >= 2) {
            row.reward_tickets = activeUsers[i - 1]->reward_tickets;
            row.reward_coins = activeUsers[i - 1]->reward_coins;
        }
        if (row.reward_tickets == 0 && row.reward_coins == 0 && currentTier) {
            row.reward_tickets = currentTier->reward_tickets;
            row.reward_coins = currentTier->reward_coins;
        }
    }
    RebuildDisplayList(localPlayerId);
    CalculateRangePercent();
}

void CurrentTierLeaderboardData::UpdateLocalPlayerScore(int earnedScore, const std::string& localPlayerId,
                                                        const TierData* currentTier) {
    if (activeUsers.empty()) return;
    // The row is found by its currentPlayer flag, so it must have been flagged before; with no
    // such row the score is dropped but the lists are still refreshed.
    if (LeaderboardRow row = CurrentPlayerRow()) {
        row->score = SaturatingAdd(row->score, earnedScore);
    }
    RefreshData(localPlayerId, currentTier);
}

void CurrentTierLeaderboardData::SetPlayerSavedScore(int savedScore, const std::string& localPlayerId,
                                                     const TierData* currentTier) {
    if (activeUsers.empty()) return;
    if (LeaderboardRow row = CurrentPlayerRow()) row->score = savedScore;
    RefreshData(localPlayerId, currentTier);
}

LeaderboardRow CurrentTierLeaderboardData::CurrentPlayerRow() const {
    for (const LeaderboardRow& row : activeUsers)
        if (row && row->currentPlayer) return row;
    return nullptr;
}
