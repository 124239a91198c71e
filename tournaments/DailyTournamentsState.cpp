// The tournament's state once loaded: status, the player's rows with zones and rank markers, the
// countdowns, a round's points, the after-round list and the reward claims.
#include <algorithm>
#include <cmath>

#include "core/AnalyticsManager.h"
#include "core/CurrenciesManager.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "tournaments/DailyTournamentsManager.h"

namespace {

using engine::Stored;

}  // namespace

// The raw status decides here: a tournament counts as available while it is coming soon, live or
// calculating results, so a finished one is refused even though its data is loaded.
// SubmitCollectedTournamentPoints and the refresh timer both stand on this answer.
bool DailyTournamentsManager::IsDailyTournamentAvailable() const {
    if (initializationError) return false;
    if (tournamentsAvailable && tournamentActive) {
        const int status = tournamentLeaderboardData.info.tournament_status;
        if (status == STATUS_COMING_SOON || status == STATUS_LIVE || status == STATUS_CALCULATING_RESULTS) return true;
    }
    GlobalVars::ShowLog("IsDailyTournamentAvailable false");
    return false;
}

// A status outside the range from STATUS_COMING_SOON to STATUS_FINISHED reads as
// STATUS_NOT_STARTED, so callers can compare with the named values alone. Unlike
// IsDailyTournamentAvailable, this does not look at initializationError.
int DailyTournamentsManager::GetDailyTournamentStatus() const {
    if (!tournamentsAvailable || !tournamentActive) return STATUS_NOT_STARTED;
    const int status = tournamentLeaderboardData.info.tournament_status;
    return status >= STATUS_COMING_SOON && status <= STATUS_FINISHED ? status : STATUS_NOT_STARTED;
}

// Both pointers are needed: a round's points are applied through the tier leaderboard, while the
// snapshot taken before that reads the player's row.
bool DailyTournamentsManager::HasPlayerRow() const {
    return currentTierLeaderboardData && currentPlayerLeaderboardData;
}

