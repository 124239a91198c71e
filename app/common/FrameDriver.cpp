#include "app/common/FrameDriver.h"

#include <chrono>
#include <thread>

#include "app/common/GameApp.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/http.h"

FrameDriver::FrameDriver(GameApp& app, FrameDriverOptions options, FramePlatform* platform)
    : app_(app), options_(options), platform_(platform) {
    // Stepped faster than the wall clock, the device's clocks follow game time: from the real time now,
    // moved by every frame (and by a stay in the background), as the device of a player who waits.
    if (!options_.realtime) app_.device().UseManualClock(app_.device().LocalNow());
}

void FrameDriver::Frame(float dt) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    if (platform_) platform_->BeforeStep(dt);
    if (options_.tapPrompts) {
        app_.AcceptTermsPrompt();
        app_.TapRetryPopup(options_.retryAfterSeconds);
    }
    app_.Step(dt);
    if (!options_.realtime) app_.device().Advance(dt);
    if (platform_) platform_->AfterStep();
    const auto end = start + std::chrono::duration<double>(dt);
    if (options_.realtime) {
        std::this_thread::sleep_until(end);
        return;
    }
    AwaitNetwork(app_, end);
}

void FrameDriver::AwaitNetwork(GameApp& app, FrameEnd end) {
    // Unpaced, the frame ends early once the network has news, and at once when the game has work.
    if (app.http().Pending() == 0 || app.engine().HasQueuedWork()) return;
    const double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
    if (left > 0) app.http().Wait(left);
}

bool FrameDriver::Stopped() const {
    return app_.engine().quitRequested() || app_.device().QuitRequested() || (platform_ && platform_->Closed());
}
