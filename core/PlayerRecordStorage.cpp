/*
 * Moves the player record between the live fields, the stored settings and the local copy. One
 * table, kStoredRecordKeys, gives each key a write and mostly a read function: WritePlayerRecord
 * walks it to save, ReadLocalPlayerData walks it to rebuild the copy, and the member's type picks
 * the Store or Load overload. MakeLocalCopy builds the same container straight from the live
 * record without the table, so a new carried member needs both a row there and a line here. The
 * remaining functions derive analytics values from the record and keep the first usable save id.
 */
#include "core/PlayerRecordStorage.h"

#include "core/ListText.h"
#include "core/PlayerSaveKeys.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {

using K = PlayerSaveKeys;

// Kept out of kStoredRecordKeys, so WritePlayerRecord neither writes nor resets it.
constexpr const char* kSaveQrCodeKey = "SaveQRCode";

// How each kind of value is kept: numbers as integers, switches as 1 or 0, texts as they are and nested
// records as JSON text. A key the stored settings do not hold leaves the copy's value as it is.
void Store(engine::StoredSettings& s, const char* key, int value) { s.SetInt(key, value); }
// Needed beside the int overload: for a bool member the template below is an exact match while int
// needs a promotion, so without this one switches would be stored as JSON text.
void Store(engine::StoredSettings& s, const char* key, bool on) { s.SetInt(key, on ? 1 : 0); }
// Ties with the template on the argument type and wins as the non-template, which keeps plain
// texts from being stored as JSON.
void Store(engine::StoredSettings& s, const char* key, const std::string& text) { s.SetString(key, text); }
// Catches every member type without an exact overload above, a long or a double included. Changing
// a member's type can therefore change its stored form, and copies saved earlier would then be
// read by a different Load.
template <class Record>
void Store(engine::StoredSettings& s, const char* key, const Record& record) {
    s.SetString(key, engine::json::ToText(record));
}

// Cannot fail; the result and the unnamed last parameter are there so that RECORD_KEY can call all
// the Load overloads in the same way.
bool Load(const engine::StoredSettings& s, const char* key, int& field, std::string&) {
    if (s.HasKey(key)) field = s.GetInt(key, field);
    return true;
}
bool Load(const engine::StoredSettings& s, const char* key, bool& field, std::string&) {
    // Only a stored 1 turns the switch on; any other number reads as off. The key check comes
    // first so that a missing key keeps the default instead of becoming off.
    if (s.HasKey(key)) field = s.GetInt(key, 0) == 1;
    return true;
}
bool Load(const engine::StoredSettings& s, const char* key, std::string& field, std::string&) {
    if (s.HasKey(key)) field = s.GetString(key, field);
    return true;
}
// The one overload that can fail, because nested records have to be parsed.
template <class Record>
bool Load(const engine::StoredSettings& s, const char* key, Record& field, std::string& failure) {
    // A missing key counts as success, so a copy saved before this record had a key still loads,
    // with the container's default in its place.
    if (!s.HasKey(key)) return true;
    if (engine::json::FromText(s.GetString(key), field)) return true;
    // Names the key for the caller's message. Whatever a failed parse left in the field does not
    // matter, since ReadLocalPlayerData drops the whole container on a false result.
    failure = std::string("stored \"") + key + "\" is not a readable JSON record";
    return false;
}

// A list the copy takes only when the stored settings hold it, so that a copy without the list leaves
// the live one alone.
bool LoadList(const engine::StoredSettings& s, const char* key, std::vector<std::string>& field, bool& present) {
    if (!s.HasKey(key)) return true;
    field = ReadListText(s.GetString(key));
    // Set even when the list comes back empty, so a stored empty list can be told from one that
    // was not stored at all.
    present = true;
    return true;
}

