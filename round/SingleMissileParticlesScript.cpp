/*
 * Flies the missile to targetWorld; a straight vertical flight takes the right animation.
 */
#include "round/SingleMissileParticlesScript.h"

void SingleMissileParticlesScript::Fly(std::function<void()> arrive) {
    playedAnimation = targetWorld.x < startWorld.x ? "left animation" : "right animation";
    MoveTo(object(), targetWorld, 0.9f, engine::Ease::Linear, 0, std::move(arrive));
}
