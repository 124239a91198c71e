/*
 * Runs behaviours' coroutine tasks on a hand-stepped engine and checks on which step each wait
 * ends. Each test creates an Engine, adds a Behaviour and passes one of its Task coroutines to
 * StartTask, which runs the body up to its first wait before returning. From then on only Step
 * resumes a task, so a log or counter read between steps shows how far it got. The later tests
 * change the owner while a wait is open: destroyed, inactive, disabled or stopping its own tasks.
 * The last one waits on a scripted HTTP client instead of the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/services.h"

using namespace engine;

namespace {

class Worker : public Behaviour {
  public:
    std::vector<std::string> log;
    bool flag = false;

    // Awaited by Main as a nested task, and also started on its own by the disabled-owner test.
    Task Child() {
        log.push_back("child start");
        co_await NextFrame();
        log.push_back("child end");
    }
    // Goes through the kinds of wait in turn: a frame, a time, a condition, another task. Each
    // wait is followed by a log entry, so the last entry tells which wait the task is in.
    Task Main() {
        log.push_back("start");
        co_await NextFrame();
        log.push_back("frame");
        co_await Seconds(1.0f);
        log.push_back("second");
        co_await Until([this] { return flag; });
        log.push_back("flag");
        co_await Child();
        log.push_back("after child");
    }
};

TEST(Task, ReadsLikeTheAlgorithmAndWaitsFrameByFrame) {
    Engine engine;
    auto* w = engine.CreateObject("w")->AddComponent<Worker>();
    w->StartTask(w->Main());
    EXPECT_EQ(w->log, (std::vector<std::string>{"start"}));
    engine.Step(0.1f);
    EXPECT_EQ(w->log.back(), "frame");
    // The wait of one second began inside the step that logged "frame", so that step's 0.1 s does
    // not count towards it.
    for (int i = 0; i < 9; ++i) engine.Step(0.1f);
    EXPECT_EQ(w->log.back(), "frame");  // 0.9 s of the second so far
    engine.Step(0.1f);
    EXPECT_EQ(w->log.back(), "second");
    engine.Step(0.1f);
    EXPECT_EQ(w->log.back(), "second");
    w->flag = true;
    engine.Step(0.1f);
    // One step logs "flag" and goes straight on into Child up to its first wait, so "child start"
    // is already the last entry.
    EXPECT_EQ(w->log.back(), "child start");
    engine.Step(0.1f);
    // The end of the child resumes its parent within the same step; no extra frame is lost between
    // them.
    EXPECT_EQ(w->log.back(), "after child");
    EXPECT_EQ(w->RunningTasks(), 0u);
}

TEST(Task, TimedWaitsFollowTheirClockAndATimeScaleChangedMeanwhile) {
    Engine engine;
    struct Sleeper : Behaviour {
        std::vector<std::string> log;
        Task Game() {
            co_await Seconds(1.0f);
            log.push_back("game");
        }
        Task Real() {
            co_await SecondsRealtime(1.0f);
            log.push_back("real");
        }
        Task Frames() {
            for (int i = 0; i < 3; ++i) co_await NextFrame();
            log.push_back("frames");
        }
    };
    auto* s = engine.CreateObject("s")->AddComponent<Sleeper>();
    s->StartTask(s->Game());
    s->StartTask(s->Real());
    s->StartTask(s->Frames());
    // Set after the waits have begun: the scale has to be applied to each step as it passes, not
    // once when the wait starts.
    engine.SetTimeScale(0.5f);
    for (int i = 0; i < 3; ++i) engine.Step(0.1f);
    EXPECT_EQ(s->log, (std::vector<std::string>{"frames"}));
    for (int i = 0; i < 7; ++i) engine.Step(0.1f);  // 1 s real, 0.5 s game
    EXPECT_EQ(s->log, (std::vector<std::string>{"frames", "real"}));
    engine.SetTimeScale(2.0f);
    // Each step is now worth 0.2 s of game time: 0.5 + 2 * 0.2 = 0.9, and the step after these
    // brings 1.1 and ends the wait.
    for (int i = 0; i < 2; ++i) engine.Step(0.1f);  // 0.9 s game
    EXPECT_EQ(s->log.size(), 2u);
    engine.Step(0.1f);
    EXPECT_EQ(s->log.back(), "game");
    EXPECT_EQ(s->RunningTasks(), 0u);
}

TEST(Task, OwnerDestroyedIsNeverResumed) {
    Engine engine;
    std::vector<std::string> log;
    struct Ticker : Behaviour {
        // The log lives outside the behaviour, so it can still be read once the owner is gone.
        std::vector<std::string>* out = nullptr;
        Task Run() {
            for (int i = 0;; ++i) {
                out->push_back("tick " + std::to_string(i));
                co_await NextFrame();
            }
        }
    };
    ScreenObject* o = engine.CreateObject("w");
    auto* t = o->AddComponent<Ticker>();
    t->out = &log;
    t->StartTask(t->Run());
    o->Destroy();
    engine.Step(0.1f);  // tasks run before this frame's destruction
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"tick 0", "tick 1"}));
}

TEST(Task, InactiveOwnerPausesItsTasks) {
    Engine engine;
    ScreenObject* o = engine.CreateObject("w");
    auto* w = o->AddComponent<Worker>();
    w->StartTask(w->Main());
    o->SetActive(false);
    engine.Step(0.1f);
    // The frame wait is over, but the task is not resumed while its object is inactive; only
    // "start" is there.
    EXPECT_EQ(w->log.size(), 1u);
    o->SetActive(true);
    engine.Step(0.1f);
    EXPECT_EQ(w->log.back(), "frame");
}

TEST(Task, DisabledOwnerKeepsRunningItsTasks) {
    // Only the object's activity pauses tasks; a disabled behaviour's tasks go on, also ones it
    // starts while disabled, and ones started on it from another behaviour's task.
    Engine engine;
    ScreenObject* o = engine.CreateObject("w");
    auto* w = o->AddComponent<Worker>();
    auto* other = engine.CreateObject("other")->AddComponent<Worker>();
    w->SetEnabled(false);
    w->StartTask(w->Main());
    engine.Step(0.1f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"start", "frame"}));
    other->SetEnabled(false);
    other->flag = true;
    o->SetActive(false);
    // A whole second passes, enough to end the timed wait, yet nothing is logged while the object
    // is inactive.
    engine.Step(1.0f);
    EXPECT_EQ(w->log.size(), 2u);
    o->SetActive(true);
    engine.Step(1.0f);
    EXPECT_EQ(w->log.back(), "second");
    other->StartTask(other->Child());
    engine.Step(0.1f);
    EXPECT_EQ(other->log, (std::vector<std::string>{"child start", "child end"}));
}

TEST(Task, StoppingItselfFromInsideIsSafe) {
    Engine engine;
    struct SelfStop : Behaviour {
        int after = 0;
        Task Run() {
            co_await NextFrame();
            // Called from the coroutine that is being stopped, whose frame is still executing and
            // must outlive the call. The body runs on to its next wait and is not resumed from
            // there, so the counter stays 0.
            StopAllTasks();
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = engine.CreateObject("s")->AddComponent<SelfStop>();
    s->StartTask(s->Run());
    for (int i = 0; i < 4; ++i) engine.Step(0.1f);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(s->RunningTasks(), 0u);
}

TEST(Task, AwaitsAnHttpResultDeliveredInTheFrameStep) {
    Engine engine;
    FakeHttpClient http;
    Services::Set<HttpClient>(&http);
    http.Script("ping", FakeReply::Text("pong", 2));
    struct Caller : Behaviour {
        std::string got;
        Task Run() {
            std::string url = "http://127.0.0.1/Api_2/ping";
            FormFields fields{{"playerID", "A"}};
            HttpResult r = co_await Post(url, fields);
            got = r.Succeeded() ? r.text : "failed";
        }
    };
    auto* c = engine.CreateObject("c")->AddComponent<Caller>();
    c->StartTask(c->Run());
    int frames = 0;
    // The limit of 10 frames turns a reply that never comes into a failed check instead of an
    // endless loop.
    for (; frames < 10 && c->got.empty(); ++frames) engine.Step(0.016f);
    EXPECT_EQ(c->got, "pong");
    EXPECT_EQ(frames, 3);  // delivered in the HTTP phase after two delayed polls, resumed in the same frame
    ASSERT_EQ(http.Sent().size(), 1u);
    EXPECT_EQ(http.Sent()[0].fields[0].second, "A");

    // A task dropped while its request is in flight cancels it and is never resumed.
    http.Script("slow", FakeReply::Text("late", 5));
    auto* d = engine.CreateObject("d")->AddComponent<Caller>();
    struct Slow : Behaviour {
        Task Run() {
            std::string url = "http://127.0.0.1/Api_2/slow";
            co_await Get(url);
        }
    };
    auto* s = d->object().AddComponent<Slow>();
    // The request is sent during StartTask, so it is pending before any step.
    s->StartTask(s->Run());
    EXPECT_EQ(http.Pending(), 1u);
    d->object().Destroy();
    engine.Step(0.016f);
    EXPECT_EQ(http.Pending(), 0u);
    // The registry holds a pointer to a local of this test, so it is cleared before that local
    // goes out of scope.
    Services::Set<HttpClient>(nullptr);
}

}  // namespace
