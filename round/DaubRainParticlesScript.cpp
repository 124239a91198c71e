#include "round/DaubRainParticlesScript.h"

#include "platform/random.h"

void DaubRainParticlesScript::Start() {
    shownDrop = engine::Random::Range(1, 5);
    engine::ScreenObject* drops[4] = {rainDrop1, rainDrop2, rainDrop3, rainDrop4};
    for (int i = 0; i < 4; ++i)
        if (drops[i]) drops[i]->SetActive(i + 1 == shownDrop);
}
