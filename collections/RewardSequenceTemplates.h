// Templates of the reward sequences of the collections map and the lobby's popup layer: the milestone
// chest, the two star panels, the power-up reveal effect and the two unlock popups. Each is a full-screen
// object (the reveal: an effect) that the map or the popups factory instantiates when it needs one.
#pragma once

#include "platform/object.h"

namespace RewardSequenceTemplates {

// Chests for the chest panel and for the rewards screen: "parent/reward name text", "parent/chest" (a
// fading group over "closed icon", "closed icon glow", "open icon", "open icon glow", "reward chest
// particles"), "parent/Rewards Panel" (the image "container" with the grid "container/grid").
engine::Prefab ChestTemplate(const std::string& chestSprite);
// A reward icon: "parent/amount text", "parent/icon", "parent/glow" and an animator.
engine::Prefab RewardIconTemplate(const std::string& iconSprite);

// A ChestCollectedPanelScript over a dimming backdrop.
engine::Prefab ChestCollectedPanel();
// A StarCollectedPanelScript: the star alone, or the star with the unlocked power-up's card.
engine::Prefab StarCollectedPanel(bool withPowerUp);
// The reveal effect of PowerupRevealAnimationController, with "parent/icon".
engine::Prefab PowerupRevealEffect();
engine::Prefab CollectionUnlockedPopup();
engine::Prefab CollectionUnlockedWithPowerupPopup();

}  // namespace RewardSequenceTemplates
