// Moves an object to another place on iPads and on screens shorter than 1.75 : 1, or switches it off.
#pragma once

#include "platform/object.h"

class ObjectPosition : public engine::Behaviour {
  public:
    static constexpr float _scaleMobilePhone = 1.75f;
    static constexpr const char* _iPadModel = "iPad";

    float _xPosition = 0;
    float _yPosition = 0;
    bool _isActive = true;

    void Scale();
    void Start() override { Scale(); }
};
