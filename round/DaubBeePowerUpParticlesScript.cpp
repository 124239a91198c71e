#include "round/DaubBeePowerUpParticlesScript.h"

void DaubBeePowerUpParticlesScript::Fly(std::function<void()> arrive) {
    if (beeTransform && targetWorld.x > startWorld.x) beeTransform->rect.localScale.x = -1;
    MoveTo(object(), targetWorld, 0.9f, engine::Ease::OutQuad, 0, std::move(arrive));
}
