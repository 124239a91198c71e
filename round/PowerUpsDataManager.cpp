/*
 * Holds the power-up catalogue and the two player lists built on it: the unlocked names and the
 * five-slot stack. StartUp waits for the loaded data and passes the gameplay record's own
 * catalogue to InitialiseFromCatalogue, which maps texts to enum values, then loads the unlocked
 * names, then the stack; each step needs the one before. Until then powerUpsData is null and the
 * catalogue lookups answer with none, zero or null. selectedPowerUpStackIds and
 * selectedPowerUpStackData run in parallel, slot by slot, and must change together. An unlock or a
 * stack change raises its submit flag and asks RoundServices to save.
 */
#include "round/PowerUpsDataManager.h"

#include "platform/formats.h"
#include "platform/json.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerDataFields.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "round/GameplayParamsManager.h"
#include "round/RoundServices.h"
#include "round/RoundSettingsChecks.h"

namespace {

constexpr const char* kClass = "PowerUpsDataManager";

// A name's index is its PowerUpType number, so bees_powerup sits at 7. A new kind needs its name
// at the matching index and the array size raised with it; a size larger than the list would leave
// null pointers at the end, which PowerUpName would try to turn into strings.
constexpr std::array<const char*, 17> kNames{
    "none",
    "tickets_cell_powerup",
    "single_rocket_powerup",
    "single_daub_powerup",
    "double_xp_powerup",
    "double_daub_powerup",
    "triple_daub_powerup",
    "bees_powerup",
    "balloons_powerup",
    "daub_rain_powerup",
    "double_butterflies_powerup",
    "quadruple_rocket_powerup",
    "double_fireworks_x3_powerup",
    "pinwheel_powerup",
    "single_fireworks_powerup",
    "eye_dropper_powerup",
    "bingo_finder_x2_powerup",
};

using engine::formats::Lower;

// Unlocked and initial names are compared this way, while GetPowerUpType wants the exact case. An
// id that differs in case alone can therefore count as unlocked and still map to no type.
bool SameIgnoringCase(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

void Debug(const std::string& method, const std::string& message) { GlobalVars::ShowLog(kClass, method, message); }

// Two names give ["bees_powerup","balloons_powerup"] and an empty list gives []. Names are not
// escaped, so they must hold no quotes or backslashes.
std::string ListText(const std::vector<std::string>& names) {
    std::string text = "[";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += ",";
        text += "\"" + names[i] + "\"";
    }
    return text + "]";
}

}  // namespace

// --- Names ---

std::string PowerUpsDataManager::PowerUpName(PowerUpType type) {
    // A negative enum value becomes a huge unsigned index, so the single bounds check catches both
    // ends.
    auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string("none");
}

// The match is case-sensitive. Starting at 1 leaves "none" to the final return, where unknown text
// ends up too, so callers cannot tell the two apart.
PowerUpsDataManager::PowerUpType PowerUpsDataManager::GetPowerUpType(const std::string& text) {
    // The triple daub is no longer offered: its name reads as no power-up.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        // The skip works one way: PowerUpName still writes this name for value 6, but reading it
        // back gives none. A catalogue entry with this id is therefore typed none by SetEnumTypes,
        // and a stored stack that names it is rebuilt from the defaults.
        if (static_cast<PowerUpType>(i) == PowerUpType::triple_daub_powerup) continue;
        if (text == kNames[i]) return static_cast<PowerUpType>(i);
    }
    return PowerUpType::none;
}

// Unknown or empty text becomes Regular, so a colour can be found for it. GetPowerUpRarity answers
// None in that case, which is what lets the stack check reject such an entry; the two are not
// interchangeable.
PowerUpsDataManager::Rarity PowerUpsDataManager::RarityNameToEnum(const std::string& text) {
    std::string lower = Lower(text);
    if (lower == "good") return Rarity::Good;
    if (lower == "great") return Rarity::Great;
    if (lower == "epic") return Rarity::Epic;
    return Rarity::Regular;
}

