/*
 * Defines the JSON mapping of the player record, one definition for each struct declared in the
 * header. The record is a tree: the reply holds `info`, `info` holds groups such as `sales`, and
 * `sales` holds its two offers, so each level needs a mapping of its own for the level above to
 * use. The collections progress and the daily missions are mapped here too, although they are not
 * part of `info`, so they can be converted on their own.
 */
#include "core/UserRequest.h"

#include "platform/json.h"

// The lists name the struct members themselves, so renaming a member in the header means changing
// it here, and with it the name the mapping is given. Odd spellings such as `vibaration` and `vgd`
// therefore have to stay alike in both places.
BINGO_JSON_DEFINE(UserRequest::RateUsPlayerData, accepted, activeId)
BINGO_JSON_DEFINE(UserRequest::VDGPlayerData, roundsPlayedWith4Cards, roundsWithoutBingoCount, activeInstanceId,
                  guaranteedDaubsRoundsCount, variableDaubSpeedActive)
BINGO_JSON_DEFINE(UserRequest::RewardedVideosCountData, freeCoins, playWithPowerups, freeTickets)
BINGO_JSON_DEFINE(UserRequest::DailyTournamentStatsData, highestScore, highestTierId, highestTierName, highestRank,
                  playedCount)
BINGO_JSON_DEFINE(UserRequest::WelcomePackData, start_time, purchase_time)
BINGO_JSON_DEFINE(UserRequest::DailyBundlesData, start_time, purchase_time, active_id, popup_trigger_time)
BINGO_JSON_DEFINE(UserRequest::SalesData, welcome_packs, daily_bundles)
BINGO_JSON_DEFINE(UserRequest::GameSettingsData, voice, music, sound, notifications, vibaration, card_swipe)
BINGO_JSON_DEFINE(UserRequest::PowerUpsData, unlocked_powerups, selected_powerups)
BINGO_JSON_DEFINE(UserRequest::SurveysData, opened_surveys_ids)
BINGO_JSON_DEFINE(UserRequest::CollectionsProgressData, completedCollections, collections_progress, modified)
BINGO_JSON_DEFINE(UserRequest::DailyMissionsData::ClaimedMissionsData, claimedDailyMission1, claimedDailyMission2,
                  claimedDailyMission3)
BINGO_JSON_DEFINE(UserRequest::DailyMissionsData, activeDailyMission1, activeDailyMission2, activeDailyMission3,
                  dailyRoundsCompleted, dailyTotalBingos, dailyDaubedCells, dailyUsedPowerUps, dailyCraftedPieces,
                  dailyOpenedChests, dailyCollectedHourlyBonus, dailyRoundsWithPowerUps, dailyRoundsWith4Cards, claimed,
                  dailyMissionsKeys)
BINGO_JSON_DEFINE(UserRequest::UserRequestData, playerID, level, cardBingoed, daubs, cardsPlayed,
                  bonusConsumeDateTimeAsStr, purchaseInfo, nXps, otherDetailsStr, saveUserId, modified, roundsPlayed,
                  privacyPolicyAccepted, chestsCollectedCount, dailyMissionsTime, mysteryBoxesTime, hourlyBonusTime,
                  freeCoinsTime, playWithPowerupsTime, freeTicketsTime, selectedCollectionId, selectedRoom,
                  chestTreasuresLastResetTime, payer, updatedQuorrin, checkedMigrationUI, rateUsPopup, vgd,
                  usedRewardVideoCount, dailyTournament, sales, gameSettings, powerups, surveys)
BINGO_JSON_DEFINE(UserRequest, status, message, info)
