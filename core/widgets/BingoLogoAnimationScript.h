// The logo animation's sound, played once when the logo appears.
#pragma once

#include "platform/object.h"

class BingoLogoAnimationScript : public engine::Behaviour {
  public:
    void Start() override;
};
