// In-app purchasing: consumable products registered by id, purchases started by product, and the
// listener that hears the outcome. Every answer reaches the listener on the main thread, inside a later
// frame step. A delivered purchase stays with the store until the listener answers it complete (at once
// or later through ConfirmPendingPurchase); the store delivers it again at a later initialisation until
// then.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ProductMetadata {
    std::string localizedPriceString;  // "$0.99", as the store shows it
    std::string localizedPrice;        // the same amount as decimal text, "0.99"
    std::string isoCurrencyCode;       // "USD"
};

struct Product {
    std::string definitionId;     // the id the game registered
    std::string storeSpecificId;  // the id in the store (the same unless the store maps it)
    bool availableToPurchase = false;
    ProductMetadata metadata;
};

// A paid purchase handed to the game: what was bought, the store's transaction id and its receipt (for
// a backend that verifies receipts; neither is ever logged).
struct PurchaseEvent {
    Product product;
    std::string transactionId;
    std::string receipt;
};

enum class PurchaseProcessingResult { Complete, Pending };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

class Purchasing;

class PurchasingListener {
  public:
    virtual ~PurchasingListener() = default;
    // `controller` is the store to buy from; `extensions` the store's own extras (may be absent).
    virtual void OnInitialized(Purchasing* controller, void* extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    // The store took the order but the payment is not through yet (awaiting approval): the purchase
    // arrives later through ProcessPurchase, or never.
    virtual void OnPurchaseDeferred(const Product& /*product*/) {}
};

class Purchasing {
  public:
    virtual ~Purchasing() = default;

    // Registers the consumables and connects; the listener hears OnInitialized or OnInitializeFailed,
    // then the purchases left unfinished by earlier runs. The listener must outlive the service's use.
    virtual void Initialize(PurchasingListener* listener, const std::vector<std::string>& productIds) = 0;
    // The listener goes away: nothing more reaches it (what it left open stays with the store).
    virtual void RemoveListener(const PurchasingListener* listener) = 0;
    // The product of that id, or nullptr when the store does not know it (or is not initialised).
    virtual const Product* WithId(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Completes a purchase the listener answered pending.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

}  // namespace engine
