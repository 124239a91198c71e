/*
 * Init sets the text and starts the entrance, which fades the banner in and schedules AnimateExit;
 * a tap calls the same exit early. Every fade and the timer are owned by the banner, so one
 * KillOwner call clears whatever is still pending before a new phase begins. The button's
 * interactable flag also serves as the mark of a dismissed banner.
 */
#include "core/widgets/FloatingMessageScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

void FloatingMessageScript::TakeParts() {
    if (!button) button = engine::Weak<engine::Button>(object().GetComponentInChildren<engine::Button>(true));
    if (!text) text = engine::Weak<engine::Text>(object().GetComponentInChildren<engine::Text>(true));
    // TakeParts runs twice in each Init, so listening_ makes sure that one tap calls the handler
    // once.
    if (auto* b = button.get(); b && !listening_) {
        engine::Weak<FloatingMessageScript> self(this);
        b->onClick.AddListener([self] {
            if (auto* banner = self.get()) banner->OnBannerClicked();
        });
        listening_ = true;
    }
}

engine::CanvasGroup* FloatingMessageScript::Group() {
    auto* group = object().GetComponent<engine::CanvasGroup>();
    return group ? group : object().AddComponent<engine::CanvasGroup>();
}

void FloatingMessageScript::Init(const std::string& message) {
    TakeParts();
    if (auto* t = text.get()) t->text = message;
    AnimateEnter();
}

void FloatingMessageScript::AnimateEnter() {
    TakeParts();
    exiting = false;
    if (auto* b = button.get()) b->interactable = true;
    engine::CanvasGroup* group = Group();
    group->alpha = 0;
    group->blocksRaycasts = true;
    auto& sequencer = engine::Engine::Current().sequencer();
    // Drops the exit timer of an earlier showing, so a banner shown again gets its full duration.
    sequencer.KillOwner(this);
    sequencer.Play(engine::tween::Fade(group, 1, FADE_IN_SECONDS))->SetOwner(this);
    // Real time: a sped-up screen does not cut the message short.
    engine::Weak<FloatingMessageScript> self(this);
    sequencer
        .DelayedCall(
            duration,
            [self] {
                if (auto* banner = self.get()) banner->AnimateExit();
            },
            true)
        ->SetOwner(this);
}

void FloatingMessageScript::AnimateExit() {
    const engine::Button* b = button.get();
    // A second tap or call must not restart the fade-out.
    if (b && !b->interactable) return;  // dismissed already
    exiting = true;
    auto& sequencer = engine::Engine::Current().sequencer();
    sequencer.KillOwner(this);
    engine::CanvasGroup* group = Group();
    auto sequence = sequencer.CreateSequence();
    sequence->SetOwner(this).Append(engine::tween::Fade(group, 0, FADE_OUT_SECONDS));
    // A faded banner lets touches through to what lies under it.
    engine::Weak<engine::CanvasGroup> faded(group);
    // Appended after the fade, so the banner keeps catching touches until it is fully transparent.
    sequence->AppendCallback([faded] {
        if (auto* g = faded.get()) g->blocksRaycasts = false;
    });
}

void FloatingMessageScript::OnBannerClicked() {
    // The exit must come first: AnimateExit returns at once when the button is no longer
    // interactable.
    AnimateExit();
    if (auto* b = button.get()) b->interactable = false;
}
