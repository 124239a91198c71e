// The three kinds of rewarded video: whether a kind may be offered now, how many were watched in its
// daily cycle on the server clock, when that cycle ends, and the show calls passed on to
// RewardedAdsManager. The counts and cycle starts live in the player record.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/AdsData.h"
#include "core/BaseManager.h"
#include "core/CycleTime.h"
#include "core/PendingChanges.h"
#include "core/SubmitPendingFlag.h"
#include "platform/tasks.h"

class RewardedVideosManager : public BaseManager<RewardedVideosManager> {
  public:
    enum class RewardedVideo { FreeCoins = 0, FreeTickets = 1, PlayWithPowerups = 2 };

    // The settings a test gives a kind instead of its settings file.
    struct KindSettings {
        bool enabled = false;
        bool available_for_payer_user = false;
        int required_level = 0;
        int ads_limit = 0;
        std::string ads_start_time = "00:00";
    };

    AdsData freeCoinsData;
    AdsData playWithPowerupsData;
    AdsData freeTicketsData;
    std::chrono::sys_seconds freeCoinsStartTime{};
    std::chrono::sys_seconds playWithPowerupsStartTime{};
    // When each cycle ends; the earliest time until worked out, so that the first check renews it.
    std::chrono::sys_seconds freeCoinsNextResetTime{};
    std::chrono::sys_seconds playWithPowerupsNextResetTime{};
    std::chrono::sys_seconds freeTicketsNextResetTime{};
    // Told when the free-coins views reach the limit and when their count is reset; the lobby's
    // free-coins button sets it and clears it.
    std::function<void()> freeVideosButtonListener;
    SubmitPendingFlag dataSubmitPending{PendingFlagNames::VIDEOS_DATA};
    SubmitPendingFlag freeCoinsResetSubmitPending{PendingFlagNames::VIDEOS_FREE_COINS_RESET};
    SubmitPendingFlag playWithPowerupsResetSubmitPending{PendingFlagNames::VIDEOS_POWERUPS_RESET};
    SubmitPendingFlag freeTicketsResetSubmitPending{PendingFlagNames::VIDEOS_FREE_TICKETS_RESET};
    // Seconds to the next cycle check; the first runs on the first frame.
    float cycleCheckTimer = 0;
    std::chrono::sys_seconds freeTicketsStartTime{};
    ServerClock serverTime;

    void SetKindSettings(RewardedVideo kind, const KindSettings& settings);
    const AdsData& GetAdsData(RewardedVideo kind) const;

    int GetRewardedVideosLimit(RewardedVideo kind) const;
    int GetRewardedVideosUsed(RewardedVideo kind) const;
    bool HasRewardedVideosLeft(RewardedVideo kind) const;
    int GetRewardAmount(RewardedVideo kind) const;
    bool IsRewardedVideoAvailable(RewardedVideo kind) const;
    bool IsRewardedVideoLoaded(RewardedVideo kind) const;
    bool IsRewardedVideoCycleExpired(RewardedVideo kind) const;
    // Time left in the free-coins cycle: "1h 02m 05s", from a whole day on "1d 01h 01m".
    std::string GetFreeCoinsCountdownString() const;
    std::string GetPlayWithPowerupsDebuggerString() const;
    static std::string CycleCountdownText(long long secondsLeft);

    // The callback hears once whether the reward was earned, false at once when no video is ready.
    // Neither the gate nor the count is checked here: callers do.
    void ShowFreeCoinsRewardedVideo(std::function<void(bool)> rewardedVideoFinishedCallback);
    void ShowFreeTicketsRewardedVideo(std::function<void(bool)> rewardedVideoFinishedCallback);
    void ShowPlayWithPowerupsRewardedVideo(std::function<void(bool)> rewardedVideoFinishedCallback);
    void RewardedVideoUsed(RewardedVideo kind);
    void SetButtonListener(std::function<void()> listener) { freeVideosButtonListener = std::move(listener); }

    void Start() override;
    void Update(float dt) override;

  private:
    static bool Valid(RewardedVideo kind) {
        const int k = static_cast<int>(kind);
        return k >= 0 && k < 3;
    }
    AdsData& DataOf(RewardedVideo kind);
    int* CountOf(RewardedVideo kind) const;
    std::string* StartTextOf(RewardedVideo kind) const;
    std::chrono::sys_seconds& StartOf(RewardedVideo kind);
    std::chrono::sys_seconds& NextResetOf(RewardedVideo kind);
    std::chrono::sys_seconds NextResetOf(RewardedVideo kind) const;
    SubmitPendingFlag& ResetFlagOf(RewardedVideo kind);
    std::chrono::sys_seconds Now() const;
    // The kind's "ads_start_time" from midnight; none when it is no time of day.
    std::optional<std::chrono::seconds> TimeOfDay(RewardedVideo kind) const;
    // The start of the cycle that holds the server time now.
    std::chrono::sys_seconds CurrentCycleStart(RewardedVideo kind) const;
    void StartCycle(RewardedVideo kind);
    void ComputeNextReset(RewardedVideo kind);
    void ResetCycle(RewardedVideo kind);
    void ResetCount(RewardedVideo kind);
    void RecordCycleStart(RewardedVideo kind, std::chrono::sys_seconds start);
    void Show(RewardedVideo kind, std::function<void(bool)> callback);
    engine::Task LoadFirstAds();
};
