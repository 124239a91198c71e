// The daily chest limit: chests collected in the current cycle (kept in the player record), the cycle
// start, next reset and countdown.
#pragma once

#include <functional>
#include <string>

#include "core/BaseManager.h"
#include "platform/formats.h"

class ChestsCollectedManager : public BaseManager<ChestsCollectedManager> {
public:
    static constexpr int CYCLE_MINUTES = 1440;

    bool isReady = false;
    int maxChestsPerDay = 0;
    bool chestCountSubmitPending = false;
    bool chestTimeResetSubmitPending = false;
    engine::DateTime cycleStartTime;
    engine::DateTime nextResetTime;
    std::function<void()> onLimitResetCallback;
    // The server clock; wired to the server time manager.
    std::function<engine::DateTime()> serverTime;

    // The settings are loaded: takes the daily limit and the cycle start.
    void Configure(int chestsPerDay, engine::DateTime cycleStart);
    bool CanCollectChests() const;
    int GetCollectedChestCount() const;
    void SetOpenedChests(int amount);
    void ResetChestLimit();
    // Time left until the next reset on the server clock; 0 when past.
    engine::TimeSpan GetTimeUntilReset() const;
    // "yyyy-MM-dd HH:mm:ss"
    std::string GetCycleStartTimeString() const;

private:
    void SetCycleStart(engine::DateTime start);
};
