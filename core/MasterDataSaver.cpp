/*
 * Loads the player's record from the device at start, saves it back on request, and tracks which
 * changes the backend has not taken yet. Loading applies the local copy to the live record only if
 * it belongs to the player the next login names; until then save requests are held, except on a
 * first run. Requests made close together share one write on the next frame, and each write ends
 * by asking for a sync. The pending lists and the change counters go through the same stored
 * settings, so they must be loaded before the first save overwrites them.
 */
#include "core/MasterDataSaver.h"

#include <algorithm>
#include <limits>

#include "core/AnalyticsManager.h"
#include "core/GlobalVars.h"
#include "core/PlayerRecordStorage.h"
#include "core/PlayerSaveKeys.h"
#include "core/SyncParticipant.h"
#include "platform/device.h"
#include "platform/frame.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

constexpr const char* kSaveMethod = "saveDataToStoredSettings";

}  // namespace

// Without the globals the stamp is an empty string, so callers cannot tell that case from a stamp
// never set.
std::string MasterDataSaver::Stamp() {
    GlobalVars* globals = GlobalVars::Instance();
    return globals ? globals->GetLastModified() : std::string();
}

void MasterDataSaver::TakeStamp(const std::string& modified) {
    // With no globals there is nowhere to keep the stamp, and the new one is dropped without a log
    // line.
    if (GlobalVars* globals = GlobalVars::Instance()) globals->SetLastModified(modified);
}

void MasterDataSaver::LogUnreadable(const std::string& request, const std::string& text) {
    engine::Log::Error("MasterDataSaver: the reply of " + request + " is not readable: " + ReplyForLog(text));
}

void MasterDataSaver::Debug(const std::string& method, const std::string& message) {
    GlobalVars::ShowLog(PlayerDataFields::CLASS_NAME, method, message);
}

// The answer is null before the first Awake and also once the store's object is marked for
// destruction, even though the object still exists then. Callers must check it on every use and
// not keep the pointer across frames.
MasterDataSaver* MasterDataSaver::Instance() {
    MasterDataSaver* store = instance_.get();
    return store && !store->object().IsDestroyPending() ? store : nullptr;
}

void MasterDataSaver::Awake() {
    instance_ = engine::Weak<MasterDataSaver>(this);
    object().DontDestroyOnLoad();
    univesalMasterDataSaverObj = this;
}

void MasterDataSaver::Start() {
    if (auto* device = engine::Services::Get<engine::Device>()) device->SetNeverSleep(true);
    loadDataFromStoredSettings();
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) {
        settings->SetInt("ISNEWPLAYER", 0);
        isfirstTime = settings->GetInt("IsFirstTime", 0);
    }
    GlobalVars::ShowLog("IsFirstTime: " + std::to_string(isfirstTime));
    GlobalVars::ShowLog("ISNEWPLAYER: 0");
}

void MasterDataSaver::OnDestroy() {
    GlobalVars::ShowLog("game exit");
    // A newer store may have registered itself in Awake before this one is destroyed. Clearing the
    // handle without this test would then drop the live store.
    if (instance_.get() == this) instance_ = {};
}

