// The bingo screen's power-up engine: the bar charged by daubs, the equipped power-ups fired one shuffled
// cycle after another, the power-ups placed on cells with their groups and life times, and what each
// kind does to the cards when it is set off. One per bingo screen; everything it starts dies with it.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "core/PowerUpsData.h"
#include "platform/object.h"
#include "platform/sequencer.h"
#include "round/PowerUpType.h"
#include "round/PowerUpsDataManager.h"

class BingoCardScript;
class BingoCardCellScript;
class BingoCardsPanelManager;
class PowerupBarScript;
class PowerUpTriggerMarkerScript;

class GameplayPowerUpsManager : public engine::Behaviour {
  public:
    // One placed power-up group on one card.
    struct ActivePowerUpData {
        struct LinkedCellData {
            int powerUpSlot = 0;
            int posX = 0;
            int posY = 0;
            int requiredDaubs = 1;
        };

        std::vector<LinkedCellData> linkedCells;
        PowerUpType powerUpType = PowerUpType::none;
        int daubCellsCount = 0;
        int cardNumber = 0;
        int variantNumber = 1;

        void AddLinkedCell(const LinkedCellData& linkedCellData);
        void SetDaubed(int cardIndex, int posX, int posY, int powerUpSlot);
        bool IsCompleted() const { return daubCellsCount == 0; }
        LinkedCellData* GetCell(int posX, int posY);
        bool ContainsCell(int cardNumber, int posX, int posY) const;
        const std::vector<LinkedCellData>& GetLinkedCells() const { return linkedCells; }
        // The cell at that address and slot leaves the group whatever it still needed.
        bool RemoveCell(int posX, int posY, int powerUpSlot);
    };

    struct DestroyablePowerUp {
        PowerUpType powerUpId = PowerUpType::none;
        float duration = 0;
        int cardNumber = 0;
        int posX = 0;
        int posY = 0;
        int powerUpSlot = 0;
        bool destroyAnimationActive = false;
    };

    struct CumulativePowerUp {
        PowerUpType powerUpId = PowerUpType::none;
        int powerUpSteps = 0;
        int currentSteps = 0;
        PowerUpTriggerMarkerScript* markerScript = nullptr;
    };

    struct ActivePowerUpVariant {
        PowerUpType powerUpId = PowerUpType::none;
        int variant = 1;
    };

    struct PowerUpSprite {
        PowerUpType powerUpType = PowerUpType::none;
        int variant = 1;
        int step = 1;
        std::string cellSprite;
    };

    PowerupBarScript* powerupBarScript = nullptr;
    BingoCardsPanelManager* cardsPanelManager = nullptr;
    std::vector<PowerUpSprite> powerUpCellSprites;
    std::string ticketsCellSfx = "tickets_cell", doubleXpCellSfx = "double_xp_cell", singleDaubSfx = "single_daub",
                rocketLaunchSfx = "rocket_launch", rocketDaubSfx = "rocket_daub";
    std::vector<PowerUpsData::PowerUpData> selectedPowerUpsList;
    std::vector<PowerUpType> powerUpStackList;
    std::vector<PowerUpType> powerUpsUsedList;
    PowerUpsDataManager* powerUpsDataManager = nullptr;
    bool isPowerUpBarFull = false;
    bool isPowerUpEnabled = true;
    int daubsCount = 0;
    int requiredDaubs = 0;
    PowerUpType currentPowerUpId = PowerUpType::none;
    // A list, so that a group stays where it is while effects it set off add or drop others.
    std::list<ActivePowerUpData> activePowerUps;
    std::vector<DestroyablePowerUp> activeDestroyablePowerUps;
    std::vector<ActivePowerUpVariant> activePowerUpVariants;
    std::vector<CumulativePowerUp> activeCumulativePowerUps;
    bool cooldownTimerPending = false;
    bool cooldownTimerActive = false;
    float powerUpCooldownTimer = 0;
    float balloonExplosionTimer = 0;
    engine::Prefab powerUpTriggerMarkerTemplate;
    static constexpr float DESTROYABLE_POWERUPS_ANIMATION_DURATION = 5.0f;
    bool balloonExplosionActive = false;

