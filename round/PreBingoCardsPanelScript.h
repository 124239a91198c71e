// The four card-count buttons of the pre-round screen with their ticket costs, and the jackpot badge.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/object.h"
#include "round/JackpotDataManager.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class PreBingoCardsPanelScript : public engine::Behaviour {
  public:
    std::function<void(int)> cardClickedCallback;
    // The four card buttons; child "button/container/cost text".
    std::array<engine::ScreenObject*, 4> cards{};
    engine::CanvasGroup* jackpotPanel = nullptr;
    engine::Image* jackpotSizeImage = nullptr;
    engine::Text* jackpotRewardText = nullptr;
    std::string miniJackpotSprite = "jackpot_mini", minorJackpotSprite = "jackpot_minor",
                majorJackpotSprite = "jackpot_major", grandJackpotSprite = "jackpot_grand",
                megaJackpotSprite = "jackpot_mega";
    int selectedCardIndex = 0;

    void Init(std::function<void(int)> callback) { cardClickedCallback = std::move(callback); }
    // A count without a cost (none) is not offered: its button is hidden.
    void UpdateCardCosts(const std::array<std::optional<int>, 4>& costs);
    void SetJackpotAvailable(bool available);
    void SetJackpotSize(JackpotDataManager::JackpotSize jackpotSize, int rewardAmount);
    // Marks the card count last played (1 to 4; other values mark none).
    void ShowSelection(int cardCount);

    void OnOneCardButtonClicked() { Clicked(1); }
    void OnTwoCardsButtonClicked() { Clicked(2); }
    void OnThreeCardsButtonClicked() { Clicked(3); }
    void OnFourCardsButtonClicked() { Clicked(4); }

  private:
    void Clicked(int cardCount) {
        ShowSelection(cardCount);
        if (cardClickedCallback) cardClickedCallback(cardCount);
    }
};
