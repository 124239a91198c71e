// The guided tutorials of the pre-round screen: a tutorial is pending while its completion key is
// absent from the stored settings.
#pragma once

#include <string>

#include "core/BaseManager.h"
#include "platform/types.h"
#include "round/RoundServices.h"

class GameTutorialsManager : public BaseManager<GameTutorialsManager>, public PreRoundTutorials {
  public:
    static constexpr const char* KEY_USE_POWERUPS = "use_powerups_tutorial_completed";
    static constexpr const char* KEY_POWERUP_UNLOCK = "powerup_unlock_tutorial_completed";
    static constexpr const char* KEY_BET_INCREASE = "bet_increase_tutorial_completed";
    static constexpr const char* KEY_BET_AND_4_CARDS = "bet_and_4_cards_tutorial_completed";

    bool powerUpUseTutorialActive = false;
    bool powerUpTutorialActive = false;
    // The overlay on screen: its text and where it points; empty text when none.
    std::string activeTutorialText;
    engine::Vec2 activeTutorialPosition{};
    engine::ScreenObject* activeTutorialCanvas = nullptr;

    bool IsPowerUpUseTutorialPending() const override { return !Completed(KEY_USE_POWERUPS); }
    bool IsPowerUpUnlockTutorialPending() const override { return !Completed(KEY_POWERUP_UNLOCK); }
    bool IsBetIncreaseTutorialPending() const override { return !Completed(KEY_BET_INCREASE); }
    bool IsBetAnd4CardsTutorialPending() const override { return !Completed(KEY_BET_AND_4_CARDS); }

    void ShowBet2UnlockedTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) override;
    void ShowBet3UnlockedTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) override;
    void Show4CardsTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) override;
    void ShowNewPowerupTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) override;
    void ShowUsePowerUpsTutorial(engine::Vec2 middlePowerUpCardPosition, engine::Vec2 playButtonPosition,
                                 engine::ScreenObject* popupCanvas) override;
    void DestroyActiveTutorialScreen() override;
    void FinishUsePowerUpTutorial() override;
    bool IsPowerUpUseTutorialActive() const override { return powerUpUseTutorialActive; }

  private:
    static bool Completed(const char* key);
    static void MarkCompleted(const char* key);
    void ShowOverlay(const std::string& text, engine::Vec2 position, engine::ScreenObject* popupCanvas);
};
