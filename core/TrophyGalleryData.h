// The reply of "tournament_trophygallery_fetch": the trophies a player has won.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct TrophyData {
    std::string tournamentName;
    int tournamentCount = 0;  // serial number; later tournaments have higher numbers
    int tierId = 0;
    int ranking = 0;
    int bClaim = 0;
    std::string claim_date;
    int ranking_percent = 0;  // the standing in percent
};
BINGO_JSON_DECLARE(TrophyData)

struct GalleryData {
    std::vector<TrophyData> trophygallery;
    std::string modified;
};
BINGO_JSON_DECLARE(GalleryData)

struct TrophyGalleryData {
    int status = 0;
    std::string message;
    GalleryData info;

    // Highest `tournamentCount` first; equal counts keep their order.
    void SortByDate();
};
BINGO_JSON_DECLARE(TrophyGalleryData)
