// The player record in the stored settings: the save's writes, in their order, and the read of the
// local copy at start-up.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/LocalPlayerDataContainer.h"
#include "core/PlayerDataFields.h"
#include "platform/stored_settings.h"

struct PlayerRecordSaveInputs {
    // The last-modified stamp, kept as "savedLastModified" (an empty stamp is written empty).
    std::string lastModified;
    // The power-up manager's list texts; none while that manager does not exist.
    std::optional<std::string> selectedPowerupsText;
    std::optional<std::string> unlockedPowerupsText;
    // The changes count of the record (see PlayerSaveKeys), written in the same save as the record.
    std::optional<int> localChangeCount;
    // The participants' pending state (PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES), in the same save.
    std::optional<std::string> pendingChangesText;
    // False for a first run's defaults saved before the server answered: they are written without
    // "savedLastModified", so that no later start takes them for the player's local copy.
    bool playersData = true;
};

// Writes the whole record, "savedLastModified" last, so that a copy with that key is complete. Does
// not clamp (`EnsurePropervalues` comes first) and does not flush (`Save` comes after).
void WritePlayerRecord(const PlayerDataFields& fields, engine::StoredSettings& settings,
                       const PlayerRecordSaveInputs& inputs);

// The local copy an earlier save left: none without "savedLastModified", and none when any part of it
// cannot be read (a partial copy is never kept); `failure` then tells why. The copy is the player's
// it was written for ("UserPlayerID"); only a copy of an earlier version without that key takes
// "NewPlayerID".
std::optional<LocalPlayerDataContainer> ReadLocalPlayerData(const engine::StoredSettings& settings,
                                                            std::string* failure = nullptr);

// The live record's values that a local copy carries, as a copy for `fields.playerID` with `modified`.
LocalPlayerDataContainer MakeLocalCopy(const PlayerDataFields& fields, const std::string& modified);

// The analytics user properties the save sets, in order, as name and decimal text.
std::vector<std::pair<std::string, std::string>> PlayerUserProperties(const PlayerDataFields& fields);

// Number of purchases in the "-"-separated purchase history.
int CountPurchaseTransactions(const std::string& purchaseInfo);

// The backend's `saveUserId` goes to the stored integer "SaveQRCode" while that is 0 or absent; a text
// that is no number changes nothing.
void TakeSaveUserId(engine::StoredSettings& settings, const std::string& saveUserId);