// Rebuilds what the client derives from the tier leaderboard: the player's row, the rank markers,
// then the zones. It runs again after a round's points are added, so it has to give a correct
// result on a leaderboard it has already worked on. Without a leaderboard it returns early, and
// neither the loaded flag nor the callback is touched.
void DailyTournamentsManager::InitializeLeaderboard() {
    if (!currentTierLeaderboardData) return;
    CurrentTierLeaderboardData& board = *currentTierLeaderboardData;
    const std::string localId = LocalPlayerId();
    board.JoinLeaderboards(localId);

    // playerRanking is a 1-based position in activeUsers, and 0 means the player is not among
    // them. With 0 a zero-score row is built on the spot, so the player is shown before the
    // backend answers. With a ranking beyond the list no row is built. Both cases ask the backend
    // to join.
    if (board.playerRanking == 0 || board.playerRanking > static_cast<int>(board.activeUsers.size())) {
        if (board.playerRanking == 0) {
            Log("InitializeLeaderboard", "DT::: add as zero score player");
            auto row = std::make_shared<LeaderboardPlayerData>();
            row->joinedToRanking = true;
            row->currentPlayer = true;
            // Without the store the row keeps an empty id and name, and avatar 0.
            if (const MasterDataSaver* store = MasterDataSaver::Instance()) {
                row->playerID = store->playerID;
                row->playerName = store->playerUsername;
                row->playerAvatarId = store->avatarIndex;
            }
            row->ranking = 1;
            row->score = 0;
            currentPlayerLeaderboardData = row;
            board.AddCurrentPlayerAsActive(row, localId);
        }
        Log("InitializeLeaderboard", "player not active in tournament,  request joining to set as active");
        JoinTournament(localId, currentTournamentId, nullptr);
    }
    // The player's row is the first active row with the local id, on every path.
    if (board.playerRanking >= 1 && board.playerRanking <= static_cast<int>(board.activeUsers.size())) {
        // Ranking 1 is index 0; the range test above keeps the subtraction from reaching outside
        // the list. The pointer is shared, so the flags set below also show in the leaderboard's
        // own lists.
        LeaderboardRow row = board.activeUsers[static_cast<std::size_t>(board.playerRanking - 1)];
        currentPlayerLeaderboardData = row;
        row->currentPlayer = true;
        // Markers left from an earlier pass are cleared first, since the comparison below may be
        // skipped.
        row->rankUp = false;
        row->rankDown = false;
        // A marker needs a previous row that is a different object, because comparing a row with
        // itself says nothing about movement. A player without points gets no marker, nor does one
        // whose earlier ranking is unknown (below 1).
        if (previousPlayerTournamentData && previousPlayerTournamentData != row && row->score >= 1 &&
            previousPlayerTournamentData->ranking >= 1) {
            const int from = previousPlayerTournamentData->ranking;
            const int to = board.playerRanking;
            Log("InitializeLeaderboard", "DT::: rank from " + std::to_string(from) + " to " + std::to_string(to));
            // A smaller number is a better place: from 5 to 3 sets rankUp, from 3 to 5 sets
            // rankDown, and an unchanged place sets neither.
            row->rankUp = to < from;
            row->rankDown = to > from;
        }
    }
    // When there is no earlier state, the previous row becomes the very same object as the current
    // one. The pointer test above then gives no markers as long as both stay that one object.
    if (!previousPlayerTournamentData) previousPlayerTournamentData = currentPlayerLeaderboardData;

    // Zones, in single precision as the backend counts them.
    const TierData* tier = GetCurrentTierData();
    const std::size_t active = board.activeUsers.size();
    const float count = static_cast<float>(active);
    // Percentages are rounded down to whole rows. With 10 active rows, a promotion of 25 gives
    // floor(2.5) = 2 promoted rows and a delegation of 50 gives 5 demoted ones. Without tier data
    // both are 0 and the loop below clears the zones.
    const float promoted = tier ? std::floor(tier->promotion / 100.0f * count) : 0.0f;
    const float demoted = tier ? std::floor(tier->delegation / 100.0f * count) : 0.0f;
    // A value that is not positive becomes 0 before the cast, since converting a negative float to
    // an unsigned type is undefined. The upper limit is the number of rows.
    const std::size_t p = promoted > 0 ? std::min(active, static_cast<std::size_t>(promoted)) : 0;
    const std::size_t d = demoted > 0 ? std::min(active, static_cast<std::size_t>(demoted)) : 0;
    for (std::size_t i = 0; i < active; ++i) {
        LeaderboardPlayerData& row = *board.activeUsers[i];
        row.promotedPlayer = i < p;
        // d is at most active, so the unsigned subtraction cannot wrap. With 10 rows and d = 5 the
        // rows at index 5 to 9 are demoted; with d = 0 the bound is 10 and no row is.
        row.demotedPlayer = i >= active - d;
    }

    // Raised once rows, markers and zones are finished, so a listener that reads the leaderboard
    // from the callback sees a consistent state.
    tournamentLeaderboardDataLoaded = true;
    if (leaderboardAutoUpdateCallback) leaderboardAutoUpdateCallback();
}

