/*
 * Answers questions about the collection definitions: names, colours, milestone rewards, the
 * power-up a collection awards and whether it is unlocked. Init copies the definitions out of the
 * gameplay settings, and the lookups scan that copy in order through GetCollectionsData. The piece
 * difficulty is the exception and is read from the current settings. Collections are ordered by
 * the number in their id, which GetCollectionIndex extracts and the milestone and unlock rules
 * build on.
 */
#include "collections/CollectionsDataManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "collections/CollectionsProgressManager.h"
#include "core/GameConfig.h"
#include "platform/formats.h"
#include "platform/log.h"
#include "round/PowerUpsDataManager.h"

namespace {

using engine::formats::Lower;

// Callers get a reference, so the empty list has to be static to outlive the call.
const std::vector<CollectionData>& NoDefinitions() {
    static const std::vector<CollectionData> none;
    return none;
}

// The first entry with the id among the pieces of every definition with the collection id, in order: a
// definition without it leaves the scan to the later ones with the same id.
const MilestoneReward* FindEntry(const std::vector<CollectionData>& definitions, const std::string& collectionId,
                                 int entryId) {
    for (const CollectionData& c : definitions) {
        if (c.collection_id != collectionId) continue;
        for (const MilestoneReward& piece : c.piece)
            if (piece.id == entryId) return &piece;
    }
    return nullptr;
}

}  // namespace

void CollectionsDataManager::Init() {
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    if (!gameplay) {
        engine::Log::Warning("CollectionsDataManager: no gameplay settings, no collection definitions");
        return;
    }
    // This is a copy, and GetCollectionData returns pointers into it. Running Init again replaces
    // the contents, so such pointers should not be kept across it.
    collectionsData = gameplay->final_collection_milestones_rewards;
}

const std::vector<CollectionData>& CollectionsDataManager::GetCollectionsData() const {
    return collectionsData ? collectionsData->collections : NoDefinitions();
}

int CollectionsDataManager::GetCollectionsCount() const { return static_cast<int>(GetCollectionsData().size()); }

// Reads the number after the first underscore: "collection_12" gives 12. A missing underscore, no
// digits, trailing characters as in "collection_3a", or a number too large for int gives -1. A
// minus sign is accepted, so callers still have to check the range.
int CollectionsDataManager::GetCollectionIndex(const std::string& collectionId) {
    const auto sep = collectionId.find('_');
    if (sep == std::string::npos) return -1;
    const char* first = collectionId.data() + sep + 1;
    const char* last = collectionId.data() + collectionId.size();
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return -1;
    return value;
}

const CollectionData* CollectionsDataManager::GetCollectionData(const std::string& collectionId) const {
    for (const CollectionData& c : GetCollectionsData())
        if (c.collection_id == collectionId) return &c;
    return nullptr;
}

std::optional<std::string> CollectionsDataManager::GetCollectionName(const std::string& collectionId) const {
    if (const CollectionData* c = GetCollectionData(collectionId)) return c->name_us;
    return std::nullopt;
}

std::optional<std::string> CollectionsDataManager::GetPreviousCollectionName(const std::string& collectionId) const {
    const int number = GetCollectionIndex(collectionId);
    if (number < 0) return std::nullopt;
    // For the first collection this looks up "collection_0", which gives no name unless such a
    // definition exists.
    return GetCollectionName("collection_" + std::to_string(number - 1));
}

// Entry ids run on in steps of three per level. Collection 3, level 2, milestone 1 gives 6 + 1 - 3
// = 4. Collections 1 and 2 are shifted down by two levels and one level, so level 3, milestone 1
// of collection 1 and level 2, milestone 1 of collection 2 both give 1, as level 1 does for the
// others.
int CollectionsDataManager::MilestoneEntryId(int collectionIndex, int collectionLevel, int milestoneIndex) {
    int entry = 3 * collectionLevel + milestoneIndex - 3;
    if (collectionIndex == 1) entry -= 6;
    else if (collectionIndex == 2) entry -= 3;
    return entry;
}

