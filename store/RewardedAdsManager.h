// The rewarded-video advertising service for the three kinds of video: initialises it once, keeps one
// loaded ad per kind, loads a fresh one after every show, retries a failed load every 5 seconds and shows
// an ad with a callback told whether the player earned the reward. Limits, cycles and rewards belong to
// RewardedVideosManager, which also starts the first loads.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/BaseManager.h"
#include "platform/ads.h"
#include "platform/tasks.h"

// The advertising account's ad units and the request keyword: settings of the build.
struct RewardedAdUnits {
    std::string devAdUnitId = "dev_rewarded_video";
    std::string freeCoinsAdUnit = "free_coins_video";
    std::string freeTicketsAdUnit = "free_tickets_video";
    std::string playWithPowerupsAdUnit = "play_with_powerups_video";
    std::string keyword = "bingo";
};

class RewardedAdsManager : public BaseManager<RewardedAdsManager> {
  public:
    enum class AdKind { FreeCoins = 0, FreeTickets = 1, PlayWithPowerups = 2 };
    static constexpr float LOAD_RETRY_SECONDS = 5;

    // What every new copy takes (set by the runner before the splash screen loads).
    static RewardedAdUnits configured;

    std::string devAdUnitId;
    std::string freeCoinsAdUnit;
    std::string freeTicketsAdUnit;
    std::string playWithPowerupsAdUnit;
    std::string requestKeyword;
    engine::AdHandle freeCoinsRewardedAd = 0;
    engine::AdHandle freeTicketsRewardedAd = 0;
    engine::AdHandle playWithPowerupsRewardedAd = 0;
    bool isInitialized = false;

    bool IsAvailable() const { return isInitialized; }
    void LoadFreeCoinsRewardedAd() { Load(AdKind::FreeCoins); }
    void LoadFreeTicketsRewardedAd() { Load(AdKind::FreeTickets); }
    void LoadPlayWithPowerupsRewardedAd() { Load(AdKind::PlayWithPowerups); }
    bool IsFreeCoinsRewardedVideoLoaded() const { return IsLoaded(AdKind::FreeCoins); }
    bool IsFreeTicketsRewardedVideoLoaded() const { return IsLoaded(AdKind::FreeTickets); }
    bool IsPlayWithPowerupsRewardedVideoLoaded() const { return IsLoaded(AdKind::PlayWithPowerups); }
    // The callback hears once whether the reward was earned: when the ad has closed or failed to open,
    // or at once (false) when no ad of the kind can be shown.
    void ShowFreeCoinsRewardedVideo(std::function<void(bool)> callback) {
        Show(AdKind::FreeCoins, std::move(callback));
    }
    void ShowFreeTicketsRewardedVideo(std::function<void(bool)> callback) {
        Show(AdKind::FreeTickets, std::move(callback));
    }
    void ShowPlayWithPowerupsRewardedVideo(std::function<void(bool)> callback) {
        Show(AdKind::PlayWithPowerups, std::move(callback));
    }

    void Load(AdKind kind);
    bool IsLoaded(AdKind kind) const;
    void Show(AdKind kind, std::function<void(bool)> callback);
    // The unit the kind loads in the running environment: its own in live, the development one elsewhere.
    const std::string& AdUnitFor(AdKind kind) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    struct ShowState {
        std::function<void(bool)> callback;
        bool rewardGranted = false;
        bool closed = false;
    };
    engine::AdHandle& AdOf(AdKind kind);
    engine::AdHandle AdOf(AdKind kind) const;
    void OnLoaded(AdKind kind, engine::AdHandle ad, const std::string& error);
    void OnAdEvent(AdKind kind, const std::shared_ptr<ShowState>& show, const engine::AdEvent& event);
    void Closed(AdKind kind, const std::shared_ptr<ShowState>& show);
    engine::Task RetryLoad(AdKind kind);
    engine::Task AnswerShow(AdKind kind, std::shared_ptr<ShowState> show);
};