// Takes the points of one round: keeps a snapshot of the player's row, adds the points to the
// leaderboard, derives ranks and zones again, records the new total and finally queues the points
// for the backend. The snapshot must come first, because the later steps change the shared row in
// place.
void DailyTournamentsManager::SubmitCollectedTournamentPoints(int tournamentPointsEarned) {
    if (!IsDailyTournamentAvailable()) {
        // Out only until the start-up's retry brings the tournament: the points wait for the sync.
        if (startupRetrying_) AddPendingPoints(tournamentPointsEarned);
        return;
    }
    if (HasPlayerRow()) {
        // A new object rather than another pointer to the row, which would change along with the
        // score. It is what InitializeLeaderboard measures the rank change against and what
        // GetPostBingoLeaderboard shows as the player's row. Fields not copied keep their
        // defaults, so playerID stays empty here.
        auto previous = std::make_shared<LeaderboardPlayerData>();
        const LeaderboardPlayerData& current = *currentPlayerLeaderboardData;
        previous->currentPlayer = true;
        previous->score = current.score;
        previous->ranking = current.ranking;
        previous->joinedToRanking = current.joinedToRanking;
        previous->playerName = current.playerName;
        previous->reward_tickets = current.reward_tickets;
        previous->reward_coins = current.reward_coins;
        previous->promotedPlayer = current.promotedPlayer;
        previous->demotedPlayer = current.demotedPlayer;
        previousPlayerTournamentData = previous;

        // Outside the live phase the shown score stays as it was, but the points are still queued
        // at the end of the method.
        if (tournamentLeaderboardData.info.tournament_status == STATUS_LIVE)
            currentTierLeaderboardData->UpdateLocalPlayerScore(tournamentPointsEarned, LocalPlayerId(),
                                                               GetCurrentTierData());
        // The new score may have moved the player, so the row is looked up again by its new
        // ranking and the markers are set against the snapshot just taken.
        InitializeLeaderboard();

        lastPlayerTournamentPoints = currentPlayerLeaderboardData ? currentPlayerLeaderboardData->score : 0;
        // The saved total belongs to one player in one tournament. With both in the owner text, a
        // total left by another account or by an earlier tournament does not match.
        const std::string owner = LocalPlayerId() + ":" + currentTournamentId;
        engine::StoredSettings* settings = Stored();
        // A total the round left unchanged (not live) keeps its stamp: a fresh one would put it back over
        // the backend's newer score at the next tier-file download.
        const bool unchanged = settings && settings->HasKey(KEY_LAST_SAVED_TOURNAMENT_POINTS) &&
                               settings->GetString(KEY_LAST_SAVED_TOURNAMENT_POINTS_OWNER) == owner &&
                               settings->GetInt(KEY_LAST_SAVED_TOURNAMENT_POINTS, 0) == lastPlayerTournamentPoints;
        // The total goes to disk with the round's save, which holds the points still to be sent: written
        // before them, a kill between would show points the backend never gets.
        if (settings && !unchanged) {
            settings->SetInt(KEY_LAST_SAVED_TOURNAMENT_POINTS, lastPlayerTournamentPoints);
            settings->SetString(KEY_LAST_SAVED_TOURNAMENT_POINTS_TIMESTAMP, ServerTimeText());
            settings->SetString(KEY_LAST_SAVED_TOURNAMENT_POINTS_OWNER, owner);
        }
    } else {
        // No tier leaderboard (results were being calculated at start-up): the points only wait for the sync.
        Log("SubmitCollectedTournamentPoints", "no player row, points kept for the sync only");
    }
    // Reached with or without a player row, so showing a round's points and sending them do not
    // depend on each other.
    AddPendingPoints(tournamentPointsEarned);
}

// Adds to the points still to be sent and saves the record. The sum goes through SaturatingAdd
// because plain signed addition is undefined when it overflows.
void DailyTournamentsManager::AddPendingPoints(int points) {
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        store->updatePendingTournamentPoints = SaturatingAdd(store->updatePendingTournamentPoints, points);
        store->saveDataToStoredSettings();
    }
}

// Builds the after-round list with the player still at the old score: the live row is taken out
// and the snapshot from before the round put in. The vector is a copy but the rows are shared, so
// the rankings and rewards written below also change the leaderboard's rows and the snapshot
// itself.
std::vector<LeaderboardRow> DailyTournamentsManager::GetPostBingoLeaderboard() {
    std::vector<LeaderboardRow> list;
    if (currentTierLeaderboardData) list = currentTierLeaderboardData->leaderboardPlayers;
    // The live row has to go before the snapshot is added, otherwise the player would stand in the
    // list twice.
    auto own = std::find_if(list.begin(), list.end(), [](const LeaderboardRow& r) { return r && r->currentPlayer; });
    if (own != list.end()) list.erase(own);
    // Empty pointers are removed before sorting, since the comparison and the numbering loop
    // dereference each row.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    auto byScore = [](const LeaderboardRow& a, const LeaderboardRow& b) { return a->score > b->score; };
    if (previousPlayerTournamentData) {
        if (previousPlayerTournamentData->score != 0) {
            // Added at the end and then sorted stably, the player lands below others with the same
            // score: with others at 50, 30 and 30, a player at 30 gets place 4.
            list.push_back(previousPlayerTournamentData);
            std::stable_sort(list.begin(), list.end(), byScore);
        } else {
            // A player without points is added after the sort and so comes last, below other rows
            // with 0 as well.
            previousPlayerTournamentData->joinedToRanking = false;
            std::stable_sort(list.begin(), list.end(), byScore);
            list.push_back(previousPlayerTournamentData);
        }
    } else {
        std::stable_sort(list.begin(), list.end(), byScore);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        LeaderboardPlayerData& row = *list[i];
        row.ranking = static_cast<int>(i) + 1;
        if (!row.currentPlayer) continue;
        // The player's rewards follow from the place in this list. No points means no reward;
        // otherwise the row directly above lends its rewards, so a player in place 4 takes those
        // of place 3. In first place there is no row above, and the tier's own rewards are used.
        if (row.score == 0) {
            row.reward_tickets = 0;
            row.reward_coins = 0;
        } else if (i > 0) {
            row.reward_tickets = list[i - 1]->reward_tickets;
            row.reward_coins = list[i - 1]->reward_coins;
        } else if (const TierData* tier = GetCurrentTierData()) {
            row.reward_tickets = tier->reward_tickets;
            row.reward_coins = tier->reward_coins;
        }
    }
    return list;
}

