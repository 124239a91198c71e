/*
 * Connects the player sync with the collection managers. Outgoing updates take the chest count and
 * cycle start while their pending flags are set; a fetched record goes the other way, to the
 * progress and materials managers. A manager that does not exist is skipped.
 */
#include "collections/CollectionsSyncParticipant.h"

#include "collections/ChestsCollectedManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "core/PlayerDataFields.h"
#include "platform/formats.h"

void CollectionsSyncParticipant::AddPlayerUpdateFields(const PlayerDataFields& record, SyncContribution& update) {
    const ChestsCollectedManager* chests = ChestsCollectedManager::Instance();
    if (!chests) return;
    // The two flags are independent, so an update may hold either field, both or neither. The
    // count is read from the record, the cycle start from the manager.
    if (chests->chestCountSubmitPending) {
        update.Field("chestsCollectedCount", engine::formats::FormatInt(record.chestsCollectedCount));
        update.Carry(chests->chestCountSubmitPending);
    }
    if (chests->chestTimeResetSubmitPending) {
        update.Field("chestTreasuresLastResetTime", chests->GetCycleStartTimeString());
        update.Carry(chests->chestTimeResetSubmitPending);
    }
}

void CollectionsSyncParticipant::DropPendingChanges() {
    if (auto* m = ChestsCollectedManager::Instance())
        m->chestCountSubmitPending = m->chestTimeResetSubmitPending = false;
}

void CollectionsSyncParticipant::OnPlayerRestored() {
    if (auto* chests = ChestsCollectedManager::Instance()) chests->ResetChestLimit();
}

void CollectionsSyncParticipant::OnPlayerDataFetched(const PlayerDataFields& record) {
    // The two managers are looked up separately, so a missing one does not keep the other from its
    // data.
    if (auto* progress = CollectionsProgressManager::Instance())
        progress->UpdateProgressData(record.collectionsProgressData);
    if (auto* materials = CraftingMaterialsManager::Instance()) materials->UpdateMaterialsData(record.materialsData);
}
