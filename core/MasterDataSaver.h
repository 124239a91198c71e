// The player data store: the one owner of the player record. It reads the local copy at its first frame
// and writes the whole record to the stored settings at most once per frame, then asks for a backend
// sync. Login, fetch and the sync itself grow in this class.
//
// Defaults are never the player's data by accident: until this run holds the player's data (the local
// copy applied at the first frame, or the server's copy applied by the fetch), the store neither writes
// the record over the stored settings nor asks for a sync. Requests made before that are remembered and
// carried out once the data is in place.
//
// A first run is a device that holds none of "savedLastModified", "NewPlayerID" and "UserPlayerID":
// nothing of an earlier run exists there to be overwritten, so its local saves go ahead with the
// defaults as the player's data. Its syncs still wait for the fetch: a reinstalled app looks the same,
// and the login recovers that player's server copy, which the defaults must not replace. A device that
// holds a player id but no readable copy (a copy that cannot be read, or a login whose first save never
// happened) waits for the server's copy for both.
#pragma once

#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <utility>

#include "core/PlayerDataFields.h"
#include "platform/engine.h"

class MasterDataSaver : public engine::Behaviour, public PlayerDataFields {
public:
    // The current store: every new copy becomes it (a client reload destroys the old one first).
    static MasterDataSaver* Instance();

    // Analytics user properties of each save, as name and value. Wired by the app to the analytics
    // service; nothing is sent while it is empty.
    static inline std::function<void(const std::string&, const std::string&)> userPropertySink;
    // The equipped and unlocked power-up lists as list texts, given by the power-up manager while it
    // exists; while empty (or when it gives none) the stored lists are left as they are.
    static inline std::function<std::optional<std::pair<std::string, std::string>>()> powerUpListTexts;

    // The live record holds the player's data (see the file comment).
    bool playerDataApplied = false;
    // This run started on a device with nothing of an earlier run stored: local saves may go ahead.
    bool firstRun = false;
    // Requests that came before the data was in place; carried out by MarkPlayerDataApplied.
    bool saveRequestedBeforeDataApplied = false;
    bool syncRequestedBeforeDataApplied = false;
    // Syncs asked for so far; the sync task itself is started from SaveUserDataToServer.
    int syncRequestCount = 0;

    // The one way to ask for a local save; all requests until the next frame give one save. The
    // caller's class and method are taken from the call site for the debug line.
    void saveDataToStoredSettings(std::source_location caller = std::source_location::current());
    // Asks for a backend sync.
    void SaveUserDataToServer();
    // Called by the fetch once the server's copy (or the server's word that it holds none) is in the
    // live record; honours the save and sync requests held until then. A first run needs it too.
    void MarkPlayerDataApplied();

    // Reads the local copy into `localDataContainer` and, when there is one, into the live record.
    void loadDataFromStoredSettings();
    // Every room progress entry of the earlier flow back to 0.
    void ResetRoomProgress();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // "Class:Method" of a call site's function, or empty when it cannot be told.
    static std::string CallerName(const std::source_location& caller);

private:
    void SaveDataToStoredSettingsStep();

    static inline engine::Weak<MasterDataSaver> instance_;
};
