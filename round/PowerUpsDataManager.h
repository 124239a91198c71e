// The power-up vocabulary: the catalogue from the gameplay settings, its texts mapped to enumerations,
// the power-ups the player has unlocked and the five-slot equipped stack with its slot rarities.
// Changes go into the player record, flagged for the backend sync.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/PendingChanges.h"
#include "core/PowerUpsData.h"
#include "core/SubmitPendingFlag.h"
#include "platform/json_fwd.h"
#include "platform/types.h"
#include "round/PowerUpType.h"

class PowerUpsDataManager : public BaseManager<PowerUpsDataManager> {
  public:
    using PowerUpType = ::PowerUpType;
    enum class Rarity { None = 0, Regular = 1, Good = 2, Great = 3, Epic = 4 };
    enum class Category { None = 0, Resources = 1, Daub = 2 };
    enum class Activation {
        None = 0,
        Instant = 1,
        Delayed = 2,
        MultiCellTrigger_x2 = 3,
        MultiCellTrigger_x3 = 4,
        ZeroNumberTriggered = 5,
        DoubleDaubTriggered = 6,
        Adjacent = 7,
        Cumulative = 8,
    };

    struct PowerUpSprite {
        PowerUpType powerUpId = PowerUpType::none;
        std::string iconSprite, lockedSprite, powerUpBarSprite, powerUpLockedBarSprite;
    };
    struct PowerUpMarkerSprite {
        PowerUpType powerUpId = PowerUpType::none;
        std::string iconSprite, iconLightSprite;
    };
    // The earlier stored form of the stack.
    struct SavedPowerUpStackData {
        std::string powerUp1, powerUp2, powerUp3, powerUp4, powerUp5;
    };

    static constexpr const char* KEY_SAVED_POWERUP_STACK = "saved_powerup_stack";
    static constexpr int kStackSize = 5;
    static constexpr std::array<Rarity, kStackSize> kSlotRarities{Rarity::Regular, Rarity::Regular, Rarity::Good,
                                                                  Rarity::Great, Rarity::Epic};

    std::vector<PowerUpSprite> powerUpSprites;
    std::vector<PowerUpMarkerSprite> powerUpMarkerSprites;
    engine::Color regularRarityColor{0.8f, 0.8f, 0.8f, 1};
    engine::Color goodRarityColor{0.3f, 0.8f, 0.3f, 1};
    engine::Color greatRarityColor{0.3f, 0.5f, 1, 1};
    engine::Color epicRarityColor{0.7f, 0.3f, 0.9f, 1};
    // The gameplay record's catalogue itself, once the settings are loaded.
    PowerUpsData* powerUpsData = nullptr;
    std::vector<PowerUpType> selectedPowerUpStackIds;
    std::vector<PowerUpsData::PowerUpData> selectedPowerUpStackData;
    std::vector<std::string> unlockedPowerUpsIds;
    SubmitPendingFlag selectedPowerUpsSubmitPending{PendingFlagNames::SELECTED_POWERUPS};
    SubmitPendingFlag unlockedPowerUpsSubmitPending{PendingFlagNames::UNLOCKED_POWERUPS};

    // Names.
    static std::string PowerUpName(PowerUpType type);
    static PowerUpType GetPowerUpType(const std::string& text);
    static Rarity RarityNameToEnum(const std::string& text);
    static std::string RarityText(Rarity rarity);

    // Catalogue lookups: the first entry of the type wins.
    const PowerUpsData::PowerUpData* GetPowerUpData(PowerUpType type) const;
    Rarity GetPowerUpRarity(PowerUpType type) const;
    Category GetPowerUpCategory(PowerUpType type) const;
    Activation GetPowerUpActivation(PowerUpType type) const;
    bool IsAdjacentPowerUp(PowerUpType type) const;
    float GetPowerUpCooldownTime(PowerUpType type) const;
    float GetPowerUpDeactivationTime(PowerUpType type) const;

    // Pictures and colours; empty picture when none.
    std::string GetPowerUpIconSprite(PowerUpType type) const;
    std::string GetPowerUpLockedIconSprite(PowerUpType type) const;
    std::string GetPowerUpBarSprite(PowerUpType type) const;
    std::string GetPowerUpLockedBarSprite(PowerUpType type) const;
    std::string GetPowerUpMarkerSprite(PowerUpType type) const;
    std::string GetPowerUpMarkerLightSprite(PowerUpType type) const;
    engine::Color GetRarityColor(Rarity rarity) const;
    engine::Color GetRarityColor(const std::string& rarity) const;

    // Unlocks.
    bool IsPowerUpUnlocked(PowerUpType type);
    std::vector<PowerUpsData::PowerUpData> GetUnlockedPowerUpsDataByRarity(Rarity rarity);
    int GetUnlockedPowerUpsCount();
    void SetPowerUpUnlocked(PowerUpType type);
    void SetNewPowerUpFocused(PowerUpType type);
    bool HasNewUnlockedPowerUp() const;
    bool HasNewUnlockedPowerUpInRarity(Rarity rarity) const;
    PowerUpType GetNewUnlockedPowerUpId() const;

    // Equipped stack.
    const std::vector<PowerUpsData::PowerUpData>& GetSelectedPowerUpsStack() const { return selectedPowerUpStackData; }
    bool IsPowerUpEquipped(PowerUpType type) const;
    void SetPowerUpInStack(PowerUpType previousPowerUpId, PowerUpType selectedPowerUpId);
    float GePowerUpStackRatingPercent() const;

    // List texts of the local save and the player update.
    std::string GetSelectedPowerUpsString() const;
    std::string GetUnlockedPowerUpsString() const;

    // The start-up steps once the catalogue is there (the start-up task runs them when the settings
    // are loaded).
    void InitialiseFromCatalogue(PowerUpsData& catalogue);

    void Awake() override;
    void Start() override;

  private:
    engine::Task StartUp();
    void SetEnumTypes();
    void LoadUnlockedPowerUps();
    void LoadSelectedPowerUpsStack();
    void BuildDefaultPowerUpsStack();
    void SavePowerUpsStack();
    PowerUpType GetAvailablePowerUp(Rarity rarity);
    void AddPowerUpToUnlockedList(PowerUpType type);
    bool IsUnlockedName(const std::string& name) const;
    bool IsInitialName(const std::string& name) const;
    PowerUpsData::PowerUpData* FirstEntry(PowerUpType type) const;
    const PowerUpSprite* FindSprite(PowerUpType type) const;
    const PowerUpMarkerSprite* FindMarker(PowerUpType type) const;
};
BINGO_JSON_DECLARE(PowerUpsDataManager::SavedPowerUpStackData)