// One stored key of the player record: how the save writes it from the live record, and how the local
// copy reads it back (null where the copy does not carry it).
struct StoredRecordKey {
    // The pointer is kept, not the text, so a key must outlive the table; the constants of
    // PlayerSaveKeys do.
    const char* key;
    // A plain function pointer: the lambdas of the table convert to it only as long as they
    // capture nothing, so anything more a row needs has to arrive through the parameters.
    void (*write)(engine::StoredSettings&, const char* key, const PlayerDataFields&, const PlayerRecordSaveInputs&);
    bool (*read)(const engine::StoredSettings&, const char* key, LocalPlayerDataContainer&, std::string& failure);
};

// A key whose value is one member of the live record and one of the local copy.
#define RECORD_KEY(KEY, LIVE, COPY)                                                                                  \
    StoredRecordKey {                                                                                                \
        KEY,                                                                                                         \
            [](engine::StoredSettings& s, const char* k, const PlayerDataFields& f, const PlayerRecordSaveInputs&) { \
                Store(s, k, f.LIVE);                                                                                 \
            },                                                                                                       \
            [](const engine::StoredSettings& s, const char* k, LocalPlayerDataContainer& c, std::string& failure) {  \
                return Load(s, k, c.COPY, failure);                                                                  \
            }                                                                                                        \
    }
// A key the save writes that the local copy does not take back.
#define WRITTEN_KEY(KEY, LIVE)                                                                                       \
    StoredRecordKey {                                                                                                \
        KEY,                                                                                                         \
            [](engine::StoredSettings& s, const char* k, const PlayerDataFields& f, const PlayerRecordSaveInputs&) { \
                Store(s, k, f.LIVE);                                                                                 \
            },                                                                                                       \
            nullptr                                                                                                  \
    }

