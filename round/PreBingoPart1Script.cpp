/*
 * Switches the page between its two tabs and decides whether the speed tab is offered at all.
 * Start compares the rounds played with the configured unlock count, while the tab handlers swap
 * the panels and the "inactive layer" of each tab button.
 */
#include "round/PreBingoPart1Script.h"

#include "core/GameConfig.h"
#include "core/PlayerDataFields.h"
#include "round/GameplayParamsManager.h"
#include "round/PreBingoDaubPanelScript.h"
#include "round/RoundServices.h"

namespace {

void SetChild(engine::ScreenObject* parent, const char* child, bool active) {
    if (!parent) return;
    if (auto* o = parent->Find(child)) o->SetActive(active);
}

}  // namespace

int PreBingoPart1Script::SpeedSelectorRoundUnlock() {
    GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    // Without gameplay data the count is 0, so the speed tab is offered from the start.
    return gameplay ? gameplay->speed_selector_round_unlock : 0;
}

int PreBingoPart1Script::RoundsPlayed() {
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    return player ? player->roundsPlayed : 0;
}

void PreBingoPart1Script::Start() {
    OnBetAndCardsTabClicked();
    if (daubPanelScript) daubPanelScript->UpdateSelectedSpeed();
    const int unlock = SpeedSelectorRoundUnlock();
    const int rounds = RoundsPlayed();
    // With an unlock count of 3, the tab is hidden after 2 rounds, appears with its "unlocked
    // icon" after exactly 3, and has no icon from 4 on.
    if (rounds < unlock) {
        if (daubSpeedTabButton) daubSpeedTabButton->SetActive(false);
        // With the tab hidden the player could not change the speed, so it is set to Regular.
        if (auto* params = GameplayParamsManager::Instance()) params->CurrentDaubSpeed(DaubSpeed::Regular);
    } else {
        if (daubSpeedTabButton) daubSpeedTabButton->SetActive(true);
        SetChild(daubSpeedTabButton, "unlocked icon", rounds == unlock);
    }
}

void PreBingoPart1Script::OnEnable() { OnBetAndCardsTabClicked(); }

void PreBingoPart1Script::OnBetAndCardsTabClicked() {
    if (daubSpeedPanel) daubSpeedPanel->SetActive(false);
    if (betAndCardsPanel) betAndCardsPanel->SetActive(true);
    SetChild(daubSpeedTabButton, "inactive layer", true);
    SetChild(betAndCardsTabButton, "inactive layer", false);
}

void PreBingoPart1Script::OnDaubSpeedTabClicked() {
    if (betAndCardsPanel) betAndCardsPanel->SetActive(false);
    if (daubSpeedPanel) daubSpeedPanel->SetActive(true);
    SetChild(daubSpeedTabButton, "inactive layer", false);
    SetChild(betAndCardsTabButton, "inactive layer", true);
    // Opening the tab takes the icon away on screen only; nothing is saved, so Start shows it
    // again while the round count still equals the unlock count.
    if (RoundsPlayed() == SpeedSelectorRoundUnlock()) SetChild(daubSpeedTabButton, "unlocked icon", false);
}
