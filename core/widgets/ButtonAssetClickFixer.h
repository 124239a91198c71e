// Lets taps through the transparent parts of a button's picture.
#pragma once

#include "platform/object.h"

class ButtonAssetClickFixer : public engine::Behaviour {
  public:
    static constexpr float ALPHA_THRESHOLD = 0.5f;

    void Start() override;
};
