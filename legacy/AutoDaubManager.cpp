/*
 * Runs the panel where the player chooses how many cards are daubed automatically and whether the
 * bingo finder is on. OnEnable takes the number of selected cards and sets the starting choice;
 * the handlers for more, fewer and the finder change that state and call Refresh, which recomputes
 * the cost and redraws the labels. Both play handlers end by loading the transition screen.
 */
#include "legacy/AutoDaubManager.h"

#include "legacy/LegacyScreenObjects.h"
#include "platform/log.h"
#include "round/GameplayParamsManager.h"
#include "round/TransitionScreenLayout.h"

void AutoDaubManager::RestoreStartValues() {
    autoDaubPanelS = {};
    toAutoDaub = 0;
    isBingoFinderActive = false;
}

void AutoDaubManager::ActivateAutoDaubPanel() {
    if (engine::ScreenObject* panel = legacy::Live(autoDaubPanelS)) panel->SetActive(true);
}

void AutoDaubManager::Start() {
    if (engine::ScreenObject* panel = legacy::Live(autoDaubPanelS)) panel->SetActive(false);
}

void AutoDaubManager::OnEnable() {
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    noOfSelectedCard = params ? params->selectedCardsAmount() : 1;
    // One card is left to the player: four selected cards start at 3, a single one at 0.
    toAutoDaub = noOfSelectedCard - 1;
    if (engine::Text* t = totalCardsText.get()) t->text = std::to_string(noOfSelectedCard);
    Refresh();
}

void AutoDaubManager::Refresh() {
    // Price reads this stored cost instead of computing it again, so a changed choice needs a
    // Refresh first.
    nGemCost = CalculateGemCost();
    if (engine::Text* t = nCardToAutoDubText.get()) t->text = std::to_string(toAutoDaub);
    if (engine::Text* t = nGemCostText.get()) t->text = std::to_string(nGemCost);
    if (engine::Text* t = bingoFindCostText.get()) t->text = std::to_string(noOfSelectedCard * perCardBFinderCost);
    if (engine::Image* face = bingoFinderBtn.get()) face->sprite = isBingoFinderActive ? activeSprite : inActiveSprite;
}

void AutoDaubManager::IncreaseAutoDaubCards() {
    if (toAutoDaub < noOfSelectedCard - 1) {
        ++toAutoDaub;
        Refresh();
    }
}

void AutoDaubManager::DecreaseAutoDaubCards() {
    // Stops at 1, so with four cards the choice runs from 1 to 3.
    if (toAutoDaub > 1) {
        --toAutoDaub;
        Refresh();
    }
}

void AutoDaubManager::ToggelBingoFinder() {
    isBingoFinderActive = !isBingoFinderActive;
    Refresh();
}

int AutoDaubManager::Price() const {
    // The finder is charged for all selected cards, not just the auto-daubed ones: four cards at 5
    // gems add 20.
    return nGemCost + (isBingoFinderActive ? noOfSelectedCard * perCardBFinderCost : 0);
}

void AutoDaubManager::PlayWithAutoDaud() {
    engine::Log::Info("auto-daub: " + std::to_string(toAutoDaub) + " cards, bingo finder " +
                      (isBingoFinderActive ? "on" : "off") + "; priced " + std::to_string(Price()) +
                      " gems, not charged while the round does not use it");
    legacy::LoadScreen(TransitionScreenLayout::SCREEN_NAME);
}

void AutoDaubManager::OnClickJustPlay() {
    // Drops the choice made on the panel before the screen changes.
    toAutoDaub = 0;
    legacy::LoadScreen(TransitionScreenLayout::SCREEN_NAME);
}