// Every key of the record, in the order the save writes them. "UserPlayerID" is read apart (an earlier
// version's copy names its player by "NewPlayerID"); the stamp "savedLastModified" is written after all
// of these and read first.
const StoredRecordKey kStoredRecordKeys[] = {
    WRITTEN_KEY(K::KEY_USER_PLAYER_ID, playerID),
    WRITTEN_KEY(K::KEY_INSTALL_DATE_TIME, installDate),
    WRITTEN_KEY(K::KEY_DEVICE_ID, devIdentifier),
    RECORD_KEY(K::KEY_PLAYER_USERNAME, playerUsername, playerUsername),

    RECORD_KEY(K::KEY_PLAYER_AVATAR_ID, avatarIndex, playerAvatarId),
    RECORD_KEY(K::KEY_LEVEL, level, level),
    RECORD_KEY(K::KEY_DAUBS, daubs, daubs),
    RECORD_KEY(K::KEY_CARDS_PLAYED, cardsPlayed, cardsPlayed),
    RECORD_KEY(K::KEY_ROUNDS_PLAYED, roundsPlayed, roundsPlayed),
    RECORD_KEY(K::KEY_NXPS, nXps, nXps),
    RECORD_KEY(K::KEY_NGEMS, nGems, nGems),
    RECORD_KEY(K::KEY_NCOINS, nCoins, nCoins),
    RECORD_KEY(K::KEY_NBINGO_TICKETS, nBingoTickets, nBingoTickets),
    RECORD_KEY(K::KEY_CHESTS_COLLECTED_COUNT, chestsCollectedCount, chestsCollectedCount),
    RECORD_KEY(K::KEY_CARD_BINGOED, cardBingoed, cardBingoed),

    RECORD_KEY(K::KEY_SELECTED_COLLECTION_ID, selectedCollectionId, selectedCollectionId),
    RECORD_KEY(K::KEY_SELECTED_ROOM, selectedRoom, selectedRoom),
    RECORD_KEY(K::KEY_CHECKED_MIGRATION_UI, checkedMigrationUI, checkedMigrationUI),

    RECORD_KEY(K::KEY_PRIVACY_POLICY_ACCEPTED, privacyPolicyAccepted, privacyPolicyAccepted),
    RECORD_KEY(K::KEY_BONUS_CONSUME_DATE, bonusConsumeDateTimeAsStr, bonusConsumeDateTimeAsStr),
    RECORD_KEY(K::KEY_PURCHASE_INFO, purchaseInfo, purchaseInfo),
    RECORD_KEY(K::KEY_OTHER_DETAILS_STR, otherDetailsStr, otherDetailsStr),
    RECORD_KEY(K::KEY_DAILY_MISSIONS_TIME, dailyMissionsTime, dailyMissionsTime),
    RECORD_KEY(K::KEY_MYSTERY_BOXES_TIME, mysteryBoxesTime, mysteryBoxesTime),
    RECORD_KEY(K::KEY_CHESTS_COLLECTED_RESET_TIME, chestTreasuresLastResetTime, chestTreasuresLastResetTime),

    RECORD_KEY(K::KEY_ROUNDS_WITHOUT_BINGO_COUNT, vgdData.roundsWithoutBingoCount, vgd.roundsWithoutBingoCount),
    RECORD_KEY(K::KEY_ACTIVE_INSTANCE_ID, vgdData.activeInstanceId, vgd.activeInstanceId),
    RECORD_KEY(K::KEY_GUARANTEED_DAUBS_ROUNDS_COUNT, vgdData.guaranteedDaubsRoundsCount,
               vgd.guaranteedDaubsRoundsCount),
    RECORD_KEY(K::KEY_ROUNDS_PLAYED_WITH_4_CARDS, vgdData.roundsPlayedWith4Cards, vgd.roundsPlayedWith4Cards),
    RECORD_KEY(K::KEY_USED_REWARDED_VIDEO_COUNT_FOR_FREE_COINS, rewardedVideosCountData.freeCoins,
               usedRewardVideoCount.freeCoins),
    RECORD_KEY(K::KEY_USED_REWARDED_VIDEO_COUNT_FOR_PLAY_WITH_POWERUPS, rewardedVideosCountData.playWithPowerups,
               usedRewardVideoCount.playWithPowerups),
    RECORD_KEY(K::KEY_USED_REWARDED_VIDEO_COUNT_FOR_FREE_TICKETS, rewardedVideosCountData.freeTickets,
               usedRewardVideoCount.freeTickets),
    RECORD_KEY(K::KEY_FREE_COINS_TIME, freeCoinsTime, freeCoinsTime),
    RECORD_KEY(K::KEY_PLAY_WITH_POWERUPS_TIME, playWithPowerupsTime, playWithPowerupsTime),
    RECORD_KEY(K::KEY_FREE_TICKETS_TIME, freeTicketsTime, freeTicketsTime),

    RECORD_KEY(K::KEY_SPECIAL_SALES_DATA, salesData, sales),

    RECORD_KEY(K::KEY_GAME_SETTINGS_VOICE, settingsData.voice, gameSettings.voice),
    RECORD_KEY(K::KEY_GAME_SETTINGS_MUSIC, settingsData.music, gameSettings.music),
    RECORD_KEY(K::KEY_GAME_SETTINGS_SOUND, settingsData.sound, gameSettings.sound),
    RECORD_KEY(K::KEY_GAME_SETTINGS_NOTIFICATIONS, settingsData.notifications, gameSettings.notifications),
    RECORD_KEY(K::KEY_GAME_SETTINGS_VIBRATIONS, settingsData.vibaration, gameSettings.vibaration),
    RECORD_KEY(K::KEY_GAME_SETTINGS_CARD_SWIPE, settingsData.card_swipe, gameSettings.card_swipe),

    // The power-up lists are the power-up manager's texts; without that manager the stored lists stay.
    StoredRecordKey{
        K::KEY_SELECTED_POWERUPS,
        [](engine::StoredSettings& s, const char* k, const PlayerDataFields&, const PlayerRecordSaveInputs& inputs) {
            // Both texts must be there before either list is written. With only one of them given,
            // both stored lists stay, so the selected and unlocked lists always come from the same
            // save.
            if (inputs.selectedPowerupsText && inputs.unlockedPowerupsText)
                s.SetString(k, *inputs.selectedPowerupsText);
        },
        [](const engine::StoredSettings& s, const char* k, LocalPlayerDataContainer& c, std::string&) {
            return LoadList(s, k, c.powerups.selected_powerups, c.hasSelectedPowerups);
        }},
    StoredRecordKey{
        K::KEY_UNLOCKED_POWERUPS,
        [](engine::StoredSettings& s, const char* k, const PlayerDataFields&, const PlayerRecordSaveInputs& inputs) {
            // Must stay the same condition as in the selected power-ups row, or one list could be
            // renewed without the other.
            if (inputs.selectedPowerupsText && inputs.unlockedPowerupsText)
                s.SetString(k, *inputs.unlockedPowerupsText);
        },
        [](const engine::StoredSettings& s, const char* k, LocalPlayerDataContainer& c, std::string&) {
            return LoadList(s, k, c.powerups.unlocked_powerups, c.hasUnlockedPowerups);
        }},
    StoredRecordKey{
        K::KEY_OPENED_SURVEYS_IDS,
        [](engine::StoredSettings& s, const char* k, const PlayerDataFields& f, const PlayerRecordSaveInputs&) {
            // WriteListText gives no value when an id cannot be represented in a list text; one
            // such id holds back the whole list, not just itself.
            if (auto surveys = WriteListText(f.surveysData.opened_surveys_ids)) {
                s.SetString(k, *surveys);
            } else {
                // Written as is, the list would read back as other ids; the stored list stays
                // as it was.
                engine::Log::Warning("openedSurveysIds not saved: a survey id cannot travel in a list text");
            }
        },
        [](const engine::StoredSettings& s, const char* k, LocalPlayerDataContainer& c, std::string&) {
            return LoadList(s, k, c.surveys.opened_surveys_ids, c.hasOpenedSurveysIds);
        }},

    RECORD_KEY(K::KEY_UPDATE_PENDING_TOURNAMENT_POINTS, updatePendingTournamentPoints, updatePendingTournamentPoints),
    RECORD_KEY(K::KEY_DAILY_MISSIONS_DATA, dailyMissionsData, dailyMissionsData),
    RECORD_KEY(K::KEY_RATE_US_POPUP_INSTANCE, rateUsPopupInstance, rateUsPopup.activeId),
    RECORD_KEY(K::KEY_RATE_US_POPUP_ACCEPTED_TIME, rateUsPopupAcceptedTime, rateUsPopup.accepted),
    RECORD_KEY(K::KEY_COLLECTIONS_DATA, collectionsProgressData.info, collectionsProgress),
    RECORD_KEY(K::KEY_MATERIALS_DATA, materialsData.info, materialsData),
};

