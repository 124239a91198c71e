/*
 * Plays a timed effect on a new screen object that is placed over a start object. MovementEffect
 * makes the object and starts ZoomObject, which adds one animation component after another and
 * destroys the object at the end.
 */
#include "lobby/CollectionEffect.h"

#include "lobby/FadeIn.h"
#include "lobby/FadeOut.h"
#include "lobby/Movement.h"
#include "lobby/ZoomIn.h"
#include "lobby/ZoomOut.h"
#include "platform/frame.h"
#include "platform/ui.h"
#include "round/ScreenPoints.h"

void CollectionEffect::Start() {
    // A second instance that starts while the first is alive leaves the handle as it is.
    if (!instance_) instance_ = engine::Weak<CollectionEffect>(this);
}

void CollectionEffect::MovementEffect(engine::ScreenObject* startGo, engine::ScreenObject* lastGo) {
    engine::ScreenObject* canvas = engine::Engine::Current().Find("Canvas");
    engine::ScreenObject* effect = canvas ? canvas->AddChild("NewGo") : engine::Engine::Current().CreateObject("NewGo");
    effect->AddComponent<engine::Image>()->preserveAspect = true;
    effect->rect.localScale = {1, 1};
    if (startGo) ScreenPoints::SetWorldPosition(*effect, ScreenPoints::WorldPosition(*startGo));
    StartTask(ZoomObject(engine::Weak<engine::ScreenObject>(effect), engine::Weak<engine::ScreenObject>(startGo),
                         engine::Weak<engine::ScreenObject>(lastGo)));
}

engine::Task CollectionEffect::ZoomObject(engine::Weak<engine::ScreenObject> effect,
                                          engine::Weak<engine::ScreenObject> startGo,
                                          engine::Weak<engine::ScreenObject> lastGo) {
    // The waits add up: fade in at 0.1 s, zoom in at 0.3, movement at 0.5, zoom out at 0.7, fade
    // out at 1.0 and removal at 1.7. The handles are weak and looked up after each wait, because
    // the objects can go away in between.
    co_await engine::Seconds(0.1f);
    if (auto* o = effect.get()) o->AddComponent<FadeIn>()->SetInfo();
    co_await engine::Seconds(0.2f);
    if (auto* o = effect.get()) o->AddComponent<ZoomIn>()->SetInfo(3);
    co_await engine::Seconds(0.2f);
    if (auto* o = effect.get()) o->AddComponent<Movement>()->SetInfo(startGo.get(), lastGo.get());
    co_await engine::Seconds(0.2f);
    if (auto* o = effect.get()) o->AddComponent<ZoomOut>()->SetInfo(1);
    co_await engine::Seconds(0.3f);
    if (auto* o = effect.get()) o->AddComponent<FadeOut>()->SetInfo();
    co_await engine::Seconds(0.7f);
    if (auto* o = effect.get()) o->Destroy();
    co_await engine::Seconds(0.5f);
}
