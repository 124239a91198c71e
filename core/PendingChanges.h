// What the backend has not taken yet, besides the record's own fields: the raised submit-pending flags
// of every sync participant and queues of entries a participant sends with requests of its own (the
// purchase reports). The player data store keeps it and writes it with the record, in the same save as
// the change it records, so it survives the app; the reply that takes a change clears it, and at
// start-up what is still here wins over the fetched copy of its part of the record.
//
// Each raise of a flag gets a new serial: a reply clears the flag only when it carried that raise, so a
// flag raised again while its request is in flight stays raised.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

class PendingChanges {
  public:
    using Serial = long long;

    bool IsRaised(std::string_view flag) const { return raised_.find(flag) != raised_.end(); }
    void Raise(std::string_view flag);
    void Lower(std::string_view flag);
    // The raise a request carries: 0 while the flag is down.
    Serial RaisedAs(std::string_view flag) const;
    // A reply took the raise `serial`: the flag comes down unless it was raised again since.
    void Taken(std::string_view flag, Serial serial);

    // A queue's entries, oldest first. An entry equal to one queued already is not queued twice.
    void Enqueue(std::string_view queue, engine::Json entry);
    std::vector<engine::Json> Entries(std::string_view queue) const;
    void Dequeue(std::string_view queue, const engine::Json& entry);

    bool Empty() const { return raised_.empty() && queues_.empty(); }
    void Clear();

    // The stored form: {"flags": {name: serial}, "queues": {name: [entry, ...]}}.
    engine::Json ToJson() const;
    // Adds a stored state to this one (a raise made before it was read stays); false when `stored` is not
    // of the stored form, which then changes nothing.
    bool Merge(const engine::Json& stored);

  private:
    std::map<std::string, Serial, std::less<>> raised_;
    std::map<std::string, std::vector<engine::Json>, std::less<>> queues_;
    Serial lastSerial_ = 0;
};

// The names of the queues, as the stored state names them.
struct PendingQueueNames {
    // The tournament points update formed from the pending points, kept as first sent until taken.
    static constexpr const char* TOURNAMENT_POINTS = "MasterDataSaver.tournamentPointsUpdate";
    // The tournament reward claims not yet taken: {"tournament_id", "reward_id"}, oldest first.
    static constexpr const char* TOURNAMENT_CLAIMS = "DailyTournamentsManager.resultClaimPendingRewardsList";
};

// The names of the participants' flags, as the stored state names them.
struct PendingFlagNames {
    static constexpr const char* CHEST_COUNT = "ChestsCollectedManager.chestCountSubmitPending";
    static constexpr const char* CHEST_TIME_RESET = "ChestsCollectedManager.chestTimeResetSubmitPending";
    static constexpr const char* MISSIONS_RESET = "DailyMissionsManager.missionsResetSubmitPending";
    static constexpr const char* MISSIONS_PROGRESS = "DailyMissionsManager.progressSubmitPending";
    static constexpr const char* BOXES_RESET = "MysteryBoxesManager.mysteryBoxesResetSubmitPending";
    static constexpr const char* BOXES_KEY = "MysteryBoxesManager.mysteryBoxesKeySubmitPending";
    static constexpr const char* RATE_US_ACCEPTED = "RateUsManager.popupAcceptedSubmitPending";
    static constexpr const char* RATE_US_INSTANCE = "RateUsManager.activeInstanceSubmitPending";
    static constexpr const char* GUARANTEED_DAUBS = "VariableGuaranteedDaubsManager.dataSubmitPending";
    static constexpr const char* DAUB_SPEED = "VariableDaubSpeedManager.dataSubmitPending";
    static constexpr const char* SELECTED_POWERUPS = "PowerUpsDataManager.selectedPowerUpsSubmitPending";
    static constexpr const char* UNLOCKED_POWERUPS = "PowerUpsDataManager.unlockedPowerUpsSubmitPending";
    static constexpr const char* VIDEOS_DATA = "RewardedVideosManager.dataSubmitPending";
    static constexpr const char* VIDEOS_FREE_COINS_RESET = "RewardedVideosManager.freeCoinsResetSubmitPending";
    static constexpr const char* VIDEOS_POWERUPS_RESET = "RewardedVideosManager.playWithPowerupsResetSubmitPending";
    static constexpr const char* VIDEOS_FREE_TICKETS_RESET = "RewardedVideosManager.freeTicketsResetSubmitPending";
    static constexpr const char* SALES_DATA = "SpecialSalesManager.dataSubmitPending";
    static constexpr const char* SALES_WP_START = "SpecialSalesManager.welcomePackStartTimeSubmitPending";
    static constexpr const char* SALES_WP_PURCHASED = "SpecialSalesManager.welcomePackPurchasedSubmitPending";
    static constexpr const char* SALES_DB_START = "SpecialSalesManager.dailyBundleStartTimeSubmitPending";
    static constexpr const char* SALES_DB_PURCHASED = "SpecialSalesManager.dailyBundlePurchasedSubmitPending";
    static constexpr const char* SALES_DB_POPUP = "SpecialSalesManager.dailyBundlePopupTriggerSubmitPending";
    static constexpr const char* GAME_SETTINGS = "GameSettingsManager.submitPending";
    static constexpr const char* OPENED_SURVEYS = "MasterDataSaver.openedSurveysSubmitPending";
    // The migration screen's START: the report ("player_migration_update") the backend has not taken.
    static constexpr const char* MIGRATION_REPORT = "MasterDataSaver.migrationReportPending";
};
