#include "core/TrophyGalleryData.h"

#include <algorithm>

void TrophyGalleryData::SortByDate() {
    std::stable_sort(info.trophygallery.begin(), info.trophygallery.end(),
                     [](const Trophy& a, const Trophy& b) { return a.tournamentCount > b.tournamentCount; });
}
