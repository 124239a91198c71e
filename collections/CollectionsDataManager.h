// The collection definitions of the gameplay record (`final_collection_milestones_rewards`), answered by
// collection id ("collection_" followed by the collection number). Definition order is the order of the
// collections map and of every scan here. It holds no player state.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/CollectionsMilestonesRewardsData.h"
#include "platform/types.h"
#include "round/PowerUpType.h"

class CollectionsDataManager : public BaseManager<CollectionsDataManager> {
  public:
    static constexpr int DEFAULT_COLLECIONS_IN_DEVICE = 25;
    static constexpr int CACHED_COLLECTIONS_AMOUNT = 5;
    static constexpr const char* KEY_LAST_DOWNLOADED_COLLECTION = "last_downloaded_collection_id";
    // What a milestone without a definition entry pays.
    static constexpr int FALLBACK_REWARD_COINS = 10;

    // The definitions taken at start; none before Init.
    std::optional<CollectionsMilestonesRewardsData> collectionsData;

    void Start() override { Init(); }
    // Takes the definitions of the current gameplay record; they are not refreshed afterwards.
    void Init();

    // The definitions in order (an empty list before Init).
    const std::vector<CollectionData>& GetCollectionsData() const;
    int GetCollectionsCount() const;
    // The number after the first "_" ("collection_12" gives 12); -1 when the rest of the id is not a
    // whole number in int range.
    static int GetCollectionIndex(const std::string& collectionId);
    // The first definition with that id (exact comparison); nullptr when absent.
    const CollectionData* GetCollectionData(const std::string& collectionId) const;
    std::optional<std::string> GetCollectionName(const std::string& collectionId) const;
    // The name of the collection numbered one below (none for collection 1 and for ids without a number).
    std::optional<std::string> GetPreviousCollectionName(const std::string& collectionId) const;
    // The reward entry of milestone m of level L; a 10-coin reward of difficulty 0 when none is defined.
    MilestoneReward GetCollectionMilestoneRewardId(const std::string& collectionId, int collectionLevel,
                                                   int milestoneIndex) const;
    // The entry id of milestone (L, m) in a collection's `piece` list: collections 1 and 2 list only the
    // pieces after their start bonus.
    static int MilestoneEntryId(int collectionIndex, int collectionLevel, int milestoneIndex);
    // The power-up the collection awards; `none` when the id has no definition.
    PowerUpType GetCollectionPowerUpType(const std::string& collectionId) const;
    // The first collection whose power-up is the type, letter case ignored; none when no collection
    // awards it.
    std::optional<std::string> GetCollectionRequiredForPowerUp(PowerUpType type) const;
    std::optional<std::string> GetCollectionRequiredForPowerUp(const std::string& powerUpName) const;
    // The definition's colour, or (252, 191, 190) when it has no colour of exactly three values.
    engine::Color GetCollectionBackgroundColor(const std::string& collectionId) const;
    // `difficulty_Id` of an entry, read from the current gameplay record at each call; -1 when absent.
    int GetCollectionPieceDifficultyId(const std::string& collectionId, int entryId) const;
    // No collection-level or piece-level craft reward exists in these definitions: always none.
    const CraftingReward* GetCollectionCraftReward(const std::string&) const { return nullptr; }
    const CraftingReward* GetPieceCraftReward(const std::string&, int) const { return nullptr; }
    void CreateDummyCollectionsData() {}
    // Whether the player may play the collection (the lobby's test): collection 1, a collection with
    // crafted pieces, or a defined collection up to one past the unlock chain.
    bool IsCollectionUnlocked(const std::string& collectionId) const;
    // Queues the collection pictures of the gameplay settings and downloads them in the background
    // (CollectionsDataManagerDownload.cpp). Nothing in play starts it.
    void StartBackgroundDownload();

  private:
    // Definitions whose power-up matched only with the letter case ignored, already logged.
    mutable std::set<std::string> caseOnlyPowerUpMatchesLogged_;
};
