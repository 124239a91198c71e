// SDL events into the engine: mouse and touch as touch phases in canvas units (the same tap path the
// tests use), Escape and the Android back key as the back key, background and foreground (mobile app
// events, window minimise and restore) as pause and resume with the device's background clock, and
// window focus as focus.
#pragma once

#include <SDL_events.h>

#include <functional>
#include <map>

#include "platform/sdl/CanvasViewport.h"

namespace engine {

class DeviceLifecycle;

class SdlInput {
  public:
    // `device` may be null (no background bookkeeping).
    SdlInput(Engine& engine, DeviceLifecycle* device);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Where the canvas sits in the output, and the window's size in the units of mouse events (they
    // differ from output pixels on high-density displays).
    void SetViewport(const CanvasViewport& viewport, int windowWidth, int windowHeight);

    void HandleEvent(const SDL_Event& event);

    // Saves the stored settings on the will-enter-background event inside SDL's event filter: mobile
    // systems may end the app before the event reaches the main loop.
    void InstallEventFilter();
    static int EventFilter(void* userdata, SDL_Event* event);

    bool inBackground() const { return inBackground_; }
    bool quitRequested() const { return quitRequested_; }
    // Told when the app goes to (true) or comes back from (false) the background, e.g. to pause sound.
    std::function<void(bool)> onBackground;

    Vec2 WindowToCanvas(float x, float y) const;

  private:
    void EnterBackground();
    void LeaveBackground();
    void CancelTouches();
    int FingerId(SDL_FingerID finger, bool create);

    Engine& engine_;
    DeviceLifecycle* device_;
    CanvasViewport viewport_;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    bool mouseDown_ = false;
    Vec2 lastMouse_;
    std::map<SDL_FingerID, std::pair<int, Vec2>> fingers_;  // SDL finger -> engine finger id, last position
    int nextFinger_ = 1;                                    // 0 is the mouse
    bool inBackground_ = false;
    bool quitRequested_ = false;
    bool filterInstalled_ = false;
};

}  // namespace engine
