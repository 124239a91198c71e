#include "round/DoubleMissileParticlesScript.h"

void DoubleMissileParticlesScript::Fly(std::function<void()> arrive) {
    playedAnimation = startWorld.x >= targetWorld.x ? "left animation" : "right animation";
    const bool first = missile == 1;
    for (auto [o, on] : {std::pair{rocket1, first}, {light1, first}, {rocket2, !first}, {light2, !first}})
        if (o) o->SetActive(on);
    MoveTo(object(), targetWorld, 1.0f, engine::Ease::Linear, first ? 0.3f : 0.0f, std::move(arrive));
}
