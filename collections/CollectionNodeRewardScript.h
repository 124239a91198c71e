// The reward icon of a milestone node (coins or a chest) with its three clips. It remembers the clip
// last asked for, so that hiding and showing the icon does not lose it.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

class CollectionNodeRewardScript : public engine::Behaviour {
  public:
    static constexpr const char* CLIP_IDLE = "idle";
    static constexpr const char* CLIP_ACTIVE = "active";
    static constexpr const char* CLIP_CLAIMED = "claimed";
    static constexpr float CROSSFADE_SECONDS = 0.2f;

    std::string activeAnimationClip;  // empty: none asked for yet
    engine::Image* iconImage = nullptr;
    engine::Animator* animator = nullptr;
    float lastCrossFadeSeconds = 0;  // of the last switch to "active"; 0 for a cut

    void Init();
    void SetRewardIdle();
    void SetRewardActive(bool crossfade);
    void SetRewardClaimed();
    void SetRewardSprite(const std::string& sprite);

    void OnEnable() override;
};
