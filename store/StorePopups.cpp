#include "store/StorePopups.h"

#include "core/CurrenciesManager.h"
#include "core/MasterDataSaver.h"
#include "core/ServerDataDownloader.h"
#include "store/SpecialSalesManager.h"

namespace {

const StoreData* Store() {
    const ServerDataDownloader* records = ServerDataDownloader::Instance();
    return records && records->storeData ? &*records->storeData : nullptr;
}

const char* TabName(int tab) {
    switch (tab) {
        case StoreScreenManager::GEMS_TAB: return "Gems";
        case StoreScreenManager::COINS_TAB: return "Coins";
        default: return "Tickets";
    }
}

}  // namespace

int StoreScreenManager::TabFor(int preSelectedTab) {
    if (preSelectedTab == GEMS_TAB) return GEMS_TAB;
    if (preSelectedTab == COINS_TAB) return COINS_TAB;
    return TICKETS_TAB;
}

void StoreScreenManager::Layout() {
    for (int tab : {TICKETS_TAB, COINS_TAB, GEMS_TAB}) {
        engine::Weak<StoreScreenManager> self(this);
        AddButton(std::string(TabName(tab)) + "Tab", TabName(tab), [self, tab] {
            if (auto* s = self.get()) s->SelectTab(tab);
        });
    }
}

void StoreScreenManager::Init(int preSelectedTab) {
    cardsBuilt = true;
    SelectTab(TabFor(preSelectedTab));
}

void StoreScreenManager::OnCurrencyHudClicked(int preSelectedTab) { SelectTab(TabFor(preSelectedTab)); }

void StoreScreenManager::SelectTab(int tab) {
    selectedTab = tab;
    SetBody(std::string(TabName(tab)) + " tab");
}

void QuickBuyPopupScript::Layout() {
    for (int i = 0; i < 3; ++i) {
        engine::Weak<QuickBuyPopupScript> self(this);
        AddButton("BuyButton" + std::to_string(i + 1), "-", [self, i] {
            if (auto* p = self.get()) p->OnBuyButtonClicked(i);
        });
    }
    AddButton<QuickBuyPopupScript>("StoreButton", "VISIT STORE", &QuickBuyPopupScript::OnStoreButtonClicked);
}

void QuickBuyPopupScript::Init(std::function<void()> noEnoughGems, std::function<void()> storeButton) {
    noEnoughGemsCallback = std::move(noEnoughGems);
    storeButtonCallback = std::move(storeButton);
    offers.clear();
    if (const StoreData* store = Store()) {
        if (SellsTickets())
            for (const TicketsItem& t : store->tickets) offers.push_back({t.quantity, static_cast<int>(t.gems)});
        else
            for (const CoinsItem& c : store->coins) offers.push_back({c.quantity, static_cast<int>(c.gems)});
    }
    if (offers.size() > 3) offers.resize(3);
    SetBody(SellsTickets() ? "Out of tickets" : "Out of coins");
    engine::ScreenObject* container = panel.get();
    for (int i = 0; i < 3; ++i) {
        engine::ScreenObject* button = container ? container->Find("BuyButton" + std::to_string(i + 1)) : nullptr;
        if (!button) continue;
        const bool shown = static_cast<std::size_t>(i) < offers.size();
        button->SetActive(shown);
        if (shown)
            if (auto* label = button->Find("Label"))
                if (auto* t = label->GetComponent<engine::Text>())
                    t->text = std::to_string(offers[i].quantity) + (SellsTickets() ? " tickets: " : " coins: ") +
                              std::to_string(offers[i].gems) + " gems";
    }
}

void QuickBuyPopupScript::OnBuyButtonClicked(int index) {
    if (IsExiting() || index < 0 || static_cast<std::size_t>(index) >= offers.size()) return;
    const Offer offer = offers[index];
    const MasterDataSaver* store = MasterDataSaver::Instance();
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    if (!store || !wallet || store->nGems < offer.gems) {
        auto noGems = noEnoughGemsCallback;
        Close();
        if (noGems) noGems();
        return;
    }
    wallet->ConsumeGems(offer.gems);
    engine::Vec2 origin{};
    if (engine::ScreenObject* container = panel.get())
        if (engine::ScreenObject* button = container->Find("BuyButton" + std::to_string(index + 1)))
            origin = engine::Engine::Current().WorldRect(*button).Center();
    if (SellsTickets()) wallet->AddTickets(offer.quantity, 5, origin);
    else wallet->AddCoins(offer.quantity, 5, origin);
    Close();
}

void QuickBuyPopupScript::OnStoreButtonClicked() {
    if (IsExiting()) return;
    if (storeButtonCallback) {
        auto store = storeButtonCallback;
        store();
    }
}

void BuyGemsPopupScript::Layout() {
    AddButton<BuyGemsPopupScript>("StoreButton", "VISIT STORE", &BuyGemsPopupScript::OnStoreButtonClicked);
}

void BuyGemsPopupScript::Init() {
    std::string body = "Out of gems";
    if (const StoreData* store = Store()) {
        int shown = 0;
        for (const GemsItem& g : store->gems) {
            if (shown++ == 3) break;
            body += "\n" + std::to_string(g.quantity) + " gems";
        }
    }
    SetBody(body);
}

void BuyGemsPopupScript::OnStoreButtonClicked() {
    if (IsExiting()) return;
    if (storeButtonCallback) {
        auto store = storeButtonCallback;
        store();
    }
}

void PurchaseConfirmationPopupScript::Layout() {
    AddButton<PurchaseConfirmationPopupScript>("ContinueButton", "CONTINUE", &PurchaseConfirmationPopupScript::Close);
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);
    SetBody("Thank you for your purchase!");
}

void SpecialOffersPanelScript::Init() {
    const SpecialSalesManager* sales = SpecialSalesManager::Instance();
    if (engine::ScreenObject* daily = dailyBundlePanel.get())
        daily->SetActive(sales && sales->IsDailyBundleAvailable());
    if (engine::ScreenObject* welcome = welcomePackPanel.get())
        welcome->SetActive(sales && sales->welcomePackAvailable);
}

void SpecialOffersPanelScript::OnDailyBundleButtonClicked() {
    if (dailyBundleButtonClickedCallback) {
        auto callback = dailyBundleButtonClickedCallback;
        callback();
    }
}

void SpecialOffersPanelScript::OnWelcomePackButtonClicked() {
    if (welcomePackButtonClickedCallback) {
        auto callback = welcomePackButtonClickedCallback;
        callback();
    }
}

void OfferPopupScript::SetPurchaseFlowCallbacks(std::function<void()> started, std::function<void()> finished,
                                                std::function<void()> confirmed) {
    purchaseStartedCallback = std::move(started);
    purchaseFinishedCallback = std::move(finished);
    purchaseConfirmedCallback = std::move(confirmed);
}

void WelcomePackPopupScript::Init() { SetBody("Welcome pack"); }

void DailyBundlePopupScript::Init() { SetBody("Today's bundle"); }
