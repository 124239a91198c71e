/*
 * Sells store products and credits each paid transaction id once. After start-up has registered
 * the products, a purchase parks one callback, and the service answers later through
 * ProcessPurchase, OnPurchaseFailed or OnPurchaseDeferred. A delivery is matched to a store
 * record, credited and saved together with its id and report; only then may the store hear that it
 * is complete. Whatever can't finish at once, such as early deliveries, failed saves and queued
 * reports, is picked up by Update. isReady says that start-up is over, not that the store works.
 */
#include "store/InAppPurchasingManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/AnalyticsManager.h"
#include "core/CurrenciesManager.h"
#include "core/GameServicesInitializer.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "core/ServerDataDownloader.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/json.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "round/VariableGuaranteedDaubsManager.h"
#include "store/SpecialSalesManager.h"

namespace {

constexpr const char* kClass = "InAppPurchasingManager";

void Log(const std::string& message) { GlobalVars::ShowLog(message); }

// Without a device service the platform is Other, for which PlatformId gives null, so no delivery
// can match a record.
engine::RuntimePlatform RunningPlatform() {
    const auto* device = engine::Services::Get<engine::Device>();
    return device ? device->Platform() : engine::RuntimePlatform::Other;
}

StoreData::Platform StorePlatform(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::Android: return StoreData::Platform::Android;
        case engine::RuntimePlatform::IPhonePlayer: return StoreData::Platform::IPhone;
        default: return StoreData::Platform::Other;
    }
}

// The product id a record has on the running platform; empty where nothing is sold.
template <class Record>
const std::string* PlatformId(const Record& r, engine::RuntimePlatform platform) {
    if (platform == engine::RuntimePlatform::Android) return &r.android_id;
    if (platform == engine::RuntimePlatform::IPhonePlayer) return &r.ios_id;
    return nullptr;
}

using engine::formats::Lower;

}  // namespace

// ---- Lifetime and start-up ----

void InAppPurchasingManager::Awake() {
    BaseManager::Awake();
    if (!IsInstance()) return;
    LoadCredited();
}

void InAppPurchasingManager::Start() {
    if (!IsInstance()) return;
    StartTask(StartUp());
}

engine::Task InAppPurchasingManager::StartUp() {
    // Waits for the services to finish, not to succeed; the result is tested next, so a failure
    // ends here instead of holding up the start.
    co_await engine::Until([] { return GameServicesInitializer::StartFinished(); });
    if (!GameServicesInitializer::isReady) {
        engine::Log::Warning("InAppPurchasingManager: game services unavailable; the run goes on without a store");
        isReady = true;
        co_return;
    }
    // Keeps a copy of the settings for times when the downloader has none to give; Store asks the
    // downloader first.
    if (const ServerDataDownloader* downloader = ServerDataDownloader::Instance())
        if (downloader->storeData) storeData = *downloader->storeData;
    const StoreData* store = Store();
    const std::vector<std::string> ids =
        store ? store->GetStoreItemsIdList(StorePlatform(RunningPlatform())) : std::vector<std::string>{};
    InitializePurchasing(ids);
}

// Registers the ids with the purchasing service and returns at once. The outcome comes through
// OnInitialized or OnInitializeFailed, or through the time limit in Update, and each of these sets
// isReady. A second call after success does nothing.
void InAppPurchasingManager::InitializePurchasing(const std::vector<std::string>& storeItemsId) {
    if (IsInitialized()) return;
    Log("StoreManager::InitializePurchasing started");
    if (MasterDataSaver* player = MasterDataSaver::Instance(); player && player->LoadingStateListener)
        player->LoadingStateListener("InApp Purchases initializing");
    service_ = engine::Services::Get<engine::Purchasing>();
    if (!service_) {
        engine::Log::Warning("InAppPurchasingManager: no purchasing service; the run goes on without a store");
        isReady = true;
        return;
    }
    Log("StoreManager::InitializePurchasing Initialize start");
    // The flag and the time are set before the call, so an answer given from within it would still
    // find the flag set and clear it for good.
    initializing_ = true;
    initializeRequestedAt_ = engine::Engine::Current().unscaledTime();
    service_->Initialize(this, storeItemsId);
}

// Tries again only while the store is unavailable, no attempt is running and the game services are
// up. The ids are read afresh, so settings that have arrived since the first attempt are used.
void InAppPurchasingManager::RetryInitialization() {
    if (!StoreUnavailable() || initializing_ || !GameServicesInitializer::isReady) return;
    Log("StoreManager::InitializePurchasing retried");
    const StoreData* store = Store();
    InitializePurchasing(store ? store->GetStoreItemsIdList(StorePlatform(RunningPlatform()))
                               : std::vector<std::string>{});
}

// There is no test of initializing_, so an answer that comes after Update has given up is still
// accepted and its controller kept.
void InAppPurchasingManager::OnInitialized(engine::Purchasing* controller, void* extensions) {
    initializing_ = false;
    Log(std::string("StoreManager::OnInitialized: PASS, controller null ") + (controller ? "False" : "True") +
        ", extensions null " + (extensions ? "False" : "True"));
    m_StoreController = controller;
    m_StoreExtensionProvider = extensions;
    isReady = true;
    AnalyticsManager::RegisterCustomEvent("sf4_iap_initialized");
}

