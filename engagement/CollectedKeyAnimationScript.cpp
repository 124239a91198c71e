/*
 * Plays the earned key's animation in two versions, one flying to a tab and one staying in place.
 * Each first kills whatever the script still has running, resets the key and particles, then
 * builds one main sequence that sets the timing. Steps that overlap are started from it as side
 * sequences, whose length the main one does not wait for; the intervals after them are chosen to
 * match. All sequences are owned by the script, so one KillOwner call stops them together. The run
 * ends with the caller's callback and the object's removal.
 */
#include "engagement/CollectedKeyAnimationScript.h"

#include "engagement/CollectedKeyPieces.h"
#include "platform/frame.h"
#include "platform/sequencer.h"

namespace {

using engine::Seq;

using Build = std::function<void(engine::Sequence&)>;

// A step that runs on its own beside the main sequence, and stops with the object.
std::function<void()> Own(engine::Weak<CollectedKeyAnimationScript> self, Build build) {
    // The script is looked up when the step fires, not when the run is built. The build function
    // runs straight after that check, which is why the builders below may use self without testing
    // it again.
    return [self, build = std::move(build)] {
        if (auto* script = self.get()) {
            auto s = Seq().CreateSequence();
            s->SetOwner(script);
            build(*s);
        }
    };
}

// The background fades in from transparent to the look it was supplied with (its picture's tint, or the
// dim colour of a background without a picture).
void FadeInBackground(CollectedKeyAnimationScript& script) {
    engine::Image* back = script.backgroundImage.get();
    if (!back) return;
    // The supplied alpha is read before it is zeroed, because it is the fade's target: 0.6 for the
    // template's background.
    const float alpha = back->color.a;
    back->color.a = 0;
    auto s = Seq().CreateSequence();
    s->SetOwner(&script);
    s->Append(engine::tween::Fade(back, alpha, 0.3f));
}

// The glow, shown at `from` with its image transparent white, grows to `to` and flashes.
Build Glow(engine::ScreenObject* glow, float from, float to, float growSeconds, float fadeIn, float fadeOut) {
    // The fade out is fixed at 0.3 s, so fadeIn must not be longer than that. With 0.2 in and 0.2
    // out, the glow holds full strength from 0.2 to 0.3 s and is gone at 0.5 s, while the growth
    // may still run on unseen.
    return [glow, from, to, growSeconds, fadeIn, fadeOut](engine::Sequence& step) {
        if (!glow) return;
        glow->SetActive(true);
        glow->rect.localScale = {from, from};
        step.Insert(0, engine::tween::Scale(glow, to, growSeconds));
        if (auto* image = glow->GetComponent<engine::Image>()) {
            image->color = {1, 1, 1, 0};
            step.Insert(0, engine::tween::Fade(image, 1, fadeIn));
            step.Insert(0.3f, engine::tween::Fade(image, 0, fadeOut));
        }
    };
}

// The finished callback as the last step, then the removal.
void Finish(engine::Sequence& s, engine::Weak<CollectedKeyAnimationScript> self, std::function<void()> callback) {
    // The callback runs while the object still exists. The script is looked up only afterwards,
    // since the callback itself may have removed it.
    s.AppendCallback([self, callback = std::move(callback)] {
        if (callback) callback();
        if (auto* script = self.get()) script->object().Destroy();
    });
}

}  // namespace

