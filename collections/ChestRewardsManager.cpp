/*
 * Turns a won chest into its contents. A round chest goes from its kind to a name, from the name
 * to a settings entry, and from that entry through guaranteed items and random draws to counts by
 * rarity, which are then credited and reported. A milestone chest takes a separate path: its id
 * selects a list in the gameplay record and one entry is returned, with crediting left to the
 * caller. The round path works on the copy of the settings that Init took, while the milestone
 * path reads GameConfig at the time of the call.
 */
#include "collections/ChestRewardsManager.h"

#include <algorithm>
#include <cctype>

#include "collections/CraftingMaterialsManager.h"
#include "core/AnalyticsManager.h"
#include "core/EventStringConstants.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/ServerDataDownloader.h"
#include "platform/formats.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {

using engine::formats::Lower;

// Ids are matched exactly, case included, unlike the names of round chests. The pointer refers to
// a list inside the record passed in, so it is valid only while that record lives; null means the
// id names no list.
const std::vector<MilestoneChestRewardsData>* MilestoneChestList(const MilestonesChestsRewardsData& d,
                                                                 const std::string& id) {
    if (id == "regular_chest_easy") return &d.regular_chest_easy;
    if (id == "regular_chest_medium") return &d.regular_chest_medium;
    if (id == "regular_chest_hard") return &d.regular_chest_hard;
    if (id == "regular_chest_very_hard") return &d.regular_chest_very_hard;
    if (id == "gold_star_chest_easy") return &d.gold_star_chest_easy;
    if (id == "gold_star_chest_medium") return &d.gold_star_chest_medium;
    if (id == "gold_star_chest_hard") return &d.gold_star_chest_hard;
    if (id == "gold_star_chest_very_hard") return &d.gold_star_chest_very_hard;
    return nullptr;
}

}  // namespace

// The keys are fixed and the values are integers, so nothing needs escaping. A field added to the
// struct must be added here by hand too, in its place.
std::string ChestMaterialsRewards::ToCompactJson() const {
    // Written by hand: the JSON library orders keys by name, the report wants them in field order.
    return "{\"commonMaterialsAmount\":" + std::to_string(commonMaterialsAmount) +
           ",\"uncommonMaterialsAmount\":" + std::to_string(uncommonMaterialsAmount) +
           ",\"rareMaterialsAmount\":" + std::to_string(rareMaterialsAmount) +
           ",\"legendaryMaterialsAmount\":" + std::to_string(legendaryMaterialsAmount) +
           ",\"uniqueMaterialsAmount\":" + std::to_string(uniqueMaterialsAmount) + "}";
}

ChestRewardsManager::ChestRewardsManager() : randomValue(&engine::Random::Value) { Init(); }

// Copies the settings as they are now. Settings that arrive later are not seen by this object
// until Init runs again.
void ChestRewardsManager::Init() {
    const ServerDataDownloader* downloader = ServerDataDownloader::Instance();
    chestsRewardsData = downloader ? downloader->chestsDataObject : std::nullopt;
}

std::string ChestRewardsManager::ChestTypeName(ChestType type) {
    switch (type) {
        case ChestType::Wooden: return "Wooden";
        case ChestType::Bronze: return "Bronze";
        case ChestType::Silver: return "Silver";
        case ChestType::Golden: return "Golden";
        case ChestType::Platinum: return "Platinum";
        case ChestType::Unique: return "Unique";
    }
    // Reached by a value outside the named kinds: 42 would become "42", which is then the name the
    // settings lookup tries to match.
    return std::to_string(static_cast<int>(type));
}

