// What the wallet tells a screen showing its amounts. The wallet raises these as it changes; the screen
// that shows the strip (the lobby) implements them and registers with CurrenciesManager::SetCurrenciesHud.
#pragma once

#include "platform/object.h"
#include "platform/types.h"

class CurrenciesDisplay : public engine::Behaviour {
  public:
    // Rewards arriving: icons fly from the origin and the counter counts up by the amount.
    virtual void AddTickets(int amount, int flyingItemsAmount, engine::Vec2 origin) = 0;
    virtual void AddCoins(int amount, int flyingItemsAmount, engine::Vec2 origin) = 0;
    virtual void AddGems(int amount, int flyingItemsAmount, engine::Vec2 origin) = 0;
    virtual void AddXP(int amount, int flyingItemsAmount, engine::Vec2 origin) = 0;
    // A spend: the counter takes the wallet's amount at once.
    virtual void UpdateTicketsHud(bool addToCounter) = 0;
    virtual void UpdateCoinsHud() = 0;
    virtual void UpdateGemsHud() = 0;
    // Presets for a reward already in the wallet: the counter steps back by the amount, so that the
    // display-only add that follows counts up to the wallet. A display without count-ups ignores them.
    virtual void SetTicketsAmountToAnimation(int /*rewardTickets*/) {}
    virtual void SetCoinsAmountToAnimation(int /*rewardCoins*/) {}
    virtual void SetGemsAmountToAnimation(int /*rewardGems*/) {}
    virtual void SetXpAmountToAnimation(int /*rewardXp*/) {}
};
