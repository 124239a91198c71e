#include "lobby/CollectionsRoomManager.h"

#include "lobby/FTUEManager.h"
#include "platform/screens.h"

void CollectionsRoomManager::ActivatePreBingoScreen() {
    if (preBingoScreen) preBingoScreen->SetActive(true);
    openPopups.insert(PRE_BINGO_POPUP);
}

void CollectionsRoomManager::HidePreBingoScreen() {
    openPopups.erase(PRE_BINGO_POPUP);
    if (preBingoScreen) preBingoScreen->SetActive(false);
}

void CollectionsRoomManager::LoadNextScene() {
    FTUEManager* ftue = FTUEManager::Instance();
    const bool slides = ftue && ftue->IntroductorySlidesPending();
    engine::Engine::Current().screens().LoadScreen(slides ? INTRODUCTORY_SLIDES_SCREEN : TRANSITION_SCREEN);
}
