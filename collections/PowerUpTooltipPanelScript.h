// The map's tooltips about a collection's power-up: its details once the collection is complete, and
// the gold star together with the power-up it unlocks.
#pragma once

#include "collections/TooltipPanelScript.h"
#include "round/PowerUpType.h"

namespace engine {
class Image;
}

class PowerUpTooltipPanelScript : public MapTooltipScript {
  public:
    engine::Text* powerUpCategoryText = nullptr;
    engine::Text* powerUpNameText = nullptr;
    engine::Text* powerUpEffectText = nullptr;
    engine::Text* powerUpActivationText = nullptr;
    engine::Text* powerUpDeactivationText = nullptr;
    engine::Text* powerUpCooldownText = nullptr;
    engine::Image* powerUpImage = nullptr;
    engine::Image* powerUpPanelImage = nullptr;
    engine::Image* powerUpCardImage = nullptr;

    virtual void Init(PowerUpType powerUpId, engine::Vec2 starPosition);
};

class GoldStarTooltipPanelScript : public PowerUpTooltipPanelScript {
  public:
    static constexpr const char* STAR_MESSAGE =
        "Craft the <b><color=#f7c93e>3 gold milestones</color></b><br>to get the <b><color=#f7c93e>gold star</color>";

    engine::Text* starText = nullptr;

    void Init(PowerUpType powerUpId, engine::Vec2 starPosition) override;
};
