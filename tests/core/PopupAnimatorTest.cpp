/*
 * Checks a popup's entrance and exit animations on a headless engine that moves only when a test
 * steps it, so a run takes simulated time. The fixture registers a fake device and audio player,
 * builds a popup from a chosen set of parts, and advances in fixed steps. Tests start an
 * animation, run to a given time and compare position, alpha, scale and rotation with values
 * worked out from the easing curve. Others watch callbacks, played clips and object lifetime
 * through weak tokens, because a popup normally removes itself when its exit ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PopupAnimator.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "support/Fakes.h"

using namespace engine;

namespace {

constexpr float kDt = 0.05f;

// Tells whether its object was hidden before it was removed.
class DisableProbe : public Behaviour {
  public:
    // Points at a flag owned by the test, so the answer can still be read after the popup and this
    // probe are gone.
    bool* hiddenFirst = nullptr;
    void OnDisable() override {
        // Being disabled while no removal is pending means the popup was switched off first. If
        // the removal itself disables the object, the flag is set to false.
        if (hiddenFirst) *hiddenFirst = !object().IsDestroyPending();
    }
};

// Parts a test popup is built with. Cases fill this by position, so the order panel, canvas, icon,
// background, particles must stay in step with them.
struct PopupParts {
    bool panel = true;
    bool canvas = true;
    bool icon = true;
    bool background = true;
    bool particles = true;
};

class PopupAnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device.SetScreen(1080, 1000, 420);  // lower than the default off-screen place
        Services::Set<Device>(&device);
        Services::Set<Audio>(&audio);
    }
    FakeSoundSwitch sound;
    void TearDown() override {
        sound.Uninstall();
        // The registered services are members of this fixture, so the pointers are cleared here,
        // before those members are destroyed.
        Services::Clear();
    }

    // Builds a popup and leaves the animator's field for each omitted part unassigned. It also
    // overwrites root, so a test that makes several popups must keep its own pointer or token to
    // the earlier ones.
    PopupAnimator* MakePopup(PopupParts parts = {}) {
        root = engine.CreateObject("Popup");
        auto* popup = root->AddComponent<PopupAnimator>();
        if (parts.canvas) popup->fadingCanvas = root->AddComponent<CanvasGroup>();
        if (parts.background) popup->backgroundImage = MakeImage(root, "Background", {0, 0}, {1080, 1920});
        ScreenObject* panel = nullptr;
        if (parts.panel) {
            panel = MakeObject(root, "Container", {0, 0}, {900, 700});
            popup->containerRectTransform = panel;
        }
        // Without a panel the icon hangs directly on the root, so an icon can be tested in a popup
        // that has no container.
        if (parts.icon) popup->popupIcon = MakeImage(panel ? panel : root, "Icon", {0, 300}, {200, 200});
        if (parts.particles) popup->popupParticles = MakeObject(root, "Particles", {0, 0}, {10, 10});
        popup->slideDownSfx = "slide_down";
        popup->slideUpSfx = "slide_up";
        return popup;
    }

    void Run(float seconds) {
        // The small slack keeps rounding in the float sum from adding a step: 0.1 s gives exactly
        // two steps of 0.05, and 0 s gives none.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) engine.Step(kDt);
    }

    Engine engine;
    HeadlessDevice device;
    HeadlessAudio audio;
    ScreenObject* root = nullptr;
};

// Off the exact step boundaries where something switches, so float sums cannot tip a row.
struct EnterRow {
    float t;
    float panelY;
    float canvasAlpha;
    float backgroundAlpha;
    float iconAlpha;
    float iconScale;
    float iconRotation;
    int particles;  // 0 hidden, 1 shown, -1 on the switching step: not checked
};

// Each value is start plus eased fraction times distance. The panel waits 0.1 s, then goes from
// 1200 to -25 in 0.3 s and back to 0 in 0.1 s. At 0.20 s a third of the slide has passed, so the
// fraction is 1 - (2/3)^2 = 0.5556 and y is 1200 - 0.5556 * 1225 = 519.44.
TEST_F(PopupAnimatorTest, EntranceFollowsTheDefaultTimeline) {
    PopupAnimator* popup = MakePopup();
    engine.Step(kDt);
    popup->AnimateEnter();
    // Default ease (out-quad): a fraction f of a tween is at 1 - (1 - f)^2 of its way.
    const std::vector<EnterRow> rows = {
        {0.00f, 1200.0f, 0.0f, 0.0f, 0, 1.75f, 16, false},
        {0.10f, 1200.0f, 0.75f, 0.4375f, 0, 1.75f, 16, false},  // panel leaves its off-screen place
        {0.20f, 519.44f, 1.0f, 0.75f, 0, 1.75f, 16, false},     // canvas faded in
        {0.25f, 281.25f, 1.0f, 0.859375f, 0, 1.75f, 16, -1},    // particles switch on
        {0.30f, 111.11f, 1.0f, 0.9375f, 0, 1.75f, 16, true},
        {0.40f, -25.0f, 1.0f, 1.0f, 0, 1.75f, 16, true},  // overshoot
        {0.45f, -6.25f, 1.0f, 1.0f, 0, 1.75f, 16, true},
        {0.50f, 0.0f, 1.0f, 1.0f, 0, 1.75f, 16, true},  // at rest; the icon starts
        {0.60f, 0.0f, 1.0f, 1.0f, 0.5556f, 1.238f, 4.0f, true},
        {0.70f, 0.0f, 1.0f, 1.0f, 0.8889f, 0.982f, 0.0f, true},
        {0.80f, 0.0f, 1.0f, 1.0f, 1.0f, 0.9875f, 0.0f, true},
        {0.90f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, true},  // the icon has popped
    };
    float now = 0;
    for (const auto& row : rows) {
        // Rows hold absolute times, so only the difference is run. The first row runs no step and
        // therefore checks the start values that AnimateEnter sets by itself.
        Run(row.t - now);
        now = row.t;
        SCOPED_TRACE("t = " + std::to_string(row.t));
        EXPECT_NEAR(popup->containerRectTransform->rect.anchoredPosition.y, row.panelY, 0.5f);
        EXPECT_NEAR(popup->fadingCanvas->alpha, row.canvasAlpha, 0.01f);
        EXPECT_NEAR(popup->backgroundImage->color.a, row.backgroundAlpha, 0.01f);
        EXPECT_NEAR(popup->popupIcon->color.a, row.iconAlpha, 0.01f);
        EXPECT_NEAR(popup->popupIcon->object().rect.localScale.x, row.iconScale, 0.01f);
        EXPECT_NEAR(popup->popupIcon->object().rect.rotation, row.iconRotation, 0.05f);
        if (row.particles >= 0) {
            EXPECT_EQ(popup->popupParticles->activeSelf(), row.particles == 1);
        }
    }
    EXPECT_FALSE(engine.sequencer().IsRunning(popup->EnterSequenceId()));
}

// The exit dips to -25 in 0.1 s, then slides to 1200 in 0.3 s. At 0.20 s that second part is a
// third done: -25 + 0.5556 * 1225 = 655.56. The canvas fades in 0.2 s and the background in 0.4 s.
TEST_F(PopupAnimatorTest, ExitFollowsTheDefaultTimelineAndEndsThePopup) {
    PopupAnimator* popup = MakePopup();
    // Installed before the entrance, so that slide_down is already counted when the exit callback
    // runs.
    sound.Install(true);
    std::vector<std::string> order;
    // Records the state at the moment of the call: one sound so far and a canvas still at 1 show
    // that this callback comes before the slide-up sound and before any fading.
    popup->exitCallback = [&] {
        order.push_back("exit callback, sounds so far: " + std::to_string(audio.PlayedClips().size()) + ", canvas " +
                        std::to_string(popup->fadingCanvas->alpha));
    };
    // The popup must still be active and not yet marked for removal here, so a listener can still
    // use it.
    popup->exitAnimationFinishedCallback = [&] {
        order.push_back(std::string("finished, active ") + (root->activeSelf() ? "yes" : "no") + ", removal " +
                        (root->IsDestroyPending() ? "pending" : "not yet"));
    };
    // root dangles once the popup is removed, so its end is observed through this token.
    WeakToken alive = root->Token();
    engine.Step(kDt);
    popup->AnimateEnter();
    Run(1.0f);
    popup->AnimateExit();

    struct ExitRow {
        float t;
        float panelY;
        float canvasAlpha;
        float backgroundAlpha;
    };
    const std::vector<ExitRow> rows = {
        {0.05f, -18.75f, 0.5625f, 0.7656f}, {0.10f, -25.0f, 0.25f, 0.5625f},  // overshoot the other way
        {0.20f, 655.56f, 0.0f, 0.25f},      {0.25f, 893.75f, 0.0f, 0.1406f}, {0.35f, 1165.97f, 0.0f, 0.0156f},
    };
    float now = 0;
    for (const auto& row : rows) {
        Run(row.t - now);
        now = row.t;
        SCOPED_TRACE("t = " + std::to_string(row.t));
        EXPECT_NEAR(popup->containerRectTransform->rect.anchoredPosition.y, row.panelY, 0.5f);
        EXPECT_NEAR(popup->fadingCanvas->alpha, row.canvasAlpha, 0.01f);
        EXPECT_NEAR(popup->backgroundImage->color.a, row.backgroundAlpha, 0.01f);
        EXPECT_FALSE(alive.expired());
    }
    Run(0.1f);  // the slide ends at 0.4 s
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(order, (std::vector<std::string>{"exit callback, sounds so far: 1, canvas 1.000000",
                                               "finished, active yes, removal not yet"}));
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"slide_down", "slide_up"}));
}

TEST_F(PopupAnimatorTest, NoSoundWithoutTheSwitchesOrWithSoundOff) {
    PopupAnimator* popup = MakePopup();
    // The entrance starts with no sound switch installed; the one installed next says off and
    // covers the exit. Both situations must stay silent.
    popup->AnimateEnter();
    sound.Install(false);
    Run(1.0f);
    popup->AnimateExit();
    Run(1.0f);
    EXPECT_TRUE(audio.PlayedClips().empty());
}

TEST_F(PopupAnimatorTest, TallScreenMovesTheOffScreenPlace) {
    device.SetScreen(1080, 2400, 420);
    PopupAnimator* popup = MakePopup();
    popup->AnimateEnter();
    // No step is run, so this is the place AnimateEnter gives the panel at once. The screen height
    // of 2400 exceeds the default 1200 and is used instead.
    EXPECT_FLOAT_EQ(popup->containerRectTransform->rect.anchoredPosition.y, 2400);
}

TEST_F(PopupAnimatorTest, BackgroundReachesPastTheSafeAreaUnderANotchedParent) {
    ScreenObject* notched = engine.CreateObject("NotchedCanvas");
    auto* fixer = notched->AddComponent<SafeAreaUIFixer>();
    fixer->hasNotch = true;
    fixer->leftMargin = 30;
    fixer->rightMargin = 12;
    fixer->topMargin = 80;
    PopupAnimator* popup = MakePopup();
    // The popup must be under the notched parent before AnimateEnter, which is where the
    // background is enlarged.
    root->SetParent(notched);
    popup->backgroundImage->object().rect.Stretch();
    popup->AnimateEnter();
    const RectTransform& r = popup->backgroundImage->object().rect;
    // The stretched background grows by the same amount on opposite sides: 30 left and right, 80
    // top and bottom. The right margin of 12 does not show up in the result.
    EXPECT_EQ(r.OffsetMin(), (Vec2{-30, -80}));
    EXPECT_EQ(r.OffsetMax(), (Vec2{30, 80}));
}

// The rest position of 40 is taken on the first entrance. After the exit the panel sits at its
// off-screen place, so measuring again would make that the target and the popup would never come
// back into view.
TEST_F(PopupAnimatorTest, KeptPopupIsNotMeasuredAgainOnItsNextEntrance) {
    PopupAnimator* popup = MakePopup();
    popup->destroyOnPopupExit = false;
    popup->containerRectTransform->rect.anchoredPosition.y = 40;
    popup->AnimateEnter();
    Run(1.0f);
    popup->AnimateExit();
    Run(1.0f);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(root->IsDestroyPending());
    popup->AnimateEnter();
    Run(1.0f);
    EXPECT_NEAR(popup->containerRectTransform->rect.anchoredPosition.y, 40, 0.01f);
}

// How each popup shape ends its exit: when, whether it is hidden first, and that it goes.
TEST_F(PopupAnimatorTest, EveryShapeFinishesItsExitOnce) {
    struct Case {
        const char* name;
        PopupParts parts;
        float finishedAt;
        bool hiddenFirst;
    };
    // With a panel, the exit lasts as long as the 0.4 s slide and the popup is hidden before
    // removal. Without one it ends after 0.2 s, even when there is nothing to fade, and is removed
    // without being hidden first.
    const std::vector<Case> cases = {
        {"panel and canvas", {true, true, true, true, true}, 0.4f, true},
        {"canvas only", {false, true, true, true, true}, 0.2f, false},
        {"neither panel nor canvas", {false, false, true, true, false}, 0.2f, false},
        {"nothing at all", {false, false, false, false, false}, 0.2f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupAnimator* popup = MakePopup(c.parts);
        ScreenObject* obj = root;
        WeakToken alive = obj->Token();
        int exits = 0, finished = 0;
        // The start value of -1 cannot match any case, so a finish callback that never runs also
        // fails the time check.
        double exitStart = 0, finishedAt = -1;
        bool hiddenFirst = false;
        obj->AddComponent<DisableProbe>()->hiddenFirst = &hiddenFirst;
        popup->exitCallback = [&] { ++exits; };
        popup->exitAnimationFinishedCallback = [&] {
            ++finished;
            finishedAt = engine.time() - exitStart;
        };
        popup->AnimateEnter();
        Run(1.0f);
        exitStart = engine.time();
        popup->AnimateExit();
        Run(0.1f);
        popup->AnimateExit();  // a second close while leaving changes nothing
        // Stops as soon as the popup is gone, and after 2 s at the latest. The callbacks and the
        // probe refer to locals of this pass, so the popup should not outlive it.
        for (int i = 0; i < 40 && !alive.expired(); ++i) engine.Step(kDt);
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(finished, 1);
        // One step of tolerance, since a finish is only noticed on a frame.
        EXPECT_NEAR(finishedAt, c.finishedAt, kDt + 0.001);
        EXPECT_TRUE(alive.expired());
        EXPECT_EQ(hiddenFirst, c.hiddenFirst);
    }
}

TEST_F(PopupAnimatorTest, ExitDuringTheEntranceStopsTheEntrance) {
    PopupAnimator* popup = MakePopup();
    float panelAtFinish = 0, canvasAtFinish = 1;
    popup->exitAnimationFinishedCallback = [&] {
        panelAtFinish = popup->containerRectTransform->rect.anchoredPosition.y;
        canvasAtFinish = popup->fadingCanvas->alpha;
    };
    popup->AnimateEnter();
    Run(0.1f);  // canvas half faded in, panel about to slide, particles not yet shown
    popup->AnimateExit();
    EXPECT_FALSE(engine.sequencer().IsRunning(popup->EnterSequenceId()));
    bool particlesSeen = false;
    float lastCanvas = popup->fadingCanvas->alpha;
    bool canvasRose = false;
    WeakToken alive = root->Token();
    // Twelve steps cover 0.6 s, well past the point about 0.25 s into an entrance where the
    // particles would appear if it were still running.
    for (int i = 0; i < 12; ++i) {
        engine.Step(kDt);
        // The token is tested first because root may no longer be dereferenced after removal.
        // Hidden or leaving popups are not sampled either.
        if (!alive.expired() && !root->IsDestroyPending() && root->activeSelf()) {
            particlesSeen |= popup->popupParticles->activeSelf();
            // A rising alpha would mean the entrance fade is still working against the exit fade.
            canvasRose |= popup->fadingCanvas->alpha > lastCanvas + 1e-4f;
            lastCanvas = popup->fadingCanvas->alpha;
        }
    }
    EXPECT_FALSE(particlesSeen);
    EXPECT_FALSE(canvasRose);
    // The panel had not left its off-screen place when the exit began, and it must end there too.
    EXPECT_NEAR(panelAtFinish, 1200, 0.5f);
    EXPECT_NEAR(canvasAtFinish, 0, 0.01f);
}

TEST_F(PopupAnimatorTest, DestroyedMidEntranceRunsNothingMore) {
    PopupAnimator* popup = MakePopup();
    popup->AnimateEnter();
    Run(0.1f);
    // Copied before the removal, because the popup cannot be asked for its id afterwards.
    std::string enterId = popup->EnterSequenceId();
    root->Destroy();
    engine.Step(kDt);
    EXPECT_FALSE(engine.sequencer().IsRunning(enterId));
    // The total count also catches sequences that run under some other id.
    EXPECT_EQ(engine.sequencer().Count(), 0u);
}

}  // namespace
