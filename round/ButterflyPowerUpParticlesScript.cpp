/*
 * Poses the butterfly picture, if there is one, then flies the whole object to its target in 0.9
 * seconds.
 */
#include "round/ButterflyPowerUpParticlesScript.h"

void ButterflyPowerUpParticlesScript::Fly(std::function<void()> arrive) {
    if (butterflyTransform) {
        if (targetWorld.x > startWorld.x) butterflyTransform->rect.localScale.x = -1;
        butterflyTransform->rect.rotation = AngleDegrees(startWorld, targetWorld);
    }
    MoveTo(object(), targetWorld, 0.9f, engine::Ease::OutQuad, 0, std::move(arrive));
}
