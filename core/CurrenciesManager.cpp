/*
 * Changes the ticket, coin and gem amounts held by MasterDataSaver and passes each change to the
 * registered display. Adding and consuming update and save the wallet first and notify the display
 * afterwards, so a display that reads the wallet finds the new amount. The UI-only calls leave the
 * wallet alone. A purchase joins an add, a gem spend and two analytics events. Spending does not
 * test the balance itself, so a caller has to ask the matching HasEnough method first.
 */
#include "core/CurrenciesManager.h"

#include <cstdint>
#include <limits>

#include "core/AnalyticsManager.h"
#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"

namespace {

// Subtraction that stops at the int range (negating INT_MIN would itself overflow).
int SaturatingSubtract(int a, int b) {
    // The 64-bit difference of two ints cannot overflow. For INT_MIN - 1 it is -2147483649, which
    // is then raised to -2147483648.
    const std::int64_t d = static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
    if (d > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (d < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

}  // namespace

// Replaces any earlier display. Only a weak reference is kept, so the wallet does not keep a
// screen alive.
void CurrenciesManager::SetCurrenciesHud(CurrenciesDisplay* hud) { currenciesHudManager = engine::Weak(hud); }

// An exact match is enough: 50 tickets cover a price of 50.
bool CurrenciesManager::HasEnoughTickets(int ticketsAmount) const { return GetTicketsAmount() >= ticketsAmount; }
bool CurrenciesManager::HasEnoughCoins(int coinsAmount) const { return GetCoinsAmount() >= coinsAmount; }
bool CurrenciesManager::HasEnoughGems(int gemsAmount) const { return GetGemsAmount() >= gemsAmount; }

// Without a MasterDataSaver the amount reads as 0, so any positive price counts as not covered.
int CurrenciesManager::GetTicketsAmount() const {
    const MasterDataSaver* s = MasterDataSaver::Instance();
    return s ? s->nBingoTickets : 0;
}
int CurrenciesManager::GetCoinsAmount() const {
    const MasterDataSaver* s = MasterDataSaver::Instance();
    return s ? s->nCoins : 0;
}
int CurrenciesManager::GetGemsAmount() const {
    const MasterDataSaver* s = MasterDataSaver::Instance();
    return s ? s->nGems : 0;
}

void CurrenciesManager::AddTickets(int ticketsAmount, int flyingItemsAmount, engine::Vec2 origin) {
    if (MasterDataSaver* s = MasterDataSaver::Instance()) {
        // The saturating add keeps a large reward from overflowing into a negative amount.
        s->nBingoTickets = SaturatingAdd(s->nBingoTickets, ticketsAmount);
        s->saveDataToStoredSettings();
    }
    // Uses the same display step that is offered alone for rewards already in the wallet.
    AddUITicketsOnly(ticketsAmount, flyingItemsAmount, origin);
}

void CurrenciesManager::AddCoins(int coinsAmount, int flyingItemsAmount, engine::Vec2 origin) {
    if (MasterDataSaver* s = MasterDataSaver::Instance()) {
        s->nCoins = SaturatingAdd(s->nCoins, coinsAmount);
        s->saveDataToStoredSettings();
    }
    AddUICoinsOnly(coinsAmount, flyingItemsAmount, origin);
}

void CurrenciesManager::AddGems(int gemsAmount, int flyingItemsAmount, engine::Vec2 origin) {
    if (MasterDataSaver* s = MasterDataSaver::Instance()) {
        s->nGems = SaturatingAdd(s->nGems, gemsAmount);
        s->saveDataToStoredSettings();
    }
    AddUIGemsOnly(gemsAmount, flyingItemsAmount, origin);
}

void CurrenciesManager::ConsumeTickets(int ticketsAmount) {
    if (MasterDataSaver* s = MasterDataSaver::Instance()) {
        s->nBingoTickets = SaturatingSubtract(s->nBingoTickets, ticketsAmount);
        s->saveDataToStoredSettings();
    }
    // Unlike an add, this passes no amount, so it must follow the wallet change for the display to
    // pick up the new total.
    if (auto* hud = Hud()) hud->UpdateTicketsHud(true);
}

void CurrenciesManager::ConsumeCoins(int coinsAmount) {
    if (MasterDataSaver* s = MasterDataSaver::Instance()) {
        s->nCoins = SaturatingSubtract(s->nCoins, coinsAmount);
        s->saveDataToStoredSettings();
    }
    if (auto* hud = Hud()) hud->UpdateCoinsHud();
}

void CurrenciesManager::ConsumeGems(int gemsAmount) {
    if (MasterDataSaver* s = MasterDataSaver::Instance()) {
        s->nGems = SaturatingSubtract(s->nGems, gemsAmount);
        s->saveDataToStoredSettings();
    }
    if (auto* hud = Hud()) hud->UpdateGemsHud();
}

// For a reward credited earlier: it plays the arrival without adding or saving anything. With no
// display registered it does nothing.
void CurrenciesManager::AddUITicketsOnly(int ticketsAmount, int flyingItemsAmount, engine::Vec2 origin) {
    if (auto* hud = Hud()) hud->AddTickets(ticketsAmount, flyingItemsAmount, origin);
}
void CurrenciesManager::AddUICoinsOnly(int coinsAmount, int flyingItemsAmount, engine::Vec2 origin) {
    if (auto* hud = Hud()) hud->AddCoins(coinsAmount, flyingItemsAmount, origin);
}
void CurrenciesManager::AddUIGemsOnly(int gemsAmount, int flyingItemsAmount, engine::Vec2 origin) {
    if (auto* hud = Hud()) hud->AddGems(gemsAmount, flyingItemsAmount, origin);
}
// No XP total is changed here; the amount goes to the display only.
void CurrenciesManager::AddUIXPOnly(int xpAmount, int flyingItemsAmount, engine::Vec2 origin) {
    if (auto* hud = Hud()) hud->AddXP(xpAmount, flyingItemsAmount, origin);
}

// Brings all three counters in line with the wallet, with no amount changed and nothing saved.
void CurrenciesManager::ShowWalletAmounts() {
    if (auto* hud = Hud()) {
        hud->UpdateTicketsHud(true);
        hud->UpdateCoinsHud();
        hud->UpdateGemsHud();
    }
}

// Buying 20 tickets for 5 gems adds 20, takes 5, then logs earned_tickets with 20 and spend_gems
// with 5. The gem balance must be checked before the call.
void CurrenciesManager::BuyTickets(int ticketsAmount, int gemsCost, engine::Vec2 rewardIconPos, int flyingItemsCount) {
    AddTickets(ticketsAmount, flyingItemsCount, rewardIconPos);
    ConsumeGems(gemsCost);
    if (MasterDataSaver* s = MasterDataSaver::Instance()) s->saveDataToStoredSettings();
    AnalyticsManager::RegisterCustomEvent("earned_tickets",
                                          {engine::AnalyticsParameter::Text("source", "buy_tickets"),
                                           engine::AnalyticsParameter::Integer("amount", ticketsAmount)});
    // BuyCoins logs the same event name, so the sink value is what tells the two purchases apart.
    AnalyticsManager::RegisterCustomEvent("spend_gems", {engine::AnalyticsParameter::Text("sink", "buy_tickets"),
                                                         engine::AnalyticsParameter::Integer("amount", gemsCost)});
}

// Follows the same steps as BuyTickets, so a change to the purchase sequence belongs in both.
void CurrenciesManager::BuyCoins(int coinsAmount, int gemsCost, engine::Vec2 rewardIconPos, int flyingItemsCount) {
    AddCoins(coinsAmount, flyingItemsCount, rewardIconPos);
    ConsumeGems(gemsCost);
    if (MasterDataSaver* s = MasterDataSaver::Instance()) s->saveDataToStoredSettings();
    AnalyticsManager::RegisterCustomEvent("earned_coins", {engine::AnalyticsParameter::Text("source", "buy_coins"),
                                                           engine::AnalyticsParameter::Integer("amount", coinsAmount)});
    AnalyticsManager::RegisterCustomEvent("spend_gems", {engine::AnalyticsParameter::Text("sink", "buy_coins"),
                                                         engine::AnalyticsParameter::Integer("amount", gemsCost)});
}
