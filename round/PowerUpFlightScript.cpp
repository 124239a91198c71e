/*
 * Records where a flight starts and ends, then hands the derived class a callback to run on
 * arrival. It also supplies the move and angle helpers for such flights.
 */
#include "round/PowerUpFlightScript.h"

#include <cmath>

#include "platform/frame.h"
#include "round/ScreenPoints.h"

void PowerUpFlightScript::Launch(engine::Vec2 target, std::function<void()> daub) {
    startWorld = ScreenPoints::WorldPosition(object());
    targetWorld = target;
    engine::Weak<PowerUpFlightScript> self(this);
    Fly([self, daub = std::move(daub)] {
        PowerUpFlightScript* s = self.get();
        // If the script is gone by arrival, nothing is daubed. The flag is set before the daub
        // runs, so a second arrival does nothing.
        if (!s || s->arrived) return;
        s->arrived = true;
        if (daub) daub();
    });
}

void PowerUpFlightScript::MoveTo(engine::ScreenObject& mover, engine::Vec2 worldPoint, float duration,
                                 engine::Ease ease, float delay, std::function<void()> then) {
    engine::Vec2 to = ScreenPoints::AnchoredPositionFor(mover, worldPoint);
    auto seq = engine::Engine::Current().sequencer().CreateSequence();
    seq->SetOwner(this);
    if (delay > 0) seq->AppendInterval(delay);
    seq->Append(engine::tween::Move(&mover, to, duration).SetEase(ease));
    if (then) seq->AppendCallback(std::move(then));
}

float PowerUpFlightScript::AngleDegrees(engine::Vec2 from, engine::Vec2 to) {
    float angle = static_cast<float>(std::atan2(to.y - from.y, to.x - from.x) * 180.0 / 3.14159265358979323846);
    // atan2 gives -180 to 180; negatives are shifted, so -90 becomes 270.
    return angle < 0 ? angle + 360 : angle;
}
