#include "core/PlayerRecordStorage.h"

#include "core/ListText.h"
#include "core/PlayerSaveKeys.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {

using K = PlayerSaveKeys;

constexpr const char* kSaveQrCodeKey = "SaveQRCode";

void WriteSwitch(engine::StoredSettings& s, const char* key, bool on) { s.SetInt(key, on ? 1 : 0); }

}  // namespace

void WritePlayerRecord(const PlayerDataFields& f, engine::StoredSettings& s, const PlayerRecordSaveInputs& inputs) {
    s.SetString(K::KEY_USER_PLAYER_ID, f.playerID);
    s.SetString(K::KEY_INSTALL_DATE_TIME, f.installDate);
    s.SetString(K::KEY_DEVICE_ID, f.devIdentifier);
    s.SetString(K::KEY_PLAYER_USERNAME, f.playerUsername);

    s.SetInt(K::KEY_PLAYER_AVATAR_ID, f.avatarIndex);
    s.SetInt(K::KEY_LEVEL, f.level);
    s.SetInt(K::KEY_DAUBS, f.daubs);
    s.SetInt(K::KEY_CARDS_PLAYED, f.cardsPlayed);
    s.SetInt(K::KEY_ROUNDS_PLAYED, f.roundsPlayed);
    s.SetInt(K::KEY_NXPS, f.nXps);
    s.SetInt(K::KEY_NGEMS, f.nGems);
    s.SetInt(K::KEY_NCOINS, f.nCoins);
    s.SetInt(K::KEY_NBINGO_TICKETS, f.nBingoTickets);
    s.SetInt(K::KEY_CHESTS_COLLECTED_COUNT, f.chestsCollectedCount);
    s.SetInt(K::KEY_CARD_BINGOED, f.cardBingoed);

    s.SetString(K::KEY_SELECTED_COLLECTION_ID, f.selectedCollectionId);
    s.SetString(K::KEY_SELECTED_ROOM, f.selectedRoom);
    s.SetInt(K::KEY_CHECKED_MIGRATION_UI, f.checkedMigrationUI);

    s.SetString(K::KEY_PRIVACY_POLICY_ACCEPTED, f.privacyPolicyAccepted);
    s.SetString(K::KEY_BONUS_CONSUME_DATE, f.bonusConsumeDateTimeAsStr);
    s.SetString(K::KEY_PURCHASE_INFO, f.purchaseInfo);
    s.SetString(K::KEY_OTHER_DETAILS_STR, f.otherDetailsStr);
    s.SetString(K::KEY_DAILY_MISSIONS_TIME, f.dailyMissionsTime);
    s.SetString(K::KEY_MYSTERY_BOXES_TIME, f.mysteryBoxesTime);
    s.SetString(K::KEY_CHESTS_COLLECTED_RESET_TIME, f.chestTreasuresLastResetTime);

    s.SetInt(K::KEY_ROUNDS_WITHOUT_BINGO_COUNT, f.vgdData.roundsWithoutBingoCount);
    s.SetString(K::KEY_ACTIVE_INSTANCE_ID, f.vgdData.activeInstanceId);
    s.SetInt(K::KEY_GUARANTEED_DAUBS_ROUNDS_COUNT, f.vgdData.guaranteedDaubsRoundsCount);
    s.SetInt(K::KEY_ROUNDS_PLAYED_WITH_4_CARDS, f.vgdData.roundsPlayedWith4Cards);
    s.SetInt(K::KEY_USED_REWARDED_VIDEO_COUNT_FOR_FREE_COINS, f.rewardedVideosCountData.freeCoins);
    s.SetInt(K::KEY_USED_REWARDED_VIDEO_COUNT_FOR_PLAY_WITH_POWERUPS, f.rewardedVideosCountData.playWithPowerups);

    s.SetString(K::KEY_SPECIAL_SALES_DATA, engine::json::ToText(f.salesData));

    WriteSwitch(s, K::KEY_GAME_SETTINGS_VOICE, f.settingsData.voice);
    WriteSwitch(s, K::KEY_GAME_SETTINGS_MUSIC, f.settingsData.music);
    WriteSwitch(s, K::KEY_GAME_SETTINGS_SOUND, f.settingsData.sound);
    WriteSwitch(s, K::KEY_GAME_SETTINGS_NOTIFICATIONS, f.settingsData.notifications);
    WriteSwitch(s, K::KEY_GAME_SETTINGS_VIBRATIONS, f.settingsData.vibaration);
    WriteSwitch(s, K::KEY_GAME_SETTINGS_CARD_SWIPE, f.settingsData.card_swipe);

    if (inputs.selectedPowerupsText && inputs.unlockedPowerupsText) {
        s.SetString(K::KEY_SELECTED_POWERUPS, *inputs.selectedPowerupsText);
        s.SetString(K::KEY_UNLOCKED_POWERUPS, *inputs.unlockedPowerupsText);
    }
    if (auto surveys = WriteListText(f.surveysData.opened_surveys_ids)) {
        s.SetString(K::KEY_OPENED_SURVEYS_IDS, *surveys);
    } else {
        // Written as is, the list would read back as other ids; the stored list stays as it was.
        engine::Log::Warning("openedSurveysIds not saved: a survey id cannot travel in a list text");
    }

    s.SetInt(K::KEY_UPDATE_PENDING_TOURNAMENT_POINTS, f.updatePendingTournamentPoints);
    s.SetString(K::KEY_DAILY_MISSIONS_DATA, engine::json::ToText(f.dailyMissionsData));
    s.SetInt(K::KEY_RATE_US_POPUP_INSTANCE, f.rateUsPopupInstance);
    s.SetString(K::KEY_RATE_US_POPUP_ACCEPTED_TIME, f.rateUsPopupAcceptedTime);
    s.SetString(K::KEY_COLLECTIONS_DATA, engine::json::ToText(f.collectionsProgressData.info));
    s.SetString(K::KEY_MATERIALS_DATA, engine::json::ToText(f.materialsData.info));
    if (inputs.localChangeCount) s.SetInt(K::KEY_LOCAL_CHANGE_COUNT, *inputs.localChangeCount);
    if (inputs.playersData) s.SetString(K::KEY_LAST_MODIFIED, inputs.lastModified);
}

