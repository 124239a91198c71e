#include "round/EyeDropperPowerUpParticlesScript.h"

#include "platform/frame.h"
#include "round/ScreenPoints.h"

void EyeDropperPowerUpParticlesScript::Fly(std::function<void()> arrive) {
    engine::Vec2 back = ScreenPoints::AnchoredPositionFor(object(), startWorld);
    engine::Vec2 there = ScreenPoints::AnchoredPositionFor(object(), targetWorld);
    auto seq = engine::Engine::Current().sequencer().CreateSequence();
    seq->SetOwner(this);
    seq->Append(engine::tween::Move(&object(), there, 0.6f));
    seq->Append(engine::tween::Move(&object(), back, 0.6f));
    seq->InsertCallback(1.45f, std::move(arrive));
}
