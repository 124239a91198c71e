/*
 * Builds and runs the store's popups and the panel of special offers. Quick-buy popups show up to
 * three packs: one kind spends gems from the wallet, the other starts a store purchase and closes
 * itself after a timed sequence. The offers panel follows SpecialSalesManager through a listener
 * and refreshes its countdowns about once a second. The offer popups share a base class that lays
 * out rows, price and timer and runs the purchase, while the derived classes supply the record,
 * the remaining time and the test for an offer already bought. In the shared flow, Layout creates
 * the widgets, Init fills them and may run again once the purchasing manager is ready, and the
 * purchase result drives the closing steps. Purchased goods are credited elsewhere, so the code
 * here only animates the counters for them.
 */
#include "store/StorePopups.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/AnalyticsManager.h"
#include "core/CurrenciesManager.h"
#include "core/MasterDataSaver.h"
#include "core/ServerDataDownloader.h"
#include "core/widgets/TextInk.h"
#include "platform/device.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/services.h"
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
    // The cast to unsigned char is required: tolower has undefined behaviour for negative values,
    // which a plain char can hold.
    for (char c : prefix) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A prefix of "Coins" would give "coins_pack_1" to "coins_pack_5".
    pack1Sprite = lower + "_pack_1";
    pack2Sprite = lower + "_pack_2";
    pack3Sprite = lower + "_pack_3";
    pack4Sprite = lower + "_pack_4";
    pack5Sprite = lower + "_pack_5";
    engine::Weak<engine::ScreenObject>* rows[] = {&itemTransform1, &itemTransform2, &itemTransform3};
    for (int row = 1; row <= ROWS; ++row) {
        // Rows 1, 2 and 3 sit at heights 280, 50 and -180.
        const float y = 280.0f - 230.0f * static_cast<float>(row - 1);
        // FillRow looks these objects up by name, so the names given here and the paths used there
        // must change together.
        engine::ScreenObject* item = engine::MakeObject(container, "Item" + std::to_string(row), {0, y}, {860, 210});
        item->AddComponent<engine::Image>()->color = engine::Color{0.26f, 0.2f, 0.5f, 1};
        *rows[row - 1] = engine::Weak<engine::ScreenObject>(item);
        engine::MakeImage(item, "image", {-330, 0}, {170, 170});
        engine::ScreenObject* amount = engine::MakeObject(item, "amount", {-50, 0}, {340, 90});
        engine::Text* amountText = engine::MakeText(amount, "text", {0, 0}, {340, 90}, "", 46);
        // Stretching makes the text follow the size of its parent instead of the size passed
        // above.
        amountText->object().rect.Stretch();
        amountText->color = engine::Color::White();
        engine::Button* buy =
            engine::MakeButton(item, "buy button", {270, 0}, {280, 120}, "", engine::Color{0.98f, 0.75f, 0.2f, 1});
        engine::ScreenObject* content = engine::MakeObject(&buy->object(), "content", {0, 0}, {280, 120});
        content->rect.Stretch();
        engine::Text* cost = engine::MakeText(content, "cost text", {0, 0}, {280, 120}, "", 42);
        cost->object().rect.Stretch();
        engine::Weak<QuickBuyPopupScript> self(this);
        // The row number is captured by value, so each button keeps its own; a reference would
        // outlive the loop variable.
        buy->onClick.AddListener([self, row] {
            QuickBuyPopupScript* popup = self.get();
            if (!popup) return;
            // The handler is found by the popup's real type. A further kind of quick-buy popup
            // needs its own branch here, or its buy buttons do nothing.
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

// Rows count from 1. A number outside 1 to 3 gives null, which the callers test for.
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
    // The name must equal the prefix, a space and a number: with prefix "Coins", "Coins 3" gives
    // pack3Sprite. Any other name gives an empty string, and FillRow then hides the picture.
    for (int i = 1; i <= 5; ++i)
        if (packName == prefix + " " + std::to_string(i)) return *sprites[i - 1];
    return {};
}

int QuickBuyPopupScript::GemsPrice(double gems) {
    // Written as a negated comparison so that NaN is caught as well as zero and negative prices.
    if (!(gems > 0)) return 0;
    // Converting a double that does not fit into int is undefined behaviour, so large prices are
    // capped first.
    if (gems >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    // The fraction is dropped: 99.9 becomes 99.
    return static_cast<int>(gems);
}

void QuickBuyPopupScript::FillRow(int row, bool shown, const std::string& amount, const std::string& price,
                                  const std::string& packName) {
    engine::ScreenObject* item = ItemTransform(row);
    if (!item) return;
    item->SetActive(shown);
    // A hidden row keeps its old texts; they are written again when it is next shown.
    if (!shown) return;
    if (engine::ScreenObject* o = item->Find("amount/text"))
        if (auto* t = o->GetComponent<engine::Text>()) t->text = amount;
    if (engine::ScreenObject* o = item->Find("buy button/content/cost text"))
        if (auto* t = o->GetComponent<engine::Text>()) t->text = price;
    if (engine::ScreenObject* o = item->Find("image")) {
        const std::string sprite = PackSprite(packName, PicturePrefix());
        // The picture is hidden when no sprite matches, while amount and price stay visible.
        o->SetActive(!sprite.empty());
        if (auto* image = o->GetComponent<engine::Image>()) image->sprite = sprite;
    }
}

void QuickBuyPopupScript::OnVisitStoreButtonClicked() {
    // A press during the closing animation must not open the store a second time.
    if (IsExiting()) return;
    if (storeButtonCallback) {
        // Called through a copy because the handler may replace the member or end the popup while
        // it runs.
        auto store = storeButtonCallback;
        store();
    }
    Close();
}

// ---- Coins and tickets for gems ----

std::optional<GemsSpendPopupScript::Pack> GemsSpendPopupScript::Offer(int itemIndex) const {
    const std::vector<std::string>& ids = OffersIds();
    const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    // itemIndex counts from 1, while the id list counts from 0 and may hold fewer than ROWS
    // entries. The checks on the range come before the subtraction and the cast below.
    if (!purchasing || itemIndex < 1 || itemIndex > ROWS || static_cast<std::size_t>(itemIndex) > ids.size())
        return std::nullopt;
    const std::string& id = ids[static_cast<std::size_t>(itemIndex - 1)];
    if (SellsTickets()) {
        if (const TicketsItem* t = purchasing->GetTicketsItemData(id))
            return Pack{t->name, t->quantity, GemsPrice(t->gems)};
    } else if (const CoinsItem* c = purchasing->GetCoinsItemData(id)) {
        return Pack{c->name, c->quantity, GemsPrice(c->gems)};
    }
    // Reached when the id has no record of the kind this popup sells; Init then hides that row.
    return std::nullopt;
}

void GemsSpendPopupScript::Init(std::function<void()> noEnoughGems, std::function<void()> storeButton) {
    noEnoughGemsCallback = std::move(noEnoughGems);
    storeButtonCallback = std::move(storeButton);
    const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    // OffersIds() gives access to the popup's own list. It must be filled before the loop below,
    // because Offer reads its ids from it.
    OffersIds() = !purchasing      ? std::vector<std::string>{}
                  : SellsTickets() ? purchasing->GetBuyTicketsPopupOffersId()
                                   : purchasing->GetBuyCoinsPopupOffersId();
    SetBody(SellsTickets() ? "Out of tickets" : "Out of coins");
    for (int row = 1; row <= ROWS; ++row) {
        // Fewer offers than rows is a normal case: Offer returns nothing and the row is hidden.
        const std::optional<Pack> pack = Offer(row);
        FillRow(row, pack.has_value(), pack ? "x" + std::to_string(pack->quantity) : std::string(),
                pack ? std::to_string(pack->gems) : std::string(), pack ? pack->name : std::string());
    }
}

void GemsSpendPopupScript::OnItemBuyButtonClicked(int itemIndex) {
    // bought_ blocks a second press in the time between the purchase and the delayed close.
    if (IsExiting() || bought_) return;
    // The pack is looked up again on the press, so quantity and price come from the manager's
    // current record and not from the texts on the row.
    const std::optional<Pack> pack = Offer(itemIndex);
    if (!pack) return;
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    if (!wallet || !wallet->HasEnoughGems(pack->gems)) {
        // The callback is copied before Close and called after it, so what it opens comes once
        // this popup is on its way out and the call does not depend on the popup still existing.
        auto noGems = noEnoughGemsCallback;
        Close();
        if (noGems) noGems();
        return;
    }
    // Set before the wallet is called, so a press that arrives while the wallet works is refused.
    bought_ = true;
    if (SellsTickets()) wallet->BuyTickets(pack->quantity, pack->gems, engine::Vec2{}, FLYING_ICONS);
    else wallet->BuyCoins(pack->quantity, pack->gems, engine::Vec2{}, FLYING_ICONS);
    // The delayed close holds a weak handle, because the popup may be gone before the interval
    // ends.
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
    // Init can run more than once: Update calls it again when the store becomes ready, so it
    // rewrites the body, the rows and the button states each time.
    InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    gemsOffersIds = purchasing ? purchasing->GetBuyGemsPopupOffersId() : std::vector<std::string>{};
    storeUnavailable_ = !purchasing || !purchasing->IsInitialized();
    // A new attempt is started when there is a manager that is not ready; Update watches for its
    // result.
    if (storeUnavailable_ && purchasing) purchasing->RetryInitialization();
    SetBody(storeUnavailable_ ? InAppPurchasingManager::STORE_UNAVAILABLE : "Out of gems");
    for (int row = 1; row <= ROWS; ++row) {
        // A row past the end of the id list gets a null record and is hidden. The test on
        // purchasing comes first because the list is read only when a manager exists.
        const GemsItem* pack = purchasing && static_cast<std::size_t>(row) <= gemsOffersIds.size()
                                   ? purchasing->GetGemsItemData(gemsOffersIds[static_cast<std::size_t>(row - 1)])
                                   : nullptr;
        FillRow(row, pack != nullptr, pack ? "x" + std::to_string(pack->quantity) : std::string(),
                pack ? purchasing->GetLocalizedPrice(pack->android_id) : std::string(),
                pack ? pack->name : std::string());
        // While the store is unavailable the packs stay visible and only their buttons are
        // disabled.
        if (engine::ScreenObject* item = ItemTransform(row))
            if (engine::ScreenObject* buy = item->Find("buy button"))
                if (auto* button = buy->GetComponent<engine::Button>()) button->interactable = !storeUnavailable_;
    }
}

void BuyGemsPopupScript::Update(float) {
    // Init clears storeUnavailable_ once the manager is ready, which ends this polling.
    if (!storeUnavailable_ || IsExiting()) return;
    if (const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
        purchasing && purchasing->IsInitialized())
        Init();
}

// The icons of a finished purchase start from here. An unknown row gives the zero vector instead
// of failing.
engine::Vec2 BuyGemsPopupScript::GetCardRewardPosition(int cardIndex) const {
    const engine::ScreenObject* row = ItemTransform(cardIndex);
    return row ? engine::Engine::Current().WorldRect(*row).Center() : engine::Vec2{};
}

void BuyGemsPopupScript::OnItemBuyButtonClicked(int itemIndex) {
    // One purchase at a time: purchaseRunning_ is set below and released only when the purchase
    // fails.
    if (IsExiting() || purchaseRunning_ || storeUnavailable_) return;
    const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    if (!purchasing || itemIndex < 1 || itemIndex > ROWS || static_cast<std::size_t>(itemIndex) > gemsOffersIds.size())
        return;
    const GemsItem* pack = purchasing->GetGemsItemData(gemsOffersIds[static_cast<std::size_t>(itemIndex - 1)]);
    if (!pack) return;
    purchaseRunning_ = true;
    // Copied out of the record now, because the started callback runs before they are used and the
    // result arrives later still; neither should depend on the pointer into the manager's data.
    const std::string androidId = pack->android_id;
    const std::string iosId = pack->ios_id;
    const int quantity = pack->quantity;
    if (purchaseStartedCallback) {
        auto started = purchaseStartedCallback;
        started();
    }
    // The result can arrive after the popup has been closed, in which case the weak handle is
    // empty and the result is not handled here.
    engine::Weak<BuyGemsPopupScript> self(this);
    InAppPurchasingManager::BeginStorePurchaseAfter(
        PURCHASE_START_DELAY, androidId, iosId, this, [self, itemIndex, androidId, quantity](bool completed) {
            if (BuyGemsPopupScript* p = self.get()) p->OnPurchaseResult(completed, itemIndex, androidId, quantity);
        });
}

void BuyGemsPopupScript::OnPurchaseResult(bool completed, int itemIndex, const std::string& androidId, int quantity) {
    if (!completed) {
        // Releasing the flag lets the player try again. After a success it stays set, so nothing
        // more can be bought while the popup waits to close.
        purchaseRunning_ = false;
        if (purchaseFinishedCallback) {
            auto finished = purchaseFinishedCallback;
            finished();
        }
        return;
    }
    InAppPurchasingManager::ReportGemPackAdded(androidId, quantity);
    engine::Weak<BuyGemsPopupScript> self(this);
    // The steps run one after another: finished callback, then the gem counter, then the close.
    // Each interval is measured from the step before it.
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
            // Copied before Close, since the popup and its members may not outlast it.
            auto confirmed = p->purchaseConfirmedCallback;
            p->Close();
            if (confirmed) confirmed();
        });
}

void PurchaseConfirmationPopupScript::Layout() {
    AddButton<PurchaseConfirmationPopupScript>("ContinueButton", "Continue",
                                               &PurchaseConfirmationPopupScript::OnContinueButtonClicked);
    // With the close button hidden, "Continue" is the button this layout leaves for leaving the
    // popup.
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);
    SetBody("Thank you for your purchase!");
    // Comes last, since the fit depends on the button and the body text added above.
    FitPanelToContent();
}

