// Puts its object's drawing on a named layer at an order.
#pragma once

#include <string>

#include "platform/object.h"

class SetRendererLayer : public engine::Behaviour {
  public:
    std::string layerName;
    int layerOrder = 0;

    void Start() override;
};
