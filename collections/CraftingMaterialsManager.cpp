/*
 * Keeps the player's material counts, works out what a piece or milestone costs, and queues
 * changed totals for the sync. Counts are read and written in the record of the current
 * MasterDataSaver, reached through MaterialsData and MutableMaterialsData, so a change is visible
 * to the next read. A price takes two lookups: an entry id gives a difficulty id in the
 * collections data, and that id picks a row of piecesDifficultyData, which Start copies in. Chest
 * rewards and Consume change the record first and then queue the new totals. Rows on screen do not
 * follow by themselves: UpdateAvailableMaterialsInPanels has to be called after a change.
 */
#include "collections/CraftingMaterialsManager.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "core/AnalyticsManager.h"
#include "core/EventStringConstants.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "core/ServerDataDownloader.h"
#include "platform/log.h"
#include "round/GameplayParamsManager.h"

namespace {

// Upper bound of the test below. It decides both which unique ids IsMaterialId accepts and which
// collections can be credited from a chest.
constexpr int kUniqueCollections = 50;

// "collection_<n>" in its plain form with n in 1 to 50: the collections that have a unique material.
bool HasUniqueMaterial(const std::string& collectionId) {
    static const std::string prefix = "collection_";
    // The text must be longer than the prefix, so there is at least one character for `first` to
    // point at below.
    if (collectionId.size() <= prefix.size() || collectionId.compare(0, prefix.size(), prefix) != 0) return false;
    const char* first = collectionId.data() + prefix.size();
    const char* last = collectionId.data() + collectionId.size();
    // A first digit of 1 to 9 turns away "collection_07", "collection_0" and a minus sign, so a
    // number has one spelling and its material one id.
    if (*first < '1' || *first > '9') return false;
    int number = 0;
    auto [end, ec] = std::from_chars(first, last, number);
    // from_chars stops at the first character that is no digit and reports overflow in `ec`.
    // "collection_12b" fails because `end` stays on the b, and "collection_51" parses but is out
    // of range.
    return ec == std::errc() && end == last && number >= 1 && number <= kUniqueCollections;
}

// "collection_7" becomes "material_unique_collection_7", the form that IsMaterialId takes apart
// again.
std::string UniqueMaterialId(const std::string& collectionId) {
    return CraftingMaterialsManager::MATERIAL_UNIQUE_PREFIX + collectionId;
}

// Negation that stays in int range.
int Negated(int amount) { return amount == INT_MIN ? INT_MAX : -amount; }
// Zero is no floor: Subtract(2, 5) adds -5 to 2. Sufficiency has to be tested before.
int Subtract(int total, int amount) { return SaturatingAdd(total, Negated(amount)); }

}  // namespace

// Without a downloader, or before it has a table, the manager keeps its default difficulty table
// and still becomes ready. The table is copied, so a later change in the downloader does not reach
// it.
void CraftingMaterialsManager::Start() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (store && store->LoadingStateListener) store->LoadingStateListener("Loading crafting and materials");
    if (const ServerDataDownloader* downloader = ServerDataDownloader::Instance();
        downloader && downloader->piecesDifficultyData)
        piecesDifficultyData = *downloader->piecesDifficultyData;
    AnalyticsManager::RegisterCustomEvent(
        EventStringConstants::Event_SessionStartFunnel_CraftingAndMaterialsInitialized);
    // Set last, after the table was copied. It says that Start has run, not that prices were
    // found.
    isReady = true;
}

// The store is looked up on each call, so the reference belongs to the store of that moment. Fetch
// it again instead of keeping it.
const UserMaterialsData& CraftingMaterialsManager::MaterialsData() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? store->materialsData : noStoreRecord_;
}

// The result is not null. Without a store the changes collect in noStoreRecord_, and nothing here
// carries them over to a store that appears later.
UserMaterialsData* CraftingMaterialsManager::MutableMaterialsData() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? &store->materialsData : &noStoreRecord_;
}

