// Times of the daily and weekly cycles: the server clock seam, the device fallback and the text form
// the sync sends ("yyyy-MM-dd HH:mm:ss").
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/formats.h"

// The server clock; wired by the app to the server time manager.
using ServerClock = std::function<std::chrono::sys_seconds()>;

std::string FormatCycleTime(std::chrono::sys_seconds time);
// An engine date-time taken as universal time.
std::chrono::sys_seconds ToSysSeconds(engine::DateTime time);
// The server clock when wired, else the device's universal time, else `fallback`.
std::chrono::sys_seconds CycleNow(const ServerClock& serverClock, std::chrono::sys_seconds fallback);
