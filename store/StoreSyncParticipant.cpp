/*
 * Adds the pending rewarded video and special sales changes to a player update, and can drop them
 * unsent. Each manager has a data flag that gates its whole section, while narrower flags choose
 * the optional fields. Values come from the record passed in, flags from the managers, and each
 * section ends by handing its flags to the update through Carry.
 */
#include "store/StoreSyncParticipant.h"

#include "core/PlayerDataFields.h"
#include "platform/formats.h"
#include "store/RewardedVideosManager.h"
#include "store/SpecialSalesManager.h"

void StoreSyncParticipant::AddPlayerUpdateFields(const PlayerDataFields& record, SyncContribution& update) {
    using Videos = RewardedVideosManager;
    using Sales = SpecialSalesManager;
    const Videos* videos = Videos::Instance();
    if (videos && videos->dataSubmitPending) {
        // All three counts go whenever the data flag is set, whichever of them changed. With
        // counts 2, 0 and 1 and only the free tickets reset pending, four fields are added: the
        // three counts and freeTicketsTime.
        const auto& counts = record.rewardedVideosCountData;
        update.Field("usedRewardVideoCountForFreeCoins", engine::formats::FormatInt(counts.freeCoins));
        update.Field("usedRewardVideoCountForPlayWithPowerups", engine::formats::FormatInt(counts.playWithPowerups));
        update.Field("usedRewardVideoCountForFreeTickets", engine::formats::FormatInt(counts.freeTickets));
        if (videos->freeCoinsResetSubmitPending) update.Field("freeCoinsTime", "1");
        if (videos->playWithPowerupsResetSubmitPending) update.Field("playWithPowerupsTime", "1");
        if (videos->freeTicketsResetSubmitPending) update.Field("freeTicketsTime", "1");
        // A reset flag goes only with the data flag, so only then was it sent.
        update.Carry(videos->dataSubmitPending);
        update.Carry(videos->freeCoinsResetSubmitPending);
        update.Carry(videos->playWithPowerupsResetSubmitPending);
        update.Carry(videos->freeTicketsResetSubmitPending);
    }
    const Sales* sales = Sales::Instance();
    if (sales && sales->dataSubmitPending) {
        // The time fields carry a bare "1", so no clock reading from the device goes into the
        // update.
        if (sales->welcomePackStartTimeSubmitPending) update.Field("salesWPStartTime", "1");
        if (sales->welcomePackPurchasedSubmitPending) update.Field("salesWPPurchaseTime", "1");
        // The bundle's id goes only together with its start, read from the record at this moment.
        if (sales->dailyBundleStartTimeSubmitPending) {
            update.Field("salesDBActiveId", record.salesData.daily_bundles.active_id);
            update.Field("salesDBStartTime", "1");
        }
        if (sales->dailyBundlePurchasedSubmitPending) update.Field("salesDBPurchaseTime", "1");
        if (sales->dailyBundlePopupTriggerSubmitPending) update.Field("salesDBPopupTriggerTime", "1");
        update.Carry(sales->dataSubmitPending);
        update.Carry(sales->welcomePackStartTimeSubmitPending);
        update.Carry(sales->welcomePackPurchasedSubmitPending);
        update.Carry(sales->dailyBundleStartTimeSubmitPending);
        update.Carry(sales->dailyBundlePurchasedSubmitPending);
        update.Carry(sales->dailyBundlePopupTriggerSubmitPending);
    }
}

// Clears only the flags; counts and sales data stay as they are. A manager without an instance is
// skipped.
void StoreSyncParticipant::DropPendingChanges() {
    if (auto* m = SpecialSalesManager::Instance()) {
        m->dataSubmitPending = m->welcomePackStartTimeSubmitPending = m->welcomePackPurchasedSubmitPending = false;
        m->dailyBundleStartTimeSubmitPending = m->dailyBundlePurchasedSubmitPending = false;
        m->dailyBundlePopupTriggerSubmitPending = false;
    }
    if (auto* m = RewardedVideosManager::Instance()) {
        m->dataSubmitPending = m->freeCoinsResetSubmitPending = false;
        m->playWithPowerupsResetSubmitPending = m->freeTicketsResetSubmitPending = false;
    }
}
