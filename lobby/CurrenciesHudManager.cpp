#include "lobby/CurrenciesHudManager.h"

#include "core/CurrenciesManager.h"
#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "platform/sequencer.h"

namespace {

void FinishRunning(const char* sequenceId) { engine::Engine::Current().sequencer().Kill(sequenceId, true); }

}  // namespace

void CurrenciesHudManager::Start() {
    if (CurrenciesManager* wallet = CurrenciesManager::Instance()) wallet->SetCurrenciesHud(this);
    UpdateTicketsHud(true);
    UpdateCoinsHud();
    UpdateGemsHud();
}

void CurrenciesHudManager::AddTickets(int amount, int, engine::Vec2) {
    FinishRunning(TICKETS_SEQUENCE);
    shownTickets = SaturatingAdd(shownTickets, amount);
}

void CurrenciesHudManager::AddCoins(int amount, int, engine::Vec2) {
    FinishRunning(COINS_SEQUENCE);
    shownCoins = SaturatingAdd(shownCoins, amount);
}

void CurrenciesHudManager::AddGems(int amount, int, engine::Vec2) {
    FinishRunning(GEMS_SEQUENCE);
    shownGems = SaturatingAdd(shownGems, amount);
}

void CurrenciesHudManager::AddXP(int amount, int, engine::Vec2) {
    FinishRunning(XP_SEQUENCE);
    shownXp = SaturatingAdd(shownXp, amount);
}

void CurrenciesHudManager::UpdateTicketsHud(bool addToCounter) {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (addToCounter && store) shownTickets = store->nBingoTickets;
}

void CurrenciesHudManager::UpdateCoinsHud() {
    if (const MasterDataSaver* store = MasterDataSaver::Instance()) shownCoins = store->nCoins;
}

void CurrenciesHudManager::UpdateGemsHud() {
    if (const MasterDataSaver* store = MasterDataSaver::Instance()) shownGems = store->nGems;
}