// The words stay lower case because they are compared with lowered catalogue text. None gives an
// empty string here, not the "none" used in HasNewUnlockedPowerUpInRarity.
std::string PowerUpsDataManager::RarityText(Rarity rarity) {
    switch (rarity) {
        case Rarity::Regular: return "regular";
        case Rarity::Good: return "good";
        case Rarity::Great: return "great";
        case Rarity::Epic: return "epic";
        default: return "";
    }
}

// --- Catalogue lookups ---

PowerUpsData::PowerUpData* PowerUpsDataManager::FirstEntry(PowerUpType type) const {
    // The pointer leads into the catalogue's own vector: a write through it changes the shared
    // gameplay record, and adding or removing entries would invalidate it. The search goes by
    // powerup_enum, so SetEnumTypes must have run.
    if (!powerUpsData) return nullptr;
    for (auto& entry : powerUpsData->powerups)
        if (entry.powerup_enum == type) return &entry;
    return nullptr;
}

const PowerUpsData::PowerUpData* PowerUpsDataManager::GetPowerUpData(PowerUpType type) const {
    return FirstEntry(type);
}

// A matching entry with unreadable rarity text does not end the search; a later entry of the same
// type may still answer. None equals no slot rarity, so a power-up without a readable rarity
// cannot keep its place when the stack is loaded.
PowerUpsDataManager::Rarity PowerUpsDataManager::GetPowerUpRarity(PowerUpType type) const {
    if (!powerUpsData) return Rarity::None;
    for (const auto& entry : powerUpsData->powerups) {
        if (entry.powerup_enum != type) continue;
        std::string r = Lower(entry.rarity);
        if (r == "regular") return Rarity::Regular;
        if (r == "good") return Rarity::Good;
        if (r == "great") return Rarity::Great;
        if (r == "epic") return Rarity::Epic;
    }
    return Rarity::None;
}

// Searches on past unreadable text in the same way as GetPowerUpRarity.
PowerUpsDataManager::Category PowerUpsDataManager::GetPowerUpCategory(PowerUpType type) const {
    if (!powerUpsData) return Category::None;
    for (const auto& entry : powerUpsData->powerups) {
        if (entry.powerup_enum != type) continue;
        std::string c = Lower(entry.category);
        if (c == "resources") return Category::Resources;
        if (c == "daub") return Category::Daub;
    }
    return Category::None;
}

PowerUpsDataManager::Activation PowerUpsDataManager::GetPowerUpActivation(PowerUpType type) const {
    if (!powerUpsData) return Activation::None;
    for (const auto& entry : powerUpsData->powerups) {
        if (entry.powerup_enum != type) continue;
        // The settings may write the text in any case, but the literals compared below must stay
        // lower case.
        std::string a = Lower(entry.activation);
        if (a == "instant") return Activation::Instant;
        if (a == "delayed") return Activation::Delayed;
        // An entry without activation text is the two-cell trigger, and so is the one that names it.
        if (a.empty() || a == "multicelltrigger_x2") return Activation::MultiCellTrigger_x2;
        if (a == "multicelltrigger_x3") return Activation::MultiCellTrigger_x3;
        if (a == "zeronumbertriggered") return Activation::ZeroNumberTriggered;
        if (a == "doubledaubtriggered") return Activation::DoubleDaubTriggered;
        if (a == "adjacent") return Activation::Adjacent;
        if (a == "cumulative") return Activation::Cumulative;
    }
    return Activation::None;
}

bool PowerUpsDataManager::IsAdjacentPowerUp(PowerUpType type) const {
    const auto* entry = GetPowerUpData(type);
    return entry && Lower(entry->activation) == "adjacent";
}

float PowerUpsDataManager::GetPowerUpCooldownTime(PowerUpType type) const {
    const auto* entry = GetPowerUpData(type);
    if (!entry) return 0;
    // Without a params manager the regular speed applies. An entry with cooldown 10, slow-room 15
    // and fast-room 6 gives 15 in a slow room and 10 when no manager exists.
    auto* params = GameplayParamsManager::Instance();
    DaubSpeed speed = params ? params->currentDaubSpeed : DaubSpeed::Regular;
    if (speed == DaubSpeed::Slow) return static_cast<float>(entry->cooldown_slow_room);
    if (speed == DaubSpeed::Fast) return static_cast<float>(entry->cooldown_fast_room);
    return static_cast<float>(entry->cooldown);
}

