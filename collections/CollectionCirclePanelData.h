// The map's record of one collection, as the panels show it.
#pragma once

#include <string>

#include "round/PowerUpType.h"

struct CollectionCirclePanelData {
    std::string collectionId;
    std::string collectionName;
    PowerUpType powerUpRewardId = PowerUpType::none;  // none: nothing to show
    bool unlockedCollection = false;
    bool completedCollection = false;
    int collectionLevel = 1;
    std::string collectionImageSprite;
    int starsCount = 3;
};
