/*
 * Checks the sequencer that runs timed callbacks and tweens from the engine's frames. Nothing here
 * waits for real time: a test schedules work, passes chosen frame lengths to Engine::Step and
 * looks at what ran or where a value stands. The first test runs a table of small scripts that log
 * their callbacks, and the others follow single tweens, punches and shakes frame by frame. Delays
 * can follow the engine's time scale, the sequencer's own, both or neither, and one test tells
 * these apart by the time at which each call fires.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

using namespace engine;

namespace {

// The rules every sequence keeps, each as one scripted case.
struct Case {
    const char* name;
    // Schedules the work and steps the engine by itself; its callbacks write to the log, whose
    // order is then compared with expected.
    std::function<void(Engine&, std::vector<std::string>&)> run;
    std::vector<std::string> expected;
};

TEST(Sequencer, RulesHold) {
    std::vector<Case> cases = {
        {"a long frame fires every callback in order",
         [](Engine& e, std::vector<std::string>& log) {
             auto s = e.sequencer().CreateSequence();
             s->AppendInterval(0.1f).AppendCallback([&] { log.push_back("a"); });
             s->AppendInterval(0.1f).AppendCallback([&] { log.push_back("b"); });
             s->AppendInterval(0.1f).AppendCallback([&] { log.push_back("c"); });
             e.Step(0.016f);  // the frame it was made in
             // One frame far longer than the 0.3 s sequence: the callbacks it skips past must all
             // run, and in order.
             e.Step(5.0f);
         },
         {"a", "b", "c"}},
        {"a callback may kill its own sequence",
         [](Engine& e, std::vector<std::string>& log) {
             auto s = e.sequencer().CreateSequence();
             s->SetId("own");
             s->AppendCallback([&] {
                 log.push_back("first");
                 // The sequence is killed while it is running this very callback, so the sequencer
                 // has to survive that and still not go on to the next step.
                 e.sequencer().Kill("own");
             });
             s->AppendInterval(0.1f).AppendCallback([&] { log.push_back("never"); });
             e.Step(0.016f);
             e.Step(1.0f);
             e.Step(1.0f);
         },
         {"first"}},
        {"a callback may start another sequence",
         [](Engine& e, std::vector<std::string>& log) {
             e.sequencer().DelayedCall(0.1f, [&] {
                 log.push_back("outer");
                 // Adds a sequence while the sequencer is in the middle of its update. Each delay
                 // is 0.1 s, so one 0.2 s frame is enough for either call.
                 e.sequencer().DelayedCall(0.1f, [&] { log.push_back("inner"); });
             });
             e.Step(0.016f);
             e.Step(0.2f);
             e.Step(0.2f);
         },
         {"outer", "inner"}},
        {"nothing runs after its owner is destroyed",
         [](Engine& e, std::vector<std::string>& log) {
             ScreenObject* owner = e.CreateObject("owner");
             e.sequencer().DelayedCall(0.5f, [&] { log.push_back("ran"); })->SetOwner(owner);
             e.Step(0.016f);
             // The owner goes at a moment when the call still has most of its 0.5 s left; the 1 s
             // frame below would fire it if it were still alive.
             owner->Destroy();
             e.Step(0.016f);
             e.Step(1.0f);
         },
         {}},
        {"the time scale applies unless ignored",
         [](Engine& e, std::vector<std::string>& log) {
             // At scale 0 scaled time stands still, so the first call never comes due. The true
             // passed to the second makes it count real time.
             e.SetTimeScale(0.0f);
             e.sequencer().DelayedCall(0.5f, [&] { log.push_back("scaled"); });
             e.sequencer().DelayedCall(
                 0.5f, [&] { log.push_back("unscaled"); }, true);
             e.Step(0.016f);
             e.Step(1.0f);
         },
         {"unscaled"}},
        {"kill with completion runs what is left, without it nothing",
         [](Engine& e, std::vector<std::string>& log) {
             auto a = e.sequencer().DelayedCall(5.0f, [&] { log.push_back("completed"); });
             a->SetId("a");
             auto b = e.sequencer().DelayedCall(5.0f, [&] { log.push_back("dropped"); });
             b->SetId("b");
             e.Step(0.016f);
             // Both calls are still far from due. The long frame afterwards shows that the
             // completed one does not run twice and the dropped one does not run late.
             e.sequencer().Kill("a", true);
             e.sequencer().Kill("b", false);
             e.Step(10.0f);
         },
         {"completed"}},
        {"loops repeat their callbacks and then complete",
         [](Engine& e, std::vector<std::string>& log) {
             auto s = e.sequencer().CreateSequence();
             s->AppendInterval(0.1f).AppendCallback([&] { log.push_back("tick"); }).SetLoops(3);
             s->OnComplete([&] { log.push_back("done"); });
             e.Step(0.016f);
             // All three rounds of 0.1 s fit in this one frame, so the time left over from a round
             // must carry into the next. The completion runs once, after the last round.
             e.Step(1.0f);
         },
         {"tick", "tick", "tick", "done"}},
    };
    for (auto& c : cases) {
        // A new engine for each case, so that ids, pending calls or a time scale of 0 do not carry
        // over into the next.
        Engine e;
        std::vector<std::string> log;
        c.run(e, log);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST(Sequencer, TweensReachTheirEndAndDieWithTheirTarget) {
    Engine e;
    ScreenObject* o = e.CreateObject("o");
    auto* img = o->AddComponent<Image>();
    img->color.a = 0;
    // With linear easing, half of the 1 s duration means half of the way, alpha 0.5. The next step
    // brings the total to 1.1 s, and the value must stop at 1 instead of overshooting.
    e.sequencer().Play(tween::Fade(img, 1.0f, 1.0f).SetEase(Ease::Linear));
    e.Step(0.5f);
    EXPECT_NEAR(img->color.a, 0.5f, 1e-4);
    e.Step(0.6f);
    EXPECT_FLOAT_EQ(img->color.a, 1.0f);

    int count = 0;
    e.sequencer().Play(tween::CountUp(o, 0, 100, 1.0f, [&](int v) { count = v; }));
    e.Step(0.25f);
    EXPECT_EQ(count, 25);
    // The fade has already ended, so the count-up is the one tween left to kill. The count then
    // stays at 25: killing does not jump to the end value.
    EXPECT_EQ(e.sequencer().KillTweensOf(o), 1);
    e.Step(1.0f);
    EXPECT_EQ(count, 25);
}

TEST(Sequencer, JoinRunsWithThePreviousStep) {
    Engine e;
    ScreenObject* o = e.CreateObject("o");
    auto s = e.sequencer().CreateSequence();
    // Join starts the scale together with the move, so the total is 1 s, not 2. Halfway through, x
    // is 50 and the scale 1 + (2 - 1) x 0.5 = 1.5.
    s->Append(tween::MoveX(o, 100, 1.0f).SetEase(Ease::Linear)).Join(tween::Scale(o, 2.0f, 1.0f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    e.Step(0.5f);
    EXPECT_NEAR(o->rect.anchoredPosition.x, 50, 1e-3);
    EXPECT_NEAR(o->rect.localScale.x, 1.5f, 1e-3);
}

// A punch leaves from the value it finds, swings out by the punch, swings back past it by at most the
// elasticity's share and settles on it; a shake does the same around the rotation it finds.
TEST(Sequencer, PunchesAndShakesSettleWhereTheyStarted) {
    Engine e;
    ScreenObject* o = e.CreateObject("o");
    o->rect.localScale = {1, 1};
    o->rect.anchoredPosition = {10, 20};
    o->rect.rotation = 5;
    // Punches along x alone, which is why y must stay at 1 in each frame.
    e.sequencer().Play(tween::PunchScale(o, Vec2{0.25f, 0}, 1.0f, 3));
    e.sequencer().Play(tween::PunchPosition(o, Vec2{25, 0}, 1.0f, 3));
    e.sequencer().Play(tween::ShakeRotation(o, 1.0f, 40, 8));
    // These start from the resting values, so a minimum changes only if a swing really passes the
    // starting point.
    float maxScale = 1, minScale = 1, minX = 10;
    for (int i = 0; i < 100; ++i) {
        e.Step(0.01f);
        maxScale = std::max(maxScale, o->rect.localScale.x);
        minScale = std::min(minScale, o->rect.localScale.x);
        minX = std::min(minX, o->rect.anchoredPosition.x);
        EXPECT_FLOAT_EQ(o->rect.localScale.y, 1);
        EXPECT_LE(std::abs(o->rect.rotation - 5), 40.001f);
    }
    EXPECT_GT(maxScale, 1.15f);
    EXPECT_LT(minScale, 1);
    // The lowest scale allowed is 1 - 0.125 = 0.875; by the same share the position may go back to
    // 10 - 12.5 = -2.5.
    EXPECT_GE(minScale, 1 - 0.25f * 0.5f);  // swings back by half at most
    EXPECT_GE(minX, 10 - 25 * 0.5f);
    // A hundred steps of 0.01 may add up to slightly less than 1 s in floating point. This extra
    // step makes sure the tweens have ended before the exact comparisons.
    e.Step(0.05f);
    EXPECT_EQ(o->rect.localScale, (Vec2{1, 1}));
    EXPECT_EQ(o->rect.anchoredPosition, (Vec2{10, 20}));
    EXPECT_NEAR(o->rect.rotation, 5, 1e-4);

    o->rect.rotation = 0;
    // With a final argument of 0 there is no swing past the start, just out and back. Half of the
    // time is up at the first check, and the second comes at 0.55 s, past the end.
    e.sequencer().Play(tween::PunchRotation(o, 90, 0.5f, 1, 0));
    e.Step(0.25f);
    EXPECT_GT(o->rect.rotation, 40);
    e.Step(0.3f);
    EXPECT_NEAR(o->rect.rotation, 0, 1e-4);
}

TEST(Sequencer, RealTimeCallsIgnoreTheEngineScaleButFollowTheFacilitysScale) {
    Engine e;
    e.SetTimeScale(0.5f);
    // Set against the engine's 0.5 so the kinds of call can be told apart: the plain call runs at
    // 0.5 x 2 = 1, the one passed true at 1, and DelayedCallUnscaled at 2, which brings its 1.5 s
    // down to 0.75.
    e.sequencer().timeScale = 2;
    double scaledAt = -1, unscaledAt = -1, followingAt = -1;
    e.sequencer().DelayedCall(1.5f, [&] { scaledAt = e.unscaledTime(); });
    e.sequencer().DelayedCall(
        1.5f, [&] { unscaledAt = e.unscaledTime(); }, true);
    e.sequencer().DelayedCallUnscaled(1.5f, [&] { followingAt = e.unscaledTime(); });
    for (int i = 0; i < 400; ++i) e.Step(0.01f);
    // The first frame after creation does not advance a sequence.
    EXPECT_NEAR(scaledAt, 0.01 + 1.5, 0.011);  // 0.5 x 2
    // The tolerance allows for a call firing on the first 0.01 s frame at or after its due time.
    EXPECT_NEAR(unscaledAt, 0.01 + 1.5, 0.011);
    EXPECT_NEAR(followingAt, 0.01 + 0.75, 0.011);
    // Even with the engine's scale at 0 the call must fire, after 0.5 / 2 = 0.25 s of real time.
    e.SetTimeScale(0);
    followingAt = -1;
    e.sequencer().DelayedCallUnscaled(0.5f, [&] { followingAt = e.unscaledTime(); });
    const double start = e.unscaledTime();
    for (int i = 0; i < 100; ++i) e.Step(0.01f);
    EXPECT_NEAR(followingAt - start, 0.01 + 0.25, 0.011);
}

}  // namespace

// A rotation shake whose swings vary by its randomness; none gives the same shake every time.
TEST(Sequencer, RotationShakeRandomnessShortensSwingsWithinTheStrength) {
    Engine e;
    ScreenObject* regular = e.CreateObject("regular");
    ScreenObject* again = e.CreateObject("again");
    ScreenObject* random = e.CreateObject("random");
    e.sequencer().Play(tween::ShakeRotation(regular, 1.0f, 20, 4, 0, true));
    // Takes the same arguments as the one above, so the two must agree in each frame.
    e.sequencer().Play(tween::ShakeRotation(again, 1.0f, 20, 4, 0, true));
    e.sequencer().Play(tween::ShakeRotation(random, 1.0f, 20, 4, 90, true));
    bool differs = false;
    float peak = 0;
    for (int i = 0; i < 100; ++i) {
        e.Step(0.01f);
        EXPECT_FLOAT_EQ(regular->rect.rotation, again->rect.rotation);
        EXPECT_LE(std::abs(random->rect.rotation), 20.001f);
        peak = std::max(peak, std::abs(regular->rect.rotation));
        // Compared frame by frame, because both shakes end at rest and their final values would
        // show no difference.
        if (std::abs(random->rect.rotation - regular->rect.rotation) > 0.5f) differs = true;
    }
    // Guards against a shake that hardly moves, which would still pass the bound and the check
    // that it settles.
    EXPECT_GT(peak, 10);
    EXPECT_TRUE(differs);
    EXPECT_NEAR(regular->rect.rotation, 0, 1e-3);
}
