// The cards panel of the bingo screen: makes the round's 1 to 4 cards and lays them out, for tablets
// (every card on screen) and phones (at most two on screen, the others as mini cards, swapped by the
// swap button, a tap on a mini card or a vertical swipe).
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

class BingoCardScript;
class BingoSmallCardScript;
class BingoScreenParticlesManager;
class GameplayPowerUpsManager;
class InitialCardItemsManager;

class BingoCardsPanelManager : public engine::Behaviour {
  public:
    static constexpr float kTabletRequiredHeight = 1850;

    engine::Prefab bingoCardTemplate;
    engine::Prefab bingoSmallCardTemplate;
    GameplayPowerUpsManager* gameplayPowerUpsManager = nullptr;
    InitialCardItemsManager* initialCardItemsManager = nullptr;
    std::vector<BingoCardScript*> cardsList;
    std::vector<BingoSmallCardScript*> smallCardsList;
    engine::ScreenObject* oneCardPanel = nullptr;
    engine::ScreenObject* twoCardsPanel = nullptr;
    engine::ScreenObject* swapCardsButton = nullptr;
    engine::ScreenObject* cardsParent = nullptr;
    engine::Image* swapCardsButtonImage = nullptr;
    std::string swapUpButtonSprite = "swap_up";
    std::string swapDownButtonSprite = "swap_down";
    int cardsNumber = 0;
    int visibleCard = 1;
    bool tabletLayoutMode = false;
    bool swapCardsButtonEnabled = true;
    BingoScreenParticlesManager* particlesManager = nullptr;

    // A panel with its frames, swap button and cards layer under `parent`.
    static BingoCardsPanelManager* Create(engine::ScreenObject* parent);

    void Init(int cards, bool tablet);
    void SwapCards();
    void OnSwapCardsButtonClicked() { SwapCards(); }
    void OnSmallCardClicked() { SwapCards(); }
    void OnSwipeUp() { SwapCards(); }
    void OnSwipeDown() { SwapCards(); }
    const std::vector<BingoCardScript*>& GetCards() const { return cardsList; }
    bool UsesSmallCards() const { return !tabletLayoutMode && cardsNumber >= 3; }

  private:
    void LayOutPhone();
    void LayOutTablet();
    void ShowCards3And4();
    void ShowCards1And2();
    void SetCardShown(int card, bool shown);
};
