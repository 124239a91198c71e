// The lobby's strip of tickets, coins and gems counters with the arrival of rewards: icons fly from where
// the reward was won to the counter under a looping sound, then the counter counts up. The wallet holds
// the amounts; the shown counters are a display copy that may lag behind it while an animation runs or
// after a pre-set. XP rewards fly to the level HUD's bar.
#pragma once

#include <map>
#include <string>

#include "core/CurrenciesDisplay.h"
#include "core/widgets/SortingOverrideStack.h"
#include "platform/tasks.h"
#include "platform/types.h"

namespace engine {
class AudioSource;
class Canvas;
class Text;
}  // namespace engine

class PlayerLevelHudScript;

class CurrenciesHudManager : public CurrenciesDisplay {
  public:
    static constexpr const char* FLYING_TICKETS = "tickets";
    static constexpr const char* FLYING_COINS = "coins";
    static constexpr const char* FLYING_GEMS = "gems";
    static constexpr const char* FLYING_XP = "xp";
    static constexpr float ITEM_FLYING_DURATION = 0.45f;
    static constexpr float ITEM_FLYING_DELAY = 0.06f;
    static constexpr int POPUP_SORTING_ORDER = 10;
    static constexpr int STORE_SORTING_ORDER = 5;
    static constexpr int PREBINGO_SORTING_ORDER = 5;
    static inline int REWARDS_SCREEN_SORTING_ORDER = 10;
    static constexpr int FLYING_ICON_SORTING_ORDER = 12;
    // The count-up starts when the first icons land.
    static constexpr float COUNT_UP_DELAY = 0.51f;

    static constexpr const char* TICKETS_SEQUENCE = "tickets_hud_animation";
    static constexpr const char* COINS_SEQUENCE = "coins_hud_animation";
    static constexpr const char* GEMS_SEQUENCE = "gems_hud_animation";
    static constexpr const char* XP_SEQUENCE = "xp_hud_animation";

    engine::Weak<engine::Text> ticketsAmountText;
    engine::Weak<engine::Text> coinsAmountText;
    engine::Weak<engine::Text> gemsAmountText;
    int hudTicketsAmount = 0;
    int hudCoinsAmount = 0;
    int hudGemsAmount = 0;
    engine::Weak<engine::ScreenObject> ticketsHudIcon;
    engine::Weak<engine::ScreenObject> coinsHudIcon;
    engine::Weak<engine::ScreenObject> gemsHudIcon;
    engine::Weak<engine::ScreenObject> xpHudPosition;
    engine::Weak<engine::Canvas> canvas;
    // Icon objects with a child image named "icon".
    engine::Prefab ticketFlyingIcon;
    engine::Prefab coinFlyingIcon;
    engine::Prefab gemFlyingIcon;
    engine::Prefab xpFlyingIcon;
    engine::Weak<PlayerLevelHudScript> levelHudScript;
    engine::Weak<engine::AudioSource> ticketsLoopSfx;
    engine::Weak<engine::AudioSource> coinsLoopSfx;
    engine::Weak<engine::AudioSource> gemsLoopSfx;
    engine::Weak<engine::AudioSource> xpLoopSfx;
    int lastSortingOrder = 0;

    // The time a count-up of `flyingItems` icons takes.
    static float CountUpSeconds(int flyingItems);

    void Start() override;
    void OnDestroy() override;

    void AddTickets(int amount, int flyingItemsAmount, engine::Vec2 origin) override;
    void AddCoins(int amount, int flyingItemsAmount, engine::Vec2 origin) override;
    void AddGems(int amount, int flyingItemsAmount, engine::Vec2 origin) override;
    void AddXP(int amount, int flyingItemsAmount, engine::Vec2 origin) override;
    void UpdateTicketsHud(bool addToCounter) override;
    void UpdateCoinsHud() override;
    void UpdateGemsHud() override;
    void SetTicketsAmountToAnimation(int rewardTickets) override;
    void SetCoinsAmountToAnimation(int rewardCoins) override;
    void SetGemsAmountToAnimation(int rewardGems) override;
    void SetXpAmountToAnimation(int rewardXp) override;
    void SetOverrideSorting(bool active, int sortingOrder);
    engine::Vec2 GetTicketsHudIconScreenPosition() const;
    engine::Vec2 GetCoinsHudIconScreenPosition() const;
    engine::Vec2 GetGemsHudIconScreenPosition() const;
    engine::Vec2 GetXPHudIconScreenPosition() const;
    void ShowFlyingRewards(const std::string& kind, engine::Vec2 start, int n, float delay);
    // The stepwise form of AddCoins; no screen starts it.
    void AddCoinsSequence(int addedCoins, int flyingItems, engine::Vec2 origin);

    // Icons of a kind still in the air, over all its flights.
    int IconsInFlight(const std::string& kind) const;

  private:
    struct Counter {
        const char* sequenceId;
        const char* flyingKind;
        int CurrenciesHudManager::*shown;
        engine::Weak<engine::Text> CurrenciesHudManager::*text;
    };
    static const Counter kTickets;
    static const Counter kCoins;
    static const Counter kGems;

    void CountUp(const Counter& counter, int added, int flyingItems, engine::Vec2 origin);
    // Takes the wallet's amount at once; a running count-up stops where it is.
    void ShowWallet(const Counter& counter, int walletAmount);
    void Write(const Counter& counter, int value);
    void LaunchIcons(const std::string& kind, engine::Vec2 start, int n);
    void IconLanded(const std::string& kind);
    engine::Task CoinsSequence(int addedCoins, int flyingItems, engine::Vec2 origin);

    SortingOverrideStack sorting_;
    std::map<std::string, int> inFlight_;
};
