/*
 * Drives a popup's entrance and exit with sequencer tweens on whichever parts are set.
 * AnimateEnter fits the popup to the screen once, lists it in PopupRegistry and starts separate
 * timelines for panel, icon, layers and particles. AnimateExit stops the entrance, runs
 * exitCallback and starts the way out, which ends in FinishExit; there the popup leaves the
 * registry, runs its last callback and is hidden or destroyed. Callbacks may destroy the popup, so
 * the work after them first checks an engine::Weak handle.
 */
#include "core/PopupAnimator.h"

#include "core/PlayerSwitches.h"

#include <algorithm>

#include "core/PopupRegistry.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "platform/device.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/services.h"

namespace {
// Gives each popup its own sequence ids, such as popup_enter_sequence1 for the first, so killing
// by id leaves other popups' animations running.
int nextInstanceNumber = 1;
using engine::Seq;
}  // namespace

PopupAnimator::PopupAnimator() : instanceNumber_(nextInstanceNumber++) {}

void PopupAnimator::Awake() {
    auto* source = object().AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    audioSource = engine::Weak<engine::AudioSource>(source);
}

// Screen fitting waits for the first entrance (or pre-entrance state), so that a template may set the
// fields after adding the component.
void PopupAnimator::FitToScreen() {
    if (fitted_) return;
    fitted_ = true;
    if (auto* device = engine::Services::Get<engine::Device>()) {
        float h = static_cast<float>(device->ScreenHeight());
        // On a screen 1920 high the default 1200 becomes 1920 and -1200 becomes -1920; 0 stays 0,
        // and a value already further out is kept.
        if (offScreenPosition < 0) offScreenPosition = std::min(offScreenPosition, -h);
        if (offScreenPosition > 0) offScreenPosition = std::max(offScreenPosition, h);
    }
    // A parent fitted to a notched screen's safe area: the background reaches past it to the edges.
    engine::ScreenObject* parent = object().parent();
    const SafeAreaUIFixer* fixer = parent ? parent->GetComponent<SafeAreaUIFixer>() : nullptr;
    if (fixer && fixer->HasNotch()) {
        const engine::Vec2 margins{fixer->HorizontalMargin(), fixer->VerticalMargin()};
        engine::ScreenObject* target = backgroundImage ? backgroundImage->objectPtr() : &object();
        engine::Vec2 min{-margins.x, -margins.y};
        engine::Vec2 max{margins.x, margins.y};
        // Offsets from the anchors: keep the anchors, set the two corners.
        auto& r = target->rect;
        // With margins of 40 and 60 and a centred pivot, sizeDelta is 80 by 120 and the position
        // comes out at 0, 0, so the layer grows evenly on opposite sides.
        r.sizeDelta = max - min;
        r.anchoredPosition = min + r.sizeDelta * r.pivot;
    }
}

void PopupAnimator::PlaySound(const std::string& clip) {
    // No sound switch installed means no settings switches yet: popups play no sound.
    const auto* sound = engine::Services::Get<SoundSwitch>();
    // The source is missing until Awake has run, and an empty clip name means a silent popup.
    if (!audioSource || clip.empty() || !sound || !sound->IsSoundEnabled()) return;
    audioSource->PlayOneShot(clip);
}

// The panel must be set: callers test it first, as it is dereferenced here unchecked.
float PopupAnimator::PanelCoordinate() const {
    const auto& p = containerRectTransform->rect.anchoredPosition;
    return direction == AnimationDirection::Horizontal ? p.x : p.y;
}

void PopupAnimator::SetPanelCoordinate(float value) {
    auto& p = containerRectTransform->rect.anchoredPosition;
    (direction == AnimationDirection::Horizontal ? p.x : p.y) = value;
}

engine::TweenSpec PopupAnimator::MovePanel(float to, float duration) {
    engine::ScreenObject* panel = containerRectTransform.get();
    return direction == AnimationDirection::Horizontal ? engine::tween::MoveX(panel, to, duration)
                                                       : engine::tween::MoveY(panel, to, duration);
}

