// An XP bar of the player's level: from the XP at which the level began to the next level's.
#pragma once

#include "core/XpLevelVariablesData.h"
#include "platform/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LevelProgressController : public engine::Behaviour {
  public:
    // The slider: its range and value, drawn as the fill of `slider`.
    engine::Weak<engine::Image> slider;
    float sliderMinValue = 0;
    float sliderMaxValue = 1;
    float sliderValue = 0;
    engine::Weak<engine::Text> levelText;
    XpLevelVariablesData xpVariables;

    void Start() override;
    static int CalculateXpsForNextLevel(int curLevel);
    // Kept for layouts that call them; they change nothing.
    int GetRequiredXpForLevel(int) const { return 0; }
    void DebugSum() const {}
};
