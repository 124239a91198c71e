// The lobby's tickets, coins and gems counters. The shown counters follow the wallet (held in the
// player record) and count up as rewards fly in.
#pragma once

#include "platform/engine.h"
#include "platform/types.h"

class CurrenciesHudManager : public engine::Behaviour {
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

    void AddTickets(int amount, int flyingItemsAmount, engine::Vec2 origin);
    void AddCoins(int amount, int flyingItemsAmount, engine::Vec2 origin);
    void AddGems(int amount, int flyingItemsAmount, engine::Vec2 origin);
    void AddXP(int amount, int flyingItemsAmount, engine::Vec2 origin);
    void UpdateTicketsHud(bool addToCounter);
    void UpdateCoinsHud();
    void UpdateGemsHud();
};