void PopupAnimator::AnimateEnter() {
    FitToScreen();
    object().SetActive(true);
    PopupRegistry::Shown(*this);
    PlaySound(slideDownSfx);
    if (popupParticles) popupParticles->SetActive(false);

    if (auto* canvas = fadingCanvas.get()) {
        canvas->alpha = 0;
        Seq().Play(engine::tween::Fade(canvas, 1, canvasFadeDuration))->SetOwner(this);
    }

    const std::string enterId = EnterSequenceId();
    if (containerRectTransform) {
        // -1 marks a rest position not read yet. It has to be read before the panel moves off
        // screen, and is kept for later showings because the exit leaves the panel away from its
        // place.
        if (originalContainerPos == -1) originalContainerPos = PanelCoordinate();
        SetPanelCoordinate(offScreenPosition);
        auto s = Seq().CreateSequence();
        s->SetId(enterId).SetOwner(this);
        s->AppendInterval(0.1f);
        // From 1200 with a rest position of 0 and the default bounce of -25, the panel runs past
        // its place to -25, then settles back at 0.
        s->Append(MovePanel(originalContainerPos + bounceDistance, enterDuration));
        s->Append(MovePanel(originalContainerPos, bounceDuration));
    }

    if (auto* icon = popupIcon.get()) {
        engine::ScreenObject* t = icon->objectPtr();
        icon->color = engine::Color{1, 1, 1, 0};
        t->rect.localScale = {initialIconScale, initialIconScale};
        t->rect.rotation = initialIconRotation;
        auto s = Seq().CreateSequence();
        s->SetId(enterId).SetOwner(this);
        // With the default durations the panel lands at 0.1 + 0.3 + 0.1 = 0.5 s, just as the icon
        // starts. The icon shrinks to 0.95 by 0.75 s and settles at full size by 0.85 s.
        s->Insert(0.5f, engine::tween::Fade(icon, 1, 0.3f));
        s->Insert(0.5f, engine::tween::Scale(t, 0.95f, 0.25f));
        s->Insert(0.5f + 0.25f, engine::tween::Scale(t, 1.0f, 0.1f));
        s->Insert(0.5f, engine::tween::Rotate(t, 0, 0.2f));
    }

    if (auto* background = backgroundImage.get()) {
        background->color = engine::Color{1, 1, 1, 0};
        Seq().Play(engine::tween::Fade(background, 1, 0.4f))->SetOwner(this);
    }

    if (popupParticles) {
        engine::Weak<engine::ScreenObject> particles = popupParticles;
        auto s = Seq().CreateSequence();
        s->SetId(enterId).SetOwner(this);
        s->AppendInterval(popupParticlesDelay);
        s->AppendCallback([particles] {
            if (auto* p = particles.get()) p->SetActive(true);
        });
    }
}

void PopupAnimator::StopEntrance() {
    Seq().Kill(EnterSequenceId());
    // These two fades are played without an id, so they can only be stopped through their targets.
    if (auto* canvas = fadingCanvas.get()) Seq().KillTweensOf(canvas);
    if (auto* background = backgroundImage.get()) Seq().KillTweensOf(background);
}

