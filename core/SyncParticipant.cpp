/*
 * Remembers which raise of each flag a request carried, so that an accepted reply takes back just
 * those raises, and puts the participants' fields into the order a request asks for.
 */
#include "core/SyncParticipant.h"

#include <algorithm>

#include "core/MasterDataSaver.h"
#include "platform/services.h"

void SyncContribution::Carry(const SubmitPendingFlag& flag) {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store || !flag) return;
    // The serial identifies this raise. If the flag is raised again before the reply, the older
    // serial handed to Taken tells the two apart.
    carried_.emplace_back(flag.Name(), store->pendingChanges.RaisedAs(flag.Name()));
}

void SyncContribution::Accepted() {
    if (carried_.empty()) return;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        for (const auto& [name, serial] : carried_) store->pendingChanges.Taken(name, serial);
        store->StorePendingChanges();
    }
    carried_.clear();
}

engine::FormFields SyncContribution::FieldsInOrder(const std::vector<std::string_view>& order) const {
    auto rank = [&order](const std::string& name) {
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), name) - order.begin());
    };
    engine::FormFields sorted = fields_;
    // An unknown name ranks as order.size(), behind the listed ones; stability keeps equal ranks
    // in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&rank](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    return sorted;
}

const std::vector<SyncParticipant*>& SyncParticipants::Installed() {
    static const std::vector<SyncParticipant*> none;
    const SyncParticipants* installed = engine::Services::Get<SyncParticipants>();
    return installed ? installed->All() : none;
}