void InAppPurchasingManager::OnInitializeFailed(engine::InitializationFailureReason reason) {
    Log(std::string("StoreManager::OnInitializeFailed InitializationFailureReason:") + engine::ToString(reason));
    initializing_ = false;
    // Set on failure as well, so whatever waits for this manager goes on without a store.
    isReady = true;
}

void InAppPurchasingManager::OnInitializeFailed(engine::InitializationFailureReason reason, const std::string&) {
    OnInitializeFailed(reason);
}

void InAppPurchasingManager::OnDestroy() {
    // Only a service still installed is still there to tell.
    if (service_ && engine::Services::Get<engine::Purchasing>() == service_) service_->RemoveListener(this);
    service_ = nullptr;
    m_StoreController = nullptr;
}

// Does the timed and postponed work in a fixed order: time limits, held purchases, reports,
// offers, then the save. Held purchases come before the save, so a credit whose own save failed
// gets another try in the same frame.
void InAppPurchasingManager::Update(float) {
    // Unscaled time keeps both limits running while game time is slowed or stopped.
    const double now = engine::Engine::Current().unscaledTime();
    if (initializing_ && now - initializeRequestedAt_ >= INITIALIZE_SECONDS) {
        engine::Log::Warning("InAppPurchasingManager: the store did not initialise in time; going on without it");
        initializing_ = false;
        isReady = true;
    }
    // A screen whose purchase goes unanswered stops waiting; a later delivery is credited all the same.
    if (purchaseResultCallback && now - waitingSince_ >= PURCHASE_ANSWER_SECONDS) {
        engine::Log::Warning("InAppPurchasingManager: no answer to the purchase; its screen stops waiting");
        AnswerWaitingScreen(false, {}, nullptr);
    }
    if (!heldPurchases_.empty()) {
        const MasterDataSaver* player = MasterDataSaver::Instance();
        if (player && player->playerDataApplied) {
            // Moved out and cleared first, so the loop walks a list of its own whatever
            // ProcessPurchase, or a callback it runs, adds to heldPurchases_.
            const std::vector<engine::PurchaseEvent> held = std::move(heldPurchases_);
            heldPurchases_.clear();
            // The store was told Pending when these were held, so a Complete now has to reach it
            // through an explicit confirmation. A purchase that comes back as Pending stays open.
            for (const engine::PurchaseEvent& purchase : held)
                if (ProcessPurchase(purchase) == engine::PurchaseProcessingResult::Complete && service_)
                    service_->ConfirmPendingPurchase(purchase.transactionId);
        }
    }
    SendQueuedReports();
    RecordQueuedOffers();
    // One successful save covers all listed transactions, because their credits are already in
    // memory. Confirming comes after the save: in the other order, a kill in between would lose
    // something paid for. The list is tested first, so frames with nothing waiting don't save.
    if (!unsavedTransactions_.empty() && SaveNow()) {
        const std::vector<std::string> saved = std::move(unsavedTransactions_);
        unsavedTransactions_.clear();
        if (service_)
            for (const std::string& transaction : saved) service_->ConfirmPendingPurchase(transaction);
    }
}

// ---- Lookups ----

const StoreData* InAppPurchasingManager::Store() const {
    // After a client reload the downloader holds the settings of this start.
    if (const ServerDataDownloader* downloader = ServerDataDownloader::Instance())
        if (downloader->storeData) return &*downloader->storeData;
    // The copy from start-up serves when the downloader is gone or has no settings. The pointer
    // leads into one of the two, so callers should use it at once and not keep it.
    return storeData ? &*storeData : nullptr;
}

// The initialised test comes first because the controller is only set once the service has
// answered.
bool InAppPurchasingManager::ExistsItem(const std::string& itemId) const {
    Log(std::string("StoreManager::ExistsItem initialized ") + (IsInitialized() ? "True" : "False"));
    return IsInitialized() && m_StoreController->WithId(itemId) != nullptr;
}

std::string InAppPurchasingManager::GetLocalizedPrice(const std::string& itemId) const {
    if (!IsInitialized()) return {};
    const engine::Product* product = m_StoreController->WithId(itemId);
    return product ? product->metadata.localizedPriceString : std::string();
}

// Works back from a price that already has the discount to the full price, then gives it a .99 or
// .999 ending. For "7.50" and 0.25, the price is 750 at scale 2 and the discount 25 at scale 2:
// 750 * 100 / (100 * (100 - 25)) = 10, which gives 10.99 with two decimals. There is no value for
// a discount outside 0 to 1, or for an unreadable or negative price.
std::optional<double> InAppPurchasingManager::UndiscountedValue(const std::string& priceText, float discount,
                                                                int decimalDigits) {
    // Written as a negated range so that NaN is turned away too, and both ends with it: 0 has
    // nothing to undo and 1 would divide by zero.
    if (!(discount > 0.0f && discount < 1.0f)) return std::nullopt;
    const std::optional<engine::formats::Decimal> price = engine::formats::ParseDecimal(priceText);
    if (!price || price->units < 0) return std::nullopt;
    const engine::formats::Decimal off = engine::formats::DecimalFromFloat(discount);
    std::int64_t one = 1;
    for (int i = 0; i < off.scale; ++i) one *= 10;
    std::int64_t priceScale = 1;
    for (int i = 0; i < price->scale; ++i) priceScale *= 10;
    // whole = price.units * 10^off.scale / (10^price.scale * (10^off.scale - off.units)), truncated.
    const std::int64_t rest = one - off.units;
    // Guards the divisor in case a discount just below 1 becomes a full 1 in decimal form.
    if (rest <= 0) return std::nullopt;
    std::int64_t numerator = 0;
    std::int64_t denominator = 0;
    double whole = 0;
    // Whole-number division keeps the truncation exact, where a floating-point error could turn a
    // result of 10 into 9. Doubles are used only if one of the products doesn't fit 64 bits.
    if (!__builtin_mul_overflow(price->units, one, &numerator) &&
        !__builtin_mul_overflow(priceScale, rest, &denominator))
        whole = static_cast<double>(numerator / denominator);
    else whole = std::trunc(price->ToDouble() / (1.0 - off.ToDouble()));
    // The fraction is cut off before the ending is added, so 10.4 becomes 10.99 with two decimals
    // and 10.999 in a currency without decimals.
    return whole + (decimalDigits < 1 ? 0.999 : 0.99);
}

