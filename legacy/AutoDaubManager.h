// The auto-daub panel before a round: how many of the round's cards to daub automatically and the bingo
// finder switch, each with its gem price. Nothing in the round reads the choice yet, so the panel records
// and prices it but takes no gems.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class AutoDaubManager : public engine::Behaviour {
  public:
    static constexpr int GEMS_PER_AUTO_DAUB_CARD = 2;

    engine::Weak<engine::ScreenObject> autoDaubPanel;
    static inline engine::Weak<engine::ScreenObject> autoDaubPanelS;
    engine::Weak<engine::Text> nCardToAutoDubText;
    engine::Weak<engine::Text> totalCardsText;
    engine::Weak<engine::Text> nGemCostText;
    engine::Weak<engine::Button> IncreaseBtn, DecreaseBtn;
    int noOfSelectedCard = 0;
    int nGemCost = 0;
    static inline int toAutoDaub = 0;
    static inline bool isBingoFinderActive = false;
    engine::Weak<engine::ScreenObject> iappanel;
    engine::Weak<engine::Image> bingoFinderBtn;
    std::string activeSprite, inActiveSprite;
    engine::Weak<engine::Text> bingoFindCostText;
    int perCardBFinderCost = 2;

    static void ActivateAutoDaubPanel();
    void IncreaseAutoDaubCards();
    void DecreaseAutoDaubCards();
    void ToggelBingoFinder();
    int CalculateGemCost() const { return toAutoDaub * GEMS_PER_AUTO_DAUB_CARD; }
    // What playing with the current choice would cost in gems.
    int Price() const;
    void PlayWithAutoDaud();
    void OnClickJustPlay();

    static void RestoreStartValues();

    void Awake() override { autoDaubPanelS = autoDaubPanel; }
    void Start() override;
    void OnEnable() override;

  private:
    void Refresh();
};
