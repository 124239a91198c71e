/*
 * Zeroes the entries of both room progress lists in place, so the lists keep their lengths.
 */
#include "legacy/LegacySyncParticipant.h"

#include "legacy/ScrollSystem4LevelUnlock.h"

void LegacySyncParticipant::OnRoomProgressReset() {
    for (auto& entry : ScrollSystem4LevelUnlock::clRoomProgressList) entry = 0;
    for (auto& entry : ScrollSystem4LevelUnlock::spRoomProgressList) entry = 0;
}