// ---- Countdowns ----

void DailyTournamentsManager::Update(float dt) {
    // During recovery the countdowns stand still. The close and restart checks compare clock times
    // and so catch up afterwards, while the leaderboard refresh goes on from the seconds it had
    // left.
    if (const GlobalVars* globals = GlobalVars::Instance(); globals && globals->BWhileRecovery) return;
    if (leaderboardAutoUpdateRunning) {
        leaderboardRefreshTimerCountdown -= dt;
        if (leaderboardRefreshTimerCountdown <= 0) {
            // The flag is cleared before the restart because StartLeaderboardRefreshTimer may
            // decline, and then the refresh has to stay stopped.
            leaderboardAutoUpdateRunning = false;
            BeginLeaderboardRefresh();
            StartLeaderboardRefreshTimer();
        }
    }
    if (tournamentCloseCountdownRunning) {
        // The clock is looked at about once a second rather than in each frame. The timer starts
        // at 0, so the first frame with a positive dt already checks, and adding 1 instead of
        // setting 1 carries over the overshoot: -0.02 becomes 0.98.
        tournamentCloseCheckTimer -= dt;
        if (tournamentCloseCheckTimer < 0) {
            tournamentCloseCheckTimer += 1;
            // The fraction is cut off, so 0.7 seconds left already counts as 0 and closes the
            // tournament.
            const double left = std::trunc((tournamentCloseTime - ClockNow()).TotalSeconds());
            if (left <= 0) {
                // Clearing the flag makes this happen once per countdown. The status changes and
                // the refresh stops before the listener is called, so the listener already sees
                // the results phase.
                tournamentCloseCountdownRunning = false;
                tournamentLeaderboardData.info.tournament_status = STATUS_CALCULATING_RESULTS;
                StopLeaderboardRefreshTimer();
                if (stateChangedCallback) stateChangedCallback();
            }
        }
    }
    if (tournamentRestartCountdownRunning) {
        tournamentRestartCheckTimer -= dt;
        if (tournamentRestartCheckTimer < 0) {
            tournamentRestartCheckTimer += 1;
            const double left = std::trunc((tournamentRestartTime - ClockNow()).TotalSeconds());
            if (left <= 0) {
                // Cleared before the call, so that a restart countdown armed from inside it stays
                // armed.
                tournamentRestartCountdownRunning = false;
                SyncTournamentRestart();
            }
        }
    }
}

// Turns the backend's remaining seconds into points in time, which later delays or skipped frames
// do not shift. An end_tournament below 1 leaves the close countdown as it is. The restart
// countdown starts in either case: without a next_tournament it runs for
// TournamentOpenRetryTimerDuration, so the backend is asked again.
void DailyTournamentsManager::StartTournamentRefreshTimers() {
    const engine::DateTime now = ClockNow();
    const TierLeaderboardData& info = tournamentLeaderboardData.info;
    if (info.end_tournament >= 1) {
        tournamentCloseTime = now.AddSeconds(info.end_tournament);
        tournamentCloseCheckTimer = 0;
        tournamentCloseCountdownRunning = true;
    }
    tournamentRestartTime = now.AddSeconds(info.next_tournament > 0 ? static_cast<double>(info.next_tournament)
                                                                    : TournamentOpenRetryTimerDuration);
    tournamentRestartCheckTimer = 0;
    tournamentRestartCountdownRunning = true;
}

