// The settings files by id: which ids exist, how list-shaped files are cached, and the typed records
// that one start-up loads from the cache.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/AdsData.h"
#include "core/BetCardsCostData.h"
#include "core/BetCoinsData.h"
#include "core/ChestsBetData.h"
#include "core/ChestsRewardsData.h"
#include "core/DailyMissionsData.h"
#include "core/GameplayData.h"
#include "core/InitialStateData.h"
#include "core/MysteryBoxesData.h"
#include "core/MysteryBoxesRewardsData.h"
#include "core/PiecesDifficultyData.h"
#include "core/PowerUpsData.h"
#include "core/RegularPointsData.h"
#include "core/RoundXpData.h"
#include "core/StoreData.h"
#include "core/XpLevelVariablesData.h"
#include "platform/json.h"

namespace SettingsIds {

// The nineteen ids, in the order in which they are checked and downloaded.
const std::vector<std::string>& CheckOrder();
// The eighteen ids that are loaded, in loading order ("collections" is cached, never loaded).
const std::vector<std::string>& LoadingOrder();
// One of the nineteen ids. Ids name cache files, so nothing else may be used as one.
bool IsSettingsId(const std::string& id);
// The backend sends these as bare JSON arrays.
bool IsListShaped(const std::string& id);
// The text as it is cached: a list-shaped file wrapped as {"id":text}, any other as it came.
std::string CacheText(const std::string& id, const std::string& downloadedText);

}  // namespace SettingsIds

// The records of one start-up, named as the downloader's fields. A record is empty when its file was
// missing or did not parse.
struct SettingsRecords {
    std::optional<ChestsRewardsData> chestsDataObject;
    std::optional<ChestsBetData> chanceBetDataObject;
    std::optional<PiecesDifficultyData> piecesDifficultyData;
    std::optional<BetCoinsData> betCoinsData;
    std::optional<BetCardsCostData> betCardsCostDataObject;
    std::optional<GameplayData> gameplayData;
    std::optional<StoreData> storeData;
    std::optional<PowerUpsData> powerUpsData;
    std::optional<XpLevelVariablesData> xpLevelVariablesData;
    std::optional<InitialStateData> initialStateData;
    std::optional<RoundXpData> roundXpData;
    std::optional<DailyMissionsData> dailyMissionsData;
    std::optional<MysteryBoxesData> mysteryBoxesData;
    std::optional<MysteryBoxesRewardsData> rewardsTypeData;
    std::optional<RegularPointsData> regularPoints;
    std::optional<AdsData> free_coins_rewvideo;
    std::optional<AdsData> free_powerups_rewvideo;
    std::optional<AdsData> free_tickets_rewvideo;

    // Parses a cached text (CacheText form) of a loaded id into its record. False, and the record left
    // empty, when the text is not a JSON object, its values are out of range (SettingsRangeError) or
    // the id is not one that is loaded.
    bool Load(const std::string& id, const std::string& cachedText);
    // The same for a text as the backend sends it.
    bool LoadDownloaded(const std::string& id, const std::string& downloadedText);
};

// Why a settings text (CacheText form) that parses is still refused, empty when it is not: a cost,
// reward or XP value that is negative or beyond int range, or an XP curve whose needs are not positive.
std::string SettingsRangeError(const std::string& id, const std::string& cachedText);

// Parses one settings text into a fresh record; nullopt when the text is not a JSON object.
template <class T>
std::optional<T> ParseSettingsRecord(const std::string& text) {
    T record;
    if (!engine::json::FromText(text, record)) return std::nullopt;
    return record;
}
