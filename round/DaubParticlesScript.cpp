#include "round/DaubParticlesScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "round/ScreenPoints.h"

void DaubParticlesScript::Init(engine::Vec2 cellScreenPos, engine::Vec2 target) {
    ScreenPoints::SetWorldPosition(object(), cellScreenPos);
    targetScreenPos = target;
}

void DaubParticlesScript::Start() {
    auto& seq = engine::Engine::Current().sequencer();
    engine::ScreenObject* particles[4] = {particles1, particles2, particles3, particles4};
    for (int i = 1; i <= 4; ++i) {
        engine::ScreenObject* p = particles[i - 1];
        if (!p) continue;
        auto s = seq.CreateSequence();
        s->SetOwner(this);
        s->AppendInterval(moveDelay + (i - 1) * particleDelay);
        s->Append(engine::tween::Move(p, ScreenPoints::AnchoredPositionFor(*p, targetScreenPos),
                                      totalDuration - i * particleDelay));
    }
    engine::ScreenObject* self = &object();
    seq.DelayedCall(2.0f, [self] { self->Destroy(); })->SetOwner(self);
}
