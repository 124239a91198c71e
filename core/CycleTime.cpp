/*
 * Gives the daily and weekly cycles their current time in whole seconds and its text form.
 */
#include "core/CycleTime.h"

#include <cmath>
#include <cstdint>

#include "platform/device.h"
#include "platform/services.h"

std::string FormatCycleTime(std::chrono::sys_seconds time) {
    const auto seconds = static_cast<double>(time.time_since_epoch().count());
    return engine::formats::FormatDateTime(engine::DateTime::FromUnixSeconds(seconds), "yyyy-MM-dd HH:mm:ss");
}

std::chrono::sys_seconds ToSysSeconds(engine::DateTime time) {
    // Floor keeps times before 1970 in their own second: -0.5 becomes -1, not 0.
    const auto seconds = static_cast<std::int64_t>(std::floor(time.ToUnixSeconds()));
    return std::chrono::sys_seconds{std::chrono::seconds{seconds}};
}

std::chrono::sys_seconds CycleNow(const ServerClock& serverClock, std::chrono::sys_seconds fallback) {
    // Tested first, since calling an empty std::function throws.
    if (serverClock) return serverClock();
    if (auto* device = engine::Services::Get<engine::Device>()) return ToSysSeconds(device->UtcNow());
    return fallback;
}
