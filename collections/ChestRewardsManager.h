// Rolls of won chests: a round chest into crafting materials by its entry in the chests settings
// (credited and reported at once), and a milestone chest into one currency reward of its list. Each
// screen that needs it makes its own.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "collections/ChestMaterialsRewards.h"
#include "core/ChestsRewardsData.h"
#include "core/MilestonesChestsRewardsData.h"
#include "round/ChestType.h"

class ChestRewardsManager {
  public:
    // The chests settings, or none while they are not loaded.
    std::optional<ChestsRewardsData> chestsRewardsData;
    // The uniform draw in [0, 1], both ends included; a test may script it.
    std::function<float()> randomValue;

    ChestRewardsManager();
    void Init();

    static std::string ChestTypeName(ChestType type);
    // Rolls one round chest, credits it to the materials and reports it; none when the settings have
    // no entry for the kind (then nothing is credited or reported).
    std::optional<ChestMaterialsRewards> GetMaterialsChestRewards(ChestType type);
    // The guaranteed item counts within the chest's `materials`; the rest are drawn.
    void BuildMaterialsRewards(ChestMaterialsRewards& rewards, const ChestsRewardsData::MaterialsData& chest);
    // One reward picked at random from the list of that milestone chest id; none for an id that is no
    // list's name or an empty list. Nothing is credited here.
    std::optional<MilestoneChestRewardsData> GetMilestoneChestRewards(const std::string& milestoneChestId) const;
};
