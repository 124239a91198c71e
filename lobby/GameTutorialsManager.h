// The guided tutorials of the pre-round screen: a tutorial is pending while its completion key is
// absent from the stored settings.
#pragma once

#include <string>

#include "core/BaseManager.h"
#include "platform/types.h"

class GameTutorialsManager : public BaseManager<GameTutorialsManager> {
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

    bool IsPowerUpUseTutorialPending() const { return !Completed(KEY_USE_POWERUPS); }
    bool IsPowerUpUnlockTutorialPending() const { return !Completed(KEY_POWERUP_UNLOCK); }
    bool IsBetIncreaseTutorialPending() const { return !Completed(KEY_BET_INCREASE); }
    bool IsBetAnd4CardsTutorialPending() const { return !Completed(KEY_BET_AND_4_CARDS); }

    void ShowBet2UnlockedTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas);
    void ShowBet3UnlockedTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas);
    void Show4CardsTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas);
    void ShowNewPowerupTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas);
    void ShowUsePowerUpsTutorial(engine::Vec2 middlePowerUpCardPosition, engine::Vec2 playButtonPosition,
                                 engine::ScreenObject* popupCanvas);
    void DestroyActiveTutorialScreen();
    void FinishUsePowerUpTutorial();

private:
    static bool Completed(const char* key);
    static void MarkCompleted(const char* key);
    void ShowOverlay(const std::string& text, engine::Vec2 position, engine::ScreenObject* popupCanvas);
};
