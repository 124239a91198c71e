// The choices of the next round (cards, bet tier, daub speed, collection, power-ups and their cost) and
// the two after-round flags. One instance for the run: the first copy stays, a later one removes itself.
#pragma once

#include <string>

#include "core/BaseManager.h"

enum class DaubSpeed { None = 0, Regular = 1, Slow = 2, Fast = 3 };

class GameplayParamsManager : public BaseManager<GameplayParamsManager> {
  public:
    static constexpr const char* ROOM_REGULAR = "regular";
    static constexpr const char* ROOM_SLOW = "slow";
    static constexpr const char* ROOM_FAST = "fast";
    static constexpr const char* KEY_SELECTED_CARDS_AMOUNT = "selectedCardsAmount";
    static constexpr const char* KEY_SELECTED_BET = "selectedBet";
    static constexpr const char* KEY_SELECTED_DAUB_SPEED = "selectedDaubSpeed";

    std::string selectedCollectionId;
    int selectedCollectionIndex = 1;
    int lastPlayedCollectionIndex = -1;
    bool playWithPowerUps = false;
    bool pendingRewards = false;
    bool postBingoSkipped = false;
    int playWithPowerUpsCost = 0;
    DaubSpeed currentDaubSpeed = DaubSpeed::None;

    int selectedCardsAmount() const { return _selectedCardsAmount; }
    // Both setters write the stored integer and save the stored settings at once.
    void selectedCardsAmount(int value);
    int selectedBet() const { return _selectedBet; }
    void selectedBet(int value);

    DaubSpeed CurrentDaubSpeed() const { return currentDaubSpeed; }
    // Mirrors the speed into the player record's room text; a change saves the record.
    void CurrentDaubSpeed(DaubSpeed speed);

    const std::string& SelectedCollectionId() const { return selectedCollectionId; }
    void SelectedCollectionId(const std::string& id);
    int LastPlayedCollectionIndex();

    // "regular", "slow", "fast" in any case; any other text is Regular.
    static DaubSpeed ToDaubSpeed(const std::string& text);

    void Start() override;
    void OnApplicationFocus(bool focused) override;

  private:
    int _selectedCardsAmount = 1;
    int _selectedBet = 1;
};