// ---- The offers panel ----

namespace {

// Ties a product name to fields of the panel and of the daily popup. Pointers to members let the
// table be constant while the sprites and colours are read from the instance at hand, as in
// this->*look->normal.
struct BundleLook {
    const char* name;
    std::string SpecialOffersPanelScript::*normal;
    std::string SpecialOffersPanelScript::*pressed;
    engine::Color DailyBundlePopupScript::*color;
    std::string DailyBundlePopupScript::*icon;
};

// The looks of the five bundles, by product name.
constexpr BundleLook kBundleLooks[] = {
    {SpecialSalesManager::COIN_CRUISE_NAME, &SpecialOffersPanelScript::coinCruiseBundleNormalButtonSprite,
     &SpecialOffersPanelScript::coinCruiseBundlePressedButtonSprite, &DailyBundlePopupScript::coinCruisePopupColor,
     &DailyBundlePopupScript::coinCruiseIcon},
    {SpecialSalesManager::TICKET_TOUR_NAME, &SpecialOffersPanelScript::ticketTourNormalButtonSprite,
     &SpecialOffersPanelScript::ticketTourPressedButtonSprite, &DailyBundlePopupScript::ticketTourPopupColor,
     &DailyBundlePopupScript::ticketTourIcon},
    {SpecialSalesManager::STARTER_BUNDLE_NAME, &SpecialOffersPanelScript::starterBundleNormalButtonSprite,
     &SpecialOffersPanelScript::starterBundlePressedButtonSprite, &DailyBundlePopupScript::starterBundlePopupColor,
     &DailyBundlePopupScript::StarterBundleIcon},
    {SpecialSalesManager::BUNDLE_BONANZA_NAME, &SpecialOffersPanelScript::bundleBonanzaNormalButtonSprite,
     &SpecialOffersPanelScript::bundleBonanzaPressedButtonSprite, &DailyBundlePopupScript::bundleBonanzaPopupColor,
     &DailyBundlePopupScript::bundleBonanzaIcon},
    {SpecialSalesManager::GEM_JOURNEY_NAME, &SpecialOffersPanelScript::gemJourneyNormalButtonSprite,
     &SpecialOffersPanelScript::gemJourneyPressedButtonSprite, &DailyBundlePopupScript::gemJourneyPopupColor,
     &DailyBundlePopupScript::gemJourneyIcon},
};

// Null for a name outside the table; callers then keep the look they have. A result points into
// the constant table, so it stays valid.
const BundleLook* LookOf(const std::string& productName) {
    for (const BundleLook& look : kBundleLooks)
        if (productName == look.name) return &look;
    return nullptr;
}

// Turns the numeric id of the current daily bundle into the name that LookOf compares.
std::string ActiveProductName(const SpecialSalesManager& sales) {
    return SpecialSalesManager::GetDailyBundleStringId(sales.GetDailyBundleId());
}

void SetText(const engine::Weak<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text = value;
}

void SetShown(engine::ScreenObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// For handles to components: the visibility is set on the object that carries the component.
template <class Widget>
void SetShown(const engine::Weak<Widget>& w, bool shown) {
    if (Widget* widget = w.get()) SetShown(widget->objectPtr(), shown);
}

// A ScreenObject is itself the object to switch, so it needs its own overload; for this handle
// type it is preferred over the template.
void SetShown(const engine::Weak<engine::ScreenObject>& o, bool shown) { SetShown(o.get(), shown); }

std::string Upper(std::string text) {
    // The cast keeps toupper within its allowed range for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

constexpr engine::Color kDefaultHeaderColor{0.36f, 0.26f, 0.66f, 1};
constexpr engine::Color kEarlierColor{0.75f, 0.72f, 0.85f, 1};

// A line through the middle of a text that shows what an earlier price gave or cost.
void AddStrike(engine::Text& text) {
    // The line starts with zero width and stays invisible until SetStruckText measures the text.
    engine::Image* line = engine::MakeImage(&text.object(), "Strike", {0, 0}, {0, 4}, text.color);
    line->raycastTarget = false;
}

void SetStruckText(const engine::Weak<engine::Text>& text, const std::string& value) {
    engine::Text* t = text.get();
    if (!t) return;
    t->text = value;
    if (engine::ScreenObject* line = t->object().Find("Strike"))
        line->rect.sizeDelta = {t->LayoutSize(t->fontSize).x + 12, 4};
}

// Start point for flying icons; a missing object gives the zero vector.
engine::Vec2 ScreenPoint(const engine::Weak<engine::ScreenObject>& o) {
    const engine::ScreenObject* object = o.get();
    return object ? engine::Engine::Current().WorldRect(*object).Center() : engine::Vec2{};
}

}  // namespace

SpecialOffersPanelScript* SpecialOffersPanelScript::Build(engine::ScreenObject& panel, engine::Button** welcomeButton,
                                                          engine::Button** dailyButton) {
    auto* script = panel.AddComponent<SpecialOffersPanelScript>();
    auto offerButton = [&panel](const char* name, float y, const char* label, engine::Color colour,
                                engine::Weak<engine::Text>& countdown) {
        // MakeButton creates a child named "Label"; the code below moves it to make room for the
        // countdown.
        engine::Button* button = engine::MakeButton(&panel, name, {0, y}, {280, 150}, label, colour);
        if (engine::ScreenObject* text = button->object().Find("Label")) {
            // Both anchors lie on the top edge, so the label spans the button's width, and its
            // pivot at the top places it 20 units below that edge. The size of 60 is then the
            // height alone.
            text->rect.anchorMin = {0, 1};
            text->rect.anchorMax = {1, 1};
            text->rect.pivot = {0.5f, 1};
            text->rect.sizeDelta = {0, 60};
            text->rect.anchoredPosition = {0, -20};
            if (auto* t = text->GetComponent<engine::Text>()) t->fontSize = 34;
        }
        engine::Text* time = engine::MakeText(&button->object(), "CountdownText", {0, -38}, {260, 44}, "", 28);
        time->color = engine::Color::White();
        // The caller's handle is passed by reference and filled here, so each button gets its own
        // countdown text.
        countdown = engine::Weak<engine::Text>(time);
        return button;
    };
    engine::Button* welcome =
        offerButton("WelcomePackButton", 85, "Welcome Pack", {0.55f, 0.3f, 0.85f, 1}, script->welcomePackCountdownText);
    engine::Button* daily = offerButton("DailyBundleButton", -85, "Daily Bundle", {0.85f, 0.45f, 0.2f, 1},
                                        script->dailyBundleCountdownText);
    script->welcomePackPanel = engine::Weak<engine::ScreenObject>(&welcome->object());
    script->dailyBundlePanel = engine::Weak<engine::ScreenObject>(&daily->object());
    script->dailyBundleButton = engine::Weak<engine::Button>(daily);
    // Hidden until the offers are known.
    welcome->object().SetActive(false);
    daily->object().SetActive(false);
    // The out pointers are optional; a caller that does not need a button passes null.
    if (welcomeButton) *welcomeButton = welcome;
    if (dailyButton) *dailyButton = daily;
    return script;
}

void SpecialOffersPanelScript::Init() {
    SpecialSalesManager* sales = SpecialSalesManager::Instance();
    specialSalesManager = engine::Weak<SpecialSalesManager>(sales);
    // Runs before the test for a manager, so that without one both offers are hidden.
    UpdatePanelState();
    if (!sales) return;
    engine::Weak<SpecialOffersPanelScript> self(this);
    // The manager keeps this listener, so it holds only a weak handle to the panel.
    sales->SetOnOffersStateChangedListener([self] {
        if (SpecialOffersPanelScript* panel = self.get()) panel->UpdatePanelState();
    });
    // Remembers that this panel set the listener. OnDestroy clears it only in that case, so a
    // panel that was not initialised does not remove another's.
    bound_ = true;
}

void SpecialOffersPanelScript::UpdatePanelState() {
    const SpecialSalesManager* sales = specialSalesManager.get();
    const bool welcome = sales && sales->IsWelcomePackAvailable();
    SetShown(welcomePackPanel, welcome);
    if (welcome) {
        // A pack without an expiry shows its button but no countdown.
        SetShown(welcomePackCountdownText, sales->WelcomePackExpire());
        if (sales->WelcomePackExpire()) SetText(welcomePackCountdownText, sales->GetWelcomePackCountdownString());
    }
    const bool daily = sales && sales->IsDailyBundleAvailable();
    SetShown(dailyBundlePanel, daily);
    if (!daily) return;
    // A bundle without a look keeps the button's current picture, and its countdown is still
    // written below.
    if (const BundleLook* look = LookOf(ActiveProductName(*sales))) {
        if (engine::Button* button = dailyBundleButton.get())
            if (auto* image = button->object().GetComponent<engine::Image>()) {
                image->sprite = this->*look->normal;
                image->color = engine::Color::White();  // the picture's own colours
            }
        // Kept beside the normal sprite so that the two change together with the bundle.
        dailyBundlePressedSprite = this->*look->pressed;
    }
    SetText(dailyBundleCountdownText, sales->GetDailyBundleCountdownString());
}

// Writes only the texts. Showing and hiding the offers is left to UpdatePanelState, which runs
// when the state changes.
void SpecialOffersPanelScript::UpdateTimersTexts() {
    const SpecialSalesManager* sales = specialSalesManager.get();
    if (!sales) return;
    if (sales->IsWelcomePackAvailable() && sales->WelcomePackExpire())
        SetText(welcomePackCountdownText, sales->GetWelcomePackCountdownString());
    if (sales->IsDailyBundleAvailable()) SetText(dailyBundleCountdownText, sales->GetDailyBundleCountdownString());
}

void SpecialOffersPanelScript::Update(float dt) {
    updateTimer -= dt;
    if (updateTimer >= 0) return;
    UpdateTimersTexts();
    // Adding 1 instead of setting it keeps the rhythm: at 0.01 left, a frame of 0.03 s gives -0.02
    // and then 0.98, so the overshoot is taken off the next wait.
    updateTimer += 1;
    // At 0.2 left, a frame of 3 s gives -1.8 after the addition. Resetting to 0 prevents a run of
    // catch-up refreshes.
    if (updateTimer < 0) updateTimer = 0;  // after a long frame, once a second again from now
}

void SpecialOffersPanelScript::OnDailyBundleButtonClicked() {
    const SpecialSalesManager* sales = specialSalesManager.get();
    if (!sales || !sales->IsDailyBundleAvailable()) return;
    // The name is read before the callback, which may change the sale state, so the event reports
    // the bundle that was pressed.
    const std::string bundle = ActiveProductName(*sales);
    if (dailyBundleButtonClickedCallback) {
        auto callback = dailyBundleButtonClickedCallback;
        callback();
    }
    AnalyticsManager::RegisterCustomEvent("daily_bundle_popup_open", "bundle_id", bundle);
}

void SpecialOffersPanelScript::OnWelcomePackButtonClicked() {
    const SpecialSalesManager* sales = specialSalesManager.get();
    // The state is checked again on the press, because the offer may have ended since the button
    // was last updated.
    if (!sales || !sales->IsWelcomePackAvailable()) return;
    if (welcomePackButtonClickedCallback) {
        auto callback = welcomePackButtonClickedCallback;
        callback();
    }
}

void SpecialOffersPanelScript::OnDestroy() {
    // Without this the manager would keep a listener for a panel that no longer exists.
    if (SpecialSalesManager* sales = specialSalesManager.get(); sales && bound_) sales->stateChangedListener = nullptr;
}

// ---- The offer popups ----

void OfferPopupScript::SetPurchaseFlowCallbacks(std::function<void()> started, std::function<void()> finished,
                                                std::function<void()> confirmed) {
    // During a purchase, started runs on the press, finished when the result arrives whether or
    // not it succeeded, and confirmed only after a success and its closing delays.
    purchaseStartedCallback = std::move(started);
    purchaseFinishedCallback = std::move(finished);
    purchaseConfirmedCallback = std::move(confirmed);
}

std::string OfferPopupScript::PreviousAmountText(int amount, int discount) {
    // The discount is read as the extra share on top of the earlier amount: 1500 at 50 gives 1500
    // / 1.5 = 1000. It is not 50 percent taken off, which would give 750.
    const float earlier = static_cast<float>(amount) / (static_cast<float>(discount) / 100.0f + 1.0f);
    return "x" + engine::formats::FormatInt(engine::formats::RoundHalfToEvenInt(earlier));
}

void OfferPopupScript::Layout() {
    engine::ScreenObject* container = panel.get();
    if (engine::Text* body = bodyText.get()) body->object().SetActive(false);
    // The rows: icon, amount and, struck through beside it, what an earlier price bought.
    struct Row {
        // Each entry points to the popup's own handles, so one loop can create the rows and store
        // their widgets in the right fields.
        const char* name;
        const char* icon;
        engine::Weak<engine::ScreenObject>* panel;
        engine::Weak<engine::ScreenObject>* iconTransform;
        engine::Weak<engine::Text>* current;
        engine::Weak<engine::Text>* previous;
    };
    const Row rows[] = {
        {"CoinsPanel", "coins_icon", &coinsPanel, &coinsIconTransform, &currentCoinsAmountText,
         &previousCoinsAmountText},
        {"TicketsPanel", "tickets_icon", &ticketsPanel, &ticketsIconTransform, &currentTicketsAmountText,
         &previousTicketsAmountText},
        {"GemsPanel", "gems_icon", &gemsPanel, &gemsIconTransform, &currentGemsAmountText, &previousGemsAmountText},
    };
    // The rows sit at 200, 40 and -120. The positions are fixed, so a row hidden later leaves its
    // space empty.
    float y = 200;
    for (const Row& row : rows) {
        engine::ScreenObject* item = engine::MakeObject(container, row.name, {0, y}, {820, 140});
        item->AddComponent<engine::Image>()->color = engine::Color{0.26f, 0.2f, 0.5f, 1};
        *row.panel = engine::Weak<engine::ScreenObject>(item);
        engine::Image* icon = engine::MakeImage(item, "Icon", {-320, 0}, {110, 110}, engine::Color::White(), row.icon);
        *row.iconTransform = engine::Weak<engine::ScreenObject>(&icon->object());
        engine::Text* current = engine::MakeText(item, "CurrentAmount", {-20, 0}, {360, 100}, "", 56);
        current->color = engine::Color::White();
        *row.current = engine::Weak<engine::Text>(current);
        engine::Text* previous = engine::MakeText(item, "PreviousAmount", {270, 0}, {240, 80}, "", 40);
        previous->color = kEarlierColor;
        // Added after the colour is set, because the line takes its colour from the text.
        AddStrike(*previous);
        *row.previous = engine::Weak<engine::Text>(previous);
        y -= 160;
    }
    engine::ScreenObject* badge = engine::MakeObject(container, "DiscountPanel", {330, 470}, {200, 110});
    badge->AddComponent<engine::Image>()->color = engine::Color{0.9f, 0.2f, 0.25f, 1};
    discountPanel = engine::Weak<engine::ScreenObject>(badge);
    engine::Text* off = engine::MakeText(badge, "DiscountText", {0, 12}, {200, 60}, "", 48);
    off->color = engine::Color::White();
    discountText = engine::Weak<engine::Text>(off);
    engine::Text* offLabel = engine::MakeText(badge, "OffLabel", {0, -32}, {200, 36}, "OFF", 28);
    offLabel->color = engine::Color::White();
    engine::Text* timer = engine::MakeText(container, "PanelText", {0, -300}, {820, 60}, "", 38);
    timer->color = engine::Color{1, 0.9f, 0.55f, 1};
    panelText = engine::Weak<engine::Text>(timer);
    engine::Text* cost = engine::MakeText(container, "BundleCostText", {0, -380}, {820, 70}, "", 46);
    cost->color = engine::Color::White();
    bundleCostText = engine::Weak<engine::Text>(cost);
    // The weak handle is shared by the buy button and, where it is created below, the close
    // button.
    engine::Weak<OfferPopupScript> self(this);
    engine::Button* buy =
        engine::MakeButton(container, "BuyButton", {0, -500}, {520, 130}, "Buy", engine::Color{0.3f, 0.75f, 0.45f, 1});
    buy->onClick.AddListener([self] {
        if (OfferPopupScript* p = self.get()) p->OnBuyButtonClicked();
    });
    buyButton = engine::Weak<engine::Button>(buy);
    // The frame's close button, when it made one, moves under the buy button.
    if (engine::Button* frameClose = closeButton.get()) {
        // Only its place and caption change here; the press handler that the frame gave it
        // remains.
        frameClose->object().rect.anchoredPosition = {0, -650};
        if (engine::ScreenObject* label = frameClose->object().Find("Label"))
            if (auto* t = label->GetComponent<engine::Text>()) t->text = "Close";
        return;
    }
    // Reached only when the frame made no close button, so the popup still has a way out and
    // closeButton is filled in both cases.
    engine::Button* close = engine::MakeButton(container, "CloseButton", {0, -650}, {360, 110}, "Close",
                                               engine::Color{0.85f, 0.3f, 0.3f, 1});
    close->onClick.AddListener([self] {
        if (OfferPopupScript* p = self.get()) p->OnCloseButtonClicked();
    });
    closeButton = engine::Weak<engine::Button>(close);
}

void OfferPopupScript::FillRows(const Contents& contents, int discount, bool showPrevious) {
    // Holds references to the popup's handles, so the loop below works on the real widgets.
    struct Row {
        int amount;
        engine::Weak<engine::ScreenObject>& panel;
        engine::Weak<engine::Text>& current;
        engine::Weak<engine::Text>& previous;
    };
    const Row rows[] = {{contents.coins, coinsPanel, currentCoinsAmountText, previousCoinsAmountText},
                        {contents.tickets, ticketsPanel, currentTicketsAmountText, previousTicketsAmountText},
                        {contents.gems, gemsPanel, currentGemsAmountText, previousGemsAmountText}};
    for (const Row& row : rows) {
        // An offer may lack one of the currencies; an amount of zero or less hides its row.
        SetShown(row.panel, row.amount > 0);
        if (row.amount <= 0) continue;
        SetText(row.current, "x" + engine::formats::FormatInt(row.amount));
        // Without a discount the earlier amount would equal the current one, so it is hidden.
        const bool previous = showPrevious && discount > 0;
        SetShown(row.previous, previous);
        if (previous) SetStruckText(row.previous, PreviousAmountText(row.amount, discount));
    }
}

void OfferPopupScript::FillDiscount(int discount) {
    // The badge shows the plain percentage: 50 reads "50%". Zero hides it.
    SetShown(discountPanel, discount > 0);
    if (discount > 0) SetText(discountText, engine::formats::FormatInt(discount) + "%");
}

std::string OfferPopupScript::PlatformProductId() const {
    // ShowUnavailable clears contents_, so an empty id also means that nothing is on offer.
    if (!contents_) return {};
    const auto* device = engine::Services::Get<engine::Device>();
    const engine::RuntimePlatform platform = device ? device->Platform() : engine::RuntimePlatform::Other;
    if (platform == engine::RuntimePlatform::IPhonePlayer) return contents_->iosId;
    if (platform == engine::RuntimePlatform::Android) return contents_->androidId;
    // On other platforms the id is empty, and FillPrice then writes no price after the prefix.
    return {};
}

void OfferPopupScript::WriteTimerLine() {
    SetText(panelText, TIMER_PREFIX + SpecialSalesManager::GetCountdownString(RemainingSeconds()));
}

void OfferPopupScript::DisableBuyButton() {
    if (engine::Button* buy = buyButton.get()) buy->interactable = false;
}

void OfferPopupScript::ShowUnavailable() {
    // Clearing the contents also blocks other paths: OnBuyButtonClicked refuses, and Update no
    // longer calls Init for a store that becomes ready.
    contents_.reset();
    for (auto* row : {&coinsPanel, &ticketsPanel, &gemsPanel}) SetShown(*row, false);
    SetShown(discountPanel, false);
    SetShown(panelText, false);
    SetText(bundleCostText, "");
    // The timer line is hidden, so Update must not go on writing to it.
    timerActive = false;
    DisableBuyButton();
}

void OfferPopupScript::FillPrice(const std::string& pricePrefix) {
    InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    // Update reads this flag and runs Init again once the manager is initialised, which leads back
    // here and fills in the price.
    storeUnavailable_ = !purchasing || !purchasing->IsInitialized();
    if (storeUnavailable_) {
        if (purchasing) purchasing->RetryInitialization();
        SetText(bundleCostText, InAppPurchasingManager::STORE_UNAVAILABLE);
        DisableBuyButton();
        return;
    }
    const std::string id = PlatformProductId();
    SetText(bundleCostText, pricePrefix + (id.empty() ? std::string() : purchasing->GetLocalizedPrice(id)));
    // An offer that has expired stays disabled even when the store becomes ready later.
    if (engine::Button* buy = buyButton.get()) buy->interactable = !expired_;
}

void OfferPopupScript::Update(float dt) {
    // A purchase that was pending when the player closed its wait, credited now: nothing left to sell.
    if (!purchaseRunning_ && !IsExiting() && Bought()) {
        // Returning at once matters, since the steps below would refresh a popup that is already
        // leaving.
        Close();
        return;
    }
    if (storeUnavailable_ && contents_ && !expired_)
        if (const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
            purchasing && purchasing->IsInitialized())
            Init();
    // Off for an offer without an expiry, for an unavailable one and after the last second.
    if (!timerActive) return;
    updateTimer -= dt;
    if (updateTimer >= 0) return;
    WriteTimerLine();
    // The line keeps its last text from the last second on.
    if (RemainingSeconds() < 1) timerActive = false;
    else updateTimer = std::max(0.0f, updateTimer + 1);
}

void OfferPopupScript::OnBuyButtonClicked() {
    // Bought() covers an offer that was credited while the popup stayed open and that Update has
    // not closed yet.
    if (IsExiting() || purchaseRunning_ || !contents_ || Bought()) return;
    // The handler checks the button's state itself, so a call that does not come from an enabled
    // button starts nothing.
    if (engine::Button* buy = buyButton.get(); buy && !buy->interactable) return;
    // Copied because the started callback runs before the purchase begins and could lead to
    // contents_ being cleared.
    const std::string androidId = contents_->androidId;
    const std::string iosId = contents_->iosId;
    AnalyticsManager::RegisterCustomEvent("pf1_press_card_product", "product_id", androidId);
    // Set before the callback, so a press that arrives while it runs is refused by the check
    // above.
    purchaseRunning_ = true;
    if (purchaseStartedCallback) {
        auto started = purchaseStartedCallback;
        started();
    }
    engine::Weak<OfferPopupScript> self(this);
    InAppPurchasingManager::BeginStorePurchaseAfter(PURCHASE_START_DELAY, androidId, iosId, this,
                                                    [self](bool completed) {
                                                        if (OfferPopupScript* p = self.get())
                                                            p->OnPurchaseResult(completed);
                                                    });
}

void OfferPopupScript::OnPurchaseResult(bool completed) {
    // Runs before the result is examined, so whatever the started callback put up can be taken
    // down after a failure too.
    if (purchaseFinishedCallback) {
        auto finished = purchaseFinishedCallback;
        finished();
    }
    if (!completed || !contents_) {
        // Only this branch releases the flag. After a success it stays set, which keeps Update
        // from closing the popup through Bought() before the sequence below does.
        purchaseRunning_ = false;
        return;
    }
    // A copy, so the amounts used below do not depend on contents_ staying filled.
    const Contents bought = *contents_;
    // The popup leaves 0.5 s later and the confirmation follows 0.25 s after that; it is not owned by the
    // popup, which is gone by then.
    engine::Weak<OfferPopupScript> self(this);
    // Copied into the sequence, because the confirmation runs when the popup can no longer supply
    // it.
    auto confirmed = purchaseConfirmedCallback;
    engine::Engine::Current()
        .sequencer()
        .CreateSequence()
        ->AppendInterval(EXIT_DELAY)
        .AppendCallback([self] {
            if (OfferPopupScript* p = self.get()) p->PurchaseCompleted();
        })
        .AppendInterval(CONFIRMATION_DELAY)
        .AppendCallback([confirmed] {
            if (confirmed) confirmed();
        });
    // Credited already by the purchasing manager: the counters only count it in, from the rows.
    const std::string source = Source();
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    // Captures source by reference, which is enough because the helper is used only within this
    // call.
    auto earned = [&source](const char* event, int amount) {
        AnalyticsManager::RegisterCustomEvent(event, {engine::AnalyticsParameter::Text("source", source),
                                                      engine::AnalyticsParameter::Integer("amount", amount)});
    };
    // Currencies the offer does not contain send no event and fly no icons. Without a wallet the
    // events are still sent and only the animation is skipped.
    if (bought.coins > 0) {
        earned("earned_coins", bought.coins);
        if (wallet) wallet->AddUICoinsOnly(bought.coins, FLYING_ICONS, ScreenPoint(coinsIconTransform));
    }
    if (bought.tickets > 0) {
        earned("earned_tickets", bought.tickets);
        if (wallet) wallet->AddUITicketsOnly(bought.tickets, FLYING_ICONS, ScreenPoint(ticketsIconTransform));
    }
    if (bought.gems > 0) {
        earned("earned_gems", bought.gems);
        if (wallet) wallet->AddUIGemsOnly(bought.gems, FLYING_ICONS, ScreenPoint(gemsIconTransform));
    }
    AnalyticsManager::RegisterCustomEvent("pf4_purchased_item_added", "product_id", bought.androidId);
}

// ---- Welcome pack ----

void WelcomePackPopupScript::Layout() {
    OfferPopupScript::Layout();
    engine::Text* was = engine::MakeText(panel.get(), "PreviousCostText", {0, -345}, {820, 46}, "", 34);
    was->color = kEarlierColor;
    AddStrike(*was);
    previousCostText = engine::Weak<engine::Text>(was);
    // Timer and price move 10 up and 18 down, to -290 and -398, which makes room for the earlier
    // price at -345.
    if (engine::Text* timer = panelText.get()) timer->object().rect.anchoredPosition = {0, -290};
    if (engine::Text* cost = bundleCostText.get()) cost->object().rect.anchoredPosition = {0, -398};
}

void WelcomePackPopupScript::Init() {
    SpecialSalesManager* sales = SpecialSalesManager::Instance();
    const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    const WelcomePackBundle* record = purchasing ? purchasing->GetWelcomePackData(1) : nullptr;
    // Hidden first, so the early return below cannot leave an earlier price on screen.
    SetShown(previousCostText, false);
    // No record, or a pack already bought, leaves nothing to sell. Without a sales manager the
    // pack can still be shown.
    if (!record || (sales && sales->WelcomePackPurchased())) {
        bundleData.reset();
        ShowUnavailable();
        return;
    }
    bundleData = *record;
    // Must come before PlatformProductId and FillPrice, since both take the product id from
    // contents_.
    contents_ = Contents{record->android_id, record->ios_id, record->coins, record->tickets, record->gems};
    SetText(titleText, Upper(record->name));
    // No earlier amounts here: this popup shows its discount on the price, in previousCostText.
    FillRows(*contents_, record->discount, false);
    SetShown(discountPanel, record->discount >= 1);
    if (record->discount >= 1) SetText(discountText, engine::formats::FormatInt(record->discount) + "%");
    const std::string id = PlatformProductId();
    const std::string was =
        id.empty() ? std::string()
                   : purchasing->GetLocalizedPriceWithDiscount(static_cast<float>(record->discount) / 100.0f, id);
    // The earlier price needs a discount and a price text; without a product id for the platform
    // it stays hidden.
    const bool showWas = record->discount >= 1 && !was.empty();
    SetShown(previousCostText, showWas);
    if (showWas) SetStruckText(previousCostText, was);
    FillPrice("");
    // A pack that never expires has no time to tell.
    const bool expires = sales && sales->WelcomePackExpire();
    SetShown(panelText, expires);
    // Without an expiry Update skips the countdown, but it still checks for a completed purchase
    // and for the store becoming ready.
    timerActive = expires;
    if (expires) WriteTimerLine();
    if (!sales) return;
    engine::Weak<WelcomePackPopupScript> self(this);
    // The manager keeps the listener, hence the weak handle; ClearExpiryListener removes it when
    // the popup is destroyed.
    sales->SetWelcomePackExpiredListener([self] {
        if (WelcomePackPopupScript* p = self.get()) p->OnWelcomePackExpired();
    });
}

bool WelcomePackPopupScript::Bought() const {
    const SpecialSalesManager* sales = SpecialSalesManager::Instance();
    return sales && sales->WelcomePackPurchased();
}

double WelcomePackPopupScript::RemainingSeconds() const {
    const SpecialSalesManager* sales = SpecialSalesManager::Instance();
    // Without a manager the time is 0, so the next refresh in Update stops the timer.
    return sales ? sales->GetWelcomePackRemainingSeconds() : 0;
}

void WelcomePackPopupScript::ClearExpiryListener() {
    if (SpecialSalesManager* sales = SpecialSalesManager::Instance()) sales->welcomePackExpiredListener = nullptr;
}

void OfferPopupScript::OnDestroy() {
    // Resolves to the derived popup's version, so the welcome pack and the daily bundle each clear
    // only their own listener. The base class clean-up follows.
    ClearExpiryListener();
    SmallPopup::OnDestroy();
}

// ---- Daily bundle ----

void DailyBundlePopupScript::Layout() {
    OfferPopupScript::Layout();
    engine::ScreenObject* container = panel.get();
    // The panel's own background image serves as the border, so Init can tint it together with the
    // header.
    if (auto* border = container->GetComponent<engine::Image>()) popupBorderImage = engine::Weak<engine::Image>(border);
    // The header band behind the title.
    engine::Image* header = engine::MakeImage(container, "Header", {0, 590}, {940, 160}, kDefaultHeaderColor);
    // First among its siblings, so it is drawn behind the title and the other children.
    header->object().SetSiblingIndex(0);
    popupHeaderImage = engine::Weak<engine::Image>(header);
    engine::Image* icon = engine::MakeImage(container, "BundleIcon", {-330, 470}, {150, 150}, engine::Color::White(),
                                            "offer_bundle_icon");
    popupIconImage = engine::Weak<engine::Image>(icon);
}

void DailyBundlePopupScript::Init() {
    SpecialSalesManager* sales = SpecialSalesManager::Instance();
    // The record is asked for only while a bundle is available. A record that is not null
    // therefore also proves that sales is not null, which the code below relies on.
    const DailyBundle* record = sales && sales->IsDailyBundleAvailable() ? sales->ActiveDailyBundleRecord() : nullptr;
    if (!record) {
        bundleData.reset();
        ShowUnavailable();
        return;
    }
    // The popup keeps its own copy, so Bought() goes on asking about the bundle shown here even if
    // the active one changes.
    bundleData = *record;
    contents_ = Contents{record->android_id, record->ios_id, record->coins, record->tickets, record->gems};
    SetText(titleText, Upper(record->name));
    // A bundle without a look keeps the current colours and icon; its contents and price are
    // filled in all the same.
    if (const BundleLook* look = LookOf(ActiveProductName(*sales))) {
        const engine::Color colour = this->*look->color;
        for (const engine::Weak<engine::Image>* part : {&popupBorderImage, &popupHeaderImage})
            if (engine::Image* image = part->get()) image->color = colour;
        if (engine::Image* icon = popupIconImage.get()) icon->sprite = this->*look->icon;
        // The texts on the bundle's own colour turn dark on a light one.
        if (TextInkOn(colour) != engine::Color::White())
            for (const engine::Weak<engine::Text>* part : {&titleText, &panelText, &bundleCostText})
                if (engine::Text* text = part->get()) text->color = TextInkOn(colour);
    }
    // Unlike the welcome pack, this popup shows the earlier amounts struck through beside the
    // current ones.
    FillRows(*contents_, record->discount, true);
    FillDiscount(record->discount);
    FillPrice("Only ");
    WriteTimerLine();
    engine::Weak<DailyBundlePopupScript> self(this);
    sales->SetDailyBundleExpiredListener([self] {
        if (DailyBundlePopupScript* p = self.get()) p->OnDailyBundleExpired();
    });
    // Set without a condition, since a daily bundle has a countdown here in each case.
    timerActive = true;
}

bool DailyBundlePopupScript::Bought() const {
    const SpecialSalesManager* sales = SpecialSalesManager::Instance();
    // Compares by the stored bundle's id. With no bundle loaded the answer is false, so Update
    // does not close a popup that shows an unavailable offer.
    return bundleData && sales && sales->DailyBundleBought(bundleData->daily_bundles_Id);
}

double DailyBundlePopupScript::RemainingSeconds() const {
    const SpecialSalesManager* sales = SpecialSalesManager::Instance();
    return sales ? sales->GetDailyBundleRemainingSeconds() : 0;
}

void DailyBundlePopupScript::ClearExpiryListener() {
    if (SpecialSalesManager* sales = SpecialSalesManager::Instance()) sales->dailyBundleExpiredListener = nullptr;
}
