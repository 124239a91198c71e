// The player's avatar standing on the current milestone of the map; it jumps from milestone to milestone.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class Image;
}

// Where the marker takes the player's avatar picture from: the lobby's avatar catalogue implements it
// (an index outside the catalogue gives its first avatar).
class MapAvatarSprites : public engine::Behaviour {
  public:
    virtual std::string GetMarkerSprite(int avatarIndex) const = 0;
};

class PlayerMarkerScript : public engine::Behaviour {
  public:
    engine::Image* avatarImage = nullptr;
    float jumpDistance = 15;
    float bounceDistance = 75;
    float moveDuration = 0.7f;
    engine::Weak<MapAvatarSprites> avatarSprites;

    void Start() override { UpdateAvatar(); }
    void UpdateAvatar();
    void MoveToMilestone(engine::Vec2 milestonePosition, float delay);
    void SetInitialPosition(engine::Vec2 playerMarkerPos) { object().rect.anchoredPosition = playerMarkerPos; }
};
