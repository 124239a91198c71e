// The click sound and haptic tap of a button or toggle. It acts only on a screen that carries the round's
// sound manager (the bingo screen); elsewhere it stays silent.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class AudioSource;
}

class ButtonSfxScript : public engine::Behaviour {
  public:
    enum class ButtonType { Main = 0, Secondary = 1 };

    // The clips the screens' buttons carry.
    static constexpr const char* MAIN_CLICK_CLIP = "button_click_main";
    static constexpr const char* SECONDARY_CLICK_CLIP = "button_click_secondary";

    std::string mainClickSfx;
    std::string secondaryClickSfx;
    ButtonType buttonType = ButtonType::Main;
    engine::Weak<engine::AudioSource> audioSource;
    bool initialized = false;

    // Puts the component on a button's or toggle's object with the screens' two clips.
    static ButtonSfxScript* AddTo(engine::ScreenObject& object, ButtonType type);

    void Start() override;
    void OnClick();

  private:
    const std::string& Clip() const { return buttonType == ButtonType::Main ? mainClickSfx : secondaryClickSfx; }
};
