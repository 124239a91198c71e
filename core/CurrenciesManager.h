// The wallet: every read, check, credit and spend of tickets, coins and gems goes through here. The
// amounts live in the player record; each change asks for a local save, and the lobby's currency display,
// while attached, animates it.
#pragma once

#include "core/BaseManager.h"
#include "core/CurrenciesDisplay.h"
#include "platform/types.h"

class CurrenciesManager : public BaseManager<CurrenciesManager> {
  public:
    // The screen showing the amounts (the lobby's strip); it attaches itself on its first frame and the
    // handle empties itself when the display is destroyed.
    engine::Weak<CurrenciesDisplay> currenciesHudManager;

    void SetCurrenciesHud(CurrenciesDisplay* hud);

    bool HasEnoughTickets(int ticketsAmount) const;
    bool HasEnoughCoins(int coinsAmount) const;
    bool HasEnoughGems(int gemsAmount) const;
    int GetTicketsAmount() const;
    int GetCoinsAmount() const;
    int GetGemsAmount() const;

    void AddTickets(int ticketsAmount, int flyingItemsAmount, engine::Vec2 flyingItemOriginPos);
    void AddCoins(int coinsAmount, int flyingItemsAmount, engine::Vec2 flyingItemOriginPos);
    void AddGems(int gemsAmount, int flyingItemsAmount, engine::Vec2 flyingItemOriginPos);
    void ConsumeTickets(int ticketsAmount);
    void ConsumeCoins(int coinsAmount);
    void ConsumeGems(int gemsAmount);

    // Display only, for amounts the caller has already credited to the record.
    void AddUITicketsOnly(int ticketsAmount, int flyingItemsAmount, engine::Vec2 flyingItemOriginPos);
    void AddUICoinsOnly(int coinsAmount, int flyingItemsAmount, engine::Vec2 flyingItemOriginPos);
    void AddUIGemsOnly(int gemsAmount, int flyingItemsAmount, engine::Vec2 flyingItemOriginPos);
    void AddUIXPOnly(int xpAmount, int flyingItemsAmount, engine::Vec2 flyingItemOriginPos);

    // The display takes the wallet's amounts at once (goods credited while no screen animates them).
    void ShowWalletAmounts();

    // Gems for tickets or coins. Affordability is the caller's check.
    void BuyTickets(int ticketsAmount, int gemsCost, engine::Vec2 rewardIconPos, int flyingItemsCount);
    void BuyCoins(int coinsAmount, int gemsCost, engine::Vec2 rewardIconPos, int flyingItemsCount);

  private:
    CurrenciesDisplay* Hud() const { return currenciesHudManager.get(); }
};
