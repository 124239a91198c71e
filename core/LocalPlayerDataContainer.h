// The local copy of the player record, read from the stored settings at start-up and compared with
// the server's copy after login. A new copy has every nested record empty.
#pragma once

#include <string>
#include <vector>

#include "core/PlayerDailyMissionsResponse.h"
#include "core/UserMaterialsData.h"
#include "core/UserRequest.h"
#include "platform/json_fwd.h"

struct LocalPlayerDataContainer {
    std::string playerID;
    int level = 0;
    int cardBingoed = 0;
    int daubs = 0;
    int cardsPlayed = 0;
    std::string bonusConsumeDateTimeAsStr;
    std::string purchaseInfo;
    int nXps = 0;
    std::string otherDetailsStr;
    std::string saveUserId;
    std::string modified;
    int roundsPlayed = 0;
    std::string privacyPolicyAccepted;
    int chestsCollectedCount = 0;
    std::string dailyMissionsTime;
    std::string mysteryBoxesTime;
    int hourlyBonusTime = 0;
    std::string chestTreasuresLastResetTime;
    std::string updatedQuorrin;
    int checkedMigrationUI = 0;
    UserRequest::RateUsPlayerData rateUsPopup;
    UserRequest::VDGPlayerData vgd;
    UserRequest::RewardedVideosCountData usedRewardVideoCount;
    // The rewarded videos' cycle starts, "yyyy/MM/dd HH:mm:ss".
    std::string freeCoinsTime;
    std::string playWithPowerupsTime;
    std::string freeTicketsTime;
    UserRequest::SalesData sales;
    UserRequest::GameSettingsData gameSettings;
    UserRequest::PowerUpsData powerups;
    UserRequest::SurveysData surveys;
    UserRequest::CollectionsProgressData collectionsProgress;
    CollectedMaterialsData materialsData;
    PlayerDailyMissionsData dailyMissionsData;
    int nGems = 0;
    int nCoins = 0;
    int nBingoTickets = 0;
    int updatePendingTournamentPoints = 0;
    std::string playerUsername;
    int playerAvatarId = 0;
    std::string selectedCollectionId;
    std::string selectedRoom;

    // Whether the stored settings held each list: a copy without a list leaves the live list alone.
    bool hasSelectedPowerups = false;
    bool hasUnlockedPowerups = false;
    bool hasOpenedSurveysIds = false;

    static std::vector<std::string> ConvertJsonStringToList(const std::string& text);
};
BINGO_JSON_DECLARE(LocalPlayerDataContainer)
