/*
 * Highlights the speed toggle that matches currentDaubSpeed in GameplayParamsManager and clears
 * the other two. The value is only read here, so a change of speed shows after UpdateSelectedSpeed
 * is called again.
 */
#include "round/PreBingoDaubPanelScript.h"

#include "platform/log.h"
#include "round/GameplayParamsManager.h"

namespace {

void ShowActive(engine::ScreenObject* toggle, bool active) {
    if (!toggle) return;
    if (auto* o = toggle->Find("active card background")) o->SetActive(active);
    if (auto* o = toggle->Find("active circle")) o->SetActive(active);
}

}  // namespace

void PreBingoDaubPanelScript::UpdateSelectedSpeed() {
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    const DaubSpeed speed = params ? params->currentDaubSpeed : DaubSpeed::None;
    // A missing manager counts as None and ends here too, leaving the toggles as they were.
    if (speed != DaubSpeed::Regular && speed != DaubSpeed::Slow && speed != DaubSpeed::Fast) {
        engine::Log::Warning("default!");
        return;
    }
    ShowActive(slowSpeedToggle, speed == DaubSpeed::Slow);
    ShowActive(regularSpeedToggle, speed == DaubSpeed::Regular);
    ShowActive(fastSpeedToggle, speed == DaubSpeed::Fast);
}
