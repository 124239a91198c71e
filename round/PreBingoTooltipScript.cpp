/*
 * Fades a tooltip in at start and, on a touch in a later frame, fades it out and destroys its
 * object. Awake notes the frame of creation, Start launches the fade-in under this script's
 * ownership, and Update watches the touch count until the destroyed flag shows that closing has
 * begun.
 */
#include "round/PreBingoTooltipScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

void PreBingoTooltipScript::Awake() { madeInFrame_ = engine::Engine::Current().frameCount(); }

void PreBingoTooltipScript::Place(engine::Vec2 buttonPosition) {
    engine::Engine& e = engine::Engine::Current();
    object().rect.anchorMin = object().rect.anchorMax = {0.5f, 0.5f};
    // The anchors sit at the parent's middle, so its world centre is subtracted: a button at (300,
    // 500) under a parent centred at (100, 200) gives (200, 300).
    const engine::Vec2 origin = object().parent() ? e.WorldRect(*object().parent()).Center() : engine::Vec2{};
    object().rect.anchoredPosition = buttonPosition - origin;
}

void PreBingoTooltipScript::Start() {
    canvasGroup = object().GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = object().AddComponent<engine::CanvasGroup>();
    canvasGroup->alpha = 0;
    engine::Engine::Current().sequencer().Play(engine::tween::Fade(canvasGroup, 1, FADE_SECONDS))->SetOwner(this);
}

void PreBingoTooltipScript::Update(float) {
    engine::Engine& e = engine::Engine::Current();
    // The tap that opened the tooltip is still in this frame's input; it must not close it again.
    if (e.frameCount() == madeInFrame_) return;
    if (e.input().touchCount() > 0 && !destroyed) OnTooltipClicked();
}

void PreBingoTooltipScript::OnTooltipClicked() {
    if (destroyed) return;
    destroyed = true;
    auto& sequencer = engine::Engine::Current().sequencer();
    // Stops a fade-in that is still running, so two fades never drive alpha together. It must
    // precede the new sequence, which takes the same owner.
    sequencer.KillOwner(this);
    engine::ScreenObject* self = &object();
    auto fade = sequencer.CreateSequence();
    fade->SetOwner(this);
    if (canvasGroup) fade->Append(engine::tween::Fade(canvasGroup, 0, FADE_SECONDS));
    else fade->AppendInterval(FADE_SECONDS);
    fade->AppendCallback([self] {
        self->SetActive(false);
        self->Destroy();
    });
}
