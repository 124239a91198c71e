/*
 * Makes the children of the target pop one at a time, each with a sound. Start queues them once, a
 * looping timer runs while the object is enabled, and each tick of DoAnim takes one child from the
 * front of the queue.
 */
#include "lobby/RewardScreenAnim.h"

#include "lobby/SoundManager.h"
#include "platform/frame.h"
#include "platform/sequencer.h"

void RewardScreenAnim::Start() {
    if (engine::ScreenObject* parent = target.get())
        for (const auto& child : parent->children()) objects.emplace_back(child.get());
}

void RewardScreenAnim::OnEnable() { Repeat(); }

void RewardScreenAnim::OnDisable() {
    // Each enable creates a new timer, so the old one must be stopped here or two would run
    // together.
    if (repeating_) repeating_->Kill();
    repeating_ = nullptr;
}

void RewardScreenAnim::Repeat() {
    engine::Weak<RewardScreenAnim> self(this);
    repeating_ = engine::Engine::Current().sequencer().CreateSequence();
    repeating_->SetOwner(this).AppendInterval(INTERVAL).AppendCallback([self] {
        if (auto* anim = self.get()) anim->DoAnim();
    });
    // A loop count of -1 repeats without end; once the queue is empty, DoAnim just returns.
    repeating_->SetLoops(-1);
}

void RewardScreenAnim::DoAnim() {
    while (!objects.empty() && !objects.front()) objects.pop_front();
    if (objects.empty()) return;
    engine::ScreenObject* item = objects.front().get();
    objects.pop_front();
    // The item jumps to double size, eases to 1.8, then settles at 1.
    item->rect.localScale = {2, 2};
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayAudioSfx(clip);
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(item)
        .Append(engine::tween::Scale(item, 1.8f, timee / 1.1f))
        .Append(engine::tween::Scale(item, 1.0f, timee));
}