bool CraftingMaterialsManager::IsMaterialId(const std::string& materialId) {
    if (materialId == MATERIAL_COMMON || materialId == MATERIAL_UNCOMMON || materialId == MATERIAL_RARE ||
        materialId == MATERIAL_LEGENDARY)
        return true;
    const std::string prefix = MATERIAL_UNIQUE_PREFIX;
    // compare() on an id shorter than the prefix just reports a difference, and substr() runs only
    // after the prefix matched, so its start is within the text.
    return materialId.compare(0, prefix.size(), prefix) == 0 && HasUniqueMaterial(materialId.substr(prefix.size()));
}

// ---- Reading ----

int CraftingMaterialsManager::GetMaterialsCount(MaterialType type, const std::string& collectionId) const {
    const CollectedMaterialsData& m = MaterialsData().info;
    // `collectionId` matters for Unique alone; the four shared rarities have one count for all
    // collections. A value outside the enum matches no case and gives 0.
    switch (type) {
        case MaterialType::Common: return m.material_common;
        case MaterialType::Uncommon: return m.material_uncommon;
        case MaterialType::Rare: return m.material_rare;
        case MaterialType::Legendary: return m.material_legendary;
        case MaterialType::Unique: return MaterialsData().GetUniqueMaterialsCount(collectionId);
    }
    return 0;
}

int CraftingMaterialsManager::GetUniqueMaterialsFromCollection(const std::string& collectionId) const {
    return MaterialsData().GetUniqueMaterialsCount(collectionId);
}

AvailablePiecesMaterials CraftingMaterialsManager::GetAvailableMaterials(const std::string& collectionId) const {
    const CollectedMaterialsData& m = MaterialsData().info;
    // The values are matched to the struct by position and all are int, so a swapped pair would
    // still compile. Keep the order of the fields in AvailablePiecesMaterials.
    return {m.material_common, m.material_uncommon, m.material_rare, m.material_legendary,
            MaterialsData().GetUniqueMaterialsCount(collectionId)};
}

// Scans the rows in table order and stops at the first match, so a second row with the same id has
// no effect.
std::optional<RequiredPieceMaterials> CraftingMaterialsManager::RequirementOfDifficulty(int difficultyId) const {
    for (const PiecesDifficultyData::Difficulty& d : piecesDifficultyData.difficulty)
        if (d.difficulty_Id == difficultyId)
            return RequiredPieceMaterials{d.common, d.uncommon, d.rare, d.legendary, d.unique};
    return std::nullopt;
}

namespace {

// A result of -1 covers both a missing data manager and an entry without a difficulty. The callers
// differ in what they make of it: a piece then has no price, a milestone falls back to difficulty
// 1.
int DifficultyOf(const std::string& collectionId, int entryId) {
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const int difficulty = data ? data->GetCollectionPieceDifficultyId(collectionId, entryId) : -1;
    if (difficulty == -1)
        GlobalVars::ShowLog("difficulty for piece " + std::to_string(entryId) + " in " + collectionId + " not found");
    return difficulty;
}

}  // namespace

// The piece number, counted from 1, serves directly as the entry id.
std::optional<RequiredPieceMaterials> CraftingMaterialsManager::GetRequiredMaterialsForPiece(
    const std::string& collectionId, int pieceNumber) const {
    const int difficulty = DifficultyOf(collectionId, pieceNumber);
    if (difficulty == -1) return std::nullopt;
    return RequirementOfDifficulty(difficulty);
}

// Milestones are entries of the same difficulty data as pieces: MilestoneEntryId turns collection,
// level and milestone into one entry id, and the lookup goes on as for a piece. Even with the
// fallback the result is empty when the table has no row for difficulty 1.
std::optional<RequiredPieceMaterials> CraftingMaterialsManager::GetRequiredMaterialsForMilestone(
    const std::string& collectionId, int collectionLevel, int milestoneIndex) const {
    const int entry = CollectionsDataManager::MilestoneEntryId(CollectionsDataManager::GetCollectionIndex(collectionId),
                                                               collectionLevel, milestoneIndex);
    int difficulty = DifficultyOf(collectionId, entry);
    if (difficulty == -1) difficulty = 1;
    return RequirementOfDifficulty(difficulty);
}

