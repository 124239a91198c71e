#include "lobby/NewBehaviourScript.h"

#include "platform/frame.h"
#include "round/ScreenPoints.h"

void NewBehaviourScript::Start() {
    // The canvas is the camera's view: its upper-right corner is the screen's.
    if (engine::ScreenObject* o = obj.get()) ScreenPoints::SetWorldPosition(*o, engine::Engine::kReferenceResolution);
}