void PopupAnimator::AnimateExit() {
    // One exit at a time: a second close tap while the popup leaves changes nothing.
    if (exiting_) return;
    exiting_ = true;
    // The entrance would otherwise keep moving the panel and fading the layers against the exit.
    StopEntrance();

    engine::Weak<PopupAnimator> self(this);
    if (exitCallback) {
        // Runs a copy, since the callback may replace the field or destroy the popup that holds
        // it.
        auto cb = exitCallback;
        cb();
        if (!self) return;
    }
    PlaySound(slideUpSfx);

    if (auto* background = backgroundImage.get()) Seq().Play(engine::tween::Fade(background, 0, 0.4f))->SetOwner(this);

    // Just one branch below ends the exit: the panel's sequence if there is a panel, else the
    // canvas fade, else a plain delay. Two of them would run the finished callback twice.
    const bool hasPanel = static_cast<bool>(containerRectTransform);
    if (auto* canvas = fadingCanvas.get()) {
        auto s = Seq().Play(engine::tween::Fade(canvas, 0, canvasFadeDuration));
        s->SetOwner(this);
        if (!hasPanel)
            s->AppendCallback([self] {
                if (auto* p = self.get()) p->FinishExit(false);
            });
    } else if (!hasPanel) {
        // Nothing to animate: the exit still ends, on the canvas fade's time.
        Seq()
            .DelayedCall(canvasFadeDuration,
                         [self] {
                             if (auto* p = self.get()) p->FinishExit(false);
                         })
            ->SetOwner(this);
    }

    if (hasPanel) {
        auto s = Seq().CreateSequence();
        s->SetId(ExitSequenceId()).SetOwner(this);
        if (direction == AnimationDirection::Horizontal) {
            // With a rest position of 0 and default fields, a horizontal panel backs up to 25 and
            // leaves at -1200, opposite to where it entered. A vertical one dips to -25 and
            // returns to 1200, the side it came from.
            s->Append(MovePanel(originalContainerPos - bounceDistance, 0.1f));
            s->Append(MovePanel(-offScreenPosition, 0.3f));
        } else {
            s->Append(MovePanel(originalContainerPos + bounceDistance, 0.1f));
            s->Append(MovePanel(offScreenPosition, 0.3f));
        }
        s->AppendCallback([self] {
            if (auto* p = self.get()) p->FinishExit(true);
        });
    }
}

void PopupAnimator::FinishExit(bool hide) {
    engine::Weak<PopupAnimator> self(this);
    // Cleared and unlisted before the callback runs, so the callback already sees this popup as
    // closed.
    exiting_ = false;
    PopupRegistry::Gone(*this);
    if (exitAnimationFinishedCallback) {
        auto cb = exitAnimationFinishedCallback;
        cb();
    }
    PopupAnimator* p = self.get();
    if (!p || p->object().IsDestroyPending()) return;
    if (hide) p->object().SetActive(false);
    if (p->destroyOnPopupExit) p->object().Destroy();
}

void PopupAnimator::SetPreEnterState() {
    FitToScreen();
    if (popupParticles) popupParticles->SetActive(false);
    if (auto* canvas = fadingCanvas.get()) canvas->alpha = 0;
    if (containerRectTransform) {
        // Must be read while the panel is at rest; AnimateEnter then keeps this value, as the
        // panel is already off screen by that time.
        originalContainerPos = PanelCoordinate();
        SetPanelCoordinate(offScreenPosition);
    }
    if (auto* background = backgroundImage.get()) background->color = engine::Color{1, 1, 1, 0};
}

void PopupAnimator::SetBackgroundLayerDisabled() {
    if (auto* background = backgroundImage.get()) background->object().SetActive(false);
    // With the handle empty, later fades skip the layer. If this comes before the first fit,
    // FitToScreen widens the popup's own object instead.
    backgroundImage = {};
}

void PopupAnimator::OnDisable() { PopupRegistry::Gone(*this); }

void PopupAnimator::OnDestroy() {
    PopupRegistry::Gone(*this);
    auto& seq = Seq();
    seq.Kill(EnterSequenceId());
    seq.Kill(ExitSequenceId());
    if (auto* panel = containerRectTransform.get()) seq.KillTweensOf(panel);
    if (auto* icon = popupIcon.get()) {
        // The icon has tweens on two targets: the image for its fade, its object for scale and
        // rotation.
        seq.KillTweensOf(icon);
        seq.KillTweensOf(icon->objectPtr());
    }
    if (auto* canvas = fadingCanvas.get()) seq.KillTweensOf(canvas);
    if (auto* background = backgroundImage.get()) seq.KillTweensOf(background);
}
