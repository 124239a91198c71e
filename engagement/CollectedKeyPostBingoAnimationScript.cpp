#include "engagement/CollectedKeyPostBingoAnimationScript.h"

#include "platform/sequencer.h"
#include "round/ScreenPoints.h"

namespace {

engine::Sequencer& Seq() { return engine::Engine::Current().sequencer(); }

}  // namespace

engine::Prefab CollectedKeyPostBingoAnimationScript::Template() {
    return [](engine::ScreenObject& root) {
        root.rect.Stretch();
        engine::ScreenObject* background = root.AddChild("background");
        background->rect.Stretch();
        auto* dim = background->AddComponent<engine::Image>();
        dim->color = {0, 0, 0, 0.5f};
        auto* script = root.AddComponent<CollectedKeyPostBingoAnimationScript>();
        script->backgroundImage = engine::Weak<engine::Image>(dim);
        engine::Image* glow = engine::MakeImage(&root, "KeyGlow", {0, 0}, {200, 200}, {1, 0.93f, 0.55f, 0}, "key_glow");
        glow->raycastTarget = false;
        glow->objectPtr()->SetActive(false);
        script->keyGlow = engine::Weak<engine::ScreenObject>(glow->objectPtr());
        engine::ScreenObject* sparkles = engine::MakeObject(&root, "Particles", {0, 0}, {300, 300});
        sparkles->SetActive(false);
        script->particles = engine::Weak<engine::ScreenObject>(sparkles);
        engine::Image* key = engine::MakeImage(&root, "Key", {0, 0}, {140, 140}, {0.98f, 0.84f, 0.2f, 1}, "key_icon");
        key->raycastTarget = false;
        script->keyTransform = engine::Weak<engine::ScreenObject>(key->objectPtr());
    };
}

void CollectedKeyPostBingoAnimationScript::OnEnable() { selfStartPending_ = true; }

void CollectedKeyPostBingoAnimationScript::Update(float) {
    if (!selfStartPending_) return;
    selfStartPending_ = false;
    MoveKeyToButton(target, nullptr);
}

void CollectedKeyPostBingoAnimationScript::MoveKeyToButton(engine::Vec2 targetPosition,
                                                           std::function<void()> animationFinishedCallback) {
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
        return [self, build] {
            if (auto* script = self.get()) {
                auto s = Seq().CreateSequence();
                s->SetOwner(script);
                build(*s);
            }
        };
    };
    auto s = seq.CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(0.15f);
    s->AppendCallback(own([self, key](engine::Sequence& step) {
        if (auto* p = self->particles.get()) p->SetActive(true);
        if (key) step.Append(engine::tween::Scale(key, 1.15f, 0.55f));
    }));
    s->AppendInterval(0.55f);
    if (key) {
        s->Append(engine::tween::Scale(key, 1, 0.12f));
        s->Join(engine::tween::Rotate(key, 6, 0.12f));
        s->Append(engine::tween::Rotate(key, -4, 0.12f));
        s->Append(engine::tween::Rotate(key, 0, 0.12f));
    } else {
        s->AppendInterval(0.36f);
    }
    s->AppendInterval(0.5f);
    if (key) s->Append(engine::tween::MoveY(key, y - 8, 0.15f));
    else s->AppendInterval(0.15f);
    s->AppendCallback(own([key, targetPosition](engine::Sequence& step) {
        if (!key) return;
        step.Insert(0.15f, engine::tween::MoveWorldX(key, targetPosition.x, 0.7f));
        step.Insert(0, engine::tween::MoveWorldY(key, targetPosition.y, 0.85f).SetEase(engine::Ease::InBack));
        step.Insert(0, engine::tween::Rotate(key, 2, 0.12f));
    }));
    s->AppendInterval(0.35f);
    s->AppendCallback(own([self, key](engine::Sequence& step) {
        if (engine::Image* back = self->backgroundImage.get()) step.Insert(0, engine::tween::Fade(back, 0, 0.4f));
        if (!key) return;
        step.Insert(0, engine::tween::Rotate(key, 0, 0.4f));
        step.Insert(0, engine::tween::Scale(key, 0.5f, 0.5f));
    }));
    s->AppendInterval(0.45f);
    s->AppendCallback(own([self, key, targetPosition](engine::Sequence& step) {
        if (key)
            if (auto* image = key->GetComponent<engine::Image>()) step.Insert(0, engine::tween::Fade(image, 0, 0.2f));
        engine::ScreenObject* glow = self->keyGlow.get();
        if (!glow) return;
        glow->SetActive(true);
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
        if (callback) callback();
        if (auto* script = self.get()) script->object().Destroy();
    });
}
