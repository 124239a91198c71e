// The hourly ticket bonus, counted on the device clock from the time it was last collected.
#pragma once

#include <optional>
#include <string>

#include "core/BaseManager.h"
#include <chrono>

class HourlyBonusManager : public BaseManager<HourlyBonusManager> {
public:
    bool isReady = false;
    // From the configuration: the bonus interval in minutes and the tickets it pays.
    int bonusTimeMinutes = 0;
    int ticketsReward = 0;
    // The player record's `bonusConsumeDateTimeAsStr`, read; none when it is no date-time.
    std::optional<std::chrono::sys_seconds> lastCollectedTime;

    // The settings are loaded: takes the configured interval and reward.
    void Configure(int hourlyBonusTimeMinutes, int hourlyBonusTicketsReward);
    // Reads the last collection time from the player record again.
    void ReloadPlayerData();
};
