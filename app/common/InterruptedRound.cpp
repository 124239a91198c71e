#include "app/common/InterruptedRound.h"

#include "core/MasterDataSaver.h"
#include "round/SummaryManager.h"

bool SettleInterruptedRound(int roundsPlayedBefore) {
    MasterDataSaver* record = MasterDataSaver::Instance();
    if (!record || record->roundsPlayed <= roundsPlayedBefore) return false;  // it never started
    if (SummaryManager::isGameOver) return true;
    record->roundsPlayed -= 1;
    record->cardsPlayed -= SummaryManager::nCardPlaying;
    record->saveDataToStoredSettings();
    // The round start's sync has told the backend already, and the login takes the backend's record.
    record->SaveUserDataToServer();
    return false;
}
