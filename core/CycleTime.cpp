#include "core/CycleTime.h"

#include <cstdio>

#include "platform/device.h"
#include "platform/engine.h"

std::string FormatCycleTime(std::chrono::sys_seconds time) {
    using namespace std::chrono;
    const sys_days day = floor<days>(time);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::chrono::sys_seconds ToSysSeconds(engine::DateTime time) {
    // Ticks of 100 ns from 0001-01-01 to 1970-01-01.
    constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    const std::int64_t ticks = time.ticks - kUnixEpochTicks;
    std::int64_t secs = ticks / engine::TimeSpan::kTicksPerSecond;
    if (ticks % engine::TimeSpan::kTicksPerSecond < 0) --secs;
    return std::chrono::sys_seconds{std::chrono::seconds{secs}};
}

std::chrono::sys_seconds CycleNow(const ServerClock& serverClock, std::chrono::sys_seconds fallback) {
    if (serverClock) return serverClock();
    if (auto* device = engine::Services::Get<engine::Device>()) return ToSysSeconds(device->UtcNow());
    return fallback;
}
