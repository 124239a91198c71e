/*
 * Plays a store whose answers come from the settings and arrive on later frames. A purchase that
 * succeeds is first paid: it becomes an open transaction and is written to the ledger file.
 * Deliver then offers it to the listener, and it leaves the ledger once the listener returns
 * Complete or the game confirms it. Transactions still open are read back by the constructor and
 * delivered again after the next successful Initialize.
 */
#include "platform/headless/HeadlessPurchasing.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/frame.h"
#include "platform/headless/FrameDelivery.h"
#include "platform/log.h"

namespace engine {

namespace {

// The ledger lists the purchases not yet finished: a few entries.
constexpr std::size_t kMaxLedgerBytes = 4 * 1024 * 1024;

struct LedgerEntry {
    std::string transactionId;
    std::string productId;
    std::string receipt;
};
BINGO_JSON_RECORD(LedgerEntry, transactionId, productId, receipt)

struct Ledger {
    int nextTransaction = 1;
    std::vector<LedgerEntry> open;
};
BINGO_JSON_RECORD(Ledger, nextTransaction, open)

// Runs `work` once `seconds` of game time have passed (in a frame's next-frame phase).
void DeliverAfterSeconds(double seconds, std::function<void()> work) {
    Engine* engine = Engine::TryCurrent();
    // Without an engine there is no game time to wait for, so the work falls back to the next
    // frame, as it does for a zero or negative delay.
    if (!engine || seconds <= 0) {
        DeliverAfterFrames(1, std::move(work));
        return;
    }
    // At game time 10 a delay of 3 gives 13; the check then runs once a frame until the time
    // reaches it.
    const double due = engine->time() + seconds;
    auto check = std::make_shared<std::function<void()>>();
    *check = [due, work = std::move(work), weak = std::weak_ptr<std::function<void()>>(check)] {
        Engine* e = Engine::TryCurrent();
        if (!e) return;
        if (e->time() >= due) {
            work();
            return;
        }
        if (auto again = weak.lock()) e->RunNextFrame(nullptr, [again] { (*again)(); });
    };
    engine->RunNextFrame(nullptr, [check] { (*check)(); });
}

}  // namespace

HeadlessPurchasing::HeadlessPurchasing(HeadlessPurchasingSettings initial) : settings(std::move(initial)) {
    LoadLedger();
}

void HeadlessPurchasing::Initialize(PurchasingListener* listener, const std::vector<std::string>& productIds) {
    calls.push_back("initialize");
    listener_ = listener;
    if (settings.liveEnvironment) {
        Log::Error("Headless store: refused in the live environment; no stand-in purchase reaches a live backend");
        DeliverAfterFrames(settings.answerFrames, [this, listener] {
            // The listener may have been removed or replaced while the answer was waiting; a stale
            // one must not be called.
            if (listener_ == listener && listener)
                listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                             "stand-in store in the live environment");
        });
        return;
    }
    // No answer is scheduled, so the listener goes on waiting, as with a store that cannot be
    // reached.
    if (settings.initialization == "never") return;
    if (settings.initialization == "fail") {
        DeliverAfterFrames(settings.answerFrames, [this, listener] {
            if (listener_ == listener && listener)
                listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        });
        return;
    }
    products_.clear();
    for (const std::string& id : productIds) {
        Product p;
        p.definitionId = p.storeSpecificId = id;
        // Without a catalogue every requested id is on sale at the same price; with one, only
        // listed ids become products.
        if (!settings.catalogue) {
            p.availableToPurchase = true;
            p.metadata = {"$0.99", "0.99", "USD"};
        } else {
            bool found = false;
            for (const HeadlessStoreProduct& known : *settings.catalogue)
                if (known.id == id) {
                    p.availableToPurchase = known.available;
                    p.metadata = {known.localizedPrice, known.price, known.currency};
                    found = true;
                    break;
                }
            if (!found) continue;  // the store does not sell it
        }
        products_[id] = p;
    }
    DeliverAfterFrames(settings.answerFrames, [this, listener] {
        if (listener_ != listener || !listener) return;
        // Set before the listener is told, so that it can look up products and start purchases
        // from within OnInitialized.
        initialized_ = true;
        listener->OnInitialized(this, nullptr);
        // What earlier runs paid for and the game did not finish comes now.
        std::vector<std::string> left;
        // The ids are copied first because Deliver can complete a transaction and erase it from
        // `open_`, which would break a loop over `open_` itself.
        for (const OpenTransaction& t : open_) left.push_back(t.transactionId);
        for (const std::string& id : left) Deliver(id);
    });
}

// Finds nothing until a start has succeeded. The pointer leads into `products_`, which Initialize
// clears, so callers that wait for a later frame copy the product.
const Product* HeadlessPurchasing::WithId(const std::string& productId) const {
    if (!initialized_) return nullptr;
    auto it = products_.find(productId);
    return it == products_.end() ? nullptr : &it->second;
}

std::string HeadlessPurchasing::NextOutcome() {
    if (settings.outcomes.empty()) return "success";
    // The last outcome repeats: with "cancel" and "success", purchase 0 is cancelled, and
    // purchases 1, 2 and later succeed.
    const std::size_t i =
        std::min<std::size_t>(static_cast<std::size_t>(purchasesStarted), settings.outcomes.size() - 1);
    return settings.outcomes[i];
}

std::string HeadlessPurchasing::Pay(const std::string& productId) {
    OpenTransaction t;
    // The counter is saved in the ledger, so numbering goes on across runs: after "headless.1" the
    // file holds 2, and the next run starts there.
    t.transactionId = "headless." + std::to_string(nextTransaction_++);
    t.productId = productId;
    t.receipt =
        "{\"Store\":\"headless\",\"TransactionID\":\"" + t.transactionId + "\",\"Payload\":\"" + productId + "\"}";
    open_.push_back(t);
    // Saved before any delivery is scheduled, so a run that ends in between still finds the
    // purchase open next time.
    SaveLedger();
    return t.transactionId;
}

