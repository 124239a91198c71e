/*
 * Turns SDL events into engine posts, with the mouse and each finger becoming touches in canvas
 * units. SetViewport supplies the sizes the conversions use, so it has to come before the first
 * pointer event. HandleEvent tracks which pointers are down and drops moves and releases that
 * belong to none. The overlapping app and window events give one pause and one resume, because
 * inBackground_ guards both directions. Saving settings does not wait for HandleEvent: EventFilter
 * does it before SDL queues the event.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace engine {

SdlInput::SdlInput(Engine& engine, DeviceLifecycle* device) : engine_(engine), device_(device) {}

SdlInput::~SdlInput() {
    SDL_EventFilter filter = nullptr;
    void* userdata = nullptr;
    // A filter that someone else installed since then has another userdata and is left in place.
    if (filterInstalled_ && SDL_GetEventFilter(&filter, &userdata) && userdata == this)
        SDL_SetEventFilter(nullptr, nullptr);
}

void SdlInput::SetViewport(const CanvasViewport& viewport, int windowWidth, int windowHeight) {
    viewport_ = viewport;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
}

// Mouse events use window units: with a window 800 wide and an output 1600 wide, x 100 becomes
// pixel 200. The cast avoids integer division, and a factor of 1 stands in until the window size
// is known.
Vec2 SdlInput::WindowToCanvas(float x, float y) const {
    float sx = windowWidth_ > 0 ? static_cast<float>(viewport_.outputWidth) / windowWidth_ : 1;
    float sy = windowHeight_ > 0 ? static_cast<float>(viewport_.outputHeight) / windowHeight_ : 1;
    return viewport_.ToCanvas(x * sx, y * sy);
}

void SdlInput::InstallEventFilter() {
    SDL_SetEventFilter(&SdlInput::EventFilter, this);
    filterInstalled_ = true;
}

// Saving here is best effort: with no StoredSettings service nothing is saved, and a failed save
// is only logged.
int SdlInput::EventFilter(void*, SDL_Event* event) {
    if (event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING) {
        if (auto* settings = Services::Get<StoredSettings>(); settings && !settings->Save())
            Log::Warning("stored settings: the save before going to the background failed");
    }
    return 1;  // every event still reaches the main loop
}

// Returns the engine id, or -1 for an unknown finger when create is false. Ids count up from 1 and
// are not reused when a finger lifts.
int SdlInput::FingerId(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second.first;
    if (!create) return -1;
    int id = nextFinger_++;
    fingers_[finger] = {id, {}};
    return id;
}

// Ends held touches at their last known positions. Forgetting them means that later moves and
// releases of the same press post nothing, so Canceled stays its last phase.
void SdlInput::CancelTouches() {
    if (mouseDown_) engine_.PostTouch({0, lastMouse_, TouchPhase::Canceled});
    mouseDown_ = false;
    for (auto& [finger, entry] : fingers_) engine_.PostTouch({entry.first, entry.second, TouchPhase::Canceled});
    fingers_.clear();
}

void SdlInput::EnterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    CancelTouches();
    if (device_) device_->GoToBackground();
    engine_.PostPause(true);
    if (onBackground) onBackground(true);
}

// Does nothing unless the background was entered first, so the shown event of a new window posts
// no resume.
void SdlInput::LeaveBackground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (device_) device_->ReturnFromBackground();
    engine_.PostPause(false);
    if (onBackground) onBackground(false);
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events; SDL's copies of them as mouse events would tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            lastMouse_ = WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouseDown_ = true;
            engine_.PostTouch({0, lastMouse_, TouchPhase::Began});
            break;
        case SDL_MOUSEMOTION:
            // Motion without a held button is hovering and has no touch phase.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            lastMouse_ = WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            engine_.PostTouch({0, lastMouse_, TouchPhase::Moved});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            lastMouse_ = WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouseDown_ = false;
            engine_.PostTouch({0, lastMouse_, TouchPhase::Ended});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window, which the output fills.
            Vec2 p = viewport_.ToCanvas(e.tfinger.x * viewport_.outputWidth, e.tfinger.y * viewport_.outputHeight);
            // Only a finger going down gets a new id; after CancelTouches the rest of that
            // finger's events find none and stop here.
            int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERUP) {
                fingers_.erase(e.tfinger.fingerId);
                engine_.PostTouch({id, p, TouchPhase::Ended});
            } else {
                fingers_[e.tfinger.fingerId].second = p;
                engine_.PostTouch({id, p, e.type == SDL_FINGERDOWN ? TouchPhase::Began : TouchPhase::Moved});
            }
            break;
        }
        case SDL_KEYDOWN:
            // Holding the key posts once, as repeats are ignored.
            if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                engine_.PostBackKey();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: EnterBackground(); break;
        case SDL_APP_DIDENTERFOREGROUND: LeaveBackground(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: EnterBackground(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: LeaveBackground(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // Focus is reported apart from pausing: a window can lose focus and still be
                    // visible.
                    if (device_) device_->SetFocus(true);
                    engine_.PostFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (device_) device_->SetFocus(false);
                    engine_.PostFocus(false);
                    break;
                default: break;
            }
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quitRequested_ = true; break;
        default: break;
    }
}

}  // namespace engine