float PowerUpsDataManager::GetPowerUpDeactivationTime(PowerUpType type) const {
    const auto* entry = GetPowerUpData(type);
    if (!entry) return 0;
    // Follows the same speed choice as GetPowerUpCooldownTime; a change to the handling of speeds
    // belongs in both.
    auto* params = GameplayParamsManager::Instance();
    DaubSpeed speed = params ? params->currentDaubSpeed : DaubSpeed::Regular;
    if (speed == DaubSpeed::Slow) return static_cast<float>(entry->deactivation_slow_room);
    if (speed == DaubSpeed::Fast) return static_cast<float>(entry->deactivation_fast_room);
    return static_cast<float>(entry->deactivation);
}

// --- Pictures and colours ---

const PowerUpsDataManager::PowerUpSprite* PowerUpsDataManager::FindSprite(PowerUpType type) const {
    // The pointer holds until powerUpSprites is next changed. With two records for one type the
    // earlier one wins.
    for (const auto& s : powerUpSprites)
        if (s.powerUpId == type) return &s;
    return nullptr;
}

const PowerUpsDataManager::PowerUpMarkerSprite* PowerUpsDataManager::FindMarker(PowerUpType type) const {
    for (const auto& s : powerUpMarkerSprites)
        if (s.powerUpId == type) return &s;
    return nullptr;
}

std::string PowerUpsDataManager::GetPowerUpIconSprite(PowerUpType type) const {
    const auto* s = FindSprite(type);
    return s ? s->iconSprite : std::string();
}
std::string PowerUpsDataManager::GetPowerUpLockedIconSprite(PowerUpType type) const {
    const auto* s = FindSprite(type);
    return s ? s->lockedSprite : std::string();
}
std::string PowerUpsDataManager::GetPowerUpBarSprite(PowerUpType type) const {
    const auto* s = FindSprite(type);
    return s ? s->powerUpBarSprite : std::string();
}
std::string PowerUpsDataManager::GetPowerUpLockedBarSprite(PowerUpType type) const {
    const auto* s = FindSprite(type);
    return s ? s->powerUpLockedBarSprite : std::string();
}
std::string PowerUpsDataManager::GetPowerUpMarkerSprite(PowerUpType type) const {
    const auto* s = FindMarker(type);
    return s ? s->iconSprite : std::string();
}
std::string PowerUpsDataManager::GetPowerUpMarkerLightSprite(PowerUpType type) const {
    const auto* s = FindMarker(type);
    return s ? s->iconLightSprite : std::string();
}

engine::Color PowerUpsDataManager::GetRarityColor(Rarity rarity) const {
    // None shares the default branch with Regular, so a power-up without a rarity still gets a
    // colour.
    switch (rarity) {
        case Rarity::Good: return goodRarityColor;
        case Rarity::Great: return greatRarityColor;
        case Rarity::Epic: return epicRarityColor;
        default: return regularRarityColor;
    }
}

engine::Color PowerUpsDataManager::GetRarityColor(const std::string& rarity) const {
    return GetRarityColor(RarityNameToEnum(rarity));
}

// --- Unlocks ---

bool PowerUpsDataManager::IsUnlockedName(const std::string& name) const {
    return std::any_of(unlockedPowerUpsIds.begin(), unlockedPowerUpsIds.end(),
                       [&](const std::string& id) { return SameIgnoringCase(id, name); });
}

bool PowerUpsDataManager::IsInitialName(const std::string& name) const {
    if (!powerUpsData) return false;
    return std::any_of(powerUpsData->initial_powerups.begin(), powerUpsData->initial_powerups.end(),
                       [&](const std::string& id) { return SameIgnoringCase(id, name); });
}

// This is more than a query: an unlock found through the initial names or a completed collection
// is added to the list, flagged and saved. The next call for that type then ends at the first
// check.
bool PowerUpsDataManager::IsPowerUpUnlocked(PowerUpType type) {
    const std::string name = PowerUpName(type);
    if (IsUnlockedName(name)) return true;
    if (IsInitialName(name)) {
        AddPowerUpToUnlockedList(type);
        return true;
    }
    // The optional is tested before it is dereferenced, so a type that needs no collection falls
    // through to locked.
    if (auto collection = RoundServices::Current().GetCollectionRequiredForPowerUp(type);
        collection && RoundServices::Current().IsCollectionCompleted(*collection)) {
        AddPowerUpToUnlockedList(type);
        return true;
    }
    return false;
}

