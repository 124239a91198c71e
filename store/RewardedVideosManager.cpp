#include "store/RewardedVideosManager.h"

#include <cstdio>

#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"

namespace {
const RewardedVideosManager::KindSettings kNoSettings{};
}

void RewardedVideosManager::SetKindSettings(RewardedVideo kind, const KindSettings& settings) {
    if (Valid(kind)) settings_[static_cast<int>(kind)] = settings;
}

const RewardedVideosManager::KindSettings& RewardedVideosManager::GetKindSettings(RewardedVideo kind) const {
    return Valid(kind) ? settings_[static_cast<int>(kind)] : kNoSettings;
}

void RewardedVideosManager::SetRewardedVideoLoaded(RewardedVideo kind, bool loaded) {
    if (Valid(kind)) loaded_[static_cast<int>(kind)] = loaded;
}

bool RewardedVideosManager::IsRewardedVideoAvailable(RewardedVideo kind) const {
    if (!Valid(kind)) return false;
    const KindSettings& s = settings_[static_cast<int>(kind)];
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (store && store->payer && !s.available_for_payer_user) return false;
    if (s.required_level > 0 && (!store || store->level < s.required_level)) return false;
    return adsInitialized && s.enabled;
}

bool RewardedVideosManager::IsRewardedVideoLoaded(RewardedVideo kind) const {
    return Valid(kind) && loaded_[static_cast<int>(kind)];
}

int RewardedVideosManager::WatchedCount(RewardedVideo kind) const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return 0;
    switch (kind) {
        case RewardedVideo::FreeCoins: return store->rewardedVideosCountData.freeCoins;
        case RewardedVideo::FreeTickets: return store->rewardedVideosCountData.freeTickets;
        case RewardedVideo::PlayWithPowerups: return store->rewardedVideosCountData.playWithPowerups;
    }
    return 0;
}

bool RewardedVideosManager::HasRewardedVideosLeft(RewardedVideo kind) const {
    if (!Valid(kind)) return false;
    return WatchedCount(kind) < settings_[static_cast<int>(kind)].ads_limit;
}

void RewardedVideosManager::ShowPlayWithPowerupsRewardedVideo(std::function<void(bool)> callback) {
    if (!IsRewardedVideoLoaded(RewardedVideo::PlayWithPowerups)) {
        if (callback) callback(false);
        return;
    }
    pendingShowCallback_ = std::move(callback);
    ++playWithPowerupsShowRequests;
}

void RewardedVideosManager::OnPlayWithPowerupsVideoClosed(bool rewardEarned) {
    auto callback = std::move(pendingShowCallback_);
    pendingShowCallback_ = nullptr;
    if (callback) callback(rewardEarned);
}

void RewardedVideosManager::RewardedVideoUsed(RewardedVideo kind) {
    if (kind != RewardedVideo::PlayWithPowerups) return;
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    store->rewardedVideosCountData.playWithPowerups = SaturatingAdd(store->rewardedVideosCountData.playWithPowerups, 1);
    dataSubmitPending = true;
}

std::string RewardedVideosManager::GetPlayWithPowerupsDebuggerString() const {
    const engine::DateTime now = serverTime ? serverTime() : engine::DateTime{};
    engine::TimeSpan left = playWithPowerupsCycleEnd - now;
    if (left.ticks < 0) left = {};
    char cycle[64];
    if (left.ticks > engine::TimeSpan::kTicksPerDay) {
        std::snprintf(cycle, sizeof cycle, "%dd %02dh %02dm", left.Days(), left.Hours(), left.Minutes());
    } else {
        std::snprintf(cycle, sizeof cycle, "%dh %02dm %02ds", left.Hours(), left.Minutes(), left.Seconds());
    }
    return "videos: " + std::to_string(WatchedCount(RewardedVideo::PlayWithPowerups)) + "/" +
           std::to_string(GetKindSettings(RewardedVideo::PlayWithPowerups).ads_limit) + "\ncycle finish: " + cycle;
}
