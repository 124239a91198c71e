// The player record as the backend keeps it: the reply of "player_request_fetch" (and of the fetch of
// another player's record). Several counters travel as decimal texts.
#pragma once

#include <string>
#include <vector>

#include "core/CollectionsProgressData.h"
#include "platform/json_fwd.h"

// The reply's envelope, with the types of the record nested inside it. CollectionsProgressData and
// DailyMissionsData are declared here but are not members of UserRequestData, so reading this
// reply does not fill them.
struct UserRequest {
    struct RateUsPlayerData {
        std::string accepted;  // time the rate-us prompt was accepted
        int activeId = 0;      // active condition instance
    };

    // Counters of the daub-speed and guaranteed-daubs assists.
    struct VDGPlayerData {
        int roundsPlayedWith4Cards = 0;
        int roundsWithoutBingoCount = 0;
        std::string activeInstanceId;
        int guaranteedDaubsRoundsCount = 0;
        bool variableDaubSpeedActive = false;
    };

    // Rewarded videos used in the current cycle, per kind.
    struct RewardedVideosCountData {
        int freeCoins = 0;
        int playWithPowerups = 0;
        int freeTickets = 0;
    };

    // The highest tier is kept both as an id and as a name; nothing here keeps the two in step, so
    // whoever sets one has to set the other.
    struct DailyTournamentStatsData {
        int highestScore = 0;
        int highestTierId = 0;
        std::string highestTierName;
        int highestRank = 0;
        int playedCount = 0;
    };

    // Both times are texts and start out empty, so code that parses them has to expect an empty
    // text.
    struct WelcomePackData {
        std::string start_time;
        std::string purchase_time;
    };

    // Has the same pair of times as the welcome pack. `active_id` is a text here, whereas the
    // `activeId` of RateUsPlayerData is an int.
    struct DailyBundlesData {
        std::string start_time;
        std::string purchase_time;
        std::string active_id;
        std::string popup_trigger_time;
    };

    // The member names are those of the lists in StoreData, but each is a single object with the
    // player's state, not a list of offers.
    struct SalesData {
        WelcomePackData welcome_packs;
        DailyBundlesData daily_bundles;
    };

    // The player's switches; `vibaration` is the backend's spelling.
    struct GameSettingsData {
        bool voice = false;
        bool music = false;
        bool sound = false;
        bool notifications = false;
        bool vibaration = false;
        bool card_swipe = false;
    };

    // The two lists are independent: the struct does not check that a selected entry is also
    // unlocked.
    struct PowerUpsData {
        std::vector<std::string> unlocked_powerups;
        std::vector<std::string> selected_powerups;
    };

    // The struct around the single list puts it one level down in the record, as
    // `surveys.opened_surveys_ids`.
    struct SurveysData {
        std::vector<std::string> opened_surveys_ids;
    };

    // Same fields as the collections reply's `info`; the form of the local copy.
    struct CollectionsProgressData {
        int completedCollections = 0;
        // The element type comes from core/CollectionsProgressData.h; only the struct around the
        // list is declared here.
        std::vector<CollectionsProgress> collections_progress;
        std::string modified;
    };

    // The three active missions and the counters of the current day.
    struct DailyMissionsData {
        // One flag for each mission slot, matched by number: claimedDailyMission2 goes with
        // activeDailyMission2.
        struct ClaimedMissionsData {
            bool claimedDailyMission1 = false;
            bool claimedDailyMission2 = false;
            bool claimedDailyMission3 = false;
        };

        int activeDailyMission1 = 0;
        int activeDailyMission2 = 0;
        int activeDailyMission3 = 0;
        int dailyRoundsCompleted = 0;
        int dailyTotalBingos = 0;
        int dailyDaubedCells = 0;
        int dailyUsedPowerUps = 0;
        int dailyCraftedPieces = 0;
        int dailyOpenedChests = 0;
        int dailyCollectedHourlyBonus = 0;
        int dailyRoundsWithPowerUps = 0;
        int dailyRoundsWith4Cards = 0;
        // Nested, so the flags sit under `claimed` and not beside the counters.
        ClaimedMissionsData claimed;
        int dailyMissionsKeys = 0;
    };

    // Whether a number is a text or an int differs from field to field: `level`, `daubs` and
    // `nXps` are texts, `roundsPlayed` and `chestsCollectedCount` are ints. Convert the texts
    // before calculating, since `+` on two of them joins them: "9" and "1" give "91", not 10.
    struct UserRequestData {
        std::string playerID;
        std::string level;
        std::string cardBingoed;
        std::string daubs;
        std::string cardsPlayed;
        std::string bonusConsumeDateTimeAsStr;
        std::string purchaseInfo;
        std::string nXps;
        std::string otherDetailsStr;
        std::string saveUserId;
        std::string modified;
        int roundsPlayed = 0;
        std::string privacyPolicyAccepted;
        int chestsCollectedCount = 0;
        std::string dailyMissionsTime;
        std::string mysteryBoxesTime;
        // An int, unlike the other times in this struct, which are texts.
        int hourlyBonusTime = 0;
        std::string freeCoinsTime;
        std::string playWithPowerupsTime;
        std::string freeTicketsTime;
        std::string selectedCollectionId;
        std::string selectedRoom;
        std::string chestTreasuresLastResetTime;
        bool payer = false;
        std::string updatedQuorrin;
        int checkedMigrationUI = 0;
        RateUsPlayerData rateUsPopup;
        // The member is `vgd` while its type says VDG. The JSON mapping lists the member, so its
        // spelling can't be changed here alone.
        VDGPlayerData vgd;
        RewardedVideosCountData usedRewardVideoCount;
        DailyTournamentStatsData dailyTournament;
        SalesData sales;
        GameSettingsData gameSettings;
        PowerUpsData powerups;
        SurveysData surveys;
    };

    // Starts at 0, so a reply that was never filled in does not pass for one with status 200.
    int status = 0;
    std::string message;
    UserRequestData info;
};

// The nested types are declared after the struct is closed, under their qualified names, and inner
// types come before the ones that contain them. A new nested type needs a line here and a matching
// definition in core/UserRequest.cpp.
BINGO_JSON_DECLARE(UserRequest::RateUsPlayerData)
BINGO_JSON_DECLARE(UserRequest::VDGPlayerData)
BINGO_JSON_DECLARE(UserRequest::RewardedVideosCountData)
BINGO_JSON_DECLARE(UserRequest::DailyTournamentStatsData)
BINGO_JSON_DECLARE(UserRequest::WelcomePackData)
BINGO_JSON_DECLARE(UserRequest::DailyBundlesData)
BINGO_JSON_DECLARE(UserRequest::SalesData)
BINGO_JSON_DECLARE(UserRequest::GameSettingsData)
BINGO_JSON_DECLARE(UserRequest::PowerUpsData)
BINGO_JSON_DECLARE(UserRequest::SurveysData)
BINGO_JSON_DECLARE(UserRequest::CollectionsProgressData)
BINGO_JSON_DECLARE(UserRequest::DailyMissionsData::ClaimedMissionsData)
BINGO_JSON_DECLARE(UserRequest::DailyMissionsData)
BINGO_JSON_DECLARE(UserRequest::UserRequestData)
BINGO_JSON_DECLARE(UserRequest)
