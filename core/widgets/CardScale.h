// Shrinks a card box on phone screens shorter than 1.75 : 1.
#pragma once

#include <string>

#include "platform/object.h"

// Applies its layout once, when it starts; scale and size are constants, while the position comes
// from two fields that must be set before then.
class CardScale : public engine::Behaviour {
  public:
    static constexpr float _scaleCardBox = 0.8f;
    static constexpr float _scaleMobilePhone = 1.75f;
    static constexpr float _width = 458;
    static constexpr float _height = 760;
    static constexpr const char* _iPadModel = "iPad";

    float _xPosition = 0;
    float _yPosition = 0;

    void Scale();
    void Start() override { Scale(); }
};