// Gives the price before the discount, to be shown beside the real one, and not a reduced price.
// The result is empty if the store is not initialised, the product is unknown or no value can be
// worked out.
std::string InAppPurchasingManager::GetLocalizedPriceWithDiscount(float discount, const std::string& itemId) const {
    if (!IsInitialized()) return {};
    const engine::Product* product = m_StoreController->WithId(itemId);
    if (!product) return {};
    const engine::Culture& culture = engine::CurrentCulture();
    // An unknown currency code is kept as the code, with the symbol and number of decimals of the
    // current culture. A known currency without a symbol takes the culture's symbol below.
    engine::Currency currency = engine::CurrencyByIsoCode(product->metadata.isoCurrencyCode)
                                    .value_or(engine::Currency{product->metadata.isoCurrencyCode,
                                                               culture.currencySymbol, culture.currencyDecimalDigits});
    if (currency.symbol.empty()) currency.symbol = culture.currencySymbol;
    const std::optional<double> value =
        UndiscountedValue(product->metadata.localizedPrice, discount, currency.decimalDigits);
    return value ? engine::FormatCurrency(*value, currency, culture) : std::string();
}

// Compares with the Android id on every platform, unlike FindMatch, which uses the id of the
// running one. Callers on iOS therefore have to pass the Android id as well.
const GemsItem* InAppPurchasingManager::GetGemsItemData(const std::string& itemId) const {
    if (const StoreData* store = Store())
        for (const GemsItem& item : store->gems)
            if (item.android_id == itemId) return &item;
    return nullptr;
}

// Looks up by pack name and not by a store id; the first entry with that name wins.
const CoinsItem* InAppPurchasingManager::GetCoinsItemData(const std::string& itemId) const {
    if (const StoreData* store = Store())
        for (const CoinsItem& item : store->coins)
            if (item.pack_name == itemId) return &item;
    return nullptr;
}

const TicketsItem* InAppPurchasingManager::GetTicketsItemData(const std::string& itemId) const {
    if (const StoreData* store = Store())
        for (const TicketsItem& item : store->tickets)
            if (item.pack_name == itemId) return &item;
    return nullptr;
}

// The number is the pack's own id from the settings, the same one that FindMatch hands on as the
// offer id.
const WelcomePackBundle* InAppPurchasingManager::GetWelcomePackData(int welcomePackId) const {
    if (const StoreData* store = Store())
        for (const WelcomePackBundle& item : store->welcome_packs)
            if (item.welcome_packs_Id == welcomePackId) return &item;
    return nullptr;
}

const DailyBundle* InAppPurchasingManager::GetDailyBundleItemData(int dailyBundleId) const {
    if (const StoreData* store = Store())
        for (const DailyBundle& item : store->daily_bundles)
            if (item.daily_bundles_Id == dailyBundleId) return &item;
    engine::Log::Warning("data not found for bundle " + std::to_string(dailyBundleId));
    return nullptr;
}

// Null tells the caller that the settings hold no extra block, whereas GetDailyBundlesExtraData
// returns a value in any case and hides the difference.
const DailyBundlesExtraData* InAppPurchasingManager::FindDailyBundlesExtraData() const {
    const StoreData* store = Store();
    return store && store->hasDailyBundlesExtra ? &store->daily_bundles_extra : nullptr;
}

DailyBundlesExtraData InAppPurchasingManager::GetDailyBundlesExtraData() const {
    const StoreData* store = Store();
    return store ? store->daily_bundles_extra : DailyBundlesExtraData{};
}

std::vector<std::string> InAppPurchasingManager::GetBuyCoinsPopupOffersId() const {
    const StoreData* store = Store();
    return store ? store->no_more_coins_popup_offers : std::vector<std::string>{};
}

std::vector<std::string> InAppPurchasingManager::GetBuyTicketsPopupOffersId() const {
    const StoreData* store = Store();
    return store ? store->no_more_tickets_popup_offers : std::vector<std::string>{};
}

// A fixed list, unlike the coin and ticket offers, which follow the store settings.
std::vector<std::string> InAppPurchasingManager::GetBuyGemsPopupOffersId() const {
    return {"gems_pack_quorrin_1", "gems_pack_quorrin_2", "gems_pack_quorrin_3"};
}

// ---- Purchases ----

bool InAppPurchasingManager::IsIos() const { return RunningPlatform() == engine::RuntimePlatform::IPhonePlayer; }

