/*
 * Builds a row of page dots from a template and moves one highlight along it. Init must run before
 * SetDotActive, which counts dots from 1 while the list and selectedDotIndex count from 0.
 */
#include "core/widgets/NavigationMarkerPanelScript.h"

#include <string>

#include "platform/log.h"

void NavigationMarkerPanelScript::Init(int panelsAmount) {
    for (engine::ScreenObject* dot : dotsList) dot->Destroy();
    dotsList.clear();
    selectedDotIndex = 0;
    for (int i = 1; i <= panelsAmount; ++i) {
        engine::ScreenObject* dot = object().Instantiate(dotTemplate, "dot " + std::to_string(i));
        dot->SetActive(true);
        dotsList.push_back(dot);
        // The template's highlight may be on, so it is switched off here: after Init no dot is
        // lit, although selectedDotIndex is 0.
        SetHighlight(i - 1, false);
    }
}

void NavigationMarkerPanelScript::SetHighlight(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(dotsList.size())) return;
    if (engine::ScreenObject* highlight = dotsList[index]->child(0)) highlight->SetActive(on);
}

void NavigationMarkerPanelScript::SetDotActive(int dotIndex) {
    if (dotIndex < 1 || dotIndex > static_cast<int>(dotsList.size())) {
        engine::Log::Warning("NavigationMarkerPanelScript: no dot " + std::to_string(dotIndex) + " of " +
                             std::to_string(dotsList.size()));
        return;
    }
    // The old highlight goes off first, so that choosing the same dot again leaves it lit.
    SetHighlight(selectedDotIndex, false);
    SetHighlight(dotIndex - 1, true);
    selectedDotIndex = dotIndex - 1;
}
