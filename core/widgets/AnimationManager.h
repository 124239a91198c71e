// Plays a set of entrance animation steps each time it is enabled: one after another, or all at once.
// A one-by-one set can enable the manager of a further object when it ends, which starts that set.
#pragma once

#include <vector>

#include "core/widgets/ButtonAnimation.h"
#include "platform/object.h"

class AnimationManager : public engine::Behaviour {
  public:
    enum class AnimationType { OneByOne = 0, AtOnce = 1 };

    AnimationType animType = AnimationType::OneByOne;
    float durationAdjustment = 0;
    bool doCall = false;
    engine::Weak<engine::ScreenObject> callBackObject;
    std::vector<ButtonAnimation> objectsToAnimate;

    void OnEnable() override;

  private:
    void PlayOneByOne();
    void ChainEnded();
};
