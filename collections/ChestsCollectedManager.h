// The daily chest limit on the server clock: the cycle from its start to the next reset at the
// configured time of day, the chests collected in it (held in the player record), a per-second countdown
// to the reset, and the flags that make the sync send the count and the cycle start.
#pragma once

#include <functional>
#include <string>

#include "core/BaseManager.h"
#include "core/PendingChanges.h"
#include "core/SubmitPendingFlag.h"
#include "platform/formats.h"

class ChestsCollectedManager : public BaseManager<ChestsCollectedManager> {
  public:
    // An earlier edition's stored cycle start: read once, then deleted.
    static constexpr const char* SAVED_LAST_RESET_TIME_KEY = "chest_collected_last_reset_time";

    // The cycle length in development mode.
    int nextCycleMinutes = 1440;
    int maxChestsPerDay = 0;
    engine::DateTime startTime;
    engine::DateTime nextResetTime;
    std::function<void()> onLimitResetCallback;
    // Kept with the player record until a player update took them.
    SubmitPendingFlag chestTimeResetSubmitPending{PendingFlagNames::CHEST_TIME_RESET};
    SubmitPendingFlag chestCountSubmitPending{PendingFlagNames::CHEST_COUNT};
    bool isReady = false;
    float tickTimer = 1;
    bool countdownRunning = false;
    float remainingSecondsTimer = 0;

    bool CanCollectChests() const;
    // The count, at most the limit.
    int GetCollectedChestCount() const;
    int GetMaxChestsPerDay() const { return maxChestsPerDay; }
    // Counts the chests a round collected.
    void SetOpenedChests(int chestsCollected);
    // A new cycle from now, with the count back to 0.
    void ResetChestLimit();
    // "Resets in 1h 02m 05s", or with days when more than a day is left.
    std::string GetCountdownString() const;
    // The cycle start as the sync sends it: "yyyy-MM-dd HH:mm:ss".
    std::string GetCycleStartTimeString() const;
    void SetOnResetCallback(std::function<void()> callback) { onLimitResetCallback = std::move(callback); }

    // The countdown text of a number of seconds left.
    static std::string CountdownText(float remainingSeconds);
    // The reset's time of day from the gameplay record; midnight when it cannot be read.
    static engine::TimeSpan ResetTimeOfDay();

    void Start() override;
    void Update(float dt) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

  private:
    engine::Task StartIEnum();
    void LoadTimers();
    // The cycle start from now at the reset time of day (or now in development mode).
    void SetFreshStartTime(bool restartCountdown);
    void ValidateStartTime();
    void CalculateResetTime();
    void StartCountdown();
    void RefreshCountdown();
    // A changed start goes into the player record before the save, so that a restart without the
    // backend finds it.
    void TakeNewStartTime(engine::DateTime start);
    static engine::DateTime ServerNow();
    static bool DevelopmentMode();
};