// Starts the purchase after a delay and reduces its result to a yes or no. The call is tied to the
// owner: if the screen is gone when the delay ends, nothing is bought and answer is not called. A
// null owner counts as gone, so this needs a real one.
void InAppPurchasingManager::BeginStorePurchaseAfter(float delay, const std::string& androidSKU,
                                                     const std::string& iosSKU, engine::Behaviour* owner,
                                                     std::function<void(bool completed)> answer) {
    engine::Weak<engine::Behaviour> self(owner);
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(
            delay,
            [self, androidSKU, iosSKU, answer = std::move(answer)] {
                engine::Behaviour* screen = self.get();
                if (!screen) return;
                InAppPurchasingManager* manager = Instance();
                // The manager is looked up when the delay ends, not when it begins, as it may have
                // gone in between; the screen then still gets its answer.
                if (!manager) {
                    answer(false);
                    return;
                }
                manager->BeginStorePurchase(
                    androidSKU, iosSKU,
                    [answer](bool completed, const std::string&, const engine::PurchaseEvent*) { answer(completed); },
                    screen);
            })
        ->SetOwner(owner);
}

// Sends two analytics events and leaves the wallet alone; the gems themselves are added in Credit.
void InAppPurchasingManager::ReportGemPackAdded(const std::string& androidSKU, int quantity) {
    AnalyticsManager::RegisterCustomEvent("pf4_purchased_item_added",
                                          {engine::AnalyticsParameter::Text("product_id", androidSKU)});
    AnalyticsManager::RegisterCustomEvent("earned_gems", {engine::AnalyticsParameter::Text("source", "store"),
                                                          engine::AnalyticsParameter::Integer("amount", quantity)});
}

// Parks the callback and asks the store for the product. There is room for one waiting screen: a
// new call takes over the callback, the awaited id, the owner and the start of the time limit.
void InAppPurchasingManager::BeginStorePurchase(const std::string& androidSKU, const std::string& iosSKU,
                                                PurchaseResultCallback callback, engine::Behaviour* owner) {
    const std::vector<engine::AnalyticsParameter> parameters = {
        engine::AnalyticsParameter::Text("product_id", androidSKU),
        engine::AnalyticsParameter::Text("platform", "android")};
    // The products are registered under the running platform's ids.
    const std::string productId = IsIos() ? iosSKU : androidSKU;
    // All the waiting fields are set before BuyProductID, because a refusal there answers through
    // AnswerWaitingScreen before it returns, and that reads them.
    purchaseResultCallback = std::move(callback);
    waitingProductId_ = productId;
    waitingOwner_ = engine::Weak<engine::Behaviour>(owner);
    waitingHasOwner_ = owner != nullptr;
    waitingSince_ = engine::Engine::Current().unscaledTime();
    BuyProductID(productId);
    AnalyticsManager::RegisterCustomEvent("pf2_initiate_purchase", parameters);
}

// Like BeginStorePurchase, but without an owner, so the callback runs whatever has become of the
// screen that asked and must not rely on it. The pack id has to be the one registered for the
// running platform.
void InAppPurchasingManager::BuyGemPack(const std::string& packID, PurchaseResultCallback callback) {
    purchaseResultCallback = std::move(callback);
    waitingProductId_ = packID;
    waitingOwner_ = {};
    waitingHasOwner_ = false;
    waitingSince_ = engine::Engine::Current().unscaledTime();
    BuyProductID(packID);
}

// A refusal answers the waiting screen at once, so it needn't sit out the time limit. The empty
// product id in those answers fits whatever is waiting. If the request goes out, the outcome
// arrives later through the listener methods.
void InAppPurchasingManager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        Log("StoreManager::BuyProductID FAIL. Not initialized.");
        AnswerWaitingScreen(false, {}, nullptr);
        return;
    }
    const engine::Product* product = m_StoreController->WithId(productId);
    if (!product || !product->availableToPurchase) {
        Log("StoreManager::BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        AnswerWaitingScreen(false, {}, nullptr);
        return;
    }
    Log("StoreManager::Purchasing product asychronously: '" + product->definitionId + "'");
    if (const MasterDataSaver* player = MasterDataSaver::Instance())
        Log("StoreManager:: player gems " + std::to_string(player->nGems));
    m_StoreController->InitiatePurchase(productId);
}

// Gives the parked callback its result and returns true only if it ran. An empty product id fits
// any waiting screen; otherwise it must equal the awaited id, so a late delivery of one product
// doesn't answer a screen that is waiting for another.
bool InAppPurchasingManager::AnswerWaitingScreen(bool completed, const std::string& productId,
                                                 const engine::PurchaseEvent* event) {
    if (!purchaseResultCallback) return false;
    if (!productId.empty() && productId != waitingProductId_) return false;
    // Taken before it runs: it may start the next purchase.
    PurchaseResultCallback callback = std::move(purchaseResultCallback);
    purchaseResultCallback = nullptr;
    const engine::Behaviour* owner = waitingOwner_.get();
    // Gone means that an owner was given and has been destroyed or is about to be.
    // waitingHasOwner_ is needed because an empty weak reference alone looks the same as no owner
    // given.
    const bool ownerGone = waitingHasOwner_ && (!owner || owner->object().IsDestroyPending());
    waitingProductId_.clear();
    waitingOwner_ = {};
    waitingHasOwner_ = false;
    // The callback is dropped for good. The false result makes ProcessPurchase refresh the wallet
    // display itself.
    if (ownerGone) return false;
    callback(completed, completed ? productId : std::string(), event);
    return true;
}

