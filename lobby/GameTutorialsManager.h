// The guided tutorials: one-time overlays that dim the screen, light the controls being explained,
// point at them and explain them. The screens that own those controls decide when a tutorial is due and
// lift the controls above the overlay; this manager keeps the layouts, texts and completion keys and
// builds the overlays. A tutorial is pending while its completion key is absent from the stored settings.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/BaseManager.h"
#include "lobby/TutorialLayouts.h"
#include "lobby/TutorialScreenManager.h"
#include "platform/types.h"
#include "round/RoundServices.h"

class TutorialTooltipScript;

class GameTutorialsManager : public BaseManager<GameTutorialsManager>, public PreRoundTutorials {
  public:
    static constexpr int LEFT_TOOLTIP_WITH_BUTTON = 1;
    static constexpr int LEFT_TOOLTIP_WITHOUT_BUTTON = 2;
    static constexpr int RIGHT_TOOLTIP_WITHOUT_BUTTON = 3;
    static constexpr int RIGHT_TOOLTIP_WITH_BUTTON = 4;
    static constexpr int TOP_TOOLTIP_WITHOUT_BUTTON = 5;
    static constexpr int TOP_TOOLTIP_WITH_BUTTON = 6;

    static constexpr const char* KEY_COLLECTION_UNLOCK_TUTORIAL_COMPLETED = "collection_unlock_tutorial_completed";
    static constexpr const char* KEY_POWERUP_UNLOCK_TUTORIAL_COMPLETED = "powerup_unlock_tutorial_completed";
    static constexpr const char* KEY_MILESTONE_CRAFT_TUTORIAL_COMPLETED = "milestone_craft_tutorial_completed";
    static constexpr const char* KEY_USE_POWERUPS_TUTORIAL_COMPLETED = "use_powerups_tutorial_completed";
    static constexpr const char* KEY_BET_INCREASE_TUTORIAL_COMPLETED = "bet_increase_tutorial_completed";
    static constexpr const char* KEY_BET_AND_4_CARDS_TUTORIAL_COMPLETED = "bet_and_4_cards_tutorial_completed";
    static constexpr const char* KEY_MILESTONE_WITH_UNIQUE_MATERIAL_TUTORIAL_COMPLETED =
        "milestone_with_unique_material_tutorial_completed";
    static constexpr const char* KEY_TOURNAMENT_PROMOTION_ZONE_TUTORIAL_COMPLETED =
        "tournament_promotion_zone_tutorial_completed";
    // The tier whose reaching the tournament tutorial congratulates.
    static constexpr int TOURNAMENT_TUTORIAL_TIER_ID = 8;

    // Templates of the overlay and its pieces; the built-in look unless replaced.
    engine::Prefab tutorialScreenTemplate, spotlightTemplate, handTemplate;
    std::array<engine::Prefab, 6> tooltipTemplates;

    // The overlay built last; a builder closes it before making the next.
    engine::Weak<TutorialScreenManager> activeTutorialScreen;
    // Set by the lobby before a tutorial; called once, then cleared, when that tutorial ends.
    std::function<void()> tutorialFinishedCallback;
    bool powerUpTutorialActive = false;
    bool powerUpUseTutorialActive = false;

    GameTutorialsManager();

    bool IsCollectionUnlockTutorialPending() const { return Pending(KEY_COLLECTION_UNLOCK_TUTORIAL_COMPLETED); }
    bool IsPowerUpUnlockTutorialPending() const override { return Pending(KEY_POWERUP_UNLOCK_TUTORIAL_COMPLETED); }
    bool IsFirstMilestoneTutorialPending() const { return Pending(KEY_MILESTONE_CRAFT_TUTORIAL_COMPLETED); }
    bool IsPowerUpUseTutorialPending() const override { return Pending(KEY_USE_POWERUPS_TUTORIAL_COMPLETED); }
    bool IsBetIncreaseTutorialPending() const override { return Pending(KEY_BET_INCREASE_TUTORIAL_COMPLETED); }
    bool IsBetAnd4CardsTutorialPending() const override { return Pending(KEY_BET_AND_4_CARDS_TUTORIAL_COMPLETED); }
    bool IsMilestoneWithUniqueMaterialPending() const {
        return Pending(KEY_MILESTONE_WITH_UNIQUE_MATERIAL_TUTORIAL_COMPLETED);
    }
    bool IsTournamentTierTutorialPending() const { return Pending(KEY_TOURNAMENT_PROMOTION_ZONE_TUTORIAL_COMPLETED); }

