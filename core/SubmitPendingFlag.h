// A submit-pending flag of a sync participant's manager: raised with a change the backend must learn,
// lowered by the reply that took it. It reads and writes the player data store's pending changes
// (core/PendingChanges.h), which the store saves with the record, so the flag survives the app and a
// client reload. Without a store (a manager on its own) the raise is kept here until a store exists.
#pragma once

class PendingChanges;

class SubmitPendingFlag {
  public:
    explicit SubmitPendingFlag(const char* name) : name_(name) {}
    SubmitPendingFlag(const SubmitPendingFlag&) = default;
    // Assigning one flag to another would rename it; the value is assigned instead, and `a = b = false`
    // passes the value on.
    SubmitPendingFlag& operator=(const SubmitPendingFlag&) = delete;
    bool operator=(bool raised);
    operator bool() const;
    const char* Name() const { return name_; }

  private:
    // The store's state, with a raise kept here handed over; null without a store.
    PendingChanges* Stored() const;

    const char* name_;
    mutable bool unstored_ = false;
};