// Finds what a delivered product is worth by its id on the running platform. The order is gems,
// bundles, welcome packs, daily bundles, so an id listed under both gems and daily bundles is
// credited as the daily bundle. Without settings, or on a platform without store ids, there is no
// match.
std::optional<InAppPurchasingManager::Match> InAppPurchasingManager::FindMatch(const std::string& definitionId) const {
    const StoreData* store = Store();
    if (!store) return std::nullopt;
    const engine::RuntimePlatform platform = RunningPlatform();
    std::optional<Match> match;
    // Every list is searched; a later match replaces an earlier one.
    for (const GemsItem& item : store->gems)
        if (const std::string* id = PlatformId(item, platform); id && *id == definitionId)
            match = Match{*id, item.name, item.price, item.quantity, 0, 0};
    for (const BundleItem& item : store->bundles)
        if (const std::string* id = PlatformId(item, platform); id && *id == definitionId)
            match = Match{*id, item.name, static_cast<double>(item.price), item.gems, item.coins, item.tickets};
    for (const WelcomePackBundle& item : store->welcome_packs)
        if (const std::string* id = PlatformId(item, platform); id && *id == definitionId)
            match = Match{*id,        item.name,    item.price,         item.gems,
                          item.coins, item.tickets, Offer::WelcomePack, item.welcome_packs_Id};
    for (const DailyBundle& item : store->daily_bundles)
        if (const std::string* id = PlatformId(item, platform); id && *id == definitionId)
            match = Match{*id,        item.name,    item.price,         item.gems,
                          item.coins, item.tickets, Offer::DailyBundle, item.daily_bundles_Id};
    return match;
}

// Reads the stored list once; later calls return at once, so code that needs credited_ can simply
// call this first. The flag is set before reading, so a missing or unreadable list is not tried
// again in this run.
void InAppPurchasingManager::LoadCredited() {
    if (creditedLoaded_) return;
    creditedLoaded_ = true;
    const auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings || !settings->HasKey(CREDITED_TRANSACTIONS_KEY)) return;
    const std::optional<engine::Json> ids = engine::json::Parse(settings->GetString(CREDITED_TRANSACTIONS_KEY));
    if (!ids || !ids->is_array()) {
        engine::Log::Error("InAppPurchasingManager: the credited purchases list is unreadable");
        return;
    }
    for (const engine::Json& id : *ids)
        if (id.is_string()) credited_.insert(id.get<std::string>());
}

// Returns false without player data too, so callers treat a credit as unsaved until a write has
// really succeeded.
bool InAppPurchasingManager::SaveNow() {
    MasterDataSaver* player = MasterDataSaver::Instance();
    return player && player->SaveDataToStoredSettingsNow();
}

// Adds the amounts to the wallet and saves. The caller must have made sure that the player data
// exists, as the pointer is used untested. A false result means that the credit stands in memory
// but is not stored: it must not be applied again, only saved.
bool InAppPurchasingManager::Credit(const Match& match, const PurchaseSubmitData& report) {
    LoadCredited();
    MasterDataSaver* player = MasterDataSaver::Instance();
    // Saturating addition stops at the limit of the type instead of wrapping a large balance round
    // to a negative one.
    if (match.gems > 0) player->nGems = SaturatingAdd(player->nGems, match.gems);
    if (match.coins > 0) player->nCoins = SaturatingAdd(player->nCoins, match.coins);
    if (match.tickets > 0) player->nBingoTickets = SaturatingAdd(player->nBingoTickets, match.tickets);
    player->payer = true;
    // From here on a repeated delivery of this transaction is recognised, even if the save below
    // fails.
    credited_.insert(report.transactionId);
    player->pendingChanges.Enqueue(PURCHASE_REPORTS_QUEUE, ReportEntry(report));
    // The list goes into the same write as the wallet, the offer's mark and the report.
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) {
        engine::Json ids = engine::Json::array();
        for (const std::string& id : credited_) ids.push_back(id);
        settings->SetString(CREDITED_TRANSACTIONS_KEY, engine::json::Dump(ids));
    }
    return SaveNow();
}