    // Builders: each closes the overlay it tracks, then builds a new one under `popupCanvas` at the
    // given positions on it.
    void ShowFirstRoundTutorial(engine::Vec2 collectionPanelPosition, engine::Vec2 playButtonPosition,
                                engine::ScreenObject* popupCanvas);
    void ShowLobbyCollectionUnlockTutorial(const std::string& collectionId1, const std::string& collectionId2,
                                           engine::Vec2 collection1Position, engine::Vec2 collection2Position,
                                           engine::ScreenObject* popupCanvas);
    void ShowMilestoneCraftTutorial(engine::Vec2 tutorialMilestonePosition, engine::ScreenObject* popupCanvas);
    void ShowMilestoneMaterialsTutorial(engine::Vec2 tutorialMilestonePosition, engine::ScreenObject* popupCanvas);
    // `generalsMaterialsAmount` is 3 or 4; another amount adds nothing.
    void ShowCommonMaterialsTutorial(int generalsMaterialsAmount, engine::Vec2 position,
                                     engine::ScreenObject* popupCanvas, std::function<void()> buttonClickedCallback);
    void ShowUncommonMaterialsTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas);
    void ShowNewPowerupTutorial(engine::Vec2 tutorialCardPosition, engine::ScreenObject* popupCanvas) override;
    void ShowPowerUpSelectionTutorial(engine::Vec2 tutorialCardPosition, engine::ScreenObject* popupCanvas);
    void ShowPowerUpEquipTutorial(engine::Vec2 tutorialCardPosition, engine::Vec2 tooltipPosition,
                                  engine::ScreenObject* popupCanvas);
    void ShowUsePowerUpsTutorial(engine::Vec2 middlePowerUpCardPosition, engine::Vec2 playButtonPosition,
                                 engine::ScreenObject* popupCanvas) override;
    void ShowBet2UnlockedTutorial(engine::Vec2 betSelectorPosition, engine::ScreenObject* popupCanvas) override;
    void ShowBet3UnlockedTutorial(engine::Vec2 betSelectorPosition, engine::ScreenObject* popupCanvas) override;
    void Show4CardsTutorial(engine::Vec2 betSelectorPosition, engine::ScreenObject* popupCanvas) override;
    void ShowTournamentTierTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas,
                                    std::function<void()> buttonCallback);
    void ShowTournamentPromotionZoneTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas,
                                             std::function<void()> buttonCallback);
    void ShowTournamentDemotionZoneTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas);

    // Pieces added to the active overlay (nothing without one).
    void ShowSpotlight(engine::Vec2 position, float marginX, float marginY, float scale);
    void ShowHand(engine::Vec2 position, float marginX, float marginY, float scale, int rotation);
    // Kinds 1 to 5; another kind adds nothing.
    void ShowTooltip(int tooltipType, const std::string& tooltipMessage, engine::Vec2 position, float marginX,
                     float marginY);
    // Kinds 1 to 6; another kind adds nothing.
    void ShowTooltip(int tooltipType, const std::string& tooltipMessage, const std::string& buttonText,
                     std::function<void()> buttonCallback, engine::Vec2 position, float marginX, float marginY);

    // Closes the active overlay with its exit; nothing when it is gone or already closing.
    void DestroyActiveTutorialScreen() override;
    // `owner` names who set it, so that only they clear it (ClearTutorialFinishedCallback).
    void SetTutorialFinishedCallback(std::function<void()> callback, const void* owner = nullptr);
    void ClearTutorialFinishedCallback(const void* owner);
    bool IsPowerUpUnlockTutorialActive() const { return powerUpTutorialActive; }
    bool IsPowerUpUseTutorialActive() const override { return powerUpUseTutorialActive; }
    void FinishPowerUpUnlockTutorial();
    void FinishUsePowerUpTutorial() override;
    void SetMilestoneMaterialsTutorialCompleted();

    // The open overlay's last tooltip: its text ("" when no overlay is open) and where it points.
    std::string ActiveTooltipText() const;
    engine::Vec2 ActiveTooltipPosition() const;
    // Capitals of a name, accented letters too ("Zürich" gives "ZÜRICH").
    static std::string ToCapitals(const std::string& text);

  private:
    static bool Pending(const char* key);
    static void MarkCompleted(const std::string& key);
    static void SendEvent(const char* name);
    TutorialScreenManager* OpenOverlay(engine::ScreenObject* popupCanvas);
    // Builds a layout's step on a new overlay: its pieces, its key and its event.
    void Build(TutorialLayoutId id, engine::Vec2 first, engine::Vec2 second, engine::ScreenObject* popupCanvas,
               std::function<void()> callerCallback = nullptr, const std::string& name1 = {},
               const std::string& name2 = {});
    // Adds a layout's pieces to the active overlay.
    void AddPieces(const TutorialLayout& layout, engine::Vec2 first, engine::Vec2 second,
                   const std::function<void()>& callerCallback, const std::string& name1, const std::string& name2);
    void AddSpotlight(engine::Vec2 position, float marginX, float marginY, float scale, float maskWidth);
    TutorialTooltipScript* AddTooltip(int tooltipType);
    std::function<void()> ButtonAction(TutorialButtonAction action, const std::function<void()>& callerCallback);
    void ShowCollectionUnlockSecondStep();
    void ConsumeFinishedCallback();

    // The second step of the collection-unlock tutorial waits in the first one's overlay.
    engine::Vec2 collectionUnlockSecondPosition_{};
    std::string collectionUnlockSecondName_;
    const void* tutorialFinishedCallbackOwner_ = nullptr;
};
