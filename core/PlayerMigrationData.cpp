/*
 * Names the members that take part in the JSON conversion of the migration reply, with the nested
 * records listed before the records that hold them and the whole reply last.
 */
#include "core/PlayerMigrationData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(PlayerMigrationData::QuorrinResources, nGems, nCoins, nBingoTickets, nXps)
BINGO_JSON_DEFINE(PlayerMigrationData::PellumarResources, nGems, nCoins, nBingoTickets, nPowerUps, nKeys,
                  ncollectionItems, nXps)
BINGO_JSON_DEFINE(PlayerMigrationData::Resource, pellumar, quorrin, table)
BINGO_JSON_DEFINE(PlayerMigrationData::Bonus, numberCardsPlayed, nBingoTickets, nCoins)
BINGO_JSON_DEFINE(PlayerMigrationData::MigrationData, resources, bonus)
BINGO_JSON_DEFINE(PlayerMigrationData, status, message, info, modified)
