// Names of the player record's keys in the stored settings. Nested records are kept as JSON texts,
// lists of texts as list texts (see ListText.h), switches as integers 1 or 0.
#pragma once

struct PlayerSaveKeys {
    static constexpr const char* KEY_LAST_MODIFIED = "savedLastModified";
    static constexpr const char* KEY_NEW_PLAYER_ID = "NewPlayerID";
    static constexpr const char* KEY_USER_PLAYER_ID = "UserPlayerID";
    static constexpr const char* KEY_INSTALL_DATE_TIME = "InstallDateTime";
    static constexpr const char* KEY_DEVICE_ID = "deviceid";
    static constexpr const char* KEY_PLAYER_USERNAME = "playerUsername";
    static constexpr const char* KEY_PLAYER_AVATAR_ID = "playerAvatarId";
    static constexpr const char* KEY_LEVEL = "level";
    static constexpr const char* KEY_DAUBS = "daubs";
    static constexpr const char* KEY_CARDS_PLAYED = "cardsPlayed";
    static constexpr const char* KEY_ROUNDS_PLAYED = "roundsPlayed";
    static constexpr const char* KEY_NXPS = "nXps";
    static constexpr const char* KEY_NGEMS = "nGems";
    static constexpr const char* KEY_NCOINS = "nCoins";
    static constexpr const char* KEY_NBINGO_TICKETS = "nBingoTickets";
    static constexpr const char* KEY_CHESTS_COLLECTED_COUNT = "chestsCollectedCount";
    static constexpr const char* KEY_CARD_BINGOED = "cardBingoed";
    static constexpr const char* KEY_SELECTED_COLLECTION_ID = "selectedCollectionId";
    static constexpr const char* KEY_SELECTED_ROOM = "selectedRoom";
    static constexpr const char* KEY_PRIVACY_POLICY_ACCEPTED = "privacyPolicyAccepted";
    static constexpr const char* KEY_CHECKED_MIGRATION_UI = "checkedMigrationUI";
    static constexpr const char* KEY_BONUS_CONSUME_DATE = "bonusConsumeDateTimeAsStr";
    static constexpr const char* KEY_PURCHASE_INFO = "purchaseInfo";
    static constexpr const char* KEY_OTHER_DETAILS_STR = "otherDetailsStr";
    static constexpr const char* KEY_DAILY_MISSIONS_TIME = "dailyMissionsTime";
    static constexpr const char* KEY_MYSTERY_BOXES_TIME = "mysteryBoxesTime";
    static constexpr const char* KEY_CHESTS_COLLECTED_RESET_TIME = "chestsCollectedResetTime";
    static constexpr const char* KEY_ROUNDS_WITHOUT_BINGO_COUNT = "roundsWithoutBingoCount";
    static constexpr const char* KEY_ACTIVE_INSTANCE_ID = "activeInstanceId";
    static constexpr const char* KEY_GUARANTEED_DAUBS_ROUNDS_COUNT = "guaranteedDaubsRoundsCount";
    static constexpr const char* KEY_ROUNDS_PLAYED_WITH_4_CARDS = "roundsPlayedWith4Cards";
    static constexpr const char* KEY_USED_REWARDED_VIDEO_COUNT_FOR_FREE_COINS = "usedRewardVideoCountForFreeCoins";
    static constexpr const char* KEY_USED_REWARDED_VIDEO_COUNT_FOR_PLAY_WITH_POWERUPS =
        "usedRewardVideoCountForPlayWithPowerups";
    static constexpr const char* KEY_USED_REWARDED_VIDEO_COUNT_FOR_FREE_TICKETS = "usedRewardVideoCountForFreeTickets";
    static constexpr const char* KEY_FREE_COINS_TIME = "freeCoinsTime";
    static constexpr const char* KEY_PLAY_WITH_POWERUPS_TIME = "playWithPowerupsTime";
    static constexpr const char* KEY_FREE_TICKETS_TIME = "freeTicketsTime";
    static constexpr const char* KEY_GAME_SETTINGS_VOICE = "gameSettingsVoice";
    static constexpr const char* KEY_GAME_SETTINGS_MUSIC = "gameSettingsMusic";
    static constexpr const char* KEY_GAME_SETTINGS_SOUND = "gameSettingsSound";
    static constexpr const char* KEY_GAME_SETTINGS_NOTIFICATIONS = "gameSettingsNotifications";
    static constexpr const char* KEY_GAME_SETTINGS_VIBRATIONS = "gameSettingsVibrations";
    static constexpr const char* KEY_GAME_SETTINGS_CARD_SWIPE = "gameSettingsCardSwipe";
    static constexpr const char* KEY_SELECTED_POWERUPS = "selectedPowerups";
    static constexpr const char* KEY_UNLOCKED_POWERUPS = "unlockedPowerups";
    static constexpr const char* KEY_OPENED_SURVEYS_IDS = "openedSurveysIds";
    static constexpr const char* KEY_UPDATE_PENDING_TOURNAMENT_POINTS = "updatePendingTournamentPoints";
    static constexpr const char* KEY_SPECIAL_SALES_DATA = "specialSalesData";
    static constexpr const char* KEY_DAILY_MISSIONS_DATA = "dailyMissionsData";
    static constexpr const char* KEY_COLLECTIONS_DATA = "collectionsData";
    static constexpr const char* KEY_MATERIALS_DATA = "materialsData";
    static constexpr const char* KEY_RATE_US_POPUP_INSTANCE = "rateUsPopupInstance";
    static constexpr const char* KEY_RATE_US_POPUP_ACCEPTED_TIME = "rateUsPopupAcceptedTime";

    // The "local changes not yet acknowledged" mark: a count raised by every save of the player's
    // data (written with the record, for its "UserPlayerID"), and the count each of the two updates
    // carried when the backend last accepted it. Either behind the count: the backend lacks changes.
    static constexpr const char* KEY_LOCAL_CHANGE_COUNT = "localChangeCount";
    static constexpr const char* KEY_PLAYER_UPDATE_ACKNOWLEDGED = "playerUpdateAcknowledged";
    static constexpr const char* KEY_SCORE_UPDATE_ACKNOWLEDGED = "scoreUpdateAcknowledged";

    // What the sync's participants have not had taken yet (core/PendingChanges.h), written with the
    // record: a JSON text {"player", "flags", "queues", "craftedPieces", "materials"}.
    static constexpr const char* KEY_SYNC_PENDING_CHANGES = "syncPendingChanges";
};
