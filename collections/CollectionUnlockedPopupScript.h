// The popup of a newly unlocked collection: its round icon and name. The lobby's popups factory opens it
// and sets its exit callback.
#pragma once

#include <string>

#include "core/PopupAnimator.h"

class CollectionUnlockedPopupScript : public PopupAnimator {
  public:
    engine::Weak<engine::Image> collectionImage;
    engine::Weak<engine::Text> collectionNameText;
    float sfxDelay = 0.3f;
    engine::Weak<engine::AudioSource> collectionUnlockedSfx;

    void Init(const std::string& collectionName, const std::string& collectionId);
    void OnContinueButtonClicked() { AnimateExit(); }

    // Both unlock popups: the collection's round icon, and the unlock sound `delay` s later when sound is on.
    static void ShowCollection(PopupAnimator& popup, engine::Image* image, const std::string& collectionId,
                               const engine::Weak<engine::AudioSource>& sound, float delay);
};