std::vector<std::optional<RequiredPieceMaterials>> CraftingMaterialsManager::GetRequiredMaterialsForCollection(
    const std::string& collectionId) const {
    // Nine slots, so that slot i is always entry i + 1 whatever the settings lack.
    std::vector<std::optional<RequiredPieceMaterials>> list;
    for (int entry = 1; entry <= CollectionsProgressManager::PIECES_PER_COLLECTION; ++entry)
        list.push_back(GetRequiredMaterialsForPiece(collectionId, entry));
    return list;
}

void CraftingMaterialsManager::LogMissingRequirement(const std::string& collectionId, int entryId) const {
    // insert() reports through `second` whether the pair is new, so a repeated check of the same
    // entry stays silent. The set is mutable because the const sufficiency tests log through here.
    if (missingRequirementsLogged_.insert({collectionId, entryId}).second)
        engine::Log::Warning("no materials requirement for entry " + std::to_string(entryId) + " of " + collectionId);
}

namespace {

// All five counts must reach their requirement, and an equal count is enough: 3 held covers 3
// required. The unique count is that of the given collection.
bool Covers(const UserMaterialsData& held, const std::string& collectionId, const RequiredPieceMaterials& r) {
    const CollectedMaterialsData& m = held.info;
    return m.material_common >= r.commonMaterialsRequired && m.material_uncommon >= r.uncommonMaterialsRequired &&
           m.material_rare >= r.rareMaterialsRequired && m.material_legendary >= r.legendaryMaterialsRequired &&
           held.GetUniqueMaterialsCount(collectionId) >= r.uniqueMaterialsRequired;
}

}  // namespace

bool CraftingMaterialsManager::HasEnoughMaterialsForPiece(const std::string& collectionId, int pieceNumber) const {
    const auto required = GetRequiredMaterialsForPiece(collectionId, pieceNumber);
    // An unknown price means that the piece cannot be crafted, not that it is free.
    if (!required) {
        LogMissingRequirement(collectionId, pieceNumber);
        return false;
    }
    return Covers(MaterialsData(), collectionId, *required);
}

bool CraftingMaterialsManager::HasEnoughMaterialsForMilestone(const std::string& collectionId, int collectionLevel,
                                                              int milestoneIndex) const {
    const auto required = GetRequiredMaterialsForMilestone(collectionId, collectionLevel, milestoneIndex);
    if (!required) {
        // The entry id is worked out again for the log, as the empty result does not carry it.
        LogMissingRequirement(collectionId, CollectionsDataManager::MilestoneEntryId(
                                                CollectionsDataManager::GetCollectionIndex(collectionId),
                                                collectionLevel, milestoneIndex));
        return false;
    }
    return Covers(MaterialsData(), collectionId, *required);
}

bool CraftingMaterialsManager::HasUnusedMaterialsFromCollection(const std::string& completedCollectionId) const {
    return GetUnusedUniqueMaterialsAmount(completedCollectionId) > 0;
}

// Walks the collections from 1 up to the index of the given one and skips those not fully crafted.
// With an index of 3, collections 1 and 3 complete holding 4 and 2, and collection 2 incomplete
// holding 5, the sum is 6. An index below 1 gives 0.
int CraftingMaterialsManager::GetUnusedUniqueMaterialsAmount(const std::string& completedCollectionId) const {
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    if (!progress) return 0;
    const int last = CollectionsDataManager::GetCollectionIndex(completedCollectionId);
    int sum = 0;
    for (int i = 1; i <= last; ++i) {
        const std::string id = "collection_" + std::to_string(i);
        if (progress->GetCraftedPiecesCount(id) == CollectionsProgressManager::PIECES_PER_COLLECTION)
            sum = SaturatingAdd(sum, MaterialsData().GetUniqueMaterialsCount(id));
    }
    return sum;
}

// ---- Changing ----

