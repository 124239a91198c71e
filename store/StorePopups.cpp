#include "store/StorePopups.h"

#include <cctype>
#include <limits>

#include "core/AnalyticsManager.h"
#include "core/CurrenciesManager.h"
#include "core/MasterDataSaver.h"
#include "core/ServerDataDownloader.h"
#include "platform/sequencer.h"
#include "store/InAppPurchasingManager.h"
#include "store/SpecialSalesManager.h"

// ---- Quick-buy rows ----

void QuickBuyPopupScript::Layout() {
    engine::ScreenObject* container = panel.get();
    if (engine::Text* body = bodyText.get()) {
        body->object().rect.anchoredPosition = {0, 480};
        body->object().rect.sizeDelta = {880, 100};
    }
    const std::string prefix = PicturePrefix();
    std::string lower;
    for (char c : prefix) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    pack1Sprite = lower + "_pack_1";
    pack2Sprite = lower + "_pack_2";
    pack3Sprite = lower + "_pack_3";
    pack4Sprite = lower + "_pack_4";
    pack5Sprite = lower + "_pack_5";
    engine::Weak<engine::ScreenObject>* rows[] = {&itemTransform1, &itemTransform2, &itemTransform3};
    for (int row = 1; row <= ROWS; ++row) {
        const float y = 280.0f - 230.0f * static_cast<float>(row - 1);
        engine::ScreenObject* item = engine::MakeObject(container, "Item" + std::to_string(row), {0, y}, {860, 210});
        item->AddComponent<engine::Image>()->color = engine::Color{0.26f, 0.2f, 0.5f, 1};
        *rows[row - 1] = engine::Weak<engine::ScreenObject>(item);
        engine::MakeImage(item, "image", {-330, 0}, {170, 170});
        engine::ScreenObject* amount = engine::MakeObject(item, "amount", {-50, 0}, {340, 90});
        engine::Text* amountText = engine::MakeText(amount, "text", {0, 0}, {340, 90}, "", 46);
        amountText->object().rect.Stretch();
        amountText->color = engine::Color::White();
        engine::Button* buy =
            engine::MakeButton(item, "buy button", {270, 0}, {280, 120}, "", engine::Color{0.98f, 0.75f, 0.2f, 1});
        engine::ScreenObject* content = engine::MakeObject(&buy->object(), "content", {0, 0}, {280, 120});
        content->rect.Stretch();
        engine::Text* cost = engine::MakeText(content, "cost text", {0, 0}, {280, 120}, "", 42);
        cost->object().rect.Stretch();
        engine::Weak<QuickBuyPopupScript> self(this);
        buy->onClick.AddListener([self, row] {
            QuickBuyPopupScript* popup = self.get();
            if (!popup) return;
            if (auto* spend = dynamic_cast<GemsSpendPopupScript*>(popup)) spend->OnItemBuyButtonClicked(row);
            else if (auto* gems = dynamic_cast<BuyGemsPopupScript*>(popup)) gems->OnItemBuyButtonClicked(row);
        });
    }
    engine::Button* store = engine::MakeButton(container, "StoreButton", {0, -450}, {560, 120}, "Visit Store",
                                               engine::Color{0.3f, 0.75f, 0.45f, 1});
    engine::Weak<QuickBuyPopupScript> self(this);
    store->onClick.AddListener([self] {
        if (QuickBuyPopupScript* p = self.get()) p->OnVisitStoreButtonClicked();
    });
    engine::Button* close = engine::MakeButton(container, "CloseButton", {0, -620}, {360, 110}, "Close",
                                               engine::Color{0.85f, 0.3f, 0.3f, 1});
    close->onClick.AddListener([self] {
        if (QuickBuyPopupScript* p = self.get()) p->OnCloseButtonPressed();
    });
    closeButton = engine::Weak<engine::Button>(close);
}

engine::ScreenObject* QuickBuyPopupScript::ItemTransform(int row) const {
    switch (row) {
        case 1: return itemTransform1.get();
        case 2: return itemTransform2.get();
        case 3: return itemTransform3.get();
        default: return nullptr;
    }
}

std::string QuickBuyPopupScript::PackSprite(const std::string& packName, const std::string& prefix) const {
    const std::string* sprites[] = {&pack1Sprite, &pack2Sprite, &pack3Sprite, &pack4Sprite, &pack5Sprite};
    for (int i = 1; i <= 5; ++i)
        if (packName == prefix + " " + std::to_string(i)) return *sprites[i - 1];
    return {};
}