// Handles one delivery, including one whose purchase began in an earlier run. The checks come in
// order: already credited, known product, player data present; only then is anything changed.
// Complete is returned only when the credit has been saved, and Pending keeps the purchase open
// with the store.
engine::PurchaseProcessingResult InAppPurchasingManager::ProcessPurchase(const engine::PurchaseEvent& purchase) {
    const std::string& productId = purchase.product.definitionId;
    Log("StoreManager::ProcessPurchase called");
    Log("StoreManager::ProcessPurchase args " + productId);
    LoadCredited();
    if (credited_.count(purchase.transactionId)) {
        // Delivered again (a restart before the store heard complete): credited once already.
        const bool unsaved = std::find(unsavedTransactions_.begin(), unsavedTransactions_.end(),
                                       purchase.transactionId) != unsavedTransactions_.end();
        Log("StoreManager::ProcessPurchase already credited " + productId);
        // The repeated delivery is used to try a report that is still queued; SendReport ignores
        // it if that report is already on its way.
        if (auto report = PendingReport(purchase.transactionId)) SendReport(*report);
        // Credited but not saved yet stays Pending; Update confirms it after the next successful
        // save.
        return unsaved ? engine::PurchaseProcessingResult::Pending : engine::PurchaseProcessingResult::Complete;
    }
    const std::optional<Match> match = FindMatch(productId);
    if (!match) {
        GlobalVars::ShowLog("InAppPurchasing", "ProcessPurchase", "Error: Purchased item not found in store data");
        // Paid for and not credited: it stays open with the store, which delivers it again at the next
        // start, when settings that know the product may credit it.
        engine::Log::Error("InAppPurchasingManager: paid purchase of \"" + productId + "\" (transaction " +
                           purchase.transactionId + ") matches no store record; kept open, nothing credited");
        // The screen hears of a failure now and doesn't wait for the time limit; the payment
        // itself is not settled by this.
        AnswerWaitingScreen(false, productId, nullptr);
        return engine::PurchaseProcessingResult::Pending;
    }
    MasterDataSaver* player = MasterDataSaver::Instance();
    // A first run passes before playerDataApplied is set. In other runs a credit made this early
    // would go to a record that is not yet the player's own, so the purchase waits in
    // heldPurchases_ for Update.
    if (!player || (!player->playerDataApplied && !player->firstRun)) {
        // Credited into the player's own record only: once it is loaded.
        heldPurchases_.push_back(purchase);
        return engine::PurchaseProcessingResult::Pending;
    }
    // Filled from the matched store record; only the transaction id and the localised price come
    // from the delivery.
    PurchaseSubmitData data;
    data.transactionId = purchase.transactionId;
    data.packName = match->name;
    data.iapPack = match->id;
    data.price = match->price;
    data.localizedPrice = purchase.product.metadata.localizedPriceString;
    data.gemsAmount = match->gems;
    data.coinsAmount = match->coins;
    data.ticketsAmount = match->tickets;
    data.type = IsIos() ? 1 : 0;
    // The offer's mark first, so that the credit's save holds it: a kill cannot leave an offer paid and
    // still on sale.
    if (match->offer != Offer::None) RecordOffer({match->offer, match->offerId});
    const bool saved = Credit(*match, data);
    if (!saved) {
        engine::Log::Warning("InAppPurchasingManager: purchase credited, not yet saved; confirmed once it is");
        // The credit is not undone. Update keeps trying to save and confirms the transaction
        // afterwards.
        unsavedTransactions_.push_back(purchase.transactionId);
    }
    AnalyticsManager::RegisterCustomEvent("buy_gems",
                                          {engine::AnalyticsParameter::Text("gem_pack", match->id),
                                           engine::AnalyticsParameter::Text("price_paid", data.localizedPrice)});
    AnalyticsManager::RegisterCustomEvent("pf3_process_purchase",
                                          {engine::AnalyticsParameter::Text("product_id", match->id),
                                           engine::AnalyticsParameter::Text("platform", IsIos() ? "iOS" : "android"),
                                           engine::AnalyticsParameter::Text("purchased", "true")});
    if (auto* analytics = engine::Services::Get<engine::Analytics>()) {
        analytics->SetUserProperty("payer", "true");
        analytics->SetUserProperty("last_purchase_sku", match->id);
    }
    player->payer = true;
    // Sent even if the save failed. The entry that Credit queued stays until the backend has taken
    // the report.
    SendReport(data);

    // The matched id equals the delivered one, so it can be compared with the awaited id. If no
    // screen took the answer, none shows the new amounts, and the wallet display is refreshed
    // here.
    const bool animated = AnswerWaitingScreen(true, match->id, &purchase);
    if (!animated)
        if (CurrenciesManager* wallet = CurrenciesManager::Instance()) wallet->ShowWalletAmounts();
    if (VariableGuaranteedDaubsManager* daubs = VariableGuaranteedDaubsManager::Instance())
        daubs->OnItemPurchasedFromStore();
    if (purchaseCompletedListener) {
        // Called through a copy, so a listener that replaces or clears purchaseCompletedListener
        // doesn't destroy the function while it runs.
        auto listener = purchaseCompletedListener;
        listener();
    }
    return saved ? engine::PurchaseProcessingResult::Complete : engine::PurchaseProcessingResult::Pending;
}

// The texts are written into the stored queue and compared again in RecordQueuedOffers, so
// changing them would strand entries already saved. Anything but a welcome pack gives the daily
// bundle text, so callers rule out None beforehand.
const char* InAppPurchasingManager::OfferKind(Offer offer) {
    return offer == Offer::WelcomePack ? "welcome_pack" : "daily_bundle";
}

// Marks the offer at once if the sales manager is ready; otherwise queues it for
// RecordQueuedOffers, so the mark outlives a restart.
void InAppPurchasingManager::RecordOffer(OfferPurchase purchase) {
    if (DeliverOffer(purchase)) return;
    // The caller's credit saves next, with this in it.
    if (MasterDataSaver* player = MasterDataSaver::Instance())
        player->pendingChanges.Enqueue(
            OFFERS_TO_RECORD_QUEUE, engine::Json{{"offer", OfferKind(purchase.offer)}, {"offerId", purchase.offerId}});
}

