// The lobby's tickets, coins and gems counters. The shown counters follow the wallet (held in the
// player record) and count up as rewards fly in.
#pragma once

#include "core/CurrenciesDisplay.h"
#include "platform/types.h"

class CurrenciesHudManager : public CurrenciesDisplay {
public:
    static constexpr const char* TICKETS_SEQUENCE = "tickets_hud_animation";
    static constexpr const char* COINS_SEQUENCE = "coins_hud_animation";
    static constexpr const char* GEMS_SEQUENCE = "gems_hud_animation";
    static constexpr const char* XP_SEQUENCE = "xp_hud_animation";

    int shownTickets = 0;
    int shownCoins = 0;
    int shownGems = 0;
    int shownXp = 0;

    void Start() override;

    void AddTickets(int amount, int flyingItemsAmount, engine::Vec2 origin) override;
    void AddCoins(int amount, int flyingItemsAmount, engine::Vec2 origin) override;
    void AddGems(int amount, int flyingItemsAmount, engine::Vec2 origin) override;
    void AddXP(int amount, int flyingItemsAmount, engine::Vec2 origin) override;
    void UpdateTicketsHud(bool addToCounter) override;
    void UpdateCoinsHud() override;
    void UpdateGemsHud() override;
};