int QuickBuyPopupScript::GemsPrice(double gems) {
    if (!(gems > 0)) return 0;
    if (gems >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(gems);
}

void QuickBuyPopupScript::FillRow(int row, bool shown, const std::string& amount, const std::string& price,
                                  const std::string& packName) {
    engine::ScreenObject* item = ItemTransform(row);
    if (!item) return;
    item->SetActive(shown);
    if (!shown) return;
    if (engine::ScreenObject* o = item->Find("amount/text"))
        if (auto* t = o->GetComponent<engine::Text>()) t->text = amount;
    if (engine::ScreenObject* o = item->Find("buy button/content/cost text"))
        if (auto* t = o->GetComponent<engine::Text>()) t->text = price;
    if (engine::ScreenObject* o = item->Find("image")) {
        const std::string sprite = PackSprite(packName, PicturePrefix());
        o->SetActive(!sprite.empty());
        if (auto* image = o->GetComponent<engine::Image>()) image->sprite = sprite;
    }
}

void QuickBuyPopupScript::OnVisitStoreButtonClicked() {
    if (IsExiting()) return;
    if (storeButtonCallback) {
        auto store = storeButtonCallback;
        store();
    }
    Close();
}

// ---- Coins and tickets for gems ----

std::optional<GemsSpendPopupScript::Pack> GemsSpendPopupScript::Offer(int itemIndex) const {
    const std::vector<std::string>& ids = OffersIds();
    const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    if (!purchasing || itemIndex < 1 || itemIndex > ROWS || static_cast<std::size_t>(itemIndex) > ids.size())
        return std::nullopt;
    const std::string& id = ids[static_cast<std::size_t>(itemIndex - 1)];
    if (SellsTickets()) {
        if (const TicketsItem* t = purchasing->GetTicketsItemData(id))
            return Pack{t->name, t->quantity, GemsPrice(t->gems)};
    } else if (const CoinsItem* c = purchasing->GetCoinsItemData(id)) {
        return Pack{c->name, c->quantity, GemsPrice(c->gems)};
    }
    return std::nullopt;
}

void GemsSpendPopupScript::Init(std::function<void()> noEnoughGems, std::function<void()> storeButton) {
    noEnoughGemsCallback = std::move(noEnoughGems);
    storeButtonCallback = std::move(storeButton);
    const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    OffersIds() = !purchasing      ? std::vector<std::string>{}
                  : SellsTickets() ? purchasing->GetBuyTicketsPopupOffersId()
                                   : purchasing->GetBuyCoinsPopupOffersId();
    SetBody(SellsTickets() ? "Out of tickets" : "Out of coins");
    for (int row = 1; row <= ROWS; ++row) {
        const std::optional<Pack> pack = Offer(row);
        FillRow(row, pack.has_value(), pack ? "x" + std::to_string(pack->quantity) : std::string(),
                pack ? std::to_string(pack->gems) : std::string(), pack ? pack->name : std::string());
    }
}

void GemsSpendPopupScript::OnItemBuyButtonClicked(int itemIndex) {
    if (IsExiting() || bought_) return;
    const std::optional<Pack> pack = Offer(itemIndex);
    if (!pack) return;
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    if (!wallet || !wallet->HasEnoughGems(pack->gems)) {
        auto noGems = noEnoughGemsCallback;
        Close();
        if (noGems) noGems();
        return;
    }
    bought_ = true;
    if (SellsTickets()) wallet->BuyTickets(pack->quantity, pack->gems, engine::Vec2{}, FLYING_ICONS);
    else wallet->BuyCoins(pack->quantity, pack->gems, engine::Vec2{}, FLYING_ICONS);
    engine::Weak<GemsSpendPopupScript> self(this);
    engine::Engine::Current()
        .sequencer()
        .CreateSequence()
        ->SetOwner(this)
        .AppendInterval(EXIT_AFTER_PURCHASE_SECONDS)
        .AppendCallback([self] {
            if (GemsSpendPopupScript* p = self.get()) p->Close();
        });
}

// ---- Gems for money ----

void BuyGemsPopupScript::Init() {
    const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    gemsOffersIds = purchasing ? purchasing->GetBuyGemsPopupOffersId() : std::vector<std::string>{};
    SetBody("Out of gems");
    for (int row = 1; row <= ROWS; ++row) {
        const GemsItem* pack = purchasing && static_cast<std::size_t>(row) <= gemsOffersIds.size()
                                   ? purchasing->GetGemsItemData(gemsOffersIds[static_cast<std::size_t>(row - 1)])
                                   : nullptr;
        FillRow(row, pack != nullptr, pack ? "x" + std::to_string(pack->quantity) : std::string(),
                pack ? purchasing->GetLocalizedPrice(pack->android_id) : std::string(),
                pack ? pack->name : std::string());
    }
}

engine::Vec2 BuyGemsPopupScript::GetCardRewardPosition(int cardIndex) const {
    const engine::ScreenObject* row = ItemTransform(cardIndex);
    return row ? engine::Engine::Current().WorldRect(*row).Center() : engine::Vec2{};
}

void BuyGemsPopupScript::OnItemBuyButtonClicked(int itemIndex) {
    if (IsExiting() || purchaseRunning_) return;
    const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    if (!purchasing || itemIndex < 1 || itemIndex > ROWS || static_cast<std::size_t>(itemIndex) > gemsOffersIds.size())
        return;
    const GemsItem* pack = purchasing->GetGemsItemData(gemsOffersIds[static_cast<std::size_t>(itemIndex - 1)]);
    if (!pack) return;
    purchaseRunning_ = true;
    const std::string androidId = pack->android_id;
    const std::string iosId = pack->ios_id;
    const int quantity = pack->quantity;
    if (purchaseStartedCallback) {
        auto started = purchaseStartedCallback;
        started();
    }
    engine::Weak<BuyGemsPopupScript> self(this);
    engine::Engine::Current()
        .sequencer()
        .CreateSequence()
        ->SetOwner(this)
        .AppendInterval(PURCHASE_START_DELAY)
        .AppendCallback([self, itemIndex, androidId, iosId, quantity] {
            BuyGemsPopupScript* popup = self.get();
            InAppPurchasingManager* manager = InAppPurchasingManager::Instance();
            if (!popup) return;
            if (!manager) {
                popup->OnPurchaseResult(false, itemIndex, androidId, quantity);
                return;
            }
            manager->BeginStorePurchase(
                androidId, iosId,
                [self, itemIndex, androidId, quantity](bool completed, const std::string&,
                                                       const engine::PurchaseEvent*) {
                    if (BuyGemsPopupScript* p = self.get())
                        p->OnPurchaseResult(completed, itemIndex, androidId, quantity);
                },
                popup);
        });
}

void BuyGemsPopupScript::OnPurchaseResult(bool completed, int itemIndex, const std::string& androidId, int quantity) {
    if (!completed) {
        purchaseRunning_ = false;
        if (purchaseFinishedCallback) {
            auto finished = purchaseFinishedCallback;
            finished();
        }
        return;
    }
    AnalyticsManager::RegisterCustomEvent("pf4_purchased_item_added",
                                          {engine::AnalyticsParameter::Text("product_id", androidId)});
    AnalyticsManager::RegisterCustomEvent("earned_gems", {engine::AnalyticsParameter::Text("source", "store"),
                                                          engine::AnalyticsParameter::Integer("amount", quantity)});
    engine::Weak<BuyGemsPopupScript> self(this);
    engine::Engine::Current()
        .sequencer()
        .CreateSequence()
        ->SetOwner(this)
        .AppendInterval(FINISHED_DELAY)
        .AppendCallback([self] {
            BuyGemsPopupScript* p = self.get();
            if (p && p->purchaseFinishedCallback) {
                auto finished = p->purchaseFinishedCallback;
                finished();
            }
        })
        .AppendInterval(GEMS_DELAY)
        .AppendCallback([self, itemIndex, quantity] {
            BuyGemsPopupScript* p = self.get();
            // Credited already by the purchasing manager: the counter only counts it in.
            if (CurrenciesManager* wallet = CurrenciesManager::Instance(); p && wallet)
                wallet->AddUIGemsOnly(quantity, FLYING_ICONS, p->GetCardRewardPosition(itemIndex));
        })
        .AppendInterval(EXIT_DELAY)
        .AppendCallback([self] {
            BuyGemsPopupScript* p = self.get();
            if (!p) return;
            auto confirmed = p->purchaseConfirmedCallback;
            p->Close();
            if (confirmed) confirmed();
        });
}

void PurchaseConfirmationPopupScript::Layout() {
    AddButton<PurchaseConfirmationPopupScript>("ContinueButton", "Continue",
                                               &PurchaseConfirmationPopupScript::OnContinueButtonClicked);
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
