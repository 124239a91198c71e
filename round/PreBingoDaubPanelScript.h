// The daub-speed toggles of the pre-round screen: the one of the chosen speed shows as active.
#pragma once

#include "platform/object.h"

class PreBingoDaubPanelScript : public engine::Behaviour {
  public:
    // Children "active card background" and "active circle".
    engine::ScreenObject* slowSpeedToggle = nullptr;
    engine::ScreenObject* regularSpeedToggle = nullptr;
    engine::ScreenObject* fastSpeedToggle = nullptr;

    void Init() { UpdateSelectedSpeed(); }
    void UpdateSelectedSpeed();
};
