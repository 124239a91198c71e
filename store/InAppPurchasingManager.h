// The purchasing service's one listener: registers the store's products, starts real-money purchases,
// credits and reports every paid one, answers prices and store records, and runs the gem purchases of
// coins and tickets. Ready once the service has initialised, failed to, or is not there at all; the
// start-up waits for that. Lives for the whole run: a client reload keeps it and its connection.
//
// Paid goods are credited here, never by a screen: a delivered purchase is credited and its transaction
// id recorded in one save of the stored settings before the store hears it is complete, so neither a kill
// nor a second delivery of the same transaction loses or doubles it. A screen's result callback only
// animates what was credited.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/StoreData.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/purchasing.h"
#include "platform/tasks.h"
#include "platform/types.h"

class InAppPurchasingManager : public BaseManager<InAppPurchasingManager>, public engine::PurchasingListener {
  public:
    // The stored-settings key of the transaction ids already credited (a JSON list of texts).
    static constexpr const char* CREDITED_TRANSACTIONS_KEY = "creditedPurchaseTransactions";
    // Real seconds a started purchase may go unanswered before its screen hears it failed.
    static constexpr double PURCHASE_ANSWER_SECONDS = 60.0;
    // Real seconds the service may take to initialise before the start-up goes on without it.
    static constexpr double INITIALIZE_SECONDS = 15.0;
    // What the selling screens say while the store is down.
    static constexpr const char* STORE_UNAVAILABLE = "Store unavailable";

    struct PurchaseSubmitData {
        int type = 0;  // 1 iOS, 0 any other platform
        std::string transactionId;
        std::string packName;
        std::string iapPack;
        double price = 0;
        std::string localizedPrice;
        int gemsAmount = 0;
        int coinsAmount = 0;
        int ticketsAmount = 0;
    };

    // The player data store's queue of purchase reports the backend has not taken (answered 200): each
    // goes into the credit's save and is sent at every start until taken.
    static constexpr const char* PURCHASE_REPORTS_QUEUE = "purchaseReports";
    // The player data store's queue of offers paid before the offers manager was ready: in the credit's
    // save, so a kill before they start cannot put a paid pack on sale again.
    static constexpr const char* OFFERS_TO_RECORD_QUEUE = "InAppPurchasingManager.offersToRecord";
    // A report as the queue keeps it, and back; nullopt for an entry that is not one.
    static engine::Json ReportEntry(const PurchaseSubmitData& data);
    static std::optional<PurchaseSubmitData> ReportOfEntry(const engine::Json& entry);
    // The queued report of a transaction, if its report waits.
    static std::optional<PurchaseSubmitData> PendingReport(const std::string& transactionId);

    // (completed, the matched product id, the store's purchase) ; the purchase is null after a failure.
    using PurchaseResultCallback =
        std::function<void(bool purchaseCompleted, const std::string& itemId, const engine::PurchaseEvent* event)>;

    engine::Purchasing* m_StoreController = nullptr;
    void* m_StoreExtensionProvider = nullptr;
    // The store record taken when the manager started; lookups prefer the downloader's current one.
    std::optional<StoreData> storeData;
    // The one waiting screen's callback: bound to the product it started, taken before it runs.
    PurchaseResultCallback purchaseResultCallback;
    std::function<void()> purchaseCompletedListener;
    bool isReady = false;

    void SetPurchaseCompletedListener(std::function<void()> callback) {
        purchaseCompletedListener = std::move(callback);
    }

    bool IsInitialized() const { return m_StoreController != nullptr; }
    // The store failed to start (or never answered): nothing can be bought until a retry brings it up.
    bool StoreUnavailable() const { return isReady && !IsInitialized(); }
    // A selling screen opened while the store is unavailable: the store is asked to start again (one
    // attempt at a time).
    void RetryInitialization();
    bool ExistsItem(const std::string& itemId) const;
    std::string GetLocalizedPrice(const std::string& itemId) const;
    // The undiscounted price before a discount (a fraction) of the product, in the product's currency;
    // empty when not initialised, unknown, or for a discount of 0 or less, or of 1 or more.
    std::string GetLocalizedPriceWithDiscount(float discount, const std::string& itemId) const;

    const GemsItem* GetGemsItemData(const std::string& itemId) const;
    const CoinsItem* GetCoinsItemData(const std::string& itemId) const;
    const TicketsItem* GetTicketsItemData(const std::string& itemId) const;
    const WelcomePackBundle* GetWelcomePackData(int welcomePackId) const;
    const DailyBundle* GetDailyBundleItemData(int dailyBundleId) const;
    DailyBundlesExtraData GetDailyBundlesExtraData() const;
    // Null when the store settings lack the daily bundles' extra record.
    const DailyBundlesExtraData* FindDailyBundlesExtraData() const;
    // The store record in use (the downloader's current one when there is one); null without settings.
    const StoreData* StoreRecord() const { return Store(); }
    std::vector<std::string> GetBuyCoinsPopupOffersId() const;
    std::vector<std::string> GetBuyTicketsPopupOffersId() const;
    std::vector<std::string> GetBuyGemsPopupOffersId() const;

