// The lobby's collections button badge: shown while there is something to craft.
#pragma once

#include "platform/object.h"

class CollectionsButtonScript : public engine::Behaviour {
  public:
    engine::ScreenObject* notificationIcon = nullptr;

    void SetCraftingPending(bool available) {
        if (notificationIcon) notificationIcon->SetActive(available);
    }
};
