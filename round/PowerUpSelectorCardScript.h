// One card of the power-up selector's carousel.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/types.h"
#include "round/PowerUpType.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class PowerUpSelectorCardScript : public engine::Behaviour {
  public:
    // The card's own object, set by Awake, or by Init if that comes first.
    engine::ScreenObject* rectTransform = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Image* powerUpRarityColorImage = nullptr;
    engine::Image* powerUpIconImage = nullptr;
    engine::Image* powerUpShadowImage = nullptr;
    engine::ScreenObject* equippedBanner = nullptr;
    engine::ScreenObject* newBanner = nullptr;
    // Init hides this and the two collection objects below when the card is unlocked.
    engine::ScreenObject* lockImage = nullptr;
    engine::ScreenObject* lockedCollectionPanel = nullptr;
    engine::ScreenObject* lockedCollectionLayer = nullptr;
    engine::Image* selectedBorderImage = nullptr;
    engine::Text* powerUpNameText = nullptr;
    // The selector looks its cards up by this id.
    PowerUpType powerUpId = PowerUpType::none;
    // Index in the selector's list, from 0, and the value a tap passes to the callback.
    int panelIndex = 0;
    // May be empty; a tap then does nothing.
    std::function<void(int)> cardClickedCallback;

    void Awake() override;
    // Does not set the click callback, which is given separately through SetOnClickedCallback.
    void Init(int panelIndex, PowerUpType powerUpId, const std::string& powerUpName,
              const std::string& powerUpIconSprite, const std::string& powerUpShadowSprite, bool equipped,
              bool unlocked, engine::Color rarityColor, bool newUnlocked);
    // Fades and scales the border in or out over 0.15 seconds; does nothing without a border
    // image.
    void SetFocused(bool focused);
    void OnCardClicked();
    void SetOnClickedCallback(std::function<void(int)> callback) { cardClickedCallback = std::move(callback); }
    void SetTutorialTapModeActive(bool active);
};