void MasterDataSaver::loadDataFromStoredSettings() {
    Debug("loadDataFromStoredSettings", "Starting task");
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    // This early return leaves both firstRun and playerDataApplied false, so every local save is
    // held until the server's copy is applied.
    if (!settings) {
        engine::Log::Warning("MasterDataSaver: no stored settings, the player's data waits for the server");
        return;
    }
    using K = PlayerSaveKeys;
    // All three keys must be absent; a device with only a stored player id is not a first run. The
    // flag has to be set before the end of this method, because saveDataToStoredSettings tests it
    // to decide whether the defaults may be written.
    firstRun = !settings->HasKey(K::KEY_LAST_MODIFIED) && !settings->HasKey(K::KEY_NEW_PLAYER_ID) &&
               !settings->HasKey(K::KEY_USER_PLAYER_ID);

    std::string failure;
    localDataContainer = ReadLocalPlayerData(*settings, &failure);
    if (!failure.empty()) Debug("loadDataFromStoredSettings", failure);

    // The pending state is the player's the next login names (the copy's, when no id is stored).
    const std::string nextPlayer = settings->HasKey(K::KEY_NEW_PLAYER_ID) ? settings->GetString(K::KEY_NEW_PLAYER_ID)
                                   : localDataContainer                   ? localDataContainer->playerID
                                                                          : std::string();
    // This must come before any save: a save writes the pending state from memory over the same
    // key, so stored entries not merged by then would be lost.
    LoadPendingChanges(*settings, nextPlayer);

    localChangeCount = settings->GetInt(K::KEY_LOCAL_CHANGE_COUNT, 0);
    playerUpdateAcknowledged = settings->GetInt(K::KEY_PLAYER_UPDATE_ACKNOWLEDGED, 0);
    scoreUpdateAcknowledged = settings->GetInt(K::KEY_SCORE_UPDATE_ACKNOWLEDGED, 0);
    // The counters describe the player whose record was saved, even when that copy is refused
    // below. HasUnacknowledgedChanges then answers false for the other player, who has no part in
    // these counts.
    if (localDataContainer) unacknowledgedOwner = localDataContainer->playerID;

    // A copy saved for another player than the one the next login names (a restore that ended before
    // its first save) is not this player's data: it stays out of the live record.
    const bool copyOfNextPlayer =
        localDataContainer && (!settings->HasKey(K::KEY_NEW_PLAYER_ID) ||
                               settings->GetString(K::KEY_NEW_PLAYER_ID) == localDataContainer->playerID);
    if (localDataContainer && !copyOfNextPlayer) {
        engine::Log::Warning("MasterDataSaver: the local copy belongs to " + localDataContainer->playerID +
                             ", not to the stored player; the player's data waits for the server");
    }

    if (localDataContainer && copyOfNextPlayer) {
        // The copy is what this device last knew; the live record starts from it rather than from the
        // defaults, so that nothing written before the server answers can lose it. The fetch still
        // compares it with the server's copy.
        ApplyLocalCopy(*this, *localDataContainer);
        // The id must be in place before MarkPlayerDataApplied, which may schedule a save, since
        // both the pending state and the unacknowledged mark are labelled with it. The next two
        // reads pass the current value as the default, so a missing key changes nothing.
        playerID = localDataContainer->playerID;
        installDate = settings->GetString(K::KEY_INSTALL_DATE_TIME, installDate);
        devIdentifier = settings->GetString(K::KEY_DEVICE_ID, devIdentifier);
        MarkPlayerDataApplied();
    } else if (firstRun && saveRequestedBeforeDataApplied) {
        // A request that came before Start was held because firstRun was still false. Now that it
        // is true, the request can go ahead with the defaults.
        saveRequestedBeforeDataApplied = false;
        saveDataToStoredSettings();
    }
}

bool MasterDataSaver::HasUnacknowledgedChanges(const std::string& id) const {
    if (id.empty() || id != unacknowledgedOwner) return false;
    // Both updates must have reached the newest count. With 7 saves, the player update at 7 and
    // the score update at 6, the answer is still true.
    return playerUpdateAcknowledged < localChangeCount || scoreUpdateAcknowledged < localChangeCount;
}

bool MasterDataSaver::IsSettled() const {
    return playerDataApplied && !saveToStoredSettingsQueued && !syncRunning && !syncQueued &&
           !HasUnacknowledgedChanges(playerID) && !HasPendingChanges();
}

bool MasterDataSaver::HasPendingChanges() const {
    return !pendingChanges.Empty() || !updatePendingCraftedPiecesList.empty() || !updatePendingMaterialsList.empty();
}

// The "player" field lets LoadPendingChanges refuse this text for anybody else, so playerID must
// already be the owner of the lists when this runs.
std::string MasterDataSaver::PendingChangesText() const {
    engine::Json stored = pendingChanges.ToJson();
    stored["player"] = playerID;
    stored["craftedPieces"] = updatePendingCraftedPiecesList;
    stored["materials"] = updatePendingMaterialsList;
    return engine::json::Dump(stored);
}

void MasterDataSaver::StorePendingChanges() {
    // Only the player's own data carries a pending state; a first run's defaults have none.
    if (!playerDataApplied) return;
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings) return;
    settings->SetString(PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES, PendingChangesText());
    // A failed write is only logged. The lists stay in memory, and the next save of the record
    // writes them again.
    if (!settings->Save()) engine::Log::Warning("MasterDataSaver: stored settings could not be written to disk");
}

engine::Json MasterDataSaver::PendingTournamentUpdate() const {
    const std::vector<engine::Json> updates = pendingChanges.Entries(PendingQueueNames::TOURNAMENT_POINTS);
    return updates.empty() ? engine::Json() : updates.front();
}

// The points are copied into the entry before the total is reset: with 30 pending, the entry
// carries 30 and the total restarts at 0, so points won later belong to a later update. The stamp
// is also fixed at this moment.
void MasterDataSaver::FormTournamentUpdate(const std::string& tournamentId, const std::string& playedRound) {
    GlobalVars* globals = GlobalVars::Instance();
    pendingChanges.Enqueue(PendingQueueNames::TOURNAMENT_POINTS,
                           engine::Json{{"tournament_id", tournamentId},
                                        {"tournament_score", updatePendingTournamentPoints},
                                        {"playedRound", playedRound},
                                        {"lastModified", globals ? globals->GetLastModified() : std::string()}});
    updatePendingTournamentPoints = 0;
    // The points leave the total and enter the update in the same write: a kill between cannot count
    // them twice, nor drop them.
    StoreTournamentPoints();
}

