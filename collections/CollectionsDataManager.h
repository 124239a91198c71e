// The collection definitions of the gameplay record, answered by collection id ("collection_" followed
// by the collection number).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "platform/types.h"

class CollectionsDataManager : public BaseManager<CollectionsDataManager> {
public:
    // What the manager keeps of one definition of `final_collection_milestones_rewards`.
    struct CollectionDefinition {
        std::string collection_id;
        std::string name_us;
        std::vector<int> background_color;
        std::string powerup_Id;
    };

    std::vector<CollectionDefinition> collections;

    // Takes the catalogue from the gameplay record's definitions (any list whose entries have those
    // four fields).
    template <class Definitions>
    void SetCatalogue(const Definitions& definitions) {
        collections.clear();
        for (const auto& d : definitions) {
            CollectionDefinition c{d.collection_id, d.name_us, {}, d.powerup_Id};
            for (const auto& v : d.background_color) c.background_color.push_back(static_cast<int>(v));
            collections.push_back(std::move(c));
        }
    }

    // The number after "_"; -1 when the id cannot be read.
    static int GetCollectionIndex(const std::string& collectionId);
    std::optional<std::string> GetCollectionName(const std::string& collectionId) const;
    engine::Color GetCollectionBackgroundColor(const std::string& collectionId) const;
    // The collection that awards the power-up type (by its name, ignoring case).
    std::optional<std::string> GetCollectionRequiredForPowerUp(const std::string& powerUpTypeName) const;

    // Queues the collection pictures of the gameplay settings and downloads them in the background
    // (CollectionsDataManagerDownload.cpp). Nothing in play starts it.
    void StartBackgroundDownload();
};
