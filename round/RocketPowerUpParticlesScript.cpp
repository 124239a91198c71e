/*
 * Sets the rocket's angle once from start to target, then hands the arrival callback to the move.
 */
#include "round/RocketPowerUpParticlesScript.h"

void RocketPowerUpParticlesScript::Fly(std::function<void()> arrive) {
    if (rocketTransform) rocketTransform->rect.rotation = AngleDegrees(startWorld, targetWorld);
    MoveTo(object(), targetWorld, 0.9f, engine::Ease::OutQuad, 0, std::move(arrive));
}