void DailyTournamentsManager::SetTournamentLeaderboardAutoUpdate(bool active, std::function<void()> updateCallback) {
    if (active) {
        // The callback is kept even when the timer declines to start, as while results are
        // calculated: InitializeLeaderboard calls it after a load whether or not the timer runs.
        leaderboardAutoUpdateCallback = std::move(updateCallback);
        StartLeaderboardRefreshTimer();
    } else {
        // Stopping the timer alone would not be enough, since a load already under way would still
        // call back at the end of InitializeLeaderboard.
        leaderboardAutoUpdateCallback = nullptr;
        StopLeaderboardRefreshTimer();
    }
}

// Starts or restarts the full countdown. While results are calculated, or with no available
// tournament, it does nothing, which is also how the repeating refresh in Update comes to an end.
void DailyTournamentsManager::StartLeaderboardRefreshTimer() {
    if (!IsDailyTournamentAvailable() || GetDailyTournamentStatus() == STATUS_CALCULATING_RESULTS) return;
    leaderboardRefreshTimerCountdown = LeaderboardAutoUpdateTimerDuration;
    leaderboardAutoUpdateRunning = true;
}

void DailyTournamentsManager::StopLeaderboardRefreshTimer() { leaderboardAutoUpdateRunning = false; }

void DailyTournamentsManager::SetTournamentStateChangedListener(std::function<void()> callback) {
    stateChangedCallback = std::move(callback);
}

void DailyTournamentsManager::SetTournamentResultsListener(std::function<void()> callback) {
    tournamentResultCallback = std::move(callback);
}

// Goes negative once the close time has passed. Reading it changes nothing; the move to the
// results phase is made by Update.
double DailyTournamentsManager::GetTournamentFinishTimer() const {
    return (tournamentCloseTime - ClockNow()).TotalSeconds();
}

// ---- Queries ----

const std::vector<TierData>& DailyTournamentsManager::GetTournamentTiers() const {
    return tournamentTiersData.info.list;
}

// The pointer leads into the tier list and is valid until that list is replaced, so it should not
// be kept. It is null when no tier has the player's tier id, which the callers here test for.
const TierData* DailyTournamentsManager::GetCurrentTierData() const {
    const int tierId = tournamentLeaderboardData.info.tier_id;
    for (const TierData& tier : tournamentTiersData.info.list)
        if (tier.tier_id == tierId) return &tier;
    return nullptr;
}

int DailyTournamentsManager::GetPlayerCurrentTierId() const { return tournamentLeaderboardData.info.tier_id; }

std::shared_ptr<CurrentTierLeaderboardData> DailyTournamentsManager::GetDailyTournamentLeaderboard() const {
    return currentTierLeaderboardData;
}

int DailyTournamentsManager::GetCurrentPlayerScore() const {
    return currentPlayerLeaderboardData ? currentPlayerLeaderboardData->score : 0;
}

const GalleryData* DailyTournamentsManager::GetPlayerTrophyData() const {
    return trophyGalleryData ? &trophyGalleryData->info : nullptr;
}

bool DailyTournamentsManager::HasPendingTournamentResults() const { return GetTournamentResultData() != nullptr; }

// Gives the first result in list order that is still to be claimed, as a pointer into the held
// results, so it must not outlive them.
const TournamentResultData* DailyTournamentsManager::GetTournamentResultData() const {
    if (!tournamentResultsData) return nullptr;
    // A result whose claim waits to be sent was claimed on this device: the backend lists it unclaimed
    // until the claim arrives, but it is not offered again.
    for (const TournamentResultData& result : tournamentResultsData->info)
        if (result.bClaim == 0 && std::find(resultClaimPendingRewardsList.begin(), resultClaimPendingRewardsList.end(),
                                            result.reward_id) == resultClaimPendingRewardsList.end())
            return &result;
    return nullptr;
}

// Gives an empty name for an unknown tier, and also while no tournament is active, even if the
// tier list is still held.
std::string DailyTournamentsManager::GetTierName(int tierId) const {
    if (!tournamentsAvailable || !tournamentActive) return {};
    for (const TierData& tier : tournamentTiersData.info.list)
        if (tier.tier_id == tierId) return tier.name;
    return {};
}

