// The click sound and haptic tap of a button or toggle, on screens that carry the round's sound manager.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class AudioSource;
}

class ButtonSfxScript : public engine::Behaviour {
  public:
    enum class ButtonType { Main = 0, Secondary = 1 };

    std::string mainClickSfx;
    std::string secondaryClickSfx;
    ButtonType buttonType = ButtonType::Main;
    engine::Weak<engine::AudioSource> audioSource;
    bool initialized = false;

    void Start() override;
    void OnClick();

  private:
    const std::string& Clip() const { return buttonType == ButtonType::Main ? mainClickSfx : secondaryClickSfx; }
};