#undef RECORD_KEY
#undef WRITTEN_KEY

}  // namespace

// Which parts get written depends on the inputs: an optional that is not set leaves its stored key
// untouched rather than clearing it.
void WritePlayerRecord(const PlayerDataFields& f, engine::StoredSettings& s, const PlayerRecordSaveInputs& inputs) {
    for (const StoredRecordKey& k : kStoredRecordKeys) k.write(s, k.key, f, inputs);
    // The count and the pending state go in ahead of the stamp, so a record that has its stamp
    // also has the sync state that belongs to it.
    if (inputs.localChangeCount) s.SetInt(K::KEY_LOCAL_CHANGE_COUNT, *inputs.localChangeCount);
    if (inputs.pendingChangesText) s.SetString(K::KEY_SYNC_PENDING_CHANGES, *inputs.pendingChangesText);
    // Has to stay the last write: ReadLocalPlayerData takes the presence of this key as the sign
    // that there is a copy to read.
    if (inputs.playersData) s.SetString(K::KEY_LAST_MODIFIED, inputs.lastModified);
}

// Fills a fresh container by walking the table, and hands it out only if every read succeeded.
std::optional<LocalPlayerDataContainer> ReadLocalPlayerData(const engine::StoredSettings& s, std::string* failure) {
    // Tests for the key, not for its content, so a copy saved with an empty stamp is still read.
    // This return leaves the failure text alone; a caller that passes in an empty one can tell "no
    // copy" from "unreadable copy".
    if (!s.HasKey(K::KEY_LAST_MODIFIED)) return std::nullopt;

    LocalPlayerDataContainer c;
    c.modified = s.GetString(K::KEY_LAST_MODIFIED);
    // "NewPlayerID" names the player of the next login, which a restore changes before any save has
    // written that player's record: the values here are those of the id they were saved with.
    if (s.HasKey(K::KEY_USER_PLAYER_ID)) c.playerID = s.GetString(K::KEY_USER_PLAYER_ID);
    else if (s.HasKey(K::KEY_NEW_PLAYER_ID)) c.playerID = s.GetString(K::KEY_NEW_PLAYER_ID);

    std::string why;
    for (const StoredRecordKey& k : kStoredRecordKeys) {
        // The null test must come first, as the player id, install date and device id rows have no
        // read function. The first failing row ends the walk, so the failure text names that key
        // only.
        if (k.read && !k.read(s, k.key, c, why)) {
            if (failure) *failure = why;
            return std::nullopt;
        }
    }
    return c;
}