// Hands queued offers to the sales manager once the player data and that manager are both ready.
// Until then the entries stay where they are and the next frame tries again.
void InAppPurchasingManager::RecordQueuedOffers() {
    MasterDataSaver* player = MasterDataSaver::Instance();
    if (!player || !player->playerDataApplied) return;
    // A copy of the entries, because the loop removes them from the queue as it goes.
    const std::vector<engine::Json> waiting = player->pendingChanges.Entries(OFFERS_TO_RECORD_QUEUE);
    if (waiting.empty()) return;
    const SpecialSalesManager* sales = SpecialSalesManager::Instance();
    if (!sales || !sales->isReady) return;
    for (const engine::Json& entry : waiting) {
        OfferPurchase offer;
        const std::string kind = entry.is_object() ? entry.value("offer", std::string()) : std::string();
        offer.offer = kind == OfferKind(Offer::WelcomePack)   ? Offer::WelcomePack
                      : kind == OfferKind(Offer::DailyBundle) ? Offer::DailyBundle
                                                              : Offer::None;
        if (entry.is_object() && entry.contains("offerId") && entry["offerId"].is_number_integer())
            offer.offerId = entry["offerId"].get<int>();
        // The mark and the queue's change go into the same save (the offers manager's).
        if (offer.offer != Offer::None) DeliverOffer(offer);
        // An entry of unknown kind is removed as well; left in, it would be picked up again in
        // each frame.
        player->pendingChanges.Dequeue(OFFERS_TO_RECORD_QUEUE, entry);
    }
    player->saveDataToStoredSettings();
}

// False means only that the sales manager is not ready and the caller has to keep the offer. True
// means dealt with, even if the welcome pack bought is no longer the current one and nothing was
// marked.
bool InAppPurchasingManager::DeliverOffer(const OfferPurchase& purchase) {
    SpecialSalesManager* sales = SpecialSalesManager::Instance();
    if (!sales || !sales->isReady) return false;
    if (purchase.offer == Offer::WelcomePack) {
        if (purchase.offerId == sales->GetWelcomePackBundleId()) sales->SetWelcomePackPurchased();
    } else if (purchase.offer == Offer::DailyBundle) {
        sales->OnDailyBundleBought(purchase.offerId);
    }
    return true;
}

void InAppPurchasingManager::OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason) {
    // The product id goes along so that a failure of one product doesn't end the wait for another.
    AnswerWaitingScreen(false, product.definitionId, nullptr);
    AnalyticsManager::RegisterCustomEvent("pf3_process_purchase",
                                          {engine::AnalyticsParameter::Text("product_id", product.definitionId),
                                           engine::AnalyticsParameter::Text("platform", "android"),
                                           engine::AnalyticsParameter::Text("purchased", "false")});
    Log("StoreManager::OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
        "', PurchaseFailureReason: " + engine::ToString(reason));
}

void InAppPurchasingManager::OnPurchaseDeferred(const engine::Product& product) {
    // The payment comes later, if at all; its screen stops waiting and the delivery is credited here.
    Log("StoreManager::OnPurchaseDeferred: " + product.definitionId);
    AnswerWaitingScreen(false, product.definitionId, nullptr);
}

// Buys tickets or coins for gems through the wallet, without the store service, a callback or a
// report. The type is compared in lower case, so "Tickets" and "tickets" are the same; any other
// type is logged and buys nothing.
void InAppPurchasingManager::BeginLocalPurchase(const std::string& itemType, const std::string& itemName, int gemsCost,
                                                int amount, engine::Vec2 ticketsIconPos, engine::Vec2 coinsIconPos,
                                                int flyingItemsCount) {
    Log("purchasing " + itemName);
    const std::string type = Lower(itemType);
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    if (type == "tickets") {
        if (wallet) wallet->BuyTickets(amount, gemsCost, ticketsIconPos, flyingItemsCount);
        AnalyticsManager::RegisterCustomEvent("buy_tickets",
                                              {engine::AnalyticsParameter::Text("tickets_pack", itemName),
                                               engine::AnalyticsParameter::Integer("price_paid_gems", gemsCost)});
    } else if (type == "coins") {
        if (wallet) wallet->BuyCoins(amount, gemsCost, coinsIconPos, flyingItemsCount);
        AnalyticsManager::RegisterCustomEvent("buy_coins",
                                              {engine::AnalyticsParameter::Text("coins_pack", itemName),
                                               engine::AnalyticsParameter::Integer("price_paid_gems", gemsCost)});
    }
}

// ---- The purchase report ----

engine::FormFields InAppPurchasingManager::ReportFields(const std::string& playerID, const PurchaseSubmitData& data) {
    // Coins and tickets are kept in the queued entry but are not part of this form.
    return {{"playerID", playerID},
            {"type", engine::formats::FormatInt(data.type)},
            {"transactionId", data.transactionId},
            {"packName", data.packName},
            {"iapPack", data.iapPack},
            {"price", engine::formats::FormatN2(data.price)},
            {"localizedPrice", data.localizedPrice},
            {"gems", engine::formats::FormatInt(data.gemsAmount)}};
}

// The keys have to match those that ReportOfEntry reads, because entries are stored and read back
// in later runs.
engine::Json InAppPurchasingManager::ReportEntry(const PurchaseSubmitData& data) {
    return engine::Json{{"type", data.type},
                        {"transactionId", data.transactionId},
                        {"packName", data.packName},
                        {"iapPack", data.iapPack},
                        {"price", data.price},
                        {"localizedPrice", data.localizedPrice},
                        {"gems", data.gemsAmount},
                        {"coins", data.coinsAmount},
                        {"tickets", data.ticketsAmount}};
}