void CraftingMaterialsManager::AddMaterialsFromChests(const ChestMaterialsRewards& rewards) {
    // `m` refers into the record itself, so the totals queued and logged further down already
    // include the additions.
    CollectedMaterialsData& m = MutableMaterialsData()->info;
    m.material_common = SaturatingAdd(m.material_common, rewards.commonMaterialsAmount);
    m.material_uncommon = SaturatingAdd(m.material_uncommon, rewards.uncommonMaterialsAmount);
    m.material_rare = SaturatingAdd(m.material_rare, rewards.rareMaterialsAmount);
    m.material_legendary = SaturatingAdd(m.material_legendary, rewards.legendaryMaterialsAmount);

    const GameplayParamsManager* params = GameplayParamsManager::Instance();
    // Without a params manager there is no chosen collection, and the test below then drops the
    // unique part of the roll.
    const std::string collectionId = params ? params->SelectedCollectionId() : std::string();
    int unique = rewards.uniqueMaterialsAmount;
    // Refused before the record is touched: AddMaterialToUpdatePendingList would turn such an id
    // away, and the record would hold a total that the sync never hears of.
    if (unique > 0 && !HasUniqueMaterial(collectionId)) {
        engine::Log::Warning("collection \"" + collectionId + "\" has no unique material: " + std::to_string(unique) +
                             " unique materials not credited");
        unique = 0;
    }
    if (unique != 0) MutableMaterialsData()->AddUniqueMaterials(collectionId, unique);

    // What is queued is the new total, not the reward: 10 held and 3 won queue 13. A material that
    // the chest did not give is left out.
    if (rewards.commonMaterialsAmount > 0) AddMaterialToUpdatePendingList(MATERIAL_COMMON, m.material_common);
    if (rewards.uncommonMaterialsAmount > 0) AddMaterialToUpdatePendingList(MATERIAL_UNCOMMON, m.material_uncommon);
    if (rewards.rareMaterialsAmount > 0) AddMaterialToUpdatePendingList(MATERIAL_RARE, m.material_rare);
    if (rewards.legendaryMaterialsAmount > 0) AddMaterialToUpdatePendingList(MATERIAL_LEGENDARY, m.material_legendary);
    if (unique > 0)
        AddMaterialToUpdatePendingList(UniqueMaterialId(collectionId), GetUniqueMaterialsFromCollection(collectionId));

    GlobalVars::ShowLog("Added " + std::to_string(rewards.commonMaterialsAmount) + " common materials");
    GlobalVars::ShowLog("Added " + std::to_string(rewards.uncommonMaterialsAmount) + " uncommon materials");
    GlobalVars::ShowLog("Added " + std::to_string(rewards.rareMaterialsAmount) + " rare materials");
    GlobalVars::ShowLog("Added " + std::to_string(rewards.legendaryMaterialsAmount) + " legendary materials");
    // `unique` is the credited amount, which is 0 after a refusal even if the roll had some.
    GlobalVars::ShowLog("Added " + std::to_string(unique) + " unique materials to " + collectionId);
    GlobalVars::ShowLog("materials now: common " + std::to_string(m.material_common) + ", uncommon " +
                        std::to_string(m.material_uncommon) + ", rare " + std::to_string(m.material_rare) +
                        ", legendary " + std::to_string(m.material_legendary) + ", unique " +
                        std::to_string(GetUniqueMaterialsFromCollection(collectionId)));
}

