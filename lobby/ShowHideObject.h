// Shows or hides its object when it starts.
#pragma once

#include "platform/object.h"

class ShowHideObject : public engine::Behaviour {
  public:
    bool bHide = false;

    void Start() override { object().SetActive(!bHide); }
};
