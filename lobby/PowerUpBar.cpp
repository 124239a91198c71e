/*
 * Switches the two effect images on, then starts independent timed effects on them and on the bar,
 * skipping objects that are gone.
 */
#include "lobby/PowerUpBar.h"

#include "platform/frame.h"
#include "platform/sequencer.h"

void PowerUpBar::CheckImgePlaced() {
    auto& sequencer = engine::Engine::Current().sequencer();
    engine::Weak<engine::ScreenObject> white = whiteImage;
    engine::Weak<engine::ScreenObject> effect = effectImage;
    for (auto* o : {white.get(), effect.get()})
        if (o) o->SetActive(true);
    // The callback holds weak handles, so an image destroyed during the 2.5 seconds is skipped.
    sequencer
        .DelayedCall(FLASH_SECONDS,
                     [white, effect] {
                         for (auto* o : {white.get(), effect.get()})
                             if (o) o->SetActive(false);
                     })
        ->SetOwner(this);
    if (engine::ScreenObject* bar = powerUpBar.get())
        sequencer.Play(engine::tween::ShakeRotation(bar, 2, 40, 8, 0, true))->SetOwner(bar);
    // Both scalings together take 2, so the glow has shrunk to nothing before the flash ends at
    // 2.5.
    if (engine::ScreenObject* glow = white.get()) {
        auto s = sequencer.CreateSequence();
        s->SetOwner(glow).Append(engine::tween::Scale(glow, 1.2f, 1)).Append(engine::tween::Scale(glow, 0.0f, 1));
    }
}
