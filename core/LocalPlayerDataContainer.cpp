/*
 * Names the player record's fields for JSON conversion and hands list-valued settings to the
 * shared list-text reader, so both follow one format.
 */
#include "core/LocalPlayerDataContainer.h"

#include "platform/json.h"

#include "core/ListText.h"

std::vector<std::string> LocalPlayerDataContainer::ConvertJsonStringToList(const std::string& text) {
    return ReadListText(text);
}

// The hasSelectedPowerups, hasUnlockedPowerups and hasOpenedSurveysIds flags are not in this list:
// they describe what a load found, so the loading code has to set them itself.
BINGO_JSON_DEFINE(LocalPlayerDataContainer, playerID, level, cardBingoed, daubs, cardsPlayed, bonusConsumeDateTimeAsStr,
                  purchaseInfo, nXps, otherDetailsStr, saveUserId, modified, roundsPlayed, privacyPolicyAccepted,
                  chestsCollectedCount, dailyMissionsTime, mysteryBoxesTime, hourlyBonusTime,
                  chestTreasuresLastResetTime, updatedQuorrin, checkedMigrationUI, rateUsPopup, vgd,
                  usedRewardVideoCount, freeCoinsTime, playWithPowerupsTime, freeTicketsTime, sales, gameSettings,
                  powerups, surveys, collectionsProgress, materialsData, dailyMissionsData, nGems, nCoins,
                  nBingoTickets, updatePendingTournamentPoints, playerUsername, playerAvatarId, selectedCollectionId,
                  selectedRoom)
