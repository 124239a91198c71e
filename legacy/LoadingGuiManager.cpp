/*
 * Fills the loading screen with the current city's background and a delayed story hint.
 */
#include "legacy/LoadingGuiManager.h"

#include "legacy/GameState.h"
#include "legacy/StoryManager.h"
#include "platform/log.h"

void LoadingGuiManager::Start() {
    // Nothing is returned when no backgrounds are loaded, and the laid-out picture then stays.
    if (auto background = GameState::GetBG())
        if (engine::Image* image = BG.get()) image->sprite = *background;
}

void LoadingGuiManager::LoadStoryData(int val) {
    engine::Log::Info("---Story data in LoadingGui from LoadingGuiManager ");
    const char* hint = val != 0 ? "Our story will continue..." : "Remember to use the PowerUp's to get more Bingo's";
    StoryManager::ShowHint(storyUi.get(), hint, HINT_DELAY);
}