// Turns a queued entry back into a report. An entry without a non-empty text transactionId gives
// nothing, since reports are found and removed by that id; the other fields are not checked here.
std::optional<InAppPurchasingManager::PurchaseSubmitData> InAppPurchasingManager::ReportOfEntry(
    const engine::Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto id = entry.find("transactionId");
    if (id == entry.end() || !id->is_string() || id->get<std::string>().empty()) return std::nullopt;
    PurchaseSubmitData data;
    engine::json::ReadField(entry, "type", data.type);
    engine::json::ReadField(entry, "transactionId", data.transactionId);
    engine::json::ReadField(entry, "packName", data.packName);
    engine::json::ReadField(entry, "iapPack", data.iapPack);
    engine::json::ReadField(entry, "price", data.price);
    engine::json::ReadField(entry, "localizedPrice", data.localizedPrice);
    engine::json::ReadField(entry, "gems", data.gemsAmount);
    engine::json::ReadField(entry, "coins", data.coinsAmount);
    engine::json::ReadField(entry, "tickets", data.ticketsAmount);
    return data;
}

// Gives nothing if no queued entry has this id, as is the case once the backend has taken the
// report.
std::optional<InAppPurchasingManager::PurchaseSubmitData> InAppPurchasingManager::PendingReport(
    const std::string& transactionId) {
    const MasterDataSaver* player = MasterDataSaver::Instance();
    if (!player) return std::nullopt;
    for (const engine::Json& entry : player->pendingChanges.Entries(PURCHASE_REPORTS_QUEUE))
        if (auto data = ReportOfEntry(entry); data && data->transactionId == transactionId) return data;
    return std::nullopt;
}

// The insertion fails if the id is already there, so a report under way is not sent twice at the
// same time. SubmitPurchaseData takes the id out again when the reply arrives.
void InAppPurchasingManager::SendReport(const PurchaseSubmitData& data) {
    if (!reportsInFlight_.insert(data.transactionId).second) return;
    StartTask(SubmitPurchaseData(data));
}

void InAppPurchasingManager::SendQueuedReports() {
    const MasterDataSaver* player = MasterDataSaver::Instance();
    // Passes once per run, and only after the player data is applied and the player is logged in,
    // because the request carries the player's id.
    if (queuedReportsSent_ || !player || !player->playerDataApplied || !player->isPlayerLoggedIn) return;
    queuedReportsSent_ = true;
    for (const engine::Json& entry : player->pendingChanges.Entries(PURCHASE_REPORTS_QUEUE)) {
        if (auto data = ReportOfEntry(entry)) {
            Log("StoreManager:: purchase report not yet taken, sent again: " + data->transactionId);
            SendReport(*data);
        }
    }
}

// The report is taken by value, because the coroutine goes on after the caller's object may be
// gone. Each early return leaves the queued entry in place, so the report is not lost.
engine::Task InAppPurchasingManager::SubmitPurchaseData(PurchaseSubmitData data) {
    const MasterDataSaver* player = MasterDataSaver::Instance();
    const std::string playerID = player ? player->playerID : std::string();
    const std::string url = MasterDataSaver::GenerateApi2URL("savePurchaseInfo");
    engine::FormFields fields = ReportFields(playerID, data);
    engine::HttpResult reply = co_await engine::Post(url, std::move(fields));
    // Taken out before the reply is judged, so a failed attempt leaves the report free to be sent
    // again.
    reportsInFlight_.erase(data.transactionId);
    const std::string method = "SubmitPurchaseData";
    const std::string failed = "error in savePurchaseInfo submit";
    if (reply.Failed()) {
        GlobalVars::ShowLog(kClass, method, failed);
        co_return;
    }
    if (MasterDataSaver::IsNoDataReply(reply.text)) {
        GlobalVars::ShowLog(kClass, method, failed);
        co_return;
    }
    GlobalVars::ShowLog(kClass, method, "savePurchaseInfo completed");
    // Only a 200 says the backend keeps the report; anything else leaves it queued for the next start.
    const auto answer = engine::json::Parse(reply.text);
    bool taken = false;
    // A reply that is not a JSON object, has no status or gives it as text counts as not taken.
    if (answer && answer->is_object())
        if (auto status = answer->find("status"); status != answer->end() && status->is_number_integer())
            taken = status->get<long long>() == 200;
    if (!taken) {
        engine::Log::Warning("InAppPurchasingManager: purchase report of " + data.transactionId +
                             " not taken; sent again at the next start");
        co_return;
    }
    MasterDataSaver* store = MasterDataSaver::Instance();
    // Another player may have been loaded during the request. The report was sent for the first
    // one, so the queue of the other is left alone.
    if (!store || store->playerID != playerID) co_return;
    for (const engine::Json& entry : store->pendingChanges.Entries(PURCHASE_REPORTS_QUEUE)) {
        if (auto queued = ReportOfEntry(entry); queued && queued->transactionId == data.transactionId)
            store->pendingChanges.Dequeue(PURCHASE_REPORTS_QUEUE, entry);
    }
    // Stores the shortened queue, or the next start would send the report again.
    store->StorePendingChanges();
}
