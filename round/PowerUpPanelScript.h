// One slot of the pre-round power-ups panel: the equipped power-up's picture, name and rarity on a
// background of its rarity, and the dot of a newly unlocked power-up.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PowerUpPanelScript : public engine::Behaviour {
  public:
    engine::Image* backgroundImage = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Text* rarityText = nullptr;
    engine::Text* nameText = nullptr;
    engine::ScreenObject* coinsHud = nullptr;
    engine::ScreenObject* notificationIcon = nullptr;

    void Init(const std::string& powerUpSprite, const std::string& backgroundSprite, const std::string& powerUpName,
              const std::string& rarity);
    void SetNotificationIconActive(bool active);
    void SetTutorialTapModeActive(bool active);
    void SetTutorialFocusModeActive(bool active);
};
