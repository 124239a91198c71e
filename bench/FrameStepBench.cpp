// Cost of one frame step of a busy screen: 500 or 5,000 objects with a behaviour each, 200 running tweens
// and 50 tasks waiting on a condition; and the parts of it on their own: 200 tweens, 200 tasks waiting
// out timed pauses.
#include <benchmark/benchmark.h>

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

using namespace engine;

namespace {

struct Spinner : Behaviour {
    float angle = 0;
    void Update(float dt) override { angle += dt; }
};

// Nothing here sets go, so each task stays parked on its first wait and the loop body never comes
// round again.
struct Waiter : Behaviour {
    bool go = false;
    Task Run() {
        for (;;) {
            co_await Until([this] { return go; });
        }
    }
};

void BM_FrameStep(benchmark::State& state) {
    Engine engine;
    ScreenObject* root = engine.CreateObject("Root");
    std::vector<Image*> images;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        ScreenObject* o = root->AddChild("o" + std::to_string(i));
        o->AddComponent<Spinner>();
        images.push_back(o->AddComponent<Image>());
    }
    // The tweens take the first 200 images and the waiters below the first 50 children, so the
    // object count must be at least 200; the smallest argument is 500.
    for (int i = 0; i < 200; ++i)
        engine.sequencer().Play(tween::Fade(images[i], 0.0f, 1.0f))->SetLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < 50; ++i) {
        auto* w = root->child(i)->AddComponent<Waiter>();
        w->StartTask(w->Run());
    }
    // One step runs before timing starts, so first-frame work stays out of the measurement.
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_FrameStep)->Arg(500)->Arg(5000);

void BM_FrameStepTweens(benchmark::State& state) {
    Engine engine;
    ScreenObject* root = engine.CreateObject("Root");
    for (int i = 0; i < 200; ++i) {
        ScreenObject* o = root->AddChild("o" + std::to_string(i));
        auto* image = o->AddComponent<Image>();
        // Odd indices fade and even ones move, 100 of each; endless yoyo loops keep the load the
        // same however many iterations run.
        if (i % 2) engine.sequencer().Play(tween::Fade(image, 0.0f, 1.0f))->SetLoops(-1, LoopType::Yoyo);
        else engine.sequencer().Play(tween::Move(o, {100, 50}, 1.0f))->SetLoops(-1, LoopType::Yoyo);
    }
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_FrameStepTweens);

struct Pauser : Behaviour {
    Task Run(float pause) {
        for (;;) co_await Seconds(pause);
    }
};

void BM_FrameStepTimedWaits(benchmark::State& state) {
    Engine engine;
    ScreenObject* root = engine.CreateObject("Root");
    for (int i = 0; i < 200; ++i) {
        auto* p = root->AddChild("o" + std::to_string(i))->AddComponent<Pauser>();
        // Pauses run from 0.5 s at i = 0 to 2.49 s at i = 199, about 30 to 150 steps of 1/60 s, so
        // wake-ups are spread over many frames instead of all 200 landing in one.
        p->StartTask(p->Run(0.5f + 0.01f * static_cast<float>(i)));
    }
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_FrameStepTimedWaits);

}  // namespace
