// The device of a headless run: every value comes from the run's settings or a test's setter, and the
// clocks are either the real ones or a manual clock that a test moves.
#pragma once

#include <string>

#include "platform/device.h"
#include "platform/json.h"

namespace engine {

struct HeadlessDeviceSettings {
    std::string uniqueIdentifier = "headless-device";
    std::string operatingSystem = "Headless";
    std::string model = "Headless";
    std::string name = "headless";
    std::string appVersion = "1.0.0";
    int screenWidth = 1080;
    int screenHeight = 2400;
    float dpi = 420.0f;
    float safeAreaX = 0, safeAreaY = 0, safeAreaWidth = 0, safeAreaHeight = 0;  // 0 size: the whole screen
    // Or the pixels a notch or rounded corners take from each edge, kept when the screen changes size.
    float safeInsetTop = 0, safeInsetBottom = 0, safeInsetLeft = 0, safeInsetRight = 0;
    int reachability = static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork);
    int utcOffsetMinutes = 0;  // local time = universal time + this
    bool manualClock = false;  // true: the clocks move only when told to
    std::string platform;      // "Android", "iOS"; anything else is another platform
    int screenOrientation = static_cast<int>(ScreenOrientation::Portrait);
    int deviceOrientation = static_cast<int>(DeviceOrientation::Portrait);
};
BINGO_JSON_RECORD(HeadlessDeviceSettings, uniqueIdentifier, operatingSystem, model, name, appVersion, screenWidth,
                  screenHeight, dpi, safeAreaX, safeAreaY, safeAreaWidth, safeAreaHeight, safeInsetTop, safeInsetBottom,
                  safeInsetLeft, safeInsetRight, reachability, utcOffsetMinutes, manualClock, platform,
                  screenOrientation, deviceOrientation)

class HeadlessDevice : public Device, public DeviceLifecycle {
  public:
    explicit HeadlessDevice(HeadlessDeviceSettings settings = {});

    std::string UniqueIdentifier() const override { return s_.uniqueIdentifier; }
    std::string OperatingSystem() const override { return s_.operatingSystem; }
    std::string Model() const override { return s_.model; }
    std::string Name() const override { return s_.name; }
    std::string AppVersion() const override { return s_.appVersion; }
    int ScreenWidth() const override { return s_.screenWidth; }
    int ScreenHeight() const override { return s_.screenHeight; }
    float Dpi() const override { return s_.dpi; }
    ScreenRect SafeArea() const override;
    RuntimePlatform Platform() const override;
    ScreenOrientation Orientation() const override { return static_cast<ScreenOrientation>(s_.screenOrientation); }
    DeviceOrientation PhysicalOrientation() const override {
        return static_cast<DeviceOrientation>(s_.deviceOrientation);
    }
    NetworkReachability Reachability() const override { return static_cast<NetworkReachability>(s_.reachability); }

    double MonotonicSeconds() const override;
    DateTime LocalNow() const override;
    DateTime UtcNow() const override;

    bool InBackground() const override { return inBackground_; }
    double LastBackgroundSeconds() const override { return lastBackgroundSeconds_; }
    bool HasFocus() const override { return focus_; }

    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }
    void SetNeverSleep(bool neverSleep) override { neverSleep_ = neverSleep; }
    bool NeverSleep() const override { return neverSleep_; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    int TargetFrameRate() const override { return targetFrameRate_; }
    void StartActivityIndicator() override { activityIndicator_ = true; }
    void StopActivityIndicator() override { activityIndicator_ = false; }
    bool ActivityIndicatorShown() const override { return activityIndicator_; }
    bool ClearDownloadCache() override {
        ++downloadCacheClears_;
        return true;
    }

    // Setters for the run and for tests.
    void SetUniqueIdentifier(std::string id) { s_.uniqueIdentifier = std::move(id); }
    void SetOperatingSystem(std::string os) { s_.operatingSystem = std::move(os); }
    void SetModel(std::string model) { s_.model = std::move(model); }
    void SetName(std::string name) { s_.name = std::move(name); }
    void SetAppVersion(std::string version) { s_.appVersion = std::move(version); }
    void SetScreen(int width, int height, float dpi);
    void SetSafeArea(ScreenRect area);
    // The safe area as what it leaves out at each edge, for a screen of any size (a window that turns).
    void SetSafeAreaInsets(float top, float bottom, float left, float right);
    void SetReachability(NetworkReachability reachability) { s_.reachability = static_cast<int>(reachability); }
    void SetFocus(bool focus) override { focus_ = focus; }
    void SetPlatform(std::string platform) { s_.platform = std::move(platform); }
    void SetOrientation(ScreenOrientation orientation) { s_.screenOrientation = static_cast<int>(orientation); }
    void SetPhysicalOrientation(DeviceOrientation orientation) { s_.deviceOrientation = static_cast<int>(orientation); }

    // Manual clock: from now on the clocks stand still at `localNow` until moved.
    void UseManualClock(DateTime localNow);
    // Moves both clocks forward; the real clocks read that much ahead from then on.
    void Advance(double seconds);
    // Sets the wall clock only, as a player changing the device's time would (manual clock only).
    void SetWallClock(DateTime localNow);

    // The app leaves and comes back; the stay is measured on the monotonic clock.
    void GoToBackground() override;
    void ReturnFromBackground() override;

    int DownloadCacheClears() const { return downloadCacheClears_; }

  private:
    HeadlessDeviceSettings s_;
    bool manual_;
    double realOffset_ = 0;  // seconds the real clocks were moved forward
    double manualMonotonic_ = 0;
    DateTime manualLocal_;
    bool inBackground_ = false;
    double pausedAt_ = 0;
    double lastBackgroundSeconds_ = 0;
    bool focus_ = true;
    bool quitRequested_ = false;
    bool neverSleep_ = false;
    int targetFrameRate_ = -1;
    bool activityIndicator_ = false;
    int downloadCacheClears_ = 0;
};

}  // namespace engine
