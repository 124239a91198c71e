// The three kinds of rewarded video: their gates, daily limits and cycle, and the show call of the
// pre-round screen.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/BaseManager.h"
#include "core/CycleTime.h"

namespace engine {
struct AdEvent;
}

class RewardedVideosManager : public BaseManager<RewardedVideosManager> {
  public:
    enum class RewardedVideo { FreeCoins = 0, FreeTickets = 1, PlayWithPowerups = 2 };

    // A kind's settings file ("free_coins_rewvideo", "free_tickets_rewvideo", "free_powerups_rewvideo").
    struct KindSettings {
        bool enabled = false;  // the file's IsEnabled()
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
    // The free-coins daily cycle on server time: its start and when it ends (the earliest time until
    // worked out, so the first check renews it).
    std::chrono::sys_seconds freeCoinsStartTime{};
    std::chrono::sys_seconds freeCoinsNextResetTime{};
    // Told when the free-coins views reach the limit and when their count is reset; the lobby's
    // free-coins button sets it and clears it.
    std::function<void()> freeVideosButtonListener;
    // Seconds to the next cycle check; the first runs on the first frame.
    float cycleCheckTimer = 0;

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
    // Time left in the free-coins cycle: "1h 02m 05s", from a whole day on "1d 01h 01m".
    std::string GetFreeCoinsCountdownString() const;
    static std::string CycleCountdownText(long long secondsLeft);
    bool IsRewardedVideoCycleExpired(RewardedVideo kind) const;
    void SetButtonListener(std::function<void()> listener) { freeVideosButtonListener = std::move(listener); }
    void Update(float dt) override;

    // Shows of the play-with-power-ups video asked of the advertising service so far.
    int playWithPowerupsShowRequests = 0;

    // The ad unit of each kind (FreeCoins, FreeTickets, PlayWithPowerups).
    std::array<std::string, 3> adUnitIds{"free_coins_video", "free_tickets_video", "play_with_powerups_video"};

    // With an advertising service installed: initialises it and keeps one video of each kind loaded.
    void Start() override;
    void OnDestroy() override;
    void OnAdEvent(const engine::AdEvent& event);

  private:
    int KindOfUnit(const std::string& adUnitId) const;
    int adsListener_ = 0;
    bool rewardEarned_ = false;

    static bool Valid(RewardedVideo kind) {
        const int k = static_cast<int>(kind);
        return k >= 0 && k < 3;
    }
    int WatchedCount(RewardedVideo kind) const;
    std::chrono::sys_seconds Now() const;
    // The start of the cycle that holds `now`, at the kind's time of day.
    std::chrono::sys_seconds CurrentCycleStart(RewardedVideo kind) const;
    std::chrono::sys_seconds NextReset(RewardedVideo kind, std::chrono::sys_seconds start) const;
    void StartFreeCoinsCycle();
    void ResetFreeCoinsCycle();
    std::array<std::string, 3> startTimes_{};  // each kind's "ads_start_time"

    std::array<KindSettings, 3> settings_{};
    std::array<bool, 3> loaded_{};
    std::function<void(bool)> pendingShowCallback_;
};
