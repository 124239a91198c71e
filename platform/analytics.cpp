/*
 * Converts dependency statuses to names and back through one table indexed by enum value, so its
 * order must match DependencyStatus.
 */
#include "platform/analytics.h"

namespace engine {

namespace {
constexpr const char* kStatusNames[] = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther",
};
}  // namespace

// A value outside the eight entries, such as 8, reads as UnavailableOther; a negative one wraps to
// a huge index and does too.
const char* DependencyStatusName(DependencyStatus status) {
    auto i = static_cast<std::size_t>(status);
    return i < std::size(kStatusNames) ? kStatusNames[i] : "UnavailableOther";
}

DependencyStatus DependencyStatusFromName(const std::string& name) {
    for (std::size_t i = 0; i < std::size(kStatusNames); ++i)
        if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
    return DependencyStatus::UnavailableOther;
}

}  // namespace engine
