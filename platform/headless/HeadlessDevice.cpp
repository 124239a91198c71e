/*
 * Answers device queries from one settings record and runs two clocks: a wall clock and a
 * monotonic one. Both read the system clocks plus a forward offset until manual mode is on, and
 * from then on two stored values that Advance moves together. Universal time is derived from local
 * time, and the time spent in the background from the monotonic clock.
 */
#include "platform/headless/HeadlessDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

DateTime RealUtcNow() {
    const auto us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // TimeSpan counts in tenths of a microsecond, hence the factor: 1,500 microseconds become
    // 15,000 units.
    return DateTime::FromUnixSeconds(0) + TimeSpan{us * 10};
}

}  // namespace

HeadlessDevice::HeadlessDevice(HeadlessDeviceSettings settings) : s_(std::move(settings)), manual_(s_.manualClock) {
    // A manual clock set by the settings starts at the real local time, while its monotonic side
    // starts at 0.
    if (manual_) manualLocal_ = RealUtcNow() + TimeSpan::FromMinutes(s_.utcOffsetMinutes);
}

ScreenRect HeadlessDevice::SafeArea() const {
    const auto width = static_cast<float>(s_.screenWidth);
    const auto height = static_cast<float>(s_.screenHeight);
    // An explicit rectangle counts only when both its sides are positive; otherwise the insets are
    // taken off the current screen size.
    if (s_.safeAreaWidth <= 0 || s_.safeAreaHeight <= 0) {
        // At least a pixel stays: insets larger than a small window leave no area to fit into.
        const float x = std::min(s_.safeInsetLeft, width - 1);
        // `y` counts from the bottom edge. Insets of 100 at the top and 50 at the bottom of a 2400
        // high screen give y 50 and height 2250; on a 40 high one they give y 39 and height 1.
        const float y = std::min(s_.safeInsetBottom, height - 1);
        return {x, y, std::max(1.0f, width - x - s_.safeInsetRight), std::max(1.0f, height - y - s_.safeInsetTop)};
    }
    return {s_.safeAreaX, s_.safeAreaY, s_.safeAreaWidth, s_.safeAreaHeight};
}

RuntimePlatform HeadlessDevice::Platform() const {
    if (s_.platform == "Android") return RuntimePlatform::Android;
    if (s_.platform == "iOS") return RuntimePlatform::IPhonePlayer;
    return RuntimePlatform::Other;
}

void HeadlessDevice::SetScreen(int width, int height, float dpi) {
    s_.screenWidth = width;
    s_.screenHeight = height;
    s_.dpi = dpi;
}

void HeadlessDevice::SetSafeArea(ScreenRect area) {
    s_.safeAreaX = area.x;
    s_.safeAreaY = area.y;
    s_.safeAreaWidth = area.width;
    s_.safeAreaHeight = area.height;
}

void HeadlessDevice::SetSafeAreaInsets(float top, float bottom, float left, float right) {
    // Clears the explicit rectangle, which SafeArea would otherwise prefer to the insets.
    SetSafeArea({});
    s_.safeInsetTop = std::max(0.0f, top);
    s_.safeInsetBottom = std::max(0.0f, bottom);
    s_.safeInsetLeft = std::max(0.0f, left);
    s_.safeInsetRight = std::max(0.0f, right);
}

double HeadlessDevice::MonotonicSeconds() const {
    if (manual_) return manualMonotonic_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() + realOffset_;
}

DateTime HeadlessDevice::LocalNow() const {
    if (manual_) return manualLocal_;
    // In one step, so that a clock moved past the calendar's end stops there.
    return RealUtcNow().AddSeconds(realOffset_ + s_.utcOffsetMinutes * 60.0);
}

// Taken from LocalNow so that a manual or changed wall clock moves universal time as well: with an
// offset of 120 minutes, 14:00 local is 12:00 here.
DateTime HeadlessDevice::UtcNow() const { return LocalNow().AddSeconds(-s_.utcOffsetMinutes * 60.0); }

void HeadlessDevice::UseManualClock(DateTime localNow) {
    // A whole second, up from where the real clock stands: it never goes back, and whole-second steps
    // stay exact, so measured stays come out as the seconds advanced.
    manualMonotonic_ = std::ceil(MonotonicSeconds());
    // Set only after the monotonic clock was read above: in manual mode MonotonicSeconds returns
    // `manualMonotonic_` itself, and the real reading would be lost. A reading of 812.3 starts the
    // manual clock at 813.
    manual_ = true;
    manualLocal_ = localNow;
}

void HeadlessDevice::Advance(double seconds) {
    // A negative step is ignored, which keeps the monotonic clock from running backwards.
    if (seconds < 0) return;
    if (!manual_) {
        realOffset_ += seconds;
        return;
    }
    manualMonotonic_ += seconds;
    manualLocal_ = manualLocal_.AddSeconds(seconds);
}

void HeadlessDevice::SetWallClock(DateTime localNow) {
    // The monotonic clock stays put, so changing the wall clock does not alter a measured stay in
    // the background.
    if (manual_) manualLocal_ = localNow;
}

void HeadlessDevice::GoToBackground() {
    // A repeated call must not move `pausedAt_`, or the stay would be measured from the later
    // call.
    if (inBackground_) return;
    inBackground_ = true;
    focus_ = false;
    pausedAt_ = MonotonicSeconds();
}

void HeadlessDevice::ReturnFromBackground() {
    if (!inBackground_) return;
    inBackground_ = false;
    focus_ = true;
    // Time added by Advance counts: on a manual clock, leaving, advancing 30 and returning gives
    // 30.
    lastBackgroundSeconds_ = MonotonicSeconds() - pausedAt_;
}

}  // namespace engine