MilestoneReward CollectionsDataManager::GetCollectionMilestoneRewardId(const std::string& collectionId,
                                                                       int collectionLevel, int milestoneIndex) const {
    const int entry = MilestoneEntryId(GetCollectionIndex(collectionId), collectionLevel, milestoneIndex);
    if (const MilestoneReward* found = FindEntry(GetCollectionsData(), collectionId, entry)) return *found;
    // Without a matching entry the caller still gets a usable reward, coins with difficulty 0,
    // under the id that was looked for.
    return MilestoneReward{entry, "coins", FALLBACK_REWARD_COINS, 0};
}

PowerUpType CollectionsDataManager::GetCollectionPowerUpType(const std::string& collectionId) const {
    const CollectionData* c = GetCollectionData(collectionId);
    // An unknown collection gives none, the same value callers use when there is no manager.
    return c ? PowerUpsDataManager::GetPowerUpType(c->powerup_Id) : PowerUpType::none;
}

std::optional<std::string> CollectionsDataManager::GetCollectionRequiredForPowerUp(PowerUpType type) const {
    return GetCollectionRequiredForPowerUp(PowerUpsDataManager::PowerUpName(type));
}

// Returns the first collection, in definition order, whose power-up name matches with letter case
// ignored. The set of logged ids limits the warning to one per collection, however often this is
// asked.
std::optional<std::string> CollectionsDataManager::GetCollectionRequiredForPowerUp(
    const std::string& powerUpName) const {
    const std::string wanted = Lower(powerUpName);
    for (const CollectionData& c : GetCollectionsData()) {
        if (Lower(c.powerup_Id) != wanted) continue;
        // A power-up name that is right only with the letter case ignored is a settings slip worth seeing.
        if (c.powerup_Id != powerUpName && caseOnlyPowerUpMatchesLogged_.insert(c.collection_id).second)
            engine::Log::Warning("collection " + c.collection_id + " names its power-up \"" + c.powerup_Id +
                                 "\", not \"" + powerUpName + "\"");
        return c.collection_id;
    }
    return std::nullopt;
}

engine::Color CollectionsDataManager::GetCollectionBackgroundColor(const std::string& collectionId) const {
    for (const CollectionData& c : GetCollectionsData()) {
        // A definition without exactly three components is passed over, so a later one with the
        // same id can still supply the colour. Components are scaled from 0-255 to 0-1, so 51
        // becomes 0.2; if none fits, the fixed colour below is used.
        if (c.collection_id == collectionId && c.background_color.size() == 3)
            return {static_cast<float>(c.background_color[0]) / 255.0f,
                    static_cast<float>(c.background_color[1]) / 255.0f,
                    static_cast<float>(c.background_color[2]) / 255.0f, 1};
    }
    return {252 / 255.0f, 191 / 255.0f, 190 / 255.0f, 1};
}

int CollectionsDataManager::GetCollectionPieceDifficultyId(const std::string& collectionId, int entryId) const {
    // The admin panel may have changed the gameplay record since the definitions were taken.
    const GameConfig* config = GameConfig::Instance();
    // The entry is searched in the current record, not in the copy from Init, so its result can
    // differ from what GetCollectionMilestoneRewardId returns for the same entry.
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    const MilestoneReward* found =
        gameplay ? FindEntry(gameplay->final_collection_milestones_rewards.collections, collectionId, entryId)
                 : nullptr;
    if (!found) {
        engine::Log::Error("not found!");
        // Difficulty -1 means that the entry or the settings are missing; callers must handle it
        // before using the value as an id.
        return -1;
    }
    return found->difficulty_Id;
}

bool CollectionsDataManager::IsCollectionUnlocked(const std::string& collectionId) const {
    const int number = GetCollectionIndex(collectionId);
    // The first collection is open before any definition or progress is looked at, so it is
    // available even when both managers hold nothing.
    if (number == 1) return true;
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    // A collection with crafted pieces stays open whatever the last completed number is.
    if (progress && progress->GetCraftedPiecesCount(collectionId) > 0) return true;
    const int last = progress ? progress->GetLastCompletedCollectionIndex() : 0;
    // Opens everything up to one past the last completed collection: with 3 completed, 4 is open
    // and 5 is not. The lower bound is needed because a malformed id gives -1, which would pass
    // the upper one, and the definition must exist so that the step past the last collection opens
    // nothing.
    return GetCollectionData(collectionId) && number >= 1 && number <= last + 1;
}
