#include "store/RewardedVideosManager.h"

#include <algorithm>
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
    const long long left = std::max<long long>(0, (playWithPowerupsCycleEnd - CycleNow(serverTime, playWithPowerupsCycleEnd)).count());
    const long long days = left / 86400, hours = left / 3600 % 24, minutes = left / 60 % 60, seconds = left % 60;
    char cycle[64];
    // From one whole day on the days are shown, so that 24 hours never read as "0h".
    if (days > 0) std::snprintf(cycle, sizeof cycle, "%lldd %02lldh %02lldm", days, hours, minutes);
    else std::snprintf(cycle, sizeof cycle, "%lldh %02lldm %02llds", hours, minutes, seconds);
    return "videos: " + std::to_string(WatchedCount(RewardedVideo::PlayWithPowerups)) + "/" +
           std::to_string(GetKindSettings(RewardedVideo::PlayWithPowerups).ads_limit) + "\ncycle finish: " + cycle;
}