std::string DailyTournamentsManager::TierNameOf(int tierId) {
    const DailyTournamentsManager* tournaments = Instance();
    return tournaments ? tournaments->GetTierName(tierId) : std::string();
}

// Tier ids count from 1, so tier 1 is the first entry and tier 10 the last; other ids give an
// empty name instead of reading outside the array.
std::string DailyTournamentsManager::GetIconForTier(int tierId) const {
    const std::string* icons[] = {&tierIconSprites.tier1Sprite, &tierIconSprites.tier2Sprite,
                                  &tierIconSprites.tier3Sprite, &tierIconSprites.tier4Sprite,
                                  &tierIconSprites.tier5Sprite, &tierIconSprites.tier6Sprite,
                                  &tierIconSprites.tier7Sprite, &tierIconSprites.tier8Sprite,
                                  &tierIconSprites.tier9Sprite, &tierIconSprites.tier10Sprite};
    if (tierId < 1 || tierId > 10) return {};
    return *icons[tierId - 1];
}

// Places are counted by ranking and classes by percentage, independently of each other: one trophy
// with ranking 1 counts as a first place and again in the class of its percentage. An unknown type
// gives 0.
int DailyTournamentsManager::GetTrophyCount(const std::string& trophyType) const {
    if (!tournamentsAvailable || !tournamentActive || !trophyGalleryData) return 0;
    const std::vector<TrophyData>& gallery = trophyGalleryData->info.trophygallery;
    auto countPlace = [&](int place) {
        return static_cast<int>(
            std::count_if(gallery.begin(), gallery.end(), [place](const TrophyData& t) { return t.ranking == place; }));
    };
    // `ranking_percent` is a percentage: its trophy class is read through the percent bounds.
    auto countClass = [&](int range) {
        return static_cast<int>(std::count_if(gallery.begin(), gallery.end(), [range](const TrophyData& t) {
            return TournamentLeaderboardData::RangeOfPercent(t.ranking_percent) == range;
        }));
    };
    if (trophyType == TROPHY_FIRST_PLACE) return countPlace(1);
    if (trophyType == TROPHY_SECOND_PLACE) return countPlace(2);
    if (trophyType == TROPHY_THIRD_PLACE) return countPlace(3);
    if (trophyType == TROPHY_UNIQUE) return countClass(TournamentLeaderboardData::RANGE_UNIQUE_TOP_5);
    if (trophyType == TROPHY_GOLDEN) return countClass(TournamentLeaderboardData::RANGE_GOLD_TOP_10);
    if (trophyType == TROPHY_SILVER) return countClass(TournamentLeaderboardData::RANGE_SILVER_TOP_25);
    if (trophyType == TROPHY_BRONZE) return countClass(TournamentLeaderboardData::RANGE_BRONZE_TOP_50);
    if (trophyType == TROPHY_WOOD) return countClass(TournamentLeaderboardData::RANGE_WOOD_TOP_100);
    return 0;
}

// The same test as the first-place count above, but without asking for an active tournament, so it
// also answers between tournaments as long as the gallery is held.
int DailyTournamentsManager::GetTournamentsWonCount() const {
    if (!trophyGalleryData) return 0;
    const auto& gallery = trophyGalleryData->info.trophygallery;
    return static_cast<int>(
        std::count_if(gallery.begin(), gallery.end(), [](const TrophyData& t) { return t.ranking == 1; }));
}

// Picks at most three rows for a short preview. They are the shared rows, not copies, so a caller
// that changes them changes the leaderboard.
std::vector<LeaderboardRow> DailyTournamentsManager::GetCollectionsRoomLeaderboardData() const {
    std::vector<LeaderboardRow> rows;
    if (!IsDailyTournamentAvailable() || GetDailyTournamentStatus() == STATUS_CALCULATING_RESULTS ||
        !currentTierLeaderboardData)
        return rows;
    const CurrentTierLeaderboardData& board = *currentTierLeaderboardData;
    if (board.activeUsers.empty()) {
        for (std::size_t i = 0; i < board.inactiveUsers.size() && i < 3; ++i) rows.push_back(board.inactiveUsers[i]);
        return rows;
    }
    // From place 3 on the preview is the top two and the player: at place 17 it shows 1, 2 and 17.
    // At place 1 or 2 the player is already among the top rows, and the display list below serves.
    if (board.playerRanking >= 3 && currentPlayerLeaderboardData) {
        for (std::size_t i = 0; i < board.activeUsers.size() && i < 2; ++i) rows.push_back(board.activeUsers[i]);
        rows.push_back(currentPlayerLeaderboardData);
        return rows;
    }
    // Fewer than three active rows fill up from the display list (inactive rows follow the active ones).
    for (std::size_t i = 0; i < board.leaderboardPlayers.size() && rows.size() < 3; ++i)
        rows.push_back(board.leaderboardPlayers[i]);
    return rows;
}

