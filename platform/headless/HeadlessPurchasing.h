// The store of the headless and desktop runs. Its settings decide how initialising ends and how each
// purchase ends: paid at once (`success`), cancelled, failed, `pending` (paid `purchaseDelaySeconds` of
// game time later) or `unfinished` (paid, but delivered only at the next run's initialisation, as a
// purchase whose delivery a kill interrupted). Paid transactions stay in a file of the data folder until
// the game answers them complete, so a later run delivers what an earlier one did not finish.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/purchasing.h"

namespace engine {

struct HeadlessStoreProduct {
    std::string id;
    std::string localizedPrice;  // "$0.99"
    std::string price;           // "0.99", decimal text
    std::string currency;        // "USD"
    bool available = true;
};
BINGO_JSON_RECORD(HeadlessStoreProduct, id, localizedPrice, price, currency, available)

struct HeadlessPurchasingSettings {
    // One per purchase started, the last one repeating: success | cancel | fail | pending | unfinished.
    std::vector<std::string> outcomes{"success"};
    double purchaseDelaySeconds = 10;   // game seconds until a pending purchase is paid
    std::string initialization = "ok";  // ok | fail | never
    // The store's products; none: every registered id is known at "$0.99", "0.99", "USD".
    std::optional<std::vector<HeadlessStoreProduct>> catalogue;
    // The file of paid transactions not yet answered complete; empty keeps them in memory only.
    std::string ledgerPath;
    // A stand-in store must never sell in the live environment: it refuses to initialise there.
    bool liveEnvironment = false;
    int answerFrames = 1;
};

class HeadlessPurchasing : public Purchasing {
  public:
    explicit HeadlessPurchasing(HeadlessPurchasingSettings initial = {});

    void Initialize(PurchasingListener* listener, const std::vector<std::string>& productIds) override;
    const Product* WithId(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

    void RemoveListener(const PurchasingListener* listener) override;

    struct OpenTransaction {
        std::string transactionId;
        std::string productId;
        std::string receipt;
    };
    // Paid and not yet answered complete, in the order they were paid.
    const std::vector<OpenTransaction>& OpenTransactions() const { return open_; }

    HeadlessPurchasingSettings settings;
    // Every call in order: "initialize", "purchase <id>", "confirm <transaction>".
    std::vector<std::string> calls;
    int purchasesStarted = 0;

  private:
    std::string NextOutcome();
    std::string Pay(const std::string& productId);
    void Deliver(const std::string& transactionId);
    void Complete(const std::string& transactionId);
    void LoadLedger();
    void SaveLedger() const;

    PurchasingListener* listener_ = nullptr;
    bool initialized_ = false;
    std::map<std::string, Product> products_;
    std::vector<OpenTransaction> open_;
    int nextTransaction_ = 1;
};

}  // namespace engine
