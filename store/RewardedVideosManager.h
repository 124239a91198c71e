// The three kinds of rewarded video: their gates, daily limits and cycle, and the show call of the
// pre-round screen.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/BaseManager.h"
#include "core/CycleTime.h"

class RewardedVideosManager : public BaseManager<RewardedVideosManager> {
public:
    enum class RewardedVideo { FreeCoins = 0, FreeTickets = 1, PlayWithPowerups = 2 };

    // A kind's settings file ("free_coins_rewvideo", "free_tickets_rewvideo", "free_powerups_rewvideo").
    struct KindSettings {
        bool enabled = false;                 // the file's IsEnabled()
        bool available_for_payer_user = false;
        int required_level = 0;
        int ads_limit = 0;
    };

    bool dataSubmitPending = false;
    bool freeCoinsResetSubmitPending = false;
    bool playWithPowerupsResetSubmitPending = false;
    bool freeTicketsResetSubmitPending = false;

    // The advertising service has been initialised.
    bool adsInitialized = false;
    // When the play-with-power-ups cycle resets, on server time.
    std::chrono::sys_seconds playWithPowerupsCycleEnd{};
    ServerClock serverTime;

    void SetKindSettings(RewardedVideo kind, const KindSettings& settings);
    const KindSettings& GetKindSettings(RewardedVideo kind) const;
    // The advertising service reports a kind's video loaded or gone.
    void SetRewardedVideoLoaded(RewardedVideo kind, bool loaded);

    bool IsRewardedVideoAvailable(RewardedVideo kind) const;
    bool IsRewardedVideoLoaded(RewardedVideo kind) const;
    bool HasRewardedVideosLeft(RewardedVideo kind) const;
    // Reports through the callback whether the reward was earned; false at once when not loaded.
    void ShowPlayWithPowerupsRewardedVideo(std::function<void(bool)> callback);
    // The advertising service closed the play-with-power-ups video.
    void OnPlayWithPowerupsVideoClosed(bool rewardEarned);
    void RewardedVideoUsed(RewardedVideo kind);
    std::string GetPlayWithPowerupsDebuggerString() const;

    // Shows of the play-with-power-ups video asked of the advertising service so far.
    int playWithPowerupsShowRequests = 0;

private:
    static bool Valid(RewardedVideo kind) {
        const int k = static_cast<int>(kind);
        return k >= 0 && k < 3;
    }
    int WatchedCount(RewardedVideo kind) const;

    std::array<KindSettings, 3> settings_{};
    std::array<bool, 3> loaded_{};
    std::function<void(bool)> pendingShowCallback_;
};
