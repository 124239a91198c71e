// The daily chest limit: chests collected in the current cycle (kept in the player record), the cycle
// start, next reset and countdown.
#pragma once

#include <functional>
#include <string>

#include "core/BaseManager.h"
#include "core/CycleTime.h"

class ChestsCollectedManager : public BaseManager<ChestsCollectedManager> {
public:
    static constexpr int CYCLE_MINUTES = 1440;

    bool isReady = false;
    int maxChestsPerDay = 0;
    bool chestCountSubmitPending = false;
    bool chestTimeResetSubmitPending = false;
    std::chrono::sys_seconds cycleStartTime{};
    std::chrono::sys_seconds nextResetTime{};
    std::function<void()> onLimitResetCallback;
    ServerClock serverTime;

    // The settings are loaded: takes the daily limit and the cycle start.
    void Configure(int chestsPerDay, std::chrono::sys_seconds cycleStart);
    bool CanCollectChests() const;
    int GetCollectedChestCount() const;
    void SetOpenedChests(int amount);
    void ResetChestLimit();
    // Time left until the next reset on the server clock; 0 when past.
    std::chrono::seconds GetTimeUntilReset() const;
    // "yyyy-MM-dd HH:mm:ss"
    std::string GetCycleStartTimeString() const;

private:
    void SetCycleStart(std::chrono::sys_seconds start);
};
