// Keys and lifecycle events through the input code: the back key, background stays with the device's
// clock, focus, the save inside SDL's event filter, and touches cut off by a trip to the background.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/sdl/SdlInput.h"
#include "platform/services.h"
#include "platform/ui.h"

using namespace engine;

namespace {

// Feeds hand-built SDL events to SdlInput and checks what reaches the engine, the device and the
// widgets. The fixture joins them: the input holds the engine and a pointer to the device, and a
// recorder component writes pause and focus callbacks into a vector that a test can compare in
// order. Results on the engine's side are read after HandleEvent and then Step. The event filter
// test goes through SDL's own queue instead, so it alone starts and quits SDL.
class LifecycleRecorder : public Behaviour {
  public:
    // Borrowed from the fixture. SetUp sets it before a test feeds any event, because both
    // callbacks write through it without a null check.
    std::vector<std::string>* calls = nullptr;
    void OnApplicationPause(bool paused) override { calls->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { calls->push_back(focused ? "focus" : "blur"); }
};

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Time is set by the test, so the 42 seconds of the minimise test come from Advance and
        // not from waiting.
        device.UseManualClock(DateTime::FromUnixSeconds(1'700'000'000));
        auto* r = engine.CreateObject("Recorder")->AddComponent<LifecycleRecorder>();
        r->calls = &calls;
        input.SetViewport(CanvasViewport::Fit(540, 960), 540, 960);
    }

    Engine engine;
    HeadlessDevice device;
    // Must stay declared after engine and device: members are built in declaration order and this
    // one takes both.
    SdlInput input{engine, &device};
    std::vector<std::string> calls;
};

TEST_F(InputTest, EscapeAndAndroidBackAreTheBackKeyButNotTheirRepeats) {
    struct Case {
        SDL_Event event;
        bool back;
    };
    const Case cases[] = {
        {Key(SDLK_ESCAPE), true}, {Key(SDLK_AC_BACK), true}, {Key(SDLK_ESCAPE, 1), false}, {Key(SDLK_SPACE), false}};
    for (const Case& c : cases) {
        input.HandleEvent(c.event);
        engine.Step(1.0f / 60);
        // The two false cases follow two true ones, so the flag also has to drop again in a later
        // step.
        EXPECT_EQ(engine.input().backKeyDown, c.back) << c.event.key.keysym.sym;
    }
}

TEST_F(InputTest, MinimiseIsOneBackgroundStayMeasuredOnTheDeviceClock) {
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_HIDDEN));  // the same stay, not a second one
    engine.Step(1.0f / 60);
    EXPECT_TRUE(input.inBackground());
    EXPECT_TRUE(device.InBackground());
    EXPECT_FALSE(device.HasFocus());
    device.Advance(42);
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    engine.Step(1.0f / 60);
    EXPECT_EQ(engine.deltaTime(), 0.0f);  // the frame that brings the app back counts no time
    EXPECT_FALSE(device.InBackground());
    EXPECT_TRUE(device.HasFocus());
    EXPECT_DOUBLE_EQ(device.LastBackgroundSeconds(), 42);
    // One "pause" for two hiding events shows the stay was opened once. The order follows the
    // events: focus goes first and comes back last.
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(InputTest, WillEnterBackgroundSavesInsideTheEventFilter) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    MemoryStoredSettings settings;
    Services::Set<StoredSettings>(&settings);
    settings.SetInt("coins", 5);
    input.InstallEventFilter();
    bool toldBackground = false;
    input.onBackground = [&](bool background) { toldBackground = background; };

    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    // SDL runs an installed event filter inside SDL_PushEvent, before the call returns, so the
    // save can be counted on the next line without polling.
    SDL_PushEvent(&e);
    // Saved before the main loop has even seen the event.
    EXPECT_EQ(settings.SaveCount(), 1);
    SDL_Event polled{};
    bool seen = false;
    // Starting SDL may queue events of its own, so the queue is drained and just the wanted event
    // is passed on. It must still be there: saving in the filter may not swallow it.
    while (SDL_PollEvent(&polled))
        if (polled.type == SDL_APP_WILLENTERBACKGROUND) {
            seen = true;
            input.HandleEvent(polled);
        }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(device.InBackground());
    EXPECT_TRUE(toldBackground);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    input.HandleEvent(e);
    EXPECT_FALSE(device.InBackground());
    EXPECT_FALSE(toldBackground);

    // The service points at a local object, so it is unset before that object goes out of scope.
    Services::Set<StoredSettings>(nullptr);
    SDL_Quit();
}

TEST_F(InputTest, APressCutOffByTheBackgroundDoesNotTapAfterTheReturn) {
    ScreenObject* root = engine.CreateObject("Root");
    root->rect.Stretch();
    Button* button = MakeButton(root, "Button", {0, 0}, {400, 400}, "");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // Window pixels, not canvas units: (270, 480) is the middle of the 540x960 viewport, where the
    // button is centred.
    down.button.x = 270;
    down.button.y = 480;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;

    input.HandleEvent(down);
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    engine.Step(1.0f / 60);
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    // This release belongs to the press made before the minimise, which must no longer count.
    input.HandleEvent(up);
    engine.Step(1.0f / 60);
    EXPECT_EQ(clicks, 0);

    // The same press and release without a break do click, so the zero above was not a missed
    // button. Both arrive before a single Step and still make one click.
    input.HandleEvent(down);
    input.HandleEvent(up);
    engine.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
