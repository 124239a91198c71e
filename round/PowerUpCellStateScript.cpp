/*
 * Steps through a list of objects: Init hides them all, then each SetNextState hides the current
 * one and shows the next.
 */
#include "round/PowerUpCellStateScript.h"

#include <string>

#include "platform/log.h"

void PowerUpCellStateScript::Init() {
    for (engine::ScreenObject* o : statesObject)
        if (o) o->SetActive(false);
}

void PowerUpCellStateScript::SetNextState() {
    const auto count = static_cast<int>(statesObject.size());
    // currentState counts from 1, with 0 for none shown: going from 1 to 2 hides entry 0 and shows
    // entry 1.
    if (currentState > 0 && currentState <= count && statesObject[currentState - 1])
        statesObject[currentState - 1]->SetActive(false);
    ++currentState;
    if (currentState <= count && statesObject[currentState - 1]) statesObject[currentState - 1]->SetActive(true);
    engine::Log::Warning("updating state to " + std::to_string(currentState));
}