void PowerUpsDataManager::AddPowerUpToUnlockedList(PowerUpType type) {
    const std::string name = PowerUpName(type);
    // Keeps a name from being added twice, whatever its case, and spares a flag and a save when
    // nothing changed.
    if (IsUnlockedName(name)) return;
    unlockedPowerUpsIds.push_back(name);
    unlockedPowerUpsSubmitPending = true;
    RoundServices::Current().SaveDataToStoredSettings();
}

std::vector<PowerUpsData::PowerUpData> PowerUpsDataManager::GetUnlockedPowerUpsDataByRarity(Rarity rarity) {
    std::vector<PowerUpsData::PowerUpData> out;
    if (!powerUpsData) return out;
    // For Rarity::None this text is empty and matches just those entries that have no rarity text.
    const std::string text = RarityText(rarity);
    // IsPowerUpUnlocked may grow the unlocked list, never the catalogue, so indices stay valid.
    for (std::size_t i = 0; i < powerUpsData->powerups.size(); ++i) {
        const auto& entry = powerUpsData->powerups[i];
        if (Lower(entry.rarity) == text && IsPowerUpUnlocked(entry.powerup_enum))
            out.push_back(powerUpsData->powerups[i]);
    }
    // These are copies, so a later change of newUnlocked in the catalogue does not show in them.
    return out;
}

// Counting goes through IsPowerUpUnlocked and can therefore record new unlocks and save. It counts
// catalogue entries, so two entries of one type count twice.
int PowerUpsDataManager::GetUnlockedPowerUpsCount() {
    if (!powerUpsData) return 0;
    int count = 0;
    for (std::size_t i = 0; i < powerUpsData->powerups.size(); ++i)
        if (IsPowerUpUnlocked(powerUpsData->powerups[i].powerup_enum)) ++count;
    return count;
}

// The new mark is set even if the name was already in the list. Unlocks that IsPowerUpUnlocked
// records by itself do not pass here and get no mark.
void PowerUpsDataManager::SetPowerUpUnlocked(PowerUpType type) {
    AddPowerUpToUnlockedList(type);
    if (auto* entry = FirstEntry(type)) entry->newUnlocked = true;
}

void PowerUpsDataManager::SetNewPowerUpFocused(PowerUpType type) {
    if (auto* entry = FirstEntry(type)) entry->newUnlocked = false;
}

bool PowerUpsDataManager::HasNewUnlockedPowerUp() const {
    if (!powerUpsData) return false;
    return std::any_of(powerUpsData->powerups.begin(), powerUpsData->powerups.end(),
                       [](const auto& e) { return e.newUnlocked; });
}

bool PowerUpsDataManager::HasNewUnlockedPowerUpInRarity(Rarity rarity) const {
    if (!powerUpsData) return false;
    // Indexed by the Rarity number, Epic being 4, so the order must follow the enum; the range
    // check below guards against a cast value outside it.
    static const char* kMemberNames[] = {"none", "regular", "good", "great", "epic"};
    const int index = static_cast<int>(rarity);
    if (index < 0 || index > 4) return false;
    const std::string name = kMemberNames[index];
    return std::any_of(powerUpsData->powerups.begin(), powerUpsData->powerups.end(),
                       [&](const auto& e) { return e.newUnlocked && Lower(e.rarity) == name; });
}

// With several new ones the catalogue order decides. Once SetNewPowerUpFocused has cleared that
// one, the next call can give the following one.
PowerUpsDataManager::PowerUpType PowerUpsDataManager::GetNewUnlockedPowerUpId() const {
    if (!powerUpsData) return PowerUpType::none;
    for (const auto& e : powerUpsData->powerups)
        if (e.newUnlocked) return e.powerup_enum;
    return PowerUpType::none;
}

// --- Stack ---

