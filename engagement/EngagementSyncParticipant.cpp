/*
 * Feeds the pending changes of the missions, mystery boxes and rate-us managers into a sync
 * update, reading values from the record and the managers and handing each submitted pending flag
 * to the update through Carry. The work is split over two calls that share the two latches:
 * AddPlayerUpdateFields writes the cycle starts and remembers that it did, and
 * AddDailyMissionsFields later carries their reset flags. The player update therefore has to come
 * first in a run. A manager that does not exist adds nothing.
 */
#include "engagement/EngagementSyncParticipant.h"

#include "core/PlayerDataFields.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/MysteryBoxesManager.h"
#include "engagement/RateUsManager.h"
#include "platform/formats.h"

namespace {

std::string Dec(int value) { return engine::formats::FormatInt(value); }

}  // namespace

void EngagementSyncParticipant::AddPlayerUpdateFields(const PlayerDataFields& record, SyncContribution& update) {
    const DailyMissionsManager* missions = DailyMissionsManager::Instance();
    const MysteryBoxesManager* boxes = MysteryBoxesManager::Instance();
    const RateUsManager* rateUs = RateUsManager::Instance();
    // Assigned on each call, not only when a reset is pending, so a latch left true by an earlier
    // run cannot carry over into this one.
    missionsTimeSent_ = missions && missions->missionsResetSubmitPending;
    boxesTimeSent_ = boxes && boxes->mysteryBoxesResetSubmitPending;
    if (missionsTimeSent_) update.Field("dailyMissionsTime", missions->GetCycleStartTimeString());
    if (boxesTimeSent_) update.Field("mysteryBoxesTime", boxes->GetCycleStartTimeString());
    if (rateUs && rateUs->activeInstanceSubmitPending) {
        update.Field("rateUsPopup_activeId", Dec(record.rateUsPopupInstance));
        update.Carry(rateUs->activeInstanceSubmitPending);
    }
    if (rateUs && rateUs->popupAcceptedSubmitPending) {
        update.Field("rateUsPopup_accepted", "1");
        update.Carry(rateUs->popupAcceptedSubmitPending);
    }
}

bool EngagementSyncParticipant::DailyMissionsPending() {
    const DailyMissionsManager* missions = DailyMissionsManager::Instance();
    const MysteryBoxesManager* boxes = MysteryBoxesManager::Instance();
    return (missions && missions->DataSubmitPending()) || (boxes && boxes->DataSubmitPending());
}

void EngagementSyncParticipant::AddDailyMissionsFields(const PlayerDataFields& record, SyncContribution& update) {
    const DailyMissionsManager* missions = DailyMissionsManager::Instance();
    const MysteryBoxesManager* boxes = MysteryBoxesManager::Instance();
    const auto& d = record.dailyMissionsData;
    // One flag stands for all nine counters, so a change to a single one sends the whole set.
    if (missions && missions->progressSubmitPending) {
        update.Field("dailyRoundsCompleted", Dec(d.dailyRoundsCompleted));
        update.Field("dailyTotalBingos", Dec(d.dailyTotalBingos));
        update.Field("dailyDaubedCells", Dec(d.dailyDaubedCells));
        update.Field("dailyUsedPowerUps", Dec(d.dailyUsedPowerUps));
        update.Field("dailyCraftedPieces", Dec(d.dailyCraftedPieces));
        update.Field("dailyOpenedChests", Dec(d.dailyOpenedChests));
        update.Field("dailyCollectedHourlyBonus", Dec(d.dailyCollectedHourlyBonus));
        update.Field("dailyRoundsWithPowerUps", Dec(d.dailyRoundsWithPowerUps));
        update.Field("dailyRoundsWith4Cards", Dec(d.dailyRoundsWith4Cards));
        update.Carry(missions->progressSubmitPending);
    }
    if (boxes && boxes->mysteryBoxesKeySubmitPending) {
        update.Field("dailyMissionsKeys", Dec(d.dailyMissionsKeys));
        update.Carry(boxes->mysteryBoxesKeySubmitPending);
    }
    // Testing the live flag here instead of the latch would go wrong for a reset raised between
    // the two calls: its cycle start was not in the player update, so the latch is false and the
    // flag is not carried.
    if (missionsTimeSent_ && missions) update.Carry(missions->missionsResetSubmitPending);
    if (boxesTimeSent_ && boxes) update.Carry(boxes->mysteryBoxesResetSubmitPending);
}

// Clears the flags without sending anything; the latches can stay as they are because the next
// AddPlayerUpdateFields overwrites both.
void EngagementSyncParticipant::DropPendingChanges() {
    if (auto* m = DailyMissionsManager::Instance()) m->SetDataSubmitted();
    if (auto* m = MysteryBoxesManager::Instance()) m->SetDataSubmitted();
    if (auto* m = RateUsManager::Instance()) m->activeInstanceSubmitPending = m->popupAcceptedSubmitPending = false;
}