void HeadlessPurchasing::InitiatePurchase(const std::string& productId) {
    calls.push_back("purchase " + productId);
    // Must come before the count goes up, as NextOutcome uses the number of purchases started so
    // far as its index. A purchase refused below uses up its outcome too.
    const std::string outcome = NextOutcome();
    ++purchasesStarted;
    PurchasingListener* listener = listener_;
    const Product* known = WithId(productId);
    // An unknown id still gets a product carrying that id, so the failure can say what was asked
    // for.
    Product product = known ? *known : Product{productId, productId, false, {}};
    auto fail = [this, listener, product](PurchaseFailureReason reason) {
        DeliverAfterFrames(settings.answerFrames, [this, listener, product, reason] {
            if (listener_ == listener && listener) listener->OnPurchaseFailed(product, reason);
        });
    };
    // Checked ahead of the outcome, so a product not on sale fails as unavailable even when the
    // outcome is "success". These failures return before Pay and leave no transaction.
    if (!known || !known->availableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
    if (outcome == "cancel") return fail(PurchaseFailureReason::UserCancelled);
    if (outcome == "fail") return fail(PurchaseFailureReason::PaymentDeclined);
    const std::string transaction = Pay(productId);
    if (outcome == "unfinished") return;  // paid; the delivery never comes in this run
    // The purchase is already paid and in the ledger; the listener first hears that it is deferred
    // and gets it after the delay in game time.
    if (outcome == "pending") {
        DeliverAfterFrames(settings.answerFrames, [this, listener, product] {
            if (listener_ == listener && listener) listener->OnPurchaseDeferred(product);
        });
        DeliverAfterSeconds(settings.purchaseDelaySeconds, [this, transaction] { Deliver(transaction); });
        return;
    }
    // Only the id is captured; Deliver looks the transaction up again, as it may have been
    // completed by then.
    DeliverAfterFrames(settings.answerFrames, [this, transaction] { Deliver(transaction); });
}

void HeadlessPurchasing::Deliver(const std::string& transactionId) {
    // Uses the listener of the moment, not the one that started the purchase. With none, the
    // transaction stays open for a later Initialize.
    if (!listener_) return;
    const OpenTransaction* open = nullptr;
    for (const OpenTransaction& t : open_)
        if (t.transactionId == transactionId) open = &t;
    // Already completed, so a second delivery of the same id does nothing.
    if (!open) return;
    PurchaseEvent event;
    const Product* known = WithId(open->productId);
    event.product = known ? *known : Product{open->productId, open->productId, false, {}};
    event.transactionId = open->transactionId;
    event.receipt = open->receipt;
    // The listener may confirm the purchase inside this call, which erases the entry `open` points
    // to. Only the id is used afterwards, and Complete then finds nothing to do.
    if (listener_->ProcessPurchase(event) == PurchaseProcessingResult::Complete) Complete(transactionId);
}

void HeadlessPurchasing::ConfirmPendingPurchase(const std::string& transactionId) {
    calls.push_back("confirm " + transactionId);
    Complete(transactionId);
}

// An unknown or already finished id changes nothing and does not rewrite the ledger.
void HeadlessPurchasing::Complete(const std::string& transactionId) {
    for (auto it = open_.begin(); it != open_.end(); ++it)
        if (it->transactionId == transactionId) {
            open_.erase(it);
            SaveLedger();
            return;
        }
}

void HeadlessPurchasing::RemoveListener(const PurchasingListener* listener) {
    // Only the current listener can remove itself; a late call from a replaced one leaves its
    // successor in place.
    if (listener_ == listener) listener_ = nullptr;
}

void HeadlessPurchasing::LoadLedger() {
    if (settings.ledgerPath.empty()) return;
    std::error_code ec;
    // A missing file is the normal first run and brings no warning, unlike one that cannot be read
    // or parsed.
    if (!std::filesystem::exists(settings.ledgerPath, ec)) return;
    std::string text;
    if (std::string why = ReadFileUpTo(settings.ledgerPath, kMaxLedgerBytes, text); !why.empty()) {
        Log::Warning("Headless store: " + why + "; starting with no open purchases");
        return;
    }
    Ledger ledger;
    if (!json::FromText(text, ledger)) {
        Log::Warning("Headless store: " + settings.ledgerPath + " is unreadable; starting with no open purchases");
        return;
    }
    // Keeps numbering at 1 or above: a stored 0 becomes 1, a stored 7 stays 7.
    nextTransaction_ = std::max(1, ledger.nextTransaction);
    for (const LedgerEntry& e : ledger.open) open_.push_back({e.transactionId, e.productId, e.receipt});
}

void HeadlessPurchasing::SaveLedger() const {
    // Without a path, open purchases last only as long as this object.
    if (settings.ledgerPath.empty()) return;
    Ledger ledger;
    ledger.nextTransaction = nextTransaction_;
    for (const OpenTransaction& t : open_) ledger.open.push_back({t.transactionId, t.productId, t.receipt});
    // Written beside and renamed over, so a kill leaves the old file or the new one.
    const std::string temporary = settings.ledgerPath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json::ToText(ledger);
        // Flushing brings out a write error, such as a full disk, before the rename; returning
        // here leaves the previous ledger as it was. The enclosing block closes the file before it
        // is renamed.
        if (!out.flush()) {
            Log::Warning("Headless store: cannot write " + temporary);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, settings.ledgerPath, ec);
    if (ec) Log::Warning("Headless store: cannot replace " + settings.ledgerPath + ": " + ec.message());
}

}  // namespace engine