bool PowerUpsDataManager::IsPowerUpEquipped(PowerUpType type) const {
    return std::find(selectedPowerUpStackIds.begin(), selectedPowerUpStackIds.end(), type) !=
           selectedPowerUpStackIds.end();
}

// Putting in a power-up that is already equipped swaps the two slots instead of doubling it: in a
// stack A, B, C, D, E, choosing B for A gives B, A, C, D, E, while choosing an unequipped F for A
// gives F, B, C, D, E. Slot rarity is not checked here, but the next load replaces a choice that
// does not fit its slot.
void PowerUpsDataManager::SetPowerUpInStack(PowerUpType previousPowerUpId, PowerUpType selectedPowerUpId) {
    if (selectedPowerUpStackIds.empty()) {
        engine::Log::Warning("PowerUpsDataManager: no stack to put a power-up into");
        return;
    }
    // Zero is also the target when the previous power-up is not in the stack; -1 means that the
    // selected one is not equipped yet.
    int index = 0;
    int other = -1;
    for (int i = 0; i < static_cast<int>(selectedPowerUpStackIds.size()); ++i) {
        if (selectedPowerUpStackIds[i] == previousPowerUpId) index = i;
        if (selectedPowerUpStackIds[i] == selectedPowerUpId) other = i;
    }
    // This write comes first so that the selected power-up stays if both indices are the same
    // slot.
    if (other >= 0) selectedPowerUpStackIds[other] = previousPowerUpId;
    selectedPowerUpStackIds[index] = selectedPowerUpId;
    // The data is rebuilt from the ids, with an empty record for an id the catalogue lacks, so
    // that both lists keep the same length and order.
    selectedPowerUpStackData.clear();
    for (PowerUpType id : selectedPowerUpStackIds) {
        const auto* entry = GetPowerUpData(id);
        selectedPowerUpStackData.push_back(entry ? *entry : PowerUpsData::PowerUpData{});
    }
    SavePowerUpsStack();
}

// Places the summed daub power between the catalogue's bar limits. With limits 100 and 300 a sum
// of 250 gives 150 / 200 = 0.75, and a sum of 400 gives 1.5, which is capped at 1.
float PowerUpsDataManager::GePowerUpStackRatingPercent() const {
    float sum = 0;
    for (const auto& entry : selectedPowerUpStackData) sum += static_cast<float>(entry.daub_power);
    if (!powerUpsData) return 0;
    const float min = static_cast<float>(powerUpsData->daub_power_bar_min_value);
    const float max = static_cast<float>(powerUpsData->daub_power_bar_max_value);
    if (max == min) return 0;  // refused at load; kept safe here too
    const float percent = std::fabs((sum - min) / (max - min));
    Debug("GePowerUpStackRatingPercent",
          "Calculated percent: " + std::to_string(percent) + ", rating value: " + std::to_string(sum));
    return std::min(percent, 1.0f);
}

std::string PowerUpsDataManager::GetSelectedPowerUpsString() const {
    std::vector<std::string> names;
    for (PowerUpType id : selectedPowerUpStackIds) names.push_back(PowerUpName(id));
    return ListText(names);
}

std::string PowerUpsDataManager::GetUnlockedPowerUpsString() const { return ListText(unlockedPowerUpsIds); }

// --- Start-up ---

void PowerUpsDataManager::Awake() {
    BaseManager<PowerUpsDataManager>::Awake();
    if (!IsInstance()) return;
}

void PowerUpsDataManager::Start() {
    // A second copy of the manager must not run the task, or it would load and save lists of its
    // own.
    if (!IsInstance()) return;
    StartTask(StartUp());
}

engine::Task PowerUpsDataManager::StartUp() {
    // The steps after this read the settings, the player record and the collections, so they must
    // not run before the load is done.
    co_await engine::Until([] { return RoundServices::Current().DataLoadCompleted(); });
    GameConfig* config = GameConfig::Instance();
    ::GameplayData* gameplay = config ? config->MutableGameplayData() : nullptr;
    if (!gameplay) {
        engine::Log::Warning("PowerUpsDataManager: settings loaded without a gameplay record, no power-ups");
        co_return;
    }
    InitialiseFromCatalogue(gameplay->powerups_data);
}

