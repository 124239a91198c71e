#include "core/MasterDataSaver.h"

#include "core/AnalyticsManager.h"
#include "core/GlobalVars.h"
#include "core/PlayerRecordStorage.h"
#include "core/PlayerSaveKeys.h"
#include "core/SyncParticipant.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/stored_settings.h"

namespace {

constexpr const char* kSaveMethod = "saveDataToStoredSettings";

void Debug(const std::string& method, const std::string& message) {
    GlobalVars::ShowLog(PlayerDataFields::CLASS_NAME, method, message);
}

}  // namespace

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
    if (instance_.get() == this) instance_ = {};
}

void MasterDataSaver::loadDataFromStoredSettings() {
    Debug("loadDataFromStoredSettings", "Starting task");
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings) {
        engine::Log::Warning("MasterDataSaver: no stored settings, the player's data waits for the server");
        return;
    }
    using K = PlayerSaveKeys;
    firstRun = !settings->HasKey(K::KEY_LAST_MODIFIED) && !settings->HasKey(K::KEY_NEW_PLAYER_ID) &&
               !settings->HasKey(K::KEY_USER_PLAYER_ID);

    std::string failure;
    localDataContainer = ReadLocalPlayerData(*settings, &failure);
    if (!failure.empty()) Debug("loadDataFromStoredSettings", failure);

    if (localDataContainer) {
        // The copy is what this device last knew; the live record starts from it rather than from the
        // defaults, so that nothing written before the server answers can lose it. The fetch still
        // compares it with the server's copy.
        ApplyLocalCopy(*this, *localDataContainer);
        playerID = localDataContainer->playerID;
        installDate = settings->GetString(K::KEY_INSTALL_DATE_TIME, installDate);
        devIdentifier = settings->GetString(K::KEY_DEVICE_ID, devIdentifier);
        MarkPlayerDataApplied();
    } else if (firstRun && saveRequestedBeforeDataApplied) {
        saveRequestedBeforeDataApplied = false;
        saveDataToStoredSettings();
    }
}

void MasterDataSaver::MarkPlayerDataApplied() {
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
    engine::Weak<MasterDataSaver> self(this);
    engine::Engine::Current().RunNextFrame(this, [self] {
        if (MasterDataSaver* store = self.get()) store->SaveDataToStoredSettingsStep();
    });
}

void MasterDataSaver::SaveDataToStoredSettingsStep() {
    Debug(kSaveMethod, "==== starting player data saving to local data ====");
    for (const auto& [name, value] : PlayerUserProperties(*this)) AnalyticsManager::SetUserProperty(name, value);
    EnsurePropervalues();

    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings) {
        engine::Log::Warning("MasterDataSaver: no stored settings, player data not saved");
        saveToStoredSettingsQueued = false;
        return;
    }
    PlayerRecordSaveInputs inputs;
    if (GlobalVars* globals = GlobalVars::Instance()) inputs.lastModified = globals->GetLastModified();
    // The power-up lists as the power-up manager has them; without it the stored lists stay as they are.
    if (auto lists = SyncParticipants::FirstAnswer([](SyncParticipant& p) { return p.PowerUpListTexts(); })) {
        inputs.selectedPowerupsText = lists->first;
        inputs.unlockedPowerupsText = lists->second;
    }
    WritePlayerRecord(*this, *settings, inputs);
    if (!settings->Save()) engine::Log::Warning("MasterDataSaver: stored settings could not be written to disk");
    Debug(kSaveMethod, "==== player data saving completed ====");

    SaveUserDataToServer();
    Debug(kSaveMethod, "toggle is off");
    saveToStoredSettingsQueued = false;
}

void MasterDataSaver::ResetRoomProgress() {
    for (SyncParticipant* participant : SyncParticipants::Installed()) participant->OnRoomProgressReset();
}
