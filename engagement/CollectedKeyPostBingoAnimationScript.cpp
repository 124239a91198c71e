/*
 * Flies the earned key to a point on screen and flashes a glow there. A run starts either from a
 * caller through MoveKeyToButton or, when nobody has asked by the first Update after activation,
 * by itself towards the stored target. One main sequence keeps the time, while overlapping moves
 * run in side sequences owned by the same script, so killing the owner's sequences stops them all.
 * The last step calls back and removes the object.
 */
#include "engagement/CollectedKeyPostBingoAnimationScript.h"

#include "engagement/CollectedKeyPieces.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "round/ScreenPoints.h"

namespace {

using engine::Seq;

}  // namespace

// No fade in is played here, so the background stands at this 0.5 from the first frame and only
// fades out during the flight.
engine::Prefab CollectedKeyPostBingoAnimationScript::Template() {
    return [](engine::ScreenObject& root) {
        const CollectedKeyPieces pieces = CollectedKeyPieces::Make(root, 0.5f);
        pieces.HandTo(*root.AddComponent<CollectedKeyPostBingoAnimationScript>());
    };
}

// Only sets a flag, which leaves whoever activated the object time to set the target or start a
// run with a callback before the first Update.
void CollectedKeyPostBingoAnimationScript::OnEnable() { selfStartPending_ = true; }

void CollectedKeyPostBingoAnimationScript::Update(float) {
    if (!selfStartPending_) return;
    selfStartPending_ = false;
    MoveKeyToButton(target, nullptr);
}

void CollectedKeyPostBingoAnimationScript::MoveKeyToButton(engine::Vec2 targetPosition,
                                                           std::function<void()> animationFinishedCallback) {
    // Without this the next Update would start a second run, killing this one and losing its
    // callback.
    selfStartPending_ = false;
    engine::Sequencer& seq = Seq();
    seq.KillOwner(this);
    engine::ScreenObject* key = keyTransform.get();
    if (key) key->rect.localScale = {0, 0};
    if (engine::ScreenObject* p = particles.get()) p->SetActive(false);
    const float y = key ? key->rect.anchoredPosition.y : 0;
    engine::Weak<CollectedKeyPostBingoAnimationScript> self(this);
    // Steps that run on their own beside the sequence, and stop with the object.
    auto own = [self](std::function<void(engine::Sequence&)> build) {
        // The script is checked when the step fires, right before build runs, so the builders
        // below use self without a test of their own.
        return [self, build] {
            if (auto* script = self.get()) {
                auto s = Seq().CreateSequence();
                s->SetOwner(script);
                build(*s);
            }
        };
    };
    // The flight starts at 0.15 + 0.55 + 0.36 + 0.5 + 0.15 = 1.71 s and the callback follows 0.35
    // + 0.45 + 0.4 = 1.2 s later; both sums are repeated as constants in the class and have to
    // change together.
    auto s = seq.CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(0.15f);
    s->AppendCallback(own([self, key](engine::Sequence& step) {
        if (auto* p = self->particles.get()) p->SetActive(true);
        if (key) step.Append(engine::tween::Scale(key, 1.15f, 0.55f));
    }));
    // Covers the pop-up running beside the sequence, so the wobble begins only once the key is at
    // full size.
    s->AppendInterval(0.55f);
    if (key) {
        s->Append(engine::tween::Scale(key, 1, 0.12f));
        s->Join(engine::tween::Rotate(key, 6, 0.12f));
        s->Append(engine::tween::Rotate(key, -4, 0.12f));
        s->Append(engine::tween::Rotate(key, 0, 0.12f));
    } else {
        // Stands in for the three 0.12 s wobble steps, keeping the timing the same without a key.
        s->AppendInterval(0.36f);
    }
    s->AppendInterval(0.5f);
    if (key) s->Append(engine::tween::MoveY(key, y - 8, 0.15f));
    else s->AppendInterval(0.15f);
    s->AppendCallback(own([key, targetPosition](engine::Sequence& step) {
        if (!key) return;
        // Starts 0.15 s after the vertical move and lasts 0.7 s, so both axes arrive at 0.85 s.
        step.Insert(0.15f, engine::tween::MoveWorldX(key, targetPosition.x, 0.7f));
        step.Insert(0, engine::tween::MoveWorldY(key, targetPosition.y, 0.85f).SetEase(engine::Ease::InBack));
        step.Insert(0, engine::tween::Rotate(key, 2, 0.12f));
    }));
    s->AppendInterval(0.35f);
    s->AppendCallback(own([self, key](engine::Sequence& step) {
        if (engine::Image* back = self->backgroundImage.get()) step.Insert(0, engine::tween::Fade(back, 0, 0.4f));
        if (!key) return;
        step.Insert(0, engine::tween::Rotate(key, 0, 0.4f));
        // Begins 0.35 s into the flight and takes 0.5 s, so the shrink ends exactly on arrival.
        step.Insert(0, engine::tween::Scale(key, 0.5f, 0.5f));
    }));
    s->AppendInterval(0.45f);
    // Fires 0.8 s into the flight, 0.05 s before the key lands, so the key fades out as the glow
    // takes over.
    s->AppendCallback(own([self, key, targetPosition](engine::Sequence& step) {
        if (key)
            if (auto* image = key->GetComponent<engine::Image>()) step.Insert(0, engine::tween::Fade(image, 0, 0.2f));
        engine::ScreenObject* glow = self->keyGlow.get();
        if (!glow) return;
        glow->SetActive(true);
        // The glow was built at the centre of the root, so it has to be moved to the target before
        // it grows.
        ScreenPoints::SetWorldPosition(*glow, targetPosition);
        glow->rect.localScale = {0.5f, 0.5f};
        step.Insert(0, engine::tween::Scale(glow, 2, 0.4f));
        if (auto* image = glow->GetComponent<engine::Image>()) {
            image->color = {1, 1, 1, 0};
            step.Insert(0, engine::tween::Fade(image, 1, 0.3f));
            step.Insert(0.3f, engine::tween::Fade(image, 0, 0.2f));
        }
    }));
    s->AppendInterval(0.4f);
    // The callback is the last step: the removal follows it at once.
    s->AppendCallback([self, callback = std::move(animationFinishedCallback)] {
        // The script is looked up again after the callback, which may itself have removed the
        // object.
        if (callback) callback();
        if (auto* script = self.get()) script->object().Destroy();
    });
}