// Keeps the address of the catalogue, not a copy, so the record must outlive its use here.
void PowerUpsDataManager::InitialiseFromCatalogue(PowerUpsData& catalogue) {
    // Runs before anything reads the catalogue, because BuildDefaultPowerUpsStack counts on the
    // list of initial names that this check leaves.
    RoundSettingsChecks::CheckPowerUpsData(catalogue);
    powerUpsData = &catalogue;
    // The loaders below append, so without the clearing a second call would double the lists.
    unlockedPowerUpsIds.clear();
    selectedPowerUpStackIds.clear();
    selectedPowerUpStackData.clear();
    // The types come first because rarity lookups go by them; the unlocked names come before the
    // stack because each slot is checked against them.
    SetEnumTypes();
    LoadUnlockedPowerUps();
    LoadSelectedPowerUpsStack();
}

void PowerUpsDataManager::SetEnumTypes() {
    // An id that GetPowerUpType does not know leaves its entry typed none, so no lookup for a real
    // type finds it.
    for (auto& entry : powerUpsData->powerups) entry.powerup_enum = GetPowerUpType(entry.powerup_Id);
}

void PowerUpsDataManager::LoadUnlockedPowerUps() {
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    // A list in the player record is taken as it stands, without flag or save, since nothing has
    // changed. Initial names missing from it are added later, when IsPowerUpUnlocked is asked for
    // them.
    if (player && !player->powerupsData.unlocked_powerups.empty()) {
        Debug("LoadUnlockedPowerUps", "unlocked powerups available, restoring");
        for (const auto& id : player->powerupsData.unlocked_powerups) unlockedPowerUpsIds.push_back(id);
        return;
    }
    Debug("LoadUnlockedPowerUps", "unlocked powerups not available, creating list");
    for (const auto& name : powerUpsData->initial_powerups) unlockedPowerUpsIds.push_back(name);
    if (GameConfig* config = GameConfig::Instance(); config && config->GameplayData()) {
        // For a player without a stored list, power-ups of collections already completed are
        // granted along with the initial ones.
        for (const auto& entry : config->GameplayData()->previous_powerups_by_collections.powerups_by_collections)
            if (RoundServices::Current().IsCollectionCompleted(entry.collection_id))
                unlockedPowerUpsIds.push_back(entry.powerup_id);
    }
    Debug("LoadUnlockedPowerUps", "unlocked powerups list created");
    unlockedPowerUpsSubmitPending = true;
    RoundServices::Current().SaveDataToStoredSettings();
}

