#include "core/widgets/AnimationManager.h"

#include "platform/frame.h"
#include "platform/sequencer.h"

void AnimationManager::OnEnable() {
    if (animType == AnimationType::AtOnce) {
        for (ButtonAnimation& step : objectsToAnimate) step.Animate(durationAdjustment);
        return;
    }
    PlayOneByOne();
}

// Every step starts at once, so every start state shows at once; each chained sequence is held back by the
// ones before it. Endless steps and the steps that move by a tween of their own take no time in the chain.
void AnimationManager::PlayOneByOne() {
    float at = 0;
    for (ButtonAnimation& step : objectsToAnimate) {
        if (!step.objectToAnim) continue;
        const engine::SequencePtr before = step.sq;
        engine::SequencePtr s = step.Animate(durationAdjustment);
        if (!s || s == before || step.IsEndless()) continue;
        s->SetDelay(at);
        at += s->Duration();
    }
    if (!doCall) return;
    engine::Weak<AnimationManager> self(this);
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(at,
                     [self] {
                         if (auto* manager = self.get()) manager->ChainEnded();
                     })
        ->SetOwner(this);
}

void AnimationManager::ChainEnded() {
    engine::ScreenObject* next = callBackObject.get();
    AnimationManager* nextManager = next ? next->GetComponent<AnimationManager>() : nullptr;
    // Enabling starts its set.
    if (nextManager) nextManager->SetEnabled(true);
}
