// A row of page dots, one per slide. Each dot's first child is its highlight.
#pragma once

#include <vector>

#include "platform/object.h"

class NavigationMarkerPanelScript : public engine::Behaviour {
  public:
    engine::Prefab dotTemplate;
    std::vector<engine::ScreenObject*> dotsList;
    int selectedDotIndex = 0;  // from 0

    void Init(int panelsAmount);
    // `dotIndex` counts from 1. The caller lights the first dot itself after Init.
    void SetDotActive(int dotIndex);

  private:
    void SetHighlight(int index, bool on);
};