    // Buys the running platform's product id. The callback hears this purchase's outcome once, and not
    // at all when `owner` (the screen that waits) is gone by then.
    void BeginStorePurchase(const std::string& androidSKU, const std::string& iosSKU, PurchaseResultCallback callback,
                            engine::Behaviour* owner = nullptr);
    // A screen's purchase: after `delay`, while `owner` lives, buys through the running manager. `answer`
    // hears the outcome once; with no manager by then it hears a failure at once.
    static void BeginStorePurchaseAfter(float delay, const std::string& androidSKU, const std::string& iosSKU,
                                        engine::Behaviour* owner, std::function<void(bool completed)> answer);
    // A gem pack bought in the store's screens reached the wallet: "pf4_purchased_item_added", then
    // "earned_gems" from "store".
    static void ReportGemPackAdded(const std::string& androidSKU, int quantity);
    void BuyGemPack(const std::string& packID, PurchaseResultCallback callback);
    void BuyProductID(const std::string& productId);
    void BeginLocalPurchase(const std::string& itemType, const std::string& itemName, int gemsCost, int amount,
                            engine::Vec2 ticketsIconPos, engine::Vec2 coinsIconPos, int flyingItemsCount);

    // Listener of the purchasing service.
    void OnInitializeFailed(engine::InitializationFailureReason reason) override;
    void OnInitializeFailed(engine::InitializationFailureReason reason, const std::string& message) override;
    engine::PurchaseProcessingResult ProcessPurchase(const engine::PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason) override;
    void OnPurchaseDeferred(const engine::Product& product) override;
    void OnInitialized(engine::Purchasing* controller, void* extensions) override;

    void InitializePurchasing(const std::vector<std::string>& storeItemsId);
    // The form fields of a purchase report, in the backend's order.
    static engine::FormFields ReportFields(const std::string& playerID, const PurchaseSubmitData& data);
    // The "was" value before formatting: the whole part of price / (1 - discount) plus .99 (.999 for a
    // currency without decimals), worked out in base 10; nullopt outside 0 < discount < 1.
    static std::optional<double> UndiscountedValue(const std::string& priceText, float discount, int decimalDigits);
    bool IsCredited(const std::string& transactionId) const { return credited_.count(transactionId) > 0; }

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    // The offer a product sells, when it is one: the offers manager records its purchase.
    enum class Offer { None, WelcomePack, DailyBundle };
    struct Match {
        std::string id;
        std::string name;
        double price = 0;
        int gems = 0;
        int coins = 0;
        int tickets = 0;
        Offer offer = Offer::None;
        int offerId = 0;
    };
    struct OfferPurchase {
        Offer offer = Offer::None;
        int offerId = 0;
    };

    const StoreData* Store() const;
    std::optional<Match> FindMatch(const std::string& definitionId) const;
    engine::Task StartUp();
    engine::Task SubmitPurchaseData(PurchaseSubmitData data);
    // Credits the match and records the transaction in one save; false when the save did not go through.
    // With the offer's bought mark and the queued report, which must be in the record by then.
    bool Credit(const Match& match, const PurchaseSubmitData& report);
    // Sends a report unless it is on its way already; a 200 takes it off the queue.
    void SendReport(const PurchaseSubmitData& data);
    // Once a run, when the player is logged in: every queued report.
    void SendQueuedReports();
    bool SaveNow();
    void LoadCredited();
    // Hands the waiting screen its answer, when it waits for this product (any product when empty).
    bool AnswerWaitingScreen(bool completed, const std::string& productId, const engine::PurchaseEvent* event);
    // Hands a paid offer to the offers manager, or keeps it until that manager is ready.
    void RecordOffer(OfferPurchase purchase);
    bool DeliverOffer(const OfferPurchase& purchase);

    bool IsIos() const;

    std::set<std::string> credited_;
    std::set<std::string> reportsInFlight_;
    bool queuedReportsSent_ = false;
    bool creditedLoaded_ = false;
    // Credited in memory, not yet on disk: confirmed with the store once a save goes through.
    std::vector<std::string> unsavedTransactions_;
    // Delivered before the player's data was in place: processed once it is.
    std::vector<engine::PurchaseEvent> heldPurchases_;
    // Offers paid before the offers manager was ready (a delivery during the start-up), marked bought
    // once it is.
    void RecordQueuedOffers();
    // An offer's kind as the queue names it.
    static const char* OfferKind(Offer offer);
    std::string waitingProductId_;
    engine::Weak<engine::Behaviour> waitingOwner_;
    bool waitingHasOwner_ = false;
    double waitingSince_ = 0;
    // An initialisation was asked for and has not been answered yet.
    bool initializing_ = false;
    double initializeRequestedAt_ = 0;
    engine::Purchasing* service_ = nullptr;
};
