// The earlier flow's card-selection screen "cardSelection": the current city with its background and
// floater, the ticket cost of 1 to 4 cards at the chosen room's per-card price (cards 3 and 4 locked
// below level 2), the ticket check, and the start of a paid round one second after a count is chosen.
// During the player's first three rounds it shows a story hint.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

class CardSelection : public engine::Behaviour {
  public:
    static constexpr float HINT_DELAY = 1;
    static constexpr float LOAD_DELAY = 1;
    static constexpr float SIMULATED_CALL_INTERVAL = 0.5f;

    engine::Weak<engine::Image> BG;
    engine::Weak<engine::Image> floater;
    int noOfCardSelected = 1;
    engine::Weak<engine::Text> roomNameText;
    engine::Weak<engine::ScreenObject> notEnoughBT;
    std::vector<engine::Weak<engine::Text>> cardCostTexts;
    std::vector<engine::Weak<engine::Button>> cardButtons;
    std::vector<engine::Weak<engine::ScreenObject>> cardButtonLocks;
    std::string cardSelectionSound;
    // The story-hint popup; its first text child carries the hint.
    engine::Weak<engine::ScreenObject> storyUi;
    int totalCollItemsPerRoom = 24;
    // Per-card ticket price by room position + 1, for classic rooms and for special and limited rooms.
    static const std::array<int, 40> perRoomCostList;
    static const std::array<int, 41> specialRoomCosts;
    static inline int perCardCost = 1;
    std::string city;
    engine::Weak<engine::ScreenObject> ratePanel;

    static void SetRoomAndCost(int costIndex);
    void OnClickCardBtn(int noOfCard);
    bool CheckForEnoughBTicket(int nCardPlaying);
    // The hint for the number of rounds recorded so far; none from the third on.
    void LoadStoryData(int roundPlayed);
    void CloseNotEnoughBTSCreen();
    void OnClickHomeBtn();
    void LoadLevel(const std::string& level);

    // The configured seconds between two ball calls for a card count; 2 outside 1 to 4.
    static float BallCallInterval(int nCards);

    void Awake() override;
    void Start() override;

  private:
    // A count was accepted: the round is being paid and loaded, later taps are ignored.
    bool chosen_ = false;
};
