// The milestone popup's row of one level: three milestone nodes, the links between them, the star, the
// power-up slot of the gold level and the current-milestone marker.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/types.h"

class MilestoneNodesPanelScript : public engine::Behaviour {
  public:
    // Each node: "lock layer", "crafted icon", "milestone" (a button with an image) and "selected".
    engine::ScreenObject* nodeParent1 = nullptr;
    engine::ScreenObject* nodeParent2 = nullptr;
    engine::ScreenObject* nodeParent3 = nullptr;
    // "milestone" (an image) and "selected".
    engine::ScreenObject* starParent = nullptr;
    // The link after each milestone: child 0 its look before, child 1 after the milestone is crafted.
    engine::ScreenObject* arrowParent1 = nullptr;
    engine::ScreenObject* arrowParent2 = nullptr;
    engine::ScreenObject* arrowParent3 = nullptr;
    // "powerup/powerup icon" and "powerup/card color".
    engine::ScreenObject* powerupPanelParent = nullptr;
    engine::ScreenObject* marker = nullptr;
    engine::Color bronzeColor{0.8f, 0.5f, 0.25f, 1};
    engine::Color silverColor{0.75f, 0.78f, 0.82f, 1};
    engine::Color goldColor{1, 0.8f, 0.2f, 1};

    void Init(const std::string& collectionId, int collectionLevel);
    void SetCurrentMilestone(int currentMilestone);
    void SetSelectedMilestone(int currentMilestone);

    engine::ScreenObject* Node(int milestone) const;
    engine::ScreenObject* Arrow(int milestone) const;
};
