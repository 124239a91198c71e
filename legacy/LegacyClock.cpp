/*
 * Supplies the current time to the earlier flow, asking the device service first on each call.
 * With no device, both functions give the system clock's universal time.
 */
#include "legacy/LegacyClock.h"

#include <chrono>

#include "platform/device.h"
#include "platform/services.h"

namespace {

engine::DateTime SystemUtcNow() {
    // Seconds are kept as a double, so the fraction of a second survives.
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return engine::DateTime::FromUnixSeconds(std::chrono::duration<double>(since).count());
}

}  // namespace

engine::DateTime LegacyUtcNow() {
    if (auto* device = engine::Services::Get<engine::Device>()) return device->UtcNow();
    return SystemUtcNow();
}

engine::DateTime LegacyLocalNow() {
    if (auto* device = engine::Services::Get<engine::Device>()) return device->LocalNow();
    return SystemUtcNow();
}
