/*
 * Adds the round's pending player changes to a sync update and reports the last round's length and
 * the power-up lists. Each group of fields hangs on its own stored flag, and a flag is carried
 * only in the branch that added its fields, so a change whose text could not be written stays
 * uncarried.
 */
#include "round/RoundSyncParticipant.h"

#include "core/ListText.h"
#include "core/PendingChanges.h"
#include "core/PlayerDataFields.h"
#include "core/SubmitPendingFlag.h"
#include "platform/formats.h"
#include "round/PowerUpsDataManager.h"
#include "round/SummaryManager.h"
#include "round/VariableDaubSpeedManager.h"
#include "round/VariableGuaranteedDaubsManager.h"

void RoundSyncParticipant::AddPlayerUpdateFields(const PlayerDataFields& record, SyncContribution& update) {
    using engine::formats::FormatInt;
    // The flags are the store's: they are read and carried whether their managers exist or not.
    const SubmitPendingFlag guaranteedDaubs{PendingFlagNames::GUARANTEED_DAUBS};
    const SubmitPendingFlag daubSpeed{PendingFlagNames::DAUB_SPEED};
    const SubmitPendingFlag selectedPowerUps{PendingFlagNames::SELECTED_POWERUPS};
    const SubmitPendingFlag unlockedPowerUps{PendingFlagNames::UNLOCKED_POWERUPS};
    if (guaranteedDaubs) {
        update.Field("roundsWithoutBingoCount", FormatInt(record.vgdData.roundsWithoutBingoCount));
        update.Field("activeInstanceId", record.vgdData.activeInstanceId);
        update.Field("guaranteedDaubsRoundsCount", FormatInt(record.vgdData.guaranteedDaubsRoundsCount));
        update.Carry(guaranteedDaubs);
    }
    // The 4-card counter sits in the same vgdData as the guaranteed daubs fields but has its own
    // flag, so either can go out without the other.
    if (daubSpeed) {
        update.Field("roundsPlayedWith4Cards", FormatInt(record.vgdData.roundsPlayedWith4Cards));
        update.Carry(daubSpeed);
    }
    // The lists are the power-up manager's; before it exists in this run they are the record's, as the
    // last save left them (an earlier run's changes not yet taken).
    std::optional<std::pair<std::string, std::string>> lists;
    // One fetch serves both flags, and the manager's lists win over the record's. In the fallback
    // both texts must be written even if one flag is set; if either fails, lists stays empty and
    // neither field nor flag is added.
    if (selectedPowerUps || unlockedPowerUps) {
        lists = PowerUpListTexts();
        if (!lists) {
            auto selected = WriteListText(record.powerupsData.selected_powerups);
            auto unlocked = WriteListText(record.powerupsData.unlocked_powerups);
            if (selected && unlocked) lists = std::make_pair(*selected, *unlocked);
        }
    }
    if (lists && selectedPowerUps) {
        update.Field("selectedPowerups", lists->first);
        update.Carry(selectedPowerUps);
    }
    if (lists && unlockedPowerUps) {
        update.Field("unlockedPowerups", lists->second);
        update.Carry(unlockedPowerUps);
    }
}

// Holds a value in every case: 0 after ResetSummary, the measured time after GameOver.
std::optional<float> RoundSyncParticipant::LastRoundDuration() { return SummaryManager::roundDuration; }

// Also empty when the manager exists but has no powerUpsData, which sends AddPlayerUpdateFields to
// the record's lists.
std::optional<std::pair<std::string, std::string>> RoundSyncParticipant::PowerUpListTexts() {
    const PowerUpsDataManager* powerUps = PowerUpsDataManager::Instance();
    if (!powerUps || !powerUps->powerUpsData) return std::nullopt;
    return std::make_pair(powerUps->GetSelectedPowerUpsString(), powerUps->GetUnlockedPowerUpsString());
}
