// The player's crafting materials (four shared rarities and one material unique to each collection),
// the difficulty table of what a piece costs, and the changed totals waiting for the sync. The
// materials record is the player data store's own; this manager keeps no copy of it.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "collections/ChestMaterialsRewards.h"
#include "core/BaseManager.h"
#include "core/PiecesDifficultyData.h"
#include "core/UserMaterialsData.h"

enum class MaterialType { Common = 0, Uncommon = 1, Rare = 2, Legendary = 3, Unique = 4 };

struct RequiredPieceMaterials {
    int commonMaterialsRequired = 0;
    int uncommonMaterialsRequired = 0;
    int rareMaterialsRequired = 0;
    int legendaryMaterialsRequired = 0;
    int uniqueMaterialsRequired = 0;
};

struct AvailablePiecesMaterials {
    int commonMaterialsAvailable = 0;
    int uncommonMaterialsAvailable = 0;
    int rareMaterialsAvailable = 0;
    int legendaryMaterialsAvailable = 0;
    int uniqueMaterialsAvailable = 0;
};

// A crafting row that shows the materials held for its collection's selected piece.
class MaterialsPanelListener {
  public:
    virtual ~MaterialsPanelListener() = default;
    virtual std::string ListenerCollectionId() const = 0;
    virtual int ListenerSelectedPieceIndex() const = 0;
    virtual void UpdateAvailableMaterialsAmount(const AvailablePiecesMaterials& materials) = 0;
};

class CraftingMaterialsManager : public BaseManager<CraftingMaterialsManager> {
  public:
    static constexpr const char* MATERIAL_COMMON = "material_common";
    static constexpr const char* MATERIAL_UNCOMMON = "material_uncommon";
    static constexpr const char* MATERIAL_RARE = "material_rare";
    static constexpr const char* MATERIAL_LEGENDARY = "material_legendary";
    static constexpr const char* MATERIAL_UNIQUE_PREFIX = "material_unique_";

    PiecesDifficultyData piecesDifficultyData;
    std::vector<MaterialsPanelListener*> listenerScripts;
    bool isReady = false;
    std::function<void(const std::string&)> onCollectionCompletedCallback;

    void Start() override;

    // The current store's materials record (an empty one while there is no store).
    const UserMaterialsData& MaterialsData() const;

    // Reading
    int GetMaterialsCount(MaterialType type, const std::string& collectionId) const;
    int GetUniqueMaterialsFromCollection(const std::string& collectionId) const;
    AvailablePiecesMaterials GetAvailableMaterials(const std::string& collectionId) const;
    // The requirement of the entry with that id; none when it has no difficulty or no difficulty row.
    std::optional<RequiredPieceMaterials> GetRequiredMaterialsForPiece(const std::string& collectionId,
                                                                       int pieceNumber) const;
    // The requirement of milestone (L, m); an entry without a difficulty costs difficulty 1.
    std::optional<RequiredPieceMaterials> GetRequiredMaterialsForMilestone(const std::string& collectionId,
                                                                           int collectionLevel,
                                                                           int milestoneIndex) const;
    // One slot per entry 1 to 9: the first matching difficulty row, or none.
    std::vector<std::optional<RequiredPieceMaterials>> GetRequiredMaterialsForCollection(
        const std::string& collectionId) const;
    // False when no requirement exists.
    bool HasEnoughMaterialsForPiece(const std::string& collectionId, int pieceNumber) const;
    bool HasEnoughMaterialsForMilestone(const std::string& collectionId, int collectionLevel, int milestoneIndex) const;
    bool HasUnusedMaterialsFromCollection(const std::string& completedCollectionId) const;
    // The unique materials of every complete collection numbered 1 to that of the id.
    int GetUnusedUniqueMaterialsAmount(const std::string& completedCollectionId) const;

    // Changing (none of them saves but RemoveUnusedUniqueMaterials; the callers save)
    // Adds a chest's roll; its unique materials go to the collection chosen for the round.
    void AddMaterialsFromChests(const ChestMaterialsRewards& rewards);
    // Take the requirement without a sufficiency test (the callers test first); nothing without one.
    void ConsumeMaterialsFromMilestone(const std::string& collectionId, int collectionLevel, int milestoneIndex);
    void ConsumeMaterialsFromPiece(const std::string& collectionId, int pieceNumber);
    void AddUniqueMaterialsToCollection(const std::string& collectionId, int amount);
    void DecreaseUniqueMaterialsFromCollection(const std::string& collectionId, int amount);
    void RemoveUniqueMaterials(const std::string& collectionId);
    // Pays the leftovers of the complete collections up to the id into coins; returns how many.
    int RemoveUnusedUniqueMaterials(const std::string& completedCollectionId);
    // The new total of a material for the sync: one entry per id, a later total overwrites. Only the
    // material ids of the materials record are taken.
    void AddMaterialToUpdatePendingList(const std::string& materialId, int materialAmount);
    // The fetched record is the store's; the totals queued on the replaced one are dropped.
    void UpdateMaterialsData(const UserMaterialsData& fetched);
    void SetCollectionCompletedCallback(std::function<void(const std::string&)> callback) {
        onCollectionCompletedCallback = std::move(callback);
    }
    void SetCollectionCompleted(const std::string& collectionId);
    void AddPanelListener(MaterialsPanelListener* row);
    void RemovePanelListener(MaterialsPanelListener* row);
    void UpdateAvailableMaterialsInPanels();

    // Whether a text is the name of a material total of the materials record.
    static bool IsMaterialId(const std::string& materialId);

  private:
    UserMaterialsData* MutableMaterialsData();
    std::optional<RequiredPieceMaterials> RequirementOfDifficulty(int difficultyId) const;
    // Logs a missing requirement once per collection and entry.
    void LogMissingRequirement(const std::string& collectionId, int entryId) const;
    void Consume(const std::string& collectionId, const RequiredPieceMaterials& required, bool milestone);

    UserMaterialsData noStoreRecord_;
    mutable std::set<std::pair<std::string, int>> missingRequirementsLogged_;
};