void CollectedKeyAnimationScript::MoveKeyToTab(engine::Vec2 target, std::function<void()> animationFinishedCallback) {
    Seq().KillOwner(this);
    engine::ScreenObject* key = keyTransform.get();
    if (key) key->rect.localScale = {0, 0};
    if (engine::ScreenObject* p = particles.get()) p->SetActive(false);
    FadeInBackground(*this);
    // The resting height is read once, so the bobs below are offsets from it and do not add up.
    const float y = key ? key->rect.anchoredPosition.y : 0;
    engine::Weak<CollectedKeyAnimationScript> self(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(0.15f);
    if (key) {
        s->Append(engine::tween::Scale(key, 1.75f, 0.25f));
        s->Append(engine::tween::Scale(key, 1.5f, 0.1f));
    } else {
        // Equals the two scale steps, 0.25 + 0.1, so a missing key leaves the later steps and the
        // callback at the same times.
        s->AppendInterval(0.35f);
    }
    s->AppendCallback([self] {
        if (auto* script = self.get())
            if (engine::ScreenObject* p = script->particles.get()) p->SetActive(true);
    });
    s->AppendCallback(Own(self, Glow(keyGlow.get(), 0.75f, 2, 0.7f, 0.3f, 0.1f)));
    s->AppendInterval(0.5f);
    if (key) {
        s->Append(engine::tween::MoveY(key, y - 8, 0.15f));
        s->Append(engine::tween::MoveY(key, y + 8, 0.12f));
        s->Join(engine::tween::Rotate(key, 4, 0.12f));
        s->Append(engine::tween::MoveY(key, y - 8, 0.1f));
        // This joined turn is longer than the 0.1 s move beside it, so the step lasts 0.12 s and
        // the bob totals 0.15 + 0.12 + 0.12 = 0.39 s, the interval used without a key.
        s->Join(engine::tween::Rotate(key, -2, 0.12f));
    } else {
        s->AppendInterval(0.39f);
    }
    // The target is in world coordinates, unlike the local heights of the bob. The vertical move
    // starts 0.1 s late but is 0.1 s shorter, so both axes arrive together at 0.45 s.
    s->AppendCallback(Own(self, [key, target](engine::Sequence& step) {
        if (!key) return;
        step.Insert(0, engine::tween::MoveWorldX(key, target.x, 0.45f).SetEase(engine::Ease::InBack));
        step.Insert(0.1f, engine::tween::MoveWorldY(key, target.y, 0.35f));
        step.Insert(0, engine::tween::Rotate(key, 2, 0.12f));
    }));
    s->AppendInterval(0.25f);
    // Starts 0.25 s into the flight and lasts 0.2 s, so the key finishes shrinking and
    // straightening just as it lands.
    s->AppendCallback(Own(self, [self, key](engine::Sequence& step) {
        if (engine::Image* back = self->backgroundImage.get()) step.Insert(0, engine::tween::Fade(back, 0, 0.2f));
        if (!key) return;
        step.Insert(0, engine::tween::Rotate(key, 0, 0.2f));
        step.Insert(0, engine::tween::Scale(key, 0.585f, 0.2f));
    }));
    s->AppendInterval(0.2f);
    Finish(*s, self, std::move(animationFinishedCallback));
}

// The whole run takes 0.15 + 0.65 + 1.25 + 0.95 = 3 s. There is no flight, so all the key's moves
// sit in the main sequence and only the glow runs beside it.
void CollectedKeyAnimationScript::ShowKey(std::function<void()> animationFinishedCallback) {
    Seq().KillOwner(this);
    engine::ScreenObject* key = keyTransform.get();
    if (key) key->rect.localScale = {0, 0};
    if (engine::ScreenObject* p = particles.get()) p->SetActive(false);
    FadeInBackground(*this);
    const float y = key ? key->rect.anchoredPosition.y : 0;
    engine::Weak<CollectedKeyAnimationScript> self(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(0.15f);
    if (key) {
        s->Append(engine::tween::Scale(key, 1.75f, 0.55f));
        s->Append(engine::tween::Scale(key, 1.5f, 0.1f));
    } else {
        s->AppendInterval(0.65f);
    }
    s->AppendCallback([self] {
        if (auto* script = self.get())
            if (engine::ScreenObject* p = script->particles.get()) p->SetActive(true);
    });
    s->AppendCallback(Own(self, Glow(keyGlow.get(), 0.5f, 1.75f, 0.8f, 0.2f, 0.2f)));
    s->AppendInterval(1.25f);
    if (key) {
        s->Append(engine::tween::MoveY(key, y - 8, 0.15f));
        s->Append(engine::tween::MoveY(key, y + 8, 0.1f));
        s->Append(engine::tween::MoveY(key, 8, 0.4f).SetEase(engine::Ease::InBack));
        s->Join(engine::tween::Rotate(key, 0, 0.2f));
        // Joined to the 0.4 s move, so the background is clear before the final shrink begins.
        if (engine::Image* back = backgroundImage.get()) s->Join(engine::tween::Fade(back, 0, 0.4f));
        s->Append(engine::tween::Scale(key, 0.585f, 0.3f));
    } else {
        s->AppendInterval(0.95f);
    }
    Finish(*s, self, std::move(animationFinishedCallback));
}

// The script gets weak references to the pieces, which belong to the root's object tree.
engine::Prefab CollectedKeyAnimationScript::Template() {
    return [](engine::ScreenObject& root) {
        const CollectedKeyPieces pieces = CollectedKeyPieces::Make(root, 0.6f);
        pieces.HandTo(*root.AddComponent<CollectedKeyAnimationScript>());
    };
}
