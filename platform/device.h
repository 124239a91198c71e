// The device and the app around the game: identity, screen, network reachability, clocks, focus and
// background stays, and the few switches the game sets on the engine.
#pragma once

#include <string>

#include "platform/formats.h"

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

enum class RuntimePlatform { Other = 0, Android = 1, IPhonePlayer = 2 };

// How the screen is turned. Landscape left: the device's top edge on the left.
enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

// How the device is held, which may differ from the screen's orientation (a locked screen, a device flat
// on a table).
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

class Device {
  public:
    virtual ~Device() = default;

    virtual std::string UniqueIdentifier() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual std::string Model() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string AppVersion() const = 0;
    virtual std::string ProductName() const { return "Bingo"; }

    virtual int ScreenWidth() const = 0;   // pixels
    virtual int ScreenHeight() const = 0;  // pixels
    virtual float Dpi() const = 0;
    virtual ScreenRect SafeArea() const = 0;
    virtual RuntimePlatform Platform() const { return RuntimePlatform::Other; }
    virtual ScreenOrientation Orientation() const { return ScreenOrientation::Portrait; }
    virtual DeviceOrientation PhysicalOrientation() const { return DeviceOrientation::Portrait; }

    virtual NetworkReachability Reachability() const = 0;

    // Seconds on a clock that never goes back or jumps; only differences mean anything.
    virtual double MonotonicSeconds() const = 0;
    // The device's wall clock, which the player may set; local time and universal time.
    virtual DateTime LocalNow() const = 0;
    virtual DateTime UtcNow() const = 0;

    // Background stays are measured on the monotonic clock between the pause and the resume.
    virtual bool InBackground() const = 0;
    virtual double LastBackgroundSeconds() const = 0;  // the last finished stay, 0 before any
    virtual bool HasFocus() const = 0;

    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    virtual void SetNeverSleep(bool neverSleep) = 0;
    virtual bool NeverSleep() const = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual int TargetFrameRate() const = 0;
    virtual void StartActivityIndicator() = 0;
    virtual void StopActivityIndicator() = 0;
    virtual bool ActivityIndicatorShown() const = 0;
    // Drops what the engine cached of downloads; true when done.
    virtual bool ClearDownloadCache() = 0;
};

// What a window tells the device of the app's life: it leaves for the background and comes back (the
// stay is measured on the device's monotonic clock), and it gains or loses the focus.
class DeviceLifecycle {
  public:
    virtual ~DeviceLifecycle() = default;
    virtual void GoToBackground() = 0;
    virtual void ReturnFromBackground() = 0;
    virtual void SetFocus(bool focus) = 0;
};

}  // namespace engine
