/*
 * Follows touches from start to end and turns a mostly vertical one into a swipe call on the cards
 * panel. Start switches the component off when swiping does not apply.
 */
#include "round/CardSwapSwipeDetector.h"

#include <cmath>

#include "core/GlobalVars.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "round/BingoCardsPanelManager.h"
#include "round/GameplayParamsManager.h"
#include "round/RoundServices.h"

void CardSwapSwipeDetector::Start() {
    GlobalVars* globals = GlobalVars::Instance();
    // Missing globals count as a phone, while missing round parameters count as too few cards.
    const bool phone = !globals || globals->deviceInfo.devicModel == DevicModel::phone;
    auto* params = GameplayParamsManager::Instance();
    const bool enoughCards = params && params->selectedCardsAmount() > 2;
    if (!RoundServices::Current().IsCardSwipeEnabled() || !phone || !enoughCards) SetEnabled(false);
}

void CardSwapSwipeDetector::Update(float) {
    for (const engine::Touch& touch : engine::Engine::Current().input().touches) {
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                // fingerUpPosition holds where the swipe began and fingerDownPosition the latest
                // point, the reverse of what the names suggest.
                fingerUpPosition = touch.position;
                fingerDownPosition = touch.position;
                break;
            case engine::TouchPhase::Moved: fingerDownPosition = touch.position; break;
            case engine::TouchPhase::Ended:
                fingerDownPosition = touch.position;
                DetectSwipe();
                break;
            default: break;
        }
    }
}

// From y 100 to y 150 dy is 50, over the minimum of 20, so it is a swipe up. Mostly sideways or
// exactly diagonal moves do nothing.
void CardSwapSwipeDetector::DetectSwipe() {
    const float dy = fingerDownPosition.y - fingerUpPosition.y;
    const float dx = fingerDownPosition.x - fingerUpPosition.x;
    if (!(std::fabs(dy) > minDistanceForSwipe || std::fabs(dx) > minDistanceForSwipe)) return;
    if (std::fabs(dy) > std::fabs(dx) && cardsPanelManager) {
        if (dy > 0) cardsPanelManager->OnSwipeUp();
        else cardsPanelManager->OnSwipeDown();
    }
    fingerUpPosition = fingerDownPosition;
}
