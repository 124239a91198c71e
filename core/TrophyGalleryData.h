// The reply of "tournament_trophygallery_fetch": the trophies the player has won.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

struct TrophyGalleryData {
    struct Trophy {
        std::string tournament_id;
        int tournamentCount = 0;
    };
    struct Info {
        std::vector<Trophy> trophygallery;
    };

    int status = 0;
    std::string message;
    Info info;

    // Highest `tournamentCount` first; equal counts keep their order.
    void SortByDate();
};
BINGO_JSON_RECORD(TrophyGalleryData::Trophy, tournament_id, tournamentCount)
BINGO_JSON_RECORD(TrophyGalleryData::Info, trophygallery)
BINGO_JSON_RECORD(TrophyGalleryData, status, message, info)