    static constexpr float kChargeDelaySeconds = 0.95f;
    static constexpr float kAutoFireSeconds = 0.8f;
    static constexpr float kBalloonExplosionSeconds = 3.0f;
    static constexpr int kNoCardsRequiredDaubs = 99;
    static constexpr const char* kAutoFireSequenceId = "powerup_autofire";

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    // --- Charge and activation ---
    virtual void IncreasePowerupBarCompletion();
    void OnPowerUpButtonClicked();
    virtual std::string GetUsedPowerUpsAsJson() const;
    BingoCardScript* GetCard(int cardNumber) const;
    // An automatic firing waits for its 0.8 s.
    bool IsAutoFirePending() const;

    // --- Cell effects, called by the cards, the ball caller and the round controller ---
    virtual void PowerUpCellDaubed(PowerUpType cellPowerUpId, BingoCardScript* cardScript,
                                   BingoCardCellScript* clickedCellScript);
    virtual void AdjacentPowerUpCellHitted(PowerUpType cellPowerUpId, BingoCardScript* cardScript,
                                           BingoCardCellScript* adjacentCellScript,
                                           BingoCardCellScript* hittedCellScript, int row, int column);
    virtual void OnNumberCalled(int number);
    virtual bool HasZeroNumberTriggerPowerupActive() const { return HasActiveBalloonCells(); }
    bool HasActiveBalloonCells() const;
    void TriggerCumulativePowerUp(const CumulativePowerUp& cumulativePowerUpData);
    void DestroyBalloonsCells();
    void RemoveBalloonCell(int cardNumber, int posX, int posY);

    // --- Steps, reachable for the screen and tests ---
    void CreatePowerUpsStack();
    void LoadNextPowerUp();
    void OnPowerUpDaubsCompleted();
    void ActivateCurrentPowerUp();
    // False when the cell has no free slot (nothing is placed then).
    bool SetPowerUpToCell(PowerUpType powerUpId, BingoCardScript* card, BingoCardCellScript* cell, int slotIndex,
                          int variant, int step);
    int GetPowerUpVariantNumber(PowerUpType powerUpId) const;
    void SetPowerUpVariantUsed(PowerUpType powerUpId);
    std::string GetPowerUpCellSprite(PowerUpType powerUpId, int variant, int step) const;
    ActivePowerUpData* GetLinkedPowerUpCells(PowerUpType powerUpType, int cardNumber, int posX, int posY);

    // Pickers as the effects use them.
    std::vector<BingoCardCellScript*> FindRandomCells(int amount, BingoCardScript* card) const;
    BingoCardCellScript* FindRandomEmptyCell(BingoCardScript* card) const;
    std::vector<BingoCardCellScript*> FindRandomEmptyCells(int amount, BingoCardScript* card) const;
    BingoCardCellScript* FindRandomNonDaubedCell(BingoCardScript* card) const;
    BingoCardCellScript* FindRandomCell(BingoCardScript* card) const;

  private:
    void AutoFire();
    void FireAndLoadNext(bool animateActivation);
    void ActivateOnCard(PowerUpsDataManager::Activation activation, PowerUpsDataManager::Category category,
                        PowerUpType kind, BingoCardScript* card);
    void ActivateCumulative(PowerUpType kind);
    ActivePowerUpData& RegisterGroup(PowerUpType kind, int cardNumber, int variant);
    void SetCellDaubed(BingoCardScript* card, BingoCardCellScript* cell);
    // Takes the power-up off the cell, and its life time with it.
    void RemoveCellPowerUp(BingoCardScript* card, int x, int y, int slot);
    void OnMarkedPowerUpCellDaubed(PowerUpType powerUpType, BingoCardCellScript* cellScript);
    void OnDoubleDaubCellDaubed(PowerUpType markedPowerUpId, BingoCardCellScript* daubedCellScript, int powerUpSlot);
    void TriggerMarkedPowerUp(PowerUpType markedPowerUpId, ActivePowerUpData& activePowerUpData);
    void LaunchFlights(PowerUpType kind, BingoCardScript* card, BingoCardCellScript* cell, int slot);
    void CollectResource(PowerUpType kind, BingoCardScript* card, BingoCardCellScript* cell, int slot);
    void ExplodeBalloons(const ActivePowerUpData& group);
    void UpdateLifeTimes(float dt);
    bool IsGroupListed(const ActivePowerUpData* group) const;
    static bool IsShown(const BingoCardScript* card);

    engine::SequencePtr autoFireSequence_;
};
