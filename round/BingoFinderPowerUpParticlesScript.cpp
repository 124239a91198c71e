/*
 * Flies the magnifier by MoveTo, which also takes over the arrival callback.
 */
#include "round/BingoFinderPowerUpParticlesScript.h"

void BingoFinderPowerUpParticlesScript::Fly(std::function<void()> arrive) {
    MoveTo(object(), targetWorld, 1.15f, engine::Ease::OutQuad, 0, std::move(arrive));
}