// Gives the copy without going through the stored settings, so nothing has to be parsed and it
// cannot fail the way ReadLocalPlayerData can. Install date and device id are left out here just
// as they are in the table's reads.
LocalPlayerDataContainer MakeLocalCopy(const PlayerDataFields& f, const std::string& modified) {
    LocalPlayerDataContainer c;
    c.playerID = f.playerID;
    c.modified = modified;
    c.playerUsername = f.playerUsername;
    c.playerAvatarId = f.avatarIndex;
    c.level = f.level;
    c.daubs = f.daubs;
    c.cardsPlayed = f.cardsPlayed;
    c.roundsPlayed = f.roundsPlayed;
    c.nXps = f.nXps;
    c.nGems = f.nGems;
    c.nCoins = f.nCoins;
    c.nBingoTickets = f.nBingoTickets;
    c.chestsCollectedCount = f.chestsCollectedCount;
    c.cardBingoed = f.cardBingoed;
    c.selectedCollectionId = f.selectedCollectionId;
    c.selectedRoom = f.selectedRoom;
    c.privacyPolicyAccepted = f.privacyPolicyAccepted;
    c.checkedMigrationUI = f.checkedMigrationUI;
    c.bonusConsumeDateTimeAsStr = f.bonusConsumeDateTimeAsStr;
    c.purchaseInfo = f.purchaseInfo;
    c.otherDetailsStr = f.otherDetailsStr;
    c.dailyMissionsTime = f.dailyMissionsTime;
    c.mysteryBoxesTime = f.mysteryBoxesTime;
    c.chestTreasuresLastResetTime = f.chestTreasuresLastResetTime;
    // Assigned whole, while the table stores these members under one key each: a member added to
    // this record is not saved until it gets its own row. The same goes for the video counts and
    // the game settings below.
    c.vgd = f.vgdData;
    c.usedRewardVideoCount = f.rewardedVideosCountData;
    c.freeCoinsTime = f.freeCoinsTime;
    c.playWithPowerupsTime = f.playWithPowerupsTime;
    c.freeTicketsTime = f.freeTicketsTime;
    c.gameSettings = f.settingsData;
    // Taken from the record's own lists, whereas the save writes the texts handed over in
    // PlayerRecordSaveInputs.
    c.powerups = f.powerupsData;
    c.surveys = f.surveysData;
    // The live record has all three lists, so they count as present even when empty; left false,
    // the flags would tell the copy's user to ignore them.
    c.hasSelectedPowerups = c.hasUnlockedPowerups = c.hasOpenedSurveysIds = true;
    c.updatePendingTournamentPoints = f.updatePendingTournamentPoints;
    // Copied member by member, so a member added to the daily missions needs its own line here,
    // although the save passes the record to the JSON conversion whole.
    c.dailyMissionsData.activeDailyMission1 = f.dailyMissionsData.activeDailyMission1;
    c.dailyMissionsData.activeDailyMission2 = f.dailyMissionsData.activeDailyMission2;
    c.dailyMissionsData.activeDailyMission3 = f.dailyMissionsData.activeDailyMission3;
    c.dailyMissionsData.dailyRoundsCompleted = f.dailyMissionsData.dailyRoundsCompleted;
    c.dailyMissionsData.dailyTotalBingos = f.dailyMissionsData.dailyTotalBingos;
    c.dailyMissionsData.dailyDaubedCells = f.dailyMissionsData.dailyDaubedCells;
    c.dailyMissionsData.dailyUsedPowerUps = f.dailyMissionsData.dailyUsedPowerUps;
    c.dailyMissionsData.dailyCraftedPieces = f.dailyMissionsData.dailyCraftedPieces;
    c.dailyMissionsData.dailyOpenedChests = f.dailyMissionsData.dailyOpenedChests;
    c.dailyMissionsData.dailyCollectedHourlyBonus = f.dailyMissionsData.dailyCollectedHourlyBonus;
    c.dailyMissionsData.dailyRoundsWithPowerUps = f.dailyMissionsData.dailyRoundsWithPowerUps;
    c.dailyMissionsData.dailyRoundsWith4Cards = f.dailyMissionsData.dailyRoundsWith4Cards;
    c.dailyMissionsData.claimed = f.dailyMissionsData.claimed;
    c.dailyMissionsData.dailyMissionsKeys = f.dailyMissionsData.dailyMissionsKeys;
    // Two separate members of the live record come together in one nested record of the copy,
    // matching the two rate-us rows of the table.
    c.rateUsPopup.activeId = f.rateUsPopupInstance;
    c.rateUsPopup.accepted = f.rateUsPopupAcceptedTime;
    // The copy holds the inner "info" part only, as the collections and materials rows do.
    c.collectionsProgress.collections_progress = f.collectionsProgressData.info.collections_progress;
    c.collectionsProgress.completedCollections = f.collectionsProgressData.info.completedCollections;
    c.materialsData = f.materialsData.info;
    c.sales = f.salesData;
    return c;
}