// ---- Claims ----

void DailyTournamentsManager::ClaimDailyTournamentReward(int rewardId, int flyingTicketsCount, int flyingCoinsCount,
                                                         engine::Vec2 ticketRewardIconPos,
                                                         engine::Vec2 coinsRewardIconPos) {
    // Two questions are settled before anything is paid: whether this reward was already paid on
    // the device (blocked), and whether the result holds a row for its player (own). A blocked
    // reward skips the payment but still goes on to queue the claim; without an own row the method
    // ends early.
    engine::StoredSettings* settings = Stored();
    const std::string localId = LocalPlayerId();
    bool blocked = false;
    if (settings && settings->HasKey(KEY_LAST_CLAIMED_TOURNAMENT_REWARD_ID)) {
        const int stored = settings->GetInt(KEY_LAST_CLAIMED_TOURNAMENT_REWARD_ID, 0);
        // An id stored before owners were written is taken as the current player's; another player's
        // claim blocks nothing here.
        if (!settings->HasKey(KEY_LAST_CLAIMED_TOURNAMENT_REWARD_OWNER)) {
            settings->SetString(KEY_LAST_CLAIMED_TOURNAMENT_REWARD_OWNER, localId);
            settings->Save();
        }
        // The stored id works as a high mark, not as a list: with 12 stored, rewards 12 and 9 are
        // blocked and 13 is paid.
        if (settings->GetString(KEY_LAST_CLAIMED_TOURNAMENT_REWARD_OWNER) == localId && stored >= rewardId) {
            Log("ClaimDailyTournamentReward", "Reward ID " + std::to_string(rewardId) + "/" + std::to_string(stored) +
                                                  " already claimed, skipping rewards");
            blocked = true;
        }
    }
    TournamentResultData* result = nullptr;
    if (tournamentResultsData) {
        for (TournamentResultData& r : tournamentResultsData->info) {
            if (r.reward_id == rewardId) {
                result = &r;
                break;
            }
        }
    }
    const PlayerResult* own = nullptr;
    if (result) {
        // Marked in memory before the payment, so GetTournamentResultData stops offering this
        // result even when it turns out to pay nothing.
        result->bClaim = 1;
        auto row = std::find_if(result->result.begin(), result->result.end(),
                                [&](const PlayerResult& r) { return r.playerID == result->playerID; });
        if (row != result->result.end()) own = &*row;
    }
    if (!own) {
        // An unknown reward, or a result without the player's row, pays nothing: there is no claim to send.
        Log("ClaimDailyTournamentReward",
            "Reward ID " + std::to_string(rewardId) + " has no own result, nothing claimed");
        return;
    }
    if (!blocked) {
        // A result without coins and tickets adds nothing to the wallet and sends no earnings
        // events, yet it is still recorded as collected below.
        if (own->reward_coins > 0 || own->reward_tickets > 0) {
            AnalyticsManager::RegisterCustomEvent(
                "earned_coins", {engine::AnalyticsParameter::Text("source", "daily_tournament_result"),
                                 engine::AnalyticsParameter::Integer("amount", own->reward_coins)});
            AnalyticsManager::RegisterCustomEvent(
                "earned_tickets", {engine::AnalyticsParameter::Text("source", "daily_tournament_result"),
                                   engine::AnalyticsParameter::Integer("amount", own->reward_tickets)});
            if (CurrenciesManager* wallet = CurrenciesManager::Instance()) {
                wallet->AddCoins(own->reward_coins, flyingCoinsCount, coinsRewardIconPos);
                wallet->AddTickets(own->reward_tickets, flyingTicketsCount, ticketRewardIconPos);
            }
        }
        AnalyticsManager::RegisterCustomEvent(
            "collect_tournament_rewards", {engine::AnalyticsParameter::Integer("coins_amount", own->reward_coins),
                                           engine::AnalyticsParameter::Integer("tickets_amount", own->reward_tickets),
                                           engine::AnalyticsParameter::Integer("tier_id", result->curTierId),
                                           engine::AnalyticsParameter::Integer("position_id", result->ranking)});
        // Written with the credit below, not before it: a kill between must not leave the reward
        // blocked and unpaid.
        if (settings) {
            settings->SetInt(KEY_LAST_CLAIMED_TOURNAMENT_REWARD_ID, rewardId);
            settings->SetString(KEY_LAST_CLAIMED_TOURNAMENT_REWARD_OWNER, localId);
        }
    }
    // Every claim of the player's own result goes to the backend once, also one paid in an earlier run
    // whose claim was never sent (the stored id blocks the second payment).
    if (std::find(resultClaimPendingRewardsList.begin(), resultClaimPendingRewardsList.end(), rewardId) ==
        resultClaimPendingRewardsList.end())
        resultClaimPendingRewardsList.push_back(rewardId);
    resultClaimSubmitPending = true;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        // The tournament id is stored with the claim because currentTournamentId may have moved on
        // by the time it is sent; ClaimTournamentId reads it back.
        store->pendingChanges.Enqueue(PendingQueueNames::TOURNAMENT_CLAIMS,
                                      engine::Json{{"tournament_id", currentTournamentId}, {"reward_id", rewardId}});
        // The credit, the id that blocks a second one and the claim to send: one write.
        if (!store->SaveDataToStoredSettingsNow()) store->saveDataToStoredSettings();
    }
}

