// The debug gate: once per start-up it decides from the gameplay record's list of allowed players
// whether this player gets the game's debug lines and the in-game log viewer.
#pragma once

#include <string>

#include "core/GameplayData.h"
#include "platform/object.h"

class GameDebuggerManager : public engine::Behaviour {
  public:
    // The in-game log viewer's screen object, set in its screen.
    engine::Weak<engine::ScreenObject> logViewerObject;

    // Run by the start-up once the player record and the gameplay record are loaded.
    void CheckDebuggerForCurrentUser();
    // The rule: a non-empty name list, and either every player allowed or this exact (case-sensitive) name
    // in it. No record, an empty list or an empty name for a name match keeps the gate closed.
    static bool IsDebuggerAllowed(const GameplayData* gameplayData, const std::string& playerUsername);
};