void MasterDataSaver::StoreTournamentPoints() {
    if (!playerDataApplied) return;
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings) return;
    // Both keys are set before the single Save, which is what keeps the total and the queued
    // update in step on disk.
    settings->SetInt(PlayerSaveKeys::KEY_UPDATE_PENDING_TOURNAMENT_POINTS, updatePendingTournamentPoints);
    settings->SetString(PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES, PendingChangesText());
    if (!settings->Save()) engine::Log::Warning("MasterDataSaver: stored settings could not be written to disk");
}

void MasterDataSaver::LoadPendingChanges(const engine::StoredSettings& settings, const std::string& player) {
    if (!settings.HasKey(PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES)) return;
    const auto stored = engine::json::Parse(settings.GetString(PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES));
    if (!stored || !stored->is_object()) {
        engine::Log::Error("MasterDataSaver: the stored pending changes are unreadable");
        return;
    }
    const auto owner = stored->find("player");
    // An empty player name takes nothing, so pending changes are never adopted while it is unknown
    // whose they are. The text must also name its owner as a string equal to that player.
    if (player.empty() || owner == stored->end() || !owner->is_string() || owner->get<std::string>() != player) {
        if (owner != stored->end())
            engine::Log::Info("MasterDataSaver: stored pending changes of another player left out");
        return;
    }
    if (!pendingChanges.Merge(*stored)) {
        engine::Log::Error("MasterDataSaver: the stored pending changes are unreadable");
        return;
    }
    std::vector<UpdatePendingCraftedPieces> pieces;
    std::vector<UpdatePendingMaterialsData> materials;
    // A missing list is not an error: the vector stays empty and nothing is added for it.
    if (auto it = stored->find("craftedPieces"); it != stored->end()) engine::json::ReadValue(*it, pieces);
    if (auto it = stored->find("materials"); it != stored->end()) engine::json::ReadValue(*it, materials);
    // A piece is identified by collection and index together. One already queued in memory is not
    // added twice.
    for (const UpdatePendingCraftedPieces& piece : pieces) {
        const bool queued =
            std::any_of(updatePendingCraftedPiecesList.begin(), updatePendingCraftedPiecesList.end(),
                        [&](const UpdatePendingCraftedPieces& p) {
                            return p.collection_id == piece.collection_id && p.piece_index == piece.piece_index;
                        });
        if (!queued) updatePendingCraftedPiecesList.push_back(piece);
    }
    // Entries are totals, not increments, so a stored one is never added to the one in memory. If
    // memory holds 12 for a material and the store holds 9, 12 stays and 9 is ignored.
    for (const UpdatePendingMaterialsData& total : materials) {
        const bool queued =
            std::any_of(updatePendingMaterialsList.begin(), updatePendingMaterialsList.end(),
                        [&](const UpdatePendingMaterialsData& m) { return m.material_id == total.material_id; });
        if (!queued) updatePendingMaterialsList.push_back(total);
    }
}

void MasterDataSaver::AcknowledgeUpdate(const char* key, int& acknowledged, int sentCount) {
    // The count only rises, so a late reply cannot take it back. With 5 acknowledged, a reply for
    // 4 is ignored and one for 7 raises it to 7; if an eighth save happened meanwhile, that change
    // still counts as unacknowledged.
    if (sentCount <= acknowledged) return;
    acknowledged = sentCount;
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) {
        settings->SetInt(key, acknowledged);
        settings->Save();
    }
}

// Raising both acknowledged counts to the current one makes HasUnacknowledgedChanges answer false
// until the next save of the player's data raises localChangeCount again.
void MasterDataSaver::ClearUnacknowledgedMark() {
    AcknowledgeUpdate(PlayerSaveKeys::KEY_PLAYER_UPDATE_ACKNOWLEDGED, playerUpdateAcknowledged, localChangeCount);
    AcknowledgeUpdate(PlayerSaveKeys::KEY_SCORE_UPDATE_ACKNOWLEDGED, scoreUpdateAcknowledged, localChangeCount);
}

void MasterDataSaver::MarkPlayerDataApplied() {
    // This must be set first, because saveDataToStoredSettings checks it and would otherwise hold
    // the same request again.
    playerDataApplied = true;
    if (saveRequestedBeforeDataApplied) {
        saveRequestedBeforeDataApplied = false;
        saveDataToStoredSettings();
    }
    if (syncRequestedBeforeDataApplied) {
        syncRequestedBeforeDataApplied = false;
        // A save scheduled above asks for its own sync once it has written.
        if (!saveToStoredSettingsQueued) SaveUserDataToServer();
    }
}

