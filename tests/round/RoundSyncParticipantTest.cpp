// The round's part of the player update: its flags are the store's, so they go whether their managers
// exist in this run or not.
#include "round/RoundSyncParticipant.h"

#include <gtest/gtest.h>

#include "core/PendingChanges.h"
#include "core/StoreFixture.h"

namespace {

class RoundSync : public StoreFixture {
  protected:
    RoundSyncParticipant participant;

    engine::FormFields Fields() {
        SyncContribution update;
        participant.AddPlayerUpdateFields(*store, update);
        return update.FieldsInOrder({});
    }
};

// Before the power-up manager exists (the start-up's sync of an earlier run's change), the lists are
// the record's as the last save left them; an unraised flag sends nothing.
TEST_F(RoundSync, RaisedFlagsGoWithoutTheirManagersAndTheListsAreTheRecords) {
    store->powerupsData.selected_powerups = {"bees_powerup"};
    store->powerupsData.unlocked_powerups = {"bees_powerup", "daub_rain_powerup"};
    store->vgdData.roundsPlayedWith4Cards = 6;
    EXPECT_TRUE(Fields().empty());

    store->pendingChanges.Raise(PendingFlagNames::SELECTED_POWERUPS);
    store->pendingChanges.Raise(PendingFlagNames::DAUB_SPEED);
    EXPECT_EQ(Fields(),
              (engine::FormFields{{"roundsPlayedWith4Cards", "6"}, {"selectedPowerups", "[\"bees_powerup\"]"}}));
}

}  // namespace
