// The popup of a newly unlocked collection whose completion awards a power-up not yet unlocked: the
// collection's icon with the power-up's card. Without catalogue data for the power-up it shows only the
// collection, as the plain popup does.
#pragma once

#include <string>

#include "core/PopupAnimator.h"

class CollectionUnlockedWithPowerupPopupScript : public PopupAnimator {
  public:
    engine::Weak<engine::Image> collectionImage;
    engine::Weak<engine::Text> powerupCategoryText;
    engine::Weak<engine::Text> powerupNameText;
    engine::Weak<engine::Text> collectionUnlockedText;
    engine::Weak<engine::Image> powerupCardImage;
    engine::Weak<engine::Image> powerupIconImage;
    float sfxDelay = 0.3f;
    engine::Weak<engine::AudioSource> collectionUnlockedSfx;

    void Init(const std::string& collectionName, const std::string& collectionId);
    void OnContinueButtonClicked() { AnimateExit(); }
};
