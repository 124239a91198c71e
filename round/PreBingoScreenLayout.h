// The pre-round screen's objects, laid out on the 1080x1920 reference canvas, and the templates of the
// popups and tooltips it opens.
#pragma once

#include "platform/object.h"

class PreBingoScreenManager;

class PreBingoScreenLayout {
  public:
    // Builds the pre-round screen under `parent` (the lobby's canvas); tutorial overlays go to `popupCanvas`.
    static PreBingoScreenManager* Build(engine::ScreenObject* parent, engine::ScreenObject* popupCanvas);
    static engine::Prefab MessageBannerTemplate();
    static engine::Prefab ChestChanceTooltipTemplate();
    static engine::Prefab ChestCollectedTooltipTemplate();
    static engine::Prefab JackpotTooltipTemplate();
    static engine::Prefab PowerUpSelectorTemplate();
    static engine::Prefab PowerUpSelectorCardTemplate();
    static engine::Prefab PowerUpDemoTemplate();
};
