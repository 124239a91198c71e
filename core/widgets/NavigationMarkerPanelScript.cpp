#include "core/widgets/NavigationMarkerPanelScript.h"

void NavigationMarkerPanelScript::Init(int panelsAmount) {
    dots.clear();
    activeDot = 0;
    for (int i = 1; i <= panelsAmount; ++i) {
        engine::ScreenObject* dot = object().Instantiate(dotTemplate, "dot " + std::to_string(i));
        dots.push_back(dot);
        SetHighlight(i, false);
    }
}

void NavigationMarkerPanelScript::SetHighlight(int dotIndex, bool on) {
    if (dotIndex < 1 || dotIndex > static_cast<int>(dots.size())) return;
    if (engine::ScreenObject* highlight = dots[dotIndex - 1]->Find("highlight")) highlight->SetActive(on);
}

void NavigationMarkerPanelScript::SetDotActive(int dotIndex) {
    SetHighlight(activeDot, false);
    SetHighlight(dotIndex, true);
    activeDot = dotIndex;
}
