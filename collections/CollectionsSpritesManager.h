// The collection pictures, by collection id. Survives a client reload.
#pragma once

#include <string>
#include <vector>

#include "core/BaseManager.h"

class CollectionsSpritesManager : public BaseManager<CollectionsSpritesManager> {
public:
    struct CollectionSprites {
        std::string collectionId;
        std::string bingoIconSprite;
    };

    std::vector<CollectionSprites> collectionSprites;

    // The first entry's icon when no entry has the id; empty when there are none.
    std::string GetCollectionBingoIconSprite(const std::string& collectionId) const {
        for (const auto& s : collectionSprites)
            if (s.collectionId == collectionId) return s.bingoIconSprite;
        return collectionSprites.empty() ? std::string() : collectionSprites.front().bingoIconSprite;
    }
};