void PowerUpsDataManager::LoadSelectedPowerUpsStack() {
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    engine::StoredSettings* stored = engine::Services::Get<engine::StoredSettings>();
    std::vector<std::string> names;
    bool fromEarlierForm = false;

    // The player record takes precedence, then the earlier stored form, then the default stack.
    if (player && !player->powerupsData.selected_powerups.empty()) {
        Debug("LoadSelectedPowerUpsStack", "stack in server found");
        const auto& list = player->powerupsData.selected_powerups;
        if (list.size() < kStackSize) {
            Debug("LoadSelectedPowerUpsStack", "error restoring stack, building new stack");
            BuildDefaultPowerUpsStack();
            return;
        }
        // Names beyond the fifth are dropped; a shorter list has already led to the default stack.
        names.assign(list.begin(), list.begin() + kStackSize);
    } else if (stored && stored->HasKey(KEY_SAVED_POWERUP_STACK)) {
        Debug("LoadSelectedPowerUpsStack", "Saved stack found");
        Debug("LoadSelectedPowerUpsStack", "Restoring saved stack");
        SavedPowerUpStackData saved;
        if (!engine::json::FromText(stored->GetString(KEY_SAVED_POWERUP_STACK), saved)) {
            Debug("LoadSelectedPowerUpsStack", "Error restoring stack, building new stack");
            BuildDefaultPowerUpsStack();
            return;
        }
        names = {saved.powerUp1, saved.powerUp2, saved.powerUp3, saved.powerUp4, saved.powerUp5};
        fromEarlierForm = true;
    } else {
        Debug("LoadSelectedPowerUpsStack", "build new stack");
        BuildDefaultPowerUpsStack();
        return;
    }

    bool changed = false;
    for (int slot = 0; slot < kStackSize; ++slot) {
        const Rarity rarity = kSlotRarities[slot];
        PowerUpType type = GetPowerUpType(names[slot]);
        // The unlock check stands last because it can itself add to the unlocked list and save; it
        // is not reached for a type that is unknown or of the wrong rarity.
        const bool valid = type != PowerUpType::none && GetPowerUpRarity(type) == rarity && IsPowerUpUnlocked(type);
        if (!valid) {
            Debug("LoadSelectedPowerUpsStack",
                  "invalid powerup in slot " + std::to_string(slot + 1) + ", replacing powerup " + PowerUpName(type));
            // The replacement is of the slot's own rarity, so the repaired slot always fits it.
            PowerUpType replacement = type == PowerUpType::none ? PowerUpType::none : GetAvailablePowerUp(rarity);
            // Two cases end here: a name that maps to no type, and a slot whose rarity has no
            // unlocked power-up left. Both give up the whole stack, not just the slot.
            if (replacement == PowerUpType::none) {
                Debug("LoadSelectedPowerUpsStack", "replacement powerup not found, rebuilding stack");
                BuildDefaultPowerUpsStack();
                return;
            }
            type = replacement;
            changed = true;
        }
        // Pushing inside the loop lets GetAvailablePowerUp see the slots restored so far, so a
        // replacement for the second regular slot differs from the power-up in the first.
        selectedPowerUpStackIds.push_back(type);
        const auto* entry = GetPowerUpData(type);
        selectedPowerUpStackData.push_back(entry ? *entry : PowerUpsData::PowerUpData{});
    }
    if (changed) SavePowerUpsStack();
    // Moves the earlier form over: its key goes and the stack is written to the player record,
    // which the next load looks at first.
    if (fromEarlierForm) {
        if (stored) stored->DeleteKey(KEY_SAVED_POWERUP_STACK);
        SavePowerUpsStack();
    }
}

// Takes the first match in catalogue order, so the same state gives the same replacement.
PowerUpsDataManager::PowerUpType PowerUpsDataManager::GetAvailablePowerUp(Rarity rarity) {
    for (const auto& entry : GetUnlockedPowerUpsDataByRarity(rarity))
        if (!IsPowerUpEquipped(entry.powerup_enum)) return entry.powerup_enum;
    return PowerUpType::none;
}

void PowerUpsDataManager::BuildDefaultPowerUpsStack() {
    // The load may call this after filling some slots, and those must not stay in front of the
    // defaults.
    selectedPowerUpStackIds.clear();
    selectedPowerUpStackData.clear();
    // The load check leaves exactly five names; never more than five slots whatever the list holds.
    const auto& initial = powerUpsData->initial_powerups;
    const std::size_t count = std::min<std::size_t>(initial.size(), kStackSize);
    for (std::size_t i = 0; i < count; ++i) {
        PowerUpType type = GetPowerUpType(initial[i]);
        // A name without a type still takes its slot, as none with empty data, so later names do
        // not move up into slots of another rarity.
        selectedPowerUpStackIds.push_back(type);
        const auto* entry = GetPowerUpData(type);
        selectedPowerUpStackData.push_back(entry ? *entry : PowerUpsData::PowerUpData{});
    }
    SavePowerUpsStack();
}

// Without a player record the flag is still raised and the save still requested.
void PowerUpsDataManager::SavePowerUpsStack() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < selectedPowerUpStackIds.size() && i < kStackSize; ++i)
        names.push_back(PowerUpName(selectedPowerUpStackIds[i]));
    if (PlayerDataFields* player = RoundServices::Current().PlayerRecord())
        player->powerupsData.selected_powerups = names;
    selectedPowerUpsSubmitPending = true;
    RoundServices::Current().SaveDataToStoredSettings();
}

// Lets FromText read the earlier stored form in LoadSelectedPowerUpsStack.
BINGO_JSON_DEFINE(PowerUpsDataManager::SavedPowerUpStackData, powerUp1, powerUp2, powerUp3, powerUp4, powerUp5)
