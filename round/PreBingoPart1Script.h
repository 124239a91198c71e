// The first page of the pre-round screen: the bet-and-cards tab and the daub-speed tab, which unlocks after a
// number of rounds played.
#pragma once

#include "platform/object.h"

class PreBingoDaubPanelScript;

class PreBingoPart1Script : public engine::Behaviour {
  public:
    engine::ScreenObject* betAndCardsPanel = nullptr;
    engine::ScreenObject* daubSpeedPanel = nullptr;
    // Children "inactive layer", and "unlocked icon" on the speed tab.
    engine::ScreenObject* betAndCardsTabButton = nullptr;
    engine::ScreenObject* daubSpeedTabButton = nullptr;
    PreBingoDaubPanelScript* daubPanelScript = nullptr;

    void Start() override;
    // Whenever part 1 shows again it opens on the bet-and-cards tab.
    void OnEnable() override;
    void OnBetAndCardsTabClicked();
    void OnDaubSpeedTabClicked();

    static int SpeedSelectorRoundUnlock();
    static int RoundsPlayed();
};