// The result equals the number of "-" characters: an empty text gives 0, "a-" gives 1 and "a-b-"
// gives 2. An entry is thus counted by its separator, and text after the last one adds nothing.
int CountPurchaseTransactions(const std::string& purchaseInfo) {
    // Counts the pieces between separators, of which there is one even in an empty text; the
    // subtraction at the end takes that one off again.
    int parts = 1;
    for (char ch : purchaseInfo) {
        if (ch == '-') ++parts;
    }
    return parts - 1;
}

// Built afresh from the record on each call. The purchase history itself is not included, only the
// number of transactions derived from it.
std::vector<std::pair<std::string, std::string>> PlayerUserProperties(const PlayerDataFields& f) {
    return {
        {"level", std::to_string(f.level)},
        {"coins", std::to_string(f.nCoins)},
        {"gems", std::to_string(f.nGems)},
        {"tickets", std::to_string(f.nBingoTickets)},
        {"cards_played", std::to_string(f.cardsPlayed)},
        {"total_xp", std::to_string(f.nXps)},
        {"bingos", std::to_string(f.cardBingoed)},
        {"daubs", std::to_string(f.daubs)},
        {"rounds_played", std::to_string(f.roundsPlayed)},
        {"num_transactions", std::to_string(CountPurchaseTransactions(f.purchaseInfo))},
    };
}

void TakeSaveUserId(engine::StoredSettings& s, const std::string& saveUserId) {
    // The first non-zero id stays: with 512 stored, a later "77" changes nothing.
    if (s.GetInt(kSaveQrCodeKey, 0) != 0) return;
    int value = 0;
    // The number is used only if the text parsed. A text of "0" is written but still counts as
    // unset, so a later id can replace it.
    if (ParseInt32Text(saveUserId, value)) s.SetInt(kSaveQrCodeKey, value);
}