// Cuts the name out of the compiler's function text. "void Game::ShopScreen::Buy(int)" loses its
// parameters, then its return type, then the outer scope, and gives "ShopScreen:Buy". A free
// function, or text without a parenthesis, gives an empty string, and the caller then skips its
// debug line.
std::string MasterDataSaver::CallerName(const std::source_location& caller) {
    std::string name = caller.function_name();
    const auto paren = name.find('(');
    if (paren == std::string::npos) return {};
    name.resize(paren);
    const auto space = name.rfind(' ');
    if (space != std::string::npos) name.erase(0, space + 1);
    const auto sep = name.rfind("::");
    if (sep == std::string::npos || sep == 0) return {};
    std::string cls = name.substr(0, sep);
    const auto outer = cls.rfind("::");
    if (outer != std::string::npos) cls.erase(0, outer + 2);
    return cls + ":" + name.substr(sep + 2);
}

void MasterDataSaver::saveDataToStoredSettings(std::source_location caller) {
    const std::string from = CallerName(caller);
    if (!from.empty()) Debug(kSaveMethod, "==== data save requested from " + from + "====");

    if (!playerDataApplied && !firstRun) {
        // Writing now would put the defaults over the player's stored record.
        saveRequestedBeforeDataApplied = true;
        Debug(kSaveMethod, "player data not in place yet, save held");
        return;
    }
    if (saveToStoredSettingsQueued) return;  // the scheduled save writes the current values
    saveToStoredSettingsQueued = true;
    // The store may be destroyed before the next frame, so the callback holds a weak handle and
    // does nothing if the store is gone.
    engine::Weak<MasterDataSaver> self(this);
    engine::Engine::Current().RunNextFrame(this, [self] {
        if (MasterDataSaver* store = self.get()) store->SaveDataToStoredSettingsStep();
    });
}

bool MasterDataSaver::SaveDataToStoredSettingsNow() {
    if (!playerDataApplied && !firstRun) {
        // False here means postponed, not dropped: the remembered request is carried out once the
        // data is in place.
        saveRequestedBeforeDataApplied = true;
        return false;
    }
    return SaveDataToStoredSettingsStep();
}

bool MasterDataSaver::SaveDataToStoredSettingsStep() {
    Debug(kSaveMethod, "==== starting player data saving to local data ====");
    for (const auto& [name, value] : PlayerUserProperties(*this)) AnalyticsManager::SetUserProperty(name, value);
    EnsurePropervalues();

    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings) {
        engine::Log::Warning("MasterDataSaver: no stored settings, player data not saved");
        // The flag must be lowered on this path too; left raised, it would make every later
        // request return early and no save would be scheduled again.
        saveToStoredSettingsQueued = false;
        return false;
    }
    PlayerRecordSaveInputs inputs;
    if (GlobalVars* globals = GlobalVars::Instance()) inputs.lastModified = globals->GetLastModified();
    // Every save of the player's data may hold a change the backend has not had yet. A first run's
    // defaults saved before the server answered are nobody's changes.
    if (playerDataApplied) {
        // The count stops at the largest int, since signed overflow is undefined. It is raised
        // before it is copied into the inputs, so the stored record carries a count that includes
        // this save.
        if (localChangeCount < std::numeric_limits<int>::max()) ++localChangeCount;
        unacknowledgedOwner = playerID;
    }
    inputs.localChangeCount = localChangeCount;
    inputs.playersData = playerDataApplied;
    if (playerDataApplied) inputs.pendingChangesText = PendingChangesText();
    // The power-up lists as the power-up manager has them; without it the stored lists stay as they are.
    if (auto lists = SyncParticipants::FirstAnswer([](SyncParticipant& p) { return p.PowerUpListTexts(); })) {
        inputs.selectedPowerupsText = lists->first;
        inputs.unlockedPowerupsText = lists->second;
    }
    WritePlayerRecord(*this, *settings, inputs);
    // At once even inside a reply's save: callers act on the record being on disk (a purchase confirmed).
    const bool written = settings->SaveNow();
    if (!written) engine::Log::Warning("MasterDataSaver: stored settings could not be written to disk");
    Debug(kSaveMethod, "==== player data saving completed ====");

    // The sync is requested even when the disk write failed, because the live record still holds
    // the changes.
    SaveUserDataToServer();
    Debug(kSaveMethod, "toggle is off");
    saveToStoredSettingsQueued = false;
    return written;
}

// The reset is carried out by the installed participants; with none installed nothing happens.
// This method itself requests no save.
void MasterDataSaver::ResetRoomProgress() {
    for (SyncParticipant* participant : SyncParticipants::Installed()) participant->OnRoomProgressReset();
}