// Takes the price from the record and then queues the new totals. `milestone` switches on the log
// lines and changes nothing else.
void CraftingMaterialsManager::Consume(const std::string& collectionId, const RequiredPieceMaterials& r,
                                       bool milestone) {
    UserMaterialsData& held = *MutableMaterialsData();
    CollectedMaterialsData& m = held.info;
    if (milestone) {
        GlobalVars::ShowLog("consuming " + std::to_string(r.commonMaterialsRequired) + " common materials");
        GlobalVars::ShowLog("consuming " + std::to_string(r.uncommonMaterialsRequired) + " uncommon materials");
        GlobalVars::ShowLog("consuming " + std::to_string(r.rareMaterialsRequired) + " rare materials");
        GlobalVars::ShowLog("consuming " + std::to_string(r.legendaryMaterialsRequired) + " legendary materials");
        GlobalVars::ShowLog("consuming " + std::to_string(r.uniqueMaterialsRequired) + " unique materials from " +
                            collectionId);
    }
    m.material_common = Subtract(m.material_common, r.commonMaterialsRequired);
    m.material_uncommon = Subtract(m.material_uncommon, r.uncommonMaterialsRequired);
    m.material_rare = Subtract(m.material_rare, r.rareMaterialsRequired);
    m.material_legendary = Subtract(m.material_legendary, r.legendaryMaterialsRequired);
    // Unique materials are counted per collection, so they are taken by adding a negative amount
    // through the record's own method.
    held.AddUniqueMaterials(collectionId, Negated(r.uniqueMaterialsRequired));

    // Runs after the subtraction, since the queue wants what is left: 10 held less a cost of 4
    // queues 6. Materials that cost nothing are not queued.
    if (r.commonMaterialsRequired > 0) AddMaterialToUpdatePendingList(MATERIAL_COMMON, m.material_common);
    if (r.uncommonMaterialsRequired > 0) AddMaterialToUpdatePendingList(MATERIAL_UNCOMMON, m.material_uncommon);
    if (r.rareMaterialsRequired > 0) AddMaterialToUpdatePendingList(MATERIAL_RARE, m.material_rare);
    if (r.legendaryMaterialsRequired > 0) AddMaterialToUpdatePendingList(MATERIAL_LEGENDARY, m.material_legendary);
    if (r.uniqueMaterialsRequired > 0)
        AddMaterialToUpdatePendingList(UniqueMaterialId(collectionId), held.GetUniqueMaterialsCount(collectionId));
}

// Looks the price up anew, in the same way as HasEnoughMaterialsForMilestone, so test and payment
// agree as long as the tables stay the same in between.
void CraftingMaterialsManager::ConsumeMaterialsFromMilestone(const std::string& collectionId, int collectionLevel,
                                                             int milestoneIndex) {
    const auto required = GetRequiredMaterialsForMilestone(collectionId, collectionLevel, milestoneIndex);
    if (!required) {
        LogMissingRequirement(collectionId, CollectionsDataManager::MilestoneEntryId(
                                                CollectionsDataManager::GetCollectionIndex(collectionId),
                                                collectionLevel, milestoneIndex));
        return;
    }
    Consume(collectionId, *required, true);
}

void CraftingMaterialsManager::ConsumeMaterialsFromPiece(const std::string& collectionId, int pieceNumber) {
    const auto required = GetRequiredMaterialsForPiece(collectionId, pieceNumber);
    if (!required) {
        LogMissingRequirement(collectionId, pieceNumber);
        return;
    }
    Consume(collectionId, *required, false);
}

// Changes the record and queues nothing. A caller that wants the new total synced has to pass it
// to AddMaterialToUpdatePendingList.
void CraftingMaterialsManager::AddUniqueMaterialsToCollection(const std::string& collectionId, int amount) {
    MutableMaterialsData()->AddUniqueMaterials(collectionId, amount);
}

// Queues nothing either, and does not check that the collection holds that many.
void CraftingMaterialsManager::DecreaseUniqueMaterialsFromCollection(const std::string& collectionId, int amount) {
    MutableMaterialsData()->AddUniqueMaterials(collectionId, Negated(amount));
}

void CraftingMaterialsManager::RemoveUniqueMaterials(const std::string& collectionId) {
    UserMaterialsData& held = *MutableMaterialsData();
    const int count = held.GetUniqueMaterialsCount(collectionId);
    if (count == 0) return;
    held.AddUniqueMaterials(collectionId, Negated(count));
    // The queue takes totals, so an emptied material is sent as an explicit 0.
    AddMaterialToUpdatePendingList(UniqueMaterialId(collectionId), 0);
}

