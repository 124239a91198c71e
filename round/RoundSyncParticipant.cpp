#include "round/RoundSyncParticipant.h"

#include "core/PlayerDataFields.h"
#include "platform/formats.h"
#include "round/PowerUpsDataManager.h"
#include "round/SummaryManager.h"
#include "round/VariableDaubSpeedManager.h"
#include "round/VariableGuaranteedDaubsManager.h"

void RoundSyncParticipant::AddPlayerUpdateFields(const PlayerDataFields& record, SyncContribution& update) {
    using engine::formats::FormatInt;
    const SyncFlag guaranteedDaubs = SyncFlagOf(&VariableGuaranteedDaubsManager::dataSubmitPending);
    const SyncFlag daubSpeed = SyncFlagOf(&VariableDaubSpeedManager::dataSubmitPending);
    const SyncFlag selectedPowerUps = SyncFlagOf(&PowerUpsDataManager::selectedPowerUpsSubmitPending);
    const SyncFlag unlockedPowerUps = SyncFlagOf(&PowerUpsDataManager::unlockedPowerUpsSubmitPending);
    if (IsSyncFlagSet(guaranteedDaubs)) {
        update.Field("roundsWithoutBingoCount", FormatInt(record.vgdData.roundsWithoutBingoCount));
        update.Field("activeInstanceId", record.vgdData.activeInstanceId);
        update.Field("guaranteedDaubsRoundsCount", FormatInt(record.vgdData.guaranteedDaubsRoundsCount));
        update.Carry(guaranteedDaubs);
    }
    if (IsSyncFlagSet(daubSpeed)) {
        update.Field("roundsPlayedWith4Cards", FormatInt(record.vgdData.roundsPlayedWith4Cards));
        update.Carry(daubSpeed);
    }
    if (IsSyncFlagSet(selectedPowerUps) || IsSyncFlagSet(unlockedPowerUps)) {
        const auto lists = PowerUpListTexts();
        if (IsSyncFlagSet(selectedPowerUps)) {
            update.Field("selectedPowerups", lists ? lists->first : std::string());
            update.Carry(selectedPowerUps);
        }
        if (IsSyncFlagSet(unlockedPowerUps)) {
            update.Field("unlockedPowerups", lists ? lists->second : std::string());
            update.Carry(unlockedPowerUps);
        }
    }
}

std::optional<float> RoundSyncParticipant::LastRoundDuration() { return SummaryManager::roundDuration; }

std::optional<std::pair<std::string, std::string>> RoundSyncParticipant::PowerUpListTexts() {
    const PowerUpsDataManager* powerUps = PowerUpsDataManager::Instance();
    if (!powerUps || !powerUps->powerUpsData) return std::nullopt;
    return std::make_pair(powerUps->GetSelectedPowerUpsString(), powerUps->GetUnlockedPowerUpsString());
}
