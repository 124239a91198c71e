/*
 * Answers the countdown button's questions from the rewarded-videos manager, fetched afresh on
 * each call; while there is no manager, no video counts as available and the countdown is the text
 * for zero.
 */
#include "lobby/RewardedVideoButtonScript.h"

#include "store/RewardedVideosManager.h"

using Video = RewardedVideosManager::RewardedVideo;

bool RewardedVideoButtonScript::SourceAvailable() const {
    const RewardedVideosManager* videos = RewardedVideosManager::Instance();
    return videos && videos->HasRewardedVideosLeft(Video::FreeCoins);
}

std::string RewardedVideoButtonScript::SourceCountdown() const {
    const RewardedVideosManager* videos = RewardedVideosManager::Instance();
    return videos ? videos->GetFreeCoinsCountdownString() : RewardedVideosManager::CycleCountdownText(0);
}

std::function<void()>* RewardedVideoButtonScript::ListenerSlot() const {
    RewardedVideosManager* videos = RewardedVideosManager::Instance();
    return videos ? &videos->freeVideosButtonListener : nullptr;
}

void RewardedVideoButtonScript::OnVideoButtonClicked() {
    if (buttonCallback) {
        // The copy lets the callback replace or clear buttonCallback while it runs.
        auto callback = buttonCallback;
        callback();
    }
}