namespace {

struct CopyReader {
    const engine::StoredSettings& s;
    std::string failure;

    void Int(const char* key, int& field) const {
        if (s.HasKey(key)) field = s.GetInt(key, field);
    }
    void Text(const char* key, std::string& field) const {
        if (s.HasKey(key)) field = s.GetString(key, field);
    }
    void Switch(const char* key, bool& field) const {
        if (s.HasKey(key)) field = s.GetInt(key, 0) == 1;
    }
    void List(const char* key, std::vector<std::string>& field, bool& present) const {
        if (!s.HasKey(key)) return;
        field = ReadListText(s.GetString(key));
        present = true;
    }
    template <class Record>
    bool Json(const char* key, Record& field) {
        if (!s.HasKey(key)) return true;
        if (engine::json::FromText(s.GetString(key), field)) return true;
        failure = std::string("stored \"") + key + "\" is not a readable JSON record";
        return false;
    }
};

}  // namespace

std::optional<LocalPlayerDataContainer> ReadLocalPlayerData(const engine::StoredSettings& s, std::string* failure) {
    if (!s.HasKey(K::KEY_LAST_MODIFIED)) return std::nullopt;

    LocalPlayerDataContainer c;
    c.modified = s.GetString(K::KEY_LAST_MODIFIED);
    // "NewPlayerID" names the player of the next login, which a restore changes before any save has
    // written that player's record: the values here are those of the id they were saved with.
    if (s.HasKey(K::KEY_USER_PLAYER_ID)) c.playerID = s.GetString(K::KEY_USER_PLAYER_ID);
    else if (s.HasKey(K::KEY_NEW_PLAYER_ID)) c.playerID = s.GetString(K::KEY_NEW_PLAYER_ID);

    CopyReader r{s, {}};
    r.Int(K::KEY_LEVEL, c.level);
    r.Int(K::KEY_CARD_BINGOED, c.cardBingoed);
    r.Int(K::KEY_DAUBS, c.daubs);
    r.Int(K::KEY_CARDS_PLAYED, c.cardsPlayed);
    r.Text(K::KEY_BONUS_CONSUME_DATE, c.bonusConsumeDateTimeAsStr);
    r.Text(K::KEY_PURCHASE_INFO, c.purchaseInfo);
    r.Int(K::KEY_NXPS, c.nXps);
    r.Text(K::KEY_OTHER_DETAILS_STR, c.otherDetailsStr);
    r.Int(K::KEY_ROUNDS_PLAYED, c.roundsPlayed);
    r.Text(K::KEY_PRIVACY_POLICY_ACCEPTED, c.privacyPolicyAccepted);
    r.Int(K::KEY_CHESTS_COLLECTED_COUNT, c.chestsCollectedCount);
    r.Text(K::KEY_DAILY_MISSIONS_TIME, c.dailyMissionsTime);
    r.Text(K::KEY_MYSTERY_BOXES_TIME, c.mysteryBoxesTime);
    r.Text(K::KEY_CHESTS_COLLECTED_RESET_TIME, c.chestTreasuresLastResetTime);
    r.Int(K::KEY_CHECKED_MIGRATION_UI, c.checkedMigrationUI);
    r.Int(K::KEY_RATE_US_POPUP_INSTANCE, c.rateUsPopup.activeId);
    r.Text(K::KEY_RATE_US_POPUP_ACCEPTED_TIME, c.rateUsPopup.accepted);
    r.Int(K::KEY_ROUNDS_WITHOUT_BINGO_COUNT, c.vgd.roundsWithoutBingoCount);
    r.Text(K::KEY_ACTIVE_INSTANCE_ID, c.vgd.activeInstanceId);
    r.Int(K::KEY_GUARANTEED_DAUBS_ROUNDS_COUNT, c.vgd.guaranteedDaubsRoundsCount);
    r.Int(K::KEY_ROUNDS_PLAYED_WITH_4_CARDS, c.vgd.roundsPlayedWith4Cards);
    r.Int(K::KEY_USED_REWARDED_VIDEO_COUNT_FOR_FREE_COINS, c.usedRewardVideoCount.freeCoins);
    r.Int(K::KEY_USED_REWARDED_VIDEO_COUNT_FOR_PLAY_WITH_POWERUPS, c.usedRewardVideoCount.playWithPowerups);
    r.Switch(K::KEY_GAME_SETTINGS_VOICE, c.gameSettings.voice);
    r.Switch(K::KEY_GAME_SETTINGS_MUSIC, c.gameSettings.music);
    r.Switch(K::KEY_GAME_SETTINGS_SOUND, c.gameSettings.sound);
    r.Switch(K::KEY_GAME_SETTINGS_NOTIFICATIONS, c.gameSettings.notifications);
    r.Switch(K::KEY_GAME_SETTINGS_VIBRATIONS, c.gameSettings.vibaration);
    r.Switch(K::KEY_GAME_SETTINGS_CARD_SWIPE, c.gameSettings.card_swipe);
    r.List(K::KEY_SELECTED_POWERUPS, c.powerups.selected_powerups, c.hasSelectedPowerups);
    r.List(K::KEY_UNLOCKED_POWERUPS, c.powerups.unlocked_powerups, c.hasUnlockedPowerups);
    r.List(K::KEY_OPENED_SURVEYS_IDS, c.surveys.opened_surveys_ids, c.hasOpenedSurveysIds);
    r.Int(K::KEY_NGEMS, c.nGems);
    r.Int(K::KEY_NCOINS, c.nCoins);
    r.Int(K::KEY_NBINGO_TICKETS, c.nBingoTickets);
    r.Int(K::KEY_UPDATE_PENDING_TOURNAMENT_POINTS, c.updatePendingTournamentPoints);
    r.Text(K::KEY_PLAYER_USERNAME, c.playerUsername);
    r.Int(K::KEY_PLAYER_AVATAR_ID, c.playerAvatarId);
    r.Text(K::KEY_SELECTED_COLLECTION_ID, c.selectedCollectionId);
    r.Text(K::KEY_SELECTED_ROOM, c.selectedRoom);

    if (!r.Json(K::KEY_DAILY_MISSIONS_DATA, c.dailyMissionsData) ||
        !r.Json(K::KEY_COLLECTIONS_DATA, c.collectionsProgress) || !r.Json(K::KEY_MATERIALS_DATA, c.materialsData) ||
        !r.Json(K::KEY_SPECIAL_SALES_DATA, c.sales)) {
        if (failure) *failure = r.failure;
        return std::nullopt;
    }
    return c;
}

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
    c.vgd = f.vgdData;
    c.usedRewardVideoCount = f.rewardedVideosCountData;
    c.gameSettings = f.settingsData;
    c.powerups = f.powerupsData;
    c.surveys = f.surveysData;
    c.hasSelectedPowerups = c.hasUnlockedPowerups = c.hasOpenedSurveysIds = true;
    c.updatePendingTournamentPoints = f.updatePendingTournamentPoints;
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
    c.rateUsPopup.activeId = f.rateUsPopupInstance;
    c.rateUsPopup.accepted = f.rateUsPopupAcceptedTime;
    c.collectionsProgress.collections_progress = f.collectionsProgressData.info.collections_progress;
    c.collectionsProgress.completedCollections = f.collectionsProgressData.info.completedCollections;
    c.materialsData = f.materialsData.info;
    c.sales = f.salesData;
    return c;
}

int CountPurchaseTransactions(const std::string& purchaseInfo) {
    int parts = 1;
    for (char ch : purchaseInfo) {
        if (ch == '-') ++parts;
    }
    return parts - 1;
}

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
    if (s.GetInt(kSaveQrCodeKey, 0) != 0) return;
    int value = 0;
    if (ParseInt32Text(saveUserId, value)) s.SetInt(kSaveQrCodeKey, value);
}
