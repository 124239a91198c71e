// The clouds layer of the collections map: it hides everything beyond the player's current milestone.
// Two cloud panels leapfrog each other as the map scrolls.
#pragma once

#include <vector>

#include "platform/object.h"

namespace engine {
class ScrollRect;
}

class CloudsContainerScript : public engine::Behaviour {
  public:
    static constexpr float LAYER_HEIGHT = 800;

    int currentVisiblePanelIndex = 1;
    engine::ScrollRect* scrollRect = nullptr;
    engine::Prefab panelTemplate;
    engine::ScreenObject* contentTransform = nullptr;
    std::vector<engine::ScreenObject*> visiblePanels;
    float panelWidth = 0;  // the cloud template's width, given with the template
    float contentWidth = 0;
    float scrollMargin = 300;
    engine::ScreenObject* contentParent = nullptr;
    float cloudsStartPos = 0;

    void Init(float canvasWidth, float rowContentWidth);
    void UpdateVisiblePanels();
    void OnScrollValueChanged() { UpdateVisiblePanels(); }
    void SetInitialPosition(float x);
    void MoveFocusedCollection(float targetPos, float duration, float delay);

  private:
    int listener_ = 0;
};