// The order matters: the leftovers are counted while they are still there, then paid, then
// removed. Counting after the removal would find 0.
int CraftingMaterialsManager::RemoveUnusedUniqueMaterials(const std::string& completedCollectionId) {
    const int amount = GetUnusedUniqueMaterialsAmount(completedCollectionId);
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    const long long coinsEach = gameplay ? gameplay->unused_unique_material_coins : 0;
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (store) {
        // The product is made in 64 bits and clamped before the cast, so a large count cannot wrap
        // around. At 50 coins each, 3 leftovers pay 150.
        const long long coins = std::clamp<long long>(coinsEach * amount, INT_MIN, INT_MAX);
        store->nCoins = SaturatingAdd(store->nCoins, static_cast<int>(coins));
    }
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    const int last = CollectionsDataManager::GetCollectionIndex(completedCollectionId);
    // Applies the same range and the same completeness test as GetUnusedUniqueMaterialsAmount, so
    // the collections emptied are the ones that were counted. Change both together.
    for (int i = 1; progress && i <= last; ++i) {
        const std::string id = "collection_" + std::to_string(i);
        if (progress->GetCraftedPiecesCount(id) == CollectionsProgressManager::PIECES_PER_COLLECTION)
            RemoveUniqueMaterials(id);
    }
    // One save after both steps, so that the coins and the removed materials are stored together.
    if (store) store->saveDataToStoredSettings();
    return amount;
}

void CraftingMaterialsManager::AddMaterialToUpdatePendingList(const std::string& materialId, int materialAmount) {
    // The id becomes a form-field name of "player_materials_update": only the record's own names go.
    if (!IsMaterialId(materialId)) {
        engine::Log::Warning("not a material id, not queued: \"" + materialId + "\"");
        return;
    }
    // The queue is part of the store, so without one the total is dropped.
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    auto& list = store->updatePendingMaterialsList;
    // The search by id keeps one entry per material; an overwritten entry keeps its place in the
    // list.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const UpdatePendingMaterialsData& m) { return m.material_id == materialId; });
    if (it != list.end()) it->material_amount = materialAmount;
    else list.push_back(UpdatePendingMaterialsData{materialId, materialAmount});
    GlobalVars::ShowLog("adding materials to submit list: " + materialId + ": " + std::to_string(materialAmount));
}

void CraftingMaterialsManager::UpdateMaterialsData(const UserMaterialsData& fetched) {
    // The address test covers a caller that passes the store's own record, where there is nothing
    // to copy.
    UserMaterialsData* record = MutableMaterialsData();
    // The fetched record already holds the totals still queued (the store keeps them over the fetch).
    if (record != &fetched) *record = fetched;
    GlobalVars::ShowLog("materials updated from server.");
}

// Reports whatever it is told: it neither checks that the collection is complete nor remembers
// earlier calls, so a second call sends the event again. There is one callback slot, and it may be
// empty.
void CraftingMaterialsManager::SetCollectionCompleted(const std::string& collectionId) {
    AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_CollectionCompleted,
                                          EventStringConstants::Param_CollectionId, collectionId);
    if (onCollectionCompletedCallback) onCollectionCompletedCallback(collectionId);
}

// The row gets its counts at once, even if it is already listed, and is listed no more than once.
// The list holds plain pointers and does not own them, so a row must be removed before it is
// destroyed.
void CraftingMaterialsManager::AddPanelListener(MaterialsPanelListener* row) {
    if (!row) return;
    row->UpdateAvailableMaterialsAmount(GetAvailableMaterials(row->ListenerCollectionId()));
    if (std::find(listenerScripts.begin(), listenerScripts.end(), row) == listenerScripts.end())
        listenerScripts.push_back(row);
}

void CraftingMaterialsManager::RemovePanelListener(MaterialsPanelListener* row) { std::erase(listenerScripts, row); }

void CraftingMaterialsManager::UpdateAvailableMaterialsInPanels() {
    // A row may remove itself while it is updated.
    const std::vector<MaterialsPanelListener*> rows = listenerScripts;
    for (MaterialsPanelListener* row : rows) {
        // The loop runs over a copy, so a row taken out by an earlier row's update is still in it,
        // perhaps already destroyed. Looking it up in the live list first avoids calling it. A row
        // added meanwhile is not in the copy, but AddPanelListener has already updated it.
        if (std::find(listenerScripts.begin(), listenerScripts.end(), row) == listenerScripts.end()) continue;
        const std::string id = row->ListenerCollectionId();
        GlobalVars::ShowLog("starting update call to " + id + ":" + std::to_string(row->ListenerSelectedPieceIndex()));
        row->UpdateAvailableMaterialsAmount(GetAvailableMaterials(id));
    }
}