std::optional<ChestMaterialsRewards> ChestRewardsManager::GetMaterialsChestRewards(ChestType type) {
    const std::string name = ChestTypeName(type);
    const std::string wanted = Lower(name);
    const ChestsRewardsData::MaterialsData* chest = nullptr;
    // Both sides are lowered, so "Golden" matches an entry written "golden". If two entries share
    // a name, the first one wins.
    if (chestsRewardsData)
        for (const auto& entry : chestsRewardsData->chests)
            if (Lower(entry.name) == wanted) {
                chest = &entry;
                break;
            }
    if (!chest) {
        engine::Log::Warning("no chests settings entry for a " + name + " chest: nothing rolled");
        return std::nullopt;
    }

    ChestMaterialsRewards rewards;
    BuildMaterialsRewards(rewards, *chest);
    GlobalVars::ShowLog("Building " + name + " chest rewards");
    // Without a materials manager the roll is still reported and returned; just the crediting is
    // skipped.
    if (CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance())
        materials->AddMaterialsFromChests(rewards);
    else engine::Log::Warning("no materials manager: the " + name + " chest's materials are not credited");
    AnalyticsManager::RegisterCustomEvent(
        EventStringConstants::Event_RoundChestOpen,
        {engine::AnalyticsParameter::Text(EventStringConstants::Param_ChestId, name),
         engine::AnalyticsParameter::Text(EventStringConstants::Param_ChestItems, rewards.ToCompactJson())});
    return rewards;
}

// Adds to the counts already in rewards, so the caller passes a fresh object. With 10 materials of
// which 3 are guaranteed "rare", rare rises by 3 and the remaining 7 are drawn one by one.
void ChestRewardsManager::BuildMaterialsRewards(ChestMaterialsRewards& rewards,
                                                const ChestsRewardsData::MaterialsData& chest) {
    int draws = chest.materials;
    // A negative guaranteed amount would add draws and take materials away: it counts as none.
    const int guaranteed = std::max(0, chest.guaranteed.value);
    if (guaranteed > 0) {
        const std::string& key = chest.guaranteed.key;
        if (key == "common") rewards.commonMaterialsAmount += guaranteed;
        else if (key == "uncommon") rewards.uncommonMaterialsAmount += guaranteed;
        else if (key == "rare") rewards.rareMaterialsAmount += guaranteed;
        else if (key == "unique") rewards.uniqueMaterialsAmount += guaranteed;
        else if (key == "legendary") rewards.legendaryMaterialsAmount += guaranteed;
        // This can reach zero or below when the guarantee covers the whole chest; the draw loop
        // then does not run.
        draws -= guaranteed;
    }
    const float common = chest.GetCommonMaterialProbability();
    const float uncommon = chest.GetUncommonMaterialProbability();
    const float rare = chest.GetRareMaterialProbability();
    const float legendary = chest.GetLegendaryMaterialProbability();
    // One draw is tested against the four values in turn, so they act as rising upper bounds, not
    // as separate chances. With bounds 0.5, 0.8, 0.95 and 0.99, a draw of 0.9 fails the first two
    // and gives a rare item, and 0.995 passes them all and gives a unique one. Changing the order
    // of the tests would change the odds.
    for (int i = 0; i < draws; ++i) {
        const float r = randomValue ? randomValue() : engine::Random::Value();
        if (r <= common) ++rewards.commonMaterialsAmount;
        else if (r <= uncommon) ++rewards.uncommonMaterialsAmount;
        else if (r <= rare) ++rewards.rareMaterialsAmount;
        else if (r <= legendary) ++rewards.legendaryMaterialsAmount;
        else ++rewards.uniqueMaterialsAmount;
    }
}

std::optional<MilestoneChestRewardsData> ChestRewardsManager::GetMilestoneChestRewards(
    const std::string& milestoneChestId) const {
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    const auto* list = gameplay ? MilestoneChestList(gameplay->milestones_chests_rewards, milestoneChestId) : nullptr;
    if (!list || list->empty()) {
        engine::Log::Warning("no milestone chest rewards for \"" + milestoneChestId + "\"");
        return std::nullopt;
    }
    // The index relies on Range leaving out its upper end: a list of 3 gives 0, 1 or 2. The empty
    // list must be turned away above, as it has no valid index. This pick does not go through
    // randomValue, so a scripted draw has no effect on it.
    return (*list)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list->size())))];
}
