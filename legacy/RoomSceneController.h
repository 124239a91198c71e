// The room selector screen's frame. So far only what the room catalogue switches: the limited-rooms
// panel of the frame on the current screen.
#pragma once

#include "platform/engine.h"

class RoomSceneController : public engine::Behaviour {
  public:
    // The frame of the current screen; empty once that screen is gone.
    static inline engine::Weak<RoomSceneController> roomSceneControllerinstance;

    engine::Weak<engine::ScreenObject> limitedPanel;

    void Awake() override { roomSceneControllerinstance = engine::Weak<RoomSceneController>(this); }
};
