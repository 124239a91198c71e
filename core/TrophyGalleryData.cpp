/*
 * Puts the fetched trophies newest first and defines their JSON mapping.
 */
#include "core/TrophyGalleryData.h"

#include "platform/json.h"

#include <algorithm>

void TrophyGalleryData::SortByDate() {
    // claim_date is not compared; the serial number decides: counts 3, 7, 7 become 7, 7, 3.
    std::stable_sort(info.trophygallery.begin(), info.trophygallery.end(),
                     [](const TrophyData& a, const TrophyData& b) { return a.tournamentCount > b.tournamentCount; });
}

BINGO_JSON_DEFINE(TrophyData, tournamentName, tournamentCount, tierId, ranking, bClaim, claim_date, ranking_percent)
BINGO_JSON_DEFINE(GalleryData, trophygallery, modified)
BINGO_JSON_DEFINE(TrophyGalleryData, status, message, info)
