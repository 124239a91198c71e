// The live player record: every field of the player data store, with the defaults of a new store.
// `MasterDataSaver` inherits it, so features reach the fields through the store's instance.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/CollectionsProgressData.h"
#include "core/LocalPlayerDataContainer.h"
#include "core/OtherDetails.h"
#include "core/PendingChanges.h"
#include "core/PlayerDailyMissionsResponse.h"
#include "core/PlayerMigrationData.h"
#include "core/ScoreFetchData.h"
#include "core/SubmitPendingFlag.h"
#include "core/UserMaterialsData.h"
#include "core/UserRequest.h"

class MasterDataSaver;

struct PlayerDataFields {
    using LocalPlayerDataContainer = ::LocalPlayerDataContainer;

    static constexpr const char* CLASS_NAME = "MasterDataSaver";

    std::string lastLogin;
    bool loginCompleted = false;
    std::string baseUrl;
    std::string devIdentifier;
    std::string playerID;
    std::string olDPlayerID;
    bool isPlayerLoggedIn = false;
    bool reloadingActive = false;
    bool reloadCompleted = false;
    std::string playerUsername;
    int avatarIndex = 0;
    std::string installDate;
    int isfirstTime = 0;
    int level = 1;
    int cardBingoed = 0;
    int daubs = 0;
    int cardsPlayed = 0;
    int roundsPlayed = 0;
    int boostsUsed = 0;
    int nXps = 0;
    int nGems = 50;
    int nCoins = 2100;
    int nBingoTickets = 100;
    int nKeys = 35;
    int nPowerUps = 35;
    int singleDaub = 7;
    int doubleDaub = 7;
    int instantBingo = 7;
    int coinBoost = 7;
    int doubleXp = 3;
    int treasureChest = 7;
    std::string bonusConsumeDateTimeAsStr;
    std::string purchaseInfo;
    std::string hourly_bonus_time;
    std::vector<UpdatePendingCraftedPieces> updatePendingCraftedPiecesList;
    std::vector<UpdatePendingMaterialsData> updatePendingMaterialsList;
    int updatePendingTournamentPoints = 0;
    CollectionsProgressData collectionsProgressData;
    UserMaterialsData materialsData;
    std::string dailyMissionsTime;
    std::string mysteryBoxesTime;
    int hourlyBonusTime = 0;
    int chestsCollectedCount = 0;
    std::string chestTreasuresLastResetTime;
    std::string privacyPolicyAccepted;
    bool HasPendingMigration = false;
    int rateUsPopupInstance = 0;
    std::string rateUsPopupAcceptedTime;
    std::string updatedQuorrin;
    int checkedMigrationUI = 0;
    bool payer = false;
    std::string freeCoinsTime;
    std::string playWithPowerupsTime;
    std::string freeTicketsTime;
    std::string selectedCollectionId;
    std::string selectedRoom;
    UserRequest::DailyMissionsData dailyMissionsData;
    UserRequest::VDGPlayerData vgdData;
    UserRequest::RewardedVideosCountData rewardedVideosCountData;
    UserRequest::SalesData salesData;
    UserRequest::GameSettingsData settingsData;
    UserRequest::PowerUpsData powerupsData;
    UserRequest::SurveysData surveysData;
    UserRequest::DailyTournamentStatsData dailyTournamentStatsData;
    PlayerMigrationData playerMigrationData;
    // Kept with the record until a player update took it.
    SubmitPendingFlag openedSurveysSubmitPending{PendingFlagNames::OPENED_SURVEYS};
    std::string otherDetailsStr = OtherDetails::DEFAULT_DETAILS;
    MasterDataSaver* univesalMasterDataSaverObj = nullptr;
    std::function<void(const std::string&)> LoadingStateListener;
    bool syncRunning = false;
    bool syncQueued = false;
    std::function<void()> startupLoadCompletedCallback;
    bool migrationSubmitPending = false;
    bool ERROR_DEBUGGER_ENABLED = true;
    bool playerMigrationDataLoaded = false;
    bool migrationSubmitted = false;
    bool saveToStoredSettingsQueued = false;
    std::optional<LocalPlayerDataContainer> localDataContainer;

    // Counters the save keeps sane: level at least 1, wallet, statistics and boosts not negative.
    // `roundsPlayed` and `chestsCollectedCount` are left as they are.
    void EnsurePropervalues();
    static int MakeNonNegative(int value) { return value < 0 ? 0 : value; }
    // The reset values of a control (not a new store's defaults: 2000 coins, `doubleXp` 0). Neither
    // saves nor syncs.
    void resetAllDataToDefaultValue();

    // Slots of `otherDetailsStr`; they change the live field only, the caller asks for a save.
    std::string GetOtherDetails(int index) const;
    void SetOtherDetails(int index, const std::string& value);
    // Slot 0 in the invariant general form ("2/22/2016 2:22:22 PM"), which holds no "-". A slot that
    // is no date gives the current universal time plus one year, with a warning.
    void SetLimitedRoomStartDate(std::chrono::sys_seconds date);
    std::chrono::sys_seconds GetLimitedRoomStartDate() const;
    void SetLimitedAwardClaimed(bool claimed);
    bool IsLimitedAwardClaimed();
    void SetRateusData(int index, int value);
    int GetRateusData(int index);
};

// The invariant general date-time form, "M/d/yyyy h:mm:ss AM|PM"; the reader also takes a 24-hour
// time without the AM/PM mark.
std::string FormatInvariantDateTime(std::chrono::sys_seconds time);
std::optional<std::chrono::sys_seconds> ParseInvariantDateTime(const std::string& text);

// The same calendar day one year later (29 February becomes 28 February).
std::chrono::sys_seconds AddOneYear(std::chrono::sys_seconds time);

// A counter sent as a decimal text, read as a 32-bit integer: surrounding blanks are allowed, a number
// beyond the int range stops at its end, and a text that is no number is refused (false).
bool ParseInt32Text(const std::string& text, int& out);

// The copy of the server's player record into the live fields. False, with nothing copied, when the
// record has no `playerID`. The record's `playerID`, `otherDetailsStr`, `saveUserId` and `modified`
// go nowhere here. A counter text that is no number keeps the live value.
bool ApplyServerPlayerRecord(PlayerDataFields& fields, const UserRequest::UserRequestData& info);

// Whether the server's record leaves a migration from the earlier edition to do; read after the copy.
bool IsMigrationPending(const PlayerDataFields& fields);

// The wallet from the score reply; false, with nothing copied, when it has no `playerID`.
bool ApplyServerScore(PlayerDataFields& fields, const ScoreFetch& info);

// The active missions, day counters, claimed flags and keys from the missions reply; false, with
// nothing copied, when it has no `playerID`. Its reset and opening times are not copied.
bool ApplyServerDailyMissions(PlayerDataFields& fields, const PlayerDailyMissionsData& info);

// The live record takes the local copy's values (the copy is the more recent one).
void ApplyLocalCopy(PlayerDataFields& fields, const LocalPlayerDataContainer& copy);

class PendingChanges;
// Only the parts of the record whose participants' flags are raised in `pending` take the copy's values.
void ApplyLocalCopyWherePending(PlayerDataFields& fields, const LocalPlayerDataContainer& copy,
                                const PendingChanges& pending);
