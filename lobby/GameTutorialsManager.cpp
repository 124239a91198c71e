#include "lobby/GameTutorialsManager.h"

#include "platform/engine.h"
#include "platform/stored_settings.h"

bool GameTutorialsManager::Completed(const char* key) {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    return settings && settings->HasKey(key);
}

void GameTutorialsManager::MarkCompleted(const char* key) {
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) settings->SetInt(key, 1);
}

void GameTutorialsManager::ShowOverlay(const std::string& text, engine::Vec2 position,
                                       engine::ScreenObject* popupCanvas) {
    activeTutorialText = text;
    activeTutorialPosition = position;
    activeTutorialCanvas = popupCanvas;
}

void GameTutorialsManager::ShowBet2UnlockedTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) {
    ShowOverlay("INCREASE your BET to earn HIGHER REWARDS", position, popupCanvas);
    MarkCompleted(KEY_BET_INCREASE);
}

void GameTutorialsManager::ShowBet3UnlockedTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) {
    ShowOverlay("You unlocked a NEW BET! Let's try and see what happen", position, popupCanvas);
    MarkCompleted(KEY_BET_AND_4_CARDS);
}

void GameTutorialsManager::Show4CardsTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) {
    ShowOverlay("Nice! Betting higher and playing with 4 cards makes you eligible for JACKPOT", position, popupCanvas);
}

void GameTutorialsManager::ShowNewPowerupTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) {
    ShowOverlay("NEW POWERUP available! Let's see what is it?", position, popupCanvas);
    powerUpTutorialActive = true;
    MarkCompleted(KEY_POWERUP_UNLOCK);
}

void GameTutorialsManager::ShowUsePowerUpsTutorial(engine::Vec2 middlePowerUpCardPosition,
                                                   engine::Vec2 /*playButtonPosition*/,
                                                   engine::ScreenObject* popupCanvas) {
    ShowOverlay("Use POWERUPS to increase your chances of getting a BINGO", middlePowerUpCardPosition, popupCanvas);
    powerUpUseTutorialActive = true;
    MarkCompleted(KEY_USE_POWERUPS);
}

void GameTutorialsManager::DestroyActiveTutorialScreen() {
    activeTutorialText.clear();
    activeTutorialCanvas = nullptr;
}

void GameTutorialsManager::FinishUsePowerUpTutorial() {
    DestroyActiveTutorialScreen();
    powerUpUseTutorialActive = false;
}
