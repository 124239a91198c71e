/*
 * Grows the fill image to a height that stands for the rating. SetProgressBarPercent resets the
 * bar and queues one sequence: delay, sound on, growth, sound off. The sequence is owned by the
 * bar, which lets ResetProgressBar cancel it.
 */
#include "round/PreBingoPowerUpProgressbarScript.h"

#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/RoundServices.h"

void PreBingoPowerUpProgressbarScript::Init() {
    powerUpBarFillSfx = object().GetComponent<engine::AudioSource>();
    ResetProgressBar();
}

void PreBingoPowerUpProgressbarScript::ResetProgressBar() {
    if (!fillBarImage) return;
    // A fill still waiting out its delay would otherwise start growing after the reset.
    engine::Engine::Current().sequencer().KillOwner(this);
    fillBarImage->object().rect.sizeDelta = {FILL_WIDTH, fillImageMinHeight};
}

void PreBingoPowerUpProgressbarScript::SetProgressBarPercent(float percent, float delay) {
    ResetProgressBar();
    if (!fillBarImage) return;
    // With the default heights, 0.5 gives 515 + 490 * 0.5 = 760.
    const float target = fillImageMinHeight + (fillImageMaxHeight - fillImageMinHeight) * percent;
    engine::Weak<PreBingoPowerUpProgressbarScript> self(this);
    auto sequence = engine::Engine::Current().sequencer().CreateSequence();
    sequence->SetOwner(this).SetUpdate(true).AppendInterval(delay);
    sequence->AppendCallback([self] {
        PreBingoPowerUpProgressbarScript* bar = self.get();
        if (bar && bar->powerUpBarFillSfx && RoundServices::Current().IsSoundEnabled()) bar->powerUpBarFillSfx->Play();
    });
    // The duration scales with the rating, so the bar grows at the same speed whatever its target:
    // 0.35 s for a full bar, 0.175 s for half.
    sequence->Append(engine::tween::Size(&fillBarImage->object(), {FILL_WIDTH, target}, percent * 0.35f));
    sequence->AppendCallback([self] {
        if (auto* bar = self.get()) bar->StopSound();
    });
}

void PreBingoPowerUpProgressbarScript::StopSound() {
    if (powerUpBarFillSfx && RoundServices::Current().IsSoundEnabled()) powerUpBarFillSfx->Stop();
}

// Cuts the sound when the bar is disabled in mid-fill, without waiting for the last callback of
// the sequence.
void PreBingoPowerUpProgressbarScript::OnDisable() { StopSound(); }

void PreBingoPowerUpProgressbarScript::OnDestroy() {
    if (fillBarsParent) engine::Engine::Current().sequencer().KillTweensOf(fillBarsParent);
}
