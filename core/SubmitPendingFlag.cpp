#include "core/SubmitPendingFlag.h"

#include "core/MasterDataSaver.h"
#include "core/PendingChanges.h"

PendingChanges* SubmitPendingFlag::Stored() const {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return nullptr;
    if (unstored_) {
        unstored_ = false;
        store->pendingChanges.Raise(name_);
    }
    return &store->pendingChanges;
}

bool SubmitPendingFlag::operator=(bool raised) {
    if (PendingChanges* pending = Stored()) {
        // Each raise is a new one, also over a raised flag: a change made while its request is in flight
        // is not taken by that request's reply.
        if (raised) pending->Raise(name_);
        else pending->Lower(name_);
    } else {
        unstored_ = raised;
    }
    return raised;
}

SubmitPendingFlag::operator bool() const {
    const PendingChanges* pending = Stored();
    return pending ? pending->IsRaised(name_) : unstored_;
}
