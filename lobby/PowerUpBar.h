// A power-up bar's placed effect: a flash, a white glow that swells and vanishes, and a shake of the bar.
#pragma once

#include "platform/object.h"

class PowerUpBar : public engine::Behaviour {
  public:
    static constexpr float FLASH_SECONDS = 2.5f;

    engine::Weak<engine::ScreenObject> whiteImage;
    engine::Weak<engine::ScreenObject> effectImage;
    engine::Weak<engine::ScreenObject> powerUpBar;

    void CheckImgePlaced();
};
