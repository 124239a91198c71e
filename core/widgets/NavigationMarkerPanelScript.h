// A row of page dots, one per slide. The dot template makes a dot with a child "highlight".
#pragma once

#include <vector>

#include "platform/engine.h"

class NavigationMarkerPanelScript : public engine::Behaviour {
public:
    engine::Prefab dotTemplate;
    std::vector<engine::ScreenObject*> dots;
    int activeDot = 0;  // counted from 1; 0 when none is lit

    void Init(int panelsAmount);
    void SetDotActive(int dotIndex);

private:
    void SetHighlight(int dotIndex, bool on);
};