// Dropping the claim takes its id off the pending list, which until now kept the result from being
// offered. From here bClaim has to do that, so it is set on the held results as well.
void DailyTournamentsManager::OnResultClaimSubmitted(int claimedRewardId) {
    DropClaim(claimedRewardId);
    // The results held were fetched before the backend took the claim.
    if (tournamentResultsData)
        for (TournamentResultData& result : tournamentResultsData->info)
            if (result.reward_id == claimedRewardId) result.bClaim = 1;
    GetTrophyGalleryDataForTournament(LocalPlayerId(), currentTournamentId);
}

// The stored reward id is left alone, so refusing the claim does not open the way to a second
// payment.
void DailyTournamentsManager::OnResultClaimRefused(int refusedRewardId) {
    engine::Log::Warning(std::string(CLASS_NAME) + ": the backend refused the claim of reward " +
                         std::to_string(refusedRewardId) + "; it is dropped so that the next claims go out");
    DropClaim(refusedRewardId);
}

// A claim lives in two places, the list in memory and the stored queue, and has to leave both, or
// the queue would still hold a claim that is already settled.
void DailyTournamentsManager::DropClaim(int rewardId) {
    auto it = std::find(resultClaimPendingRewardsList.begin(), resultClaimPendingRewardsList.end(), rewardId);
    if (it != resultClaimPendingRewardsList.end()) resultClaimPendingRewardsList.erase(it);
    // Other claims may still be waiting, so the flag falls once the list is empty.
    if (resultClaimPendingRewardsList.empty()) resultClaimSubmitPending = false;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        for (const engine::Json& claim : store->pendingChanges.Entries(PendingQueueNames::TOURNAMENT_CLAIMS))
            if (claim.value("reward_id", 0) == rewardId)
                store->pendingChanges.Dequeue(PendingQueueNames::TOURNAMENT_CLAIMS, claim);
        store->StorePendingChanges();
    }
}

// Finds the tournament a queued claim was made in. If the claim is not queued, or its entry
// carries no tournament_id, the current tournament stands in.
std::string DailyTournamentsManager::ClaimTournamentId(int rewardId) const {
    if (const MasterDataSaver* store = MasterDataSaver::Instance()) {
        for (const engine::Json& claim : store->pendingChanges.Entries(PendingQueueNames::TOURNAMENT_CLAIMS))
            if (claim.value("reward_id", 0) == rewardId) return claim.value("tournament_id", currentTournamentId);
    }
    return currentTournamentId;
}
