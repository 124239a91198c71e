/*
 * Handles the return from the background by either rebuilding the client or comparing the local
 * player record with the backend's. Pausing stamps the time; resuming measures the stay and weighs
 * it against the limit in the gameplay record. The rebuild destroys the listed managers, waits
 * until they are gone and loads the splash screen. The comparison runs as a task on the player
 * data store and can itself end in a rebuild, so both routes meet in StartClientReload, where
 * reloadRunning lets one through at a time.
 */
#include "core/GameReloadManager.h"

#include <cstdint>
#include <functional>
#include <map>

#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/HapticFeedbackManager.h"
#include "core/InternetConnectionChecker.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerLevelManager.h"
#include "core/PlayerProfileData.h"
#include "core/PlayerSaveKeys.h"
#include "core/ServerTimeManager.h"
#include "platform/device.h"
#include "platform/frame.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

// Asks the type's own Instance() first and searches the engine's objects only when that gives
// nothing; the result is null when both fail.
template <class T>
engine::ScreenObject* ObjectOf() {
    T* c = T::Instance();
    if (!c) c = engine::Engine::Current().FindObjectOfType<T>(true);
    return c ? &c->object() : nullptr;
}

// Compares only the part after the last slash, case-sensitively, so "Game
// Assets/Scenes/splashScreen" and plain "splashScreen" both match.
bool IsSplashScreen(const std::string& screenName) {
    const auto slash = screenName.rfind('/');
    return (slash == std::string::npos ? screenName : screenName.substr(slash + 1)) == "splashScreen";
}

}  // namespace

const std::vector<std::string>& GameReloadManager::ReloadDestroyOrder() {
    // The strings are lookup keys for FindReloadTarget. A misspelt or renamed entry finds nothing,
    // and ReloadClient then skips it without a message, leaving the old manager alive next to its
    // successor.
    static const std::vector<std::string> order = {
        "ServerDataDownloader",
        "GameSettingsManager",
        "SpecialSalesManager",
        "PlayerLevelManager",
        "ChestsCollectedManager",
        "CraftingMaterialsManager",
        "DailyMissionsManager",
        "MysteryBoxesManager",
        "DailyTournamentsManager",
        "CollectionsDataManager",
        "PowerUpsDataManager",
        "HapticFeedbackManager",
        "VariableGuaranteedDaubsManager",
        "VariableDaubSpeedManager",
        "RewardedVideosManager",
        "GameNotificationsManager",
        "JackpotDataManager",
        "FTUEManager",
        "LocalNotifyController",
        "HourlyBonusManager",
        "CurrenciesManager",
        "RateUsManager",
        "RewardedAdsManager",
        "GameTutorialsManager",
        "InternetConnectionChecker",
        "MasterDataSaver",
    };
    return order;
}

engine::ScreenObject* GameReloadManager::FindReloadTarget(const std::string& componentName) {
    using Finder = engine::ScreenObject* (*)();
    // Core's own managers by their type.
    static const std::map<std::string, Finder> typed = {
        {"PlayerLevelManager", &ObjectOf<PlayerLevelManager>},
        {"HapticFeedbackManager", &ObjectOf<HapticFeedbackManager>},
        {"CurrenciesManager", &ObjectOf<CurrenciesManager>},
        {"InternetConnectionChecker", &ObjectOf<InternetConnectionChecker>},
        {"MasterDataSaver", &ObjectOf<MasterDataSaver>},
    };
    // A name found in the table is settled here: when its finder returns null, the search by
    // object name is not tried.
    if (auto it = typed.find(componentName); it != typed.end()) return it->second();
    // The managers of the later features sit on objects named after them.
    engine::ScreenObject* o = engine::Engine::Current().FindAny(componentName);
    // An object already marked for destruction counts as absent, so it is neither destroyed twice
    // nor waited for.
    return o && !o->IsDestroyPending() ? o : nullptr;
}

void GameReloadManager::StartClientReload() {
    // One reload at a time: a second call while one runs would load the splash screen twice.
    if (reloadRunning) return;
    // Set before the task starts, so a second call is refused from the first moment, even before
    // the task first suspends.
    reloadRunning = true;
    StartTask(ReloadClient());
}

engine::Task GameReloadManager::ReloadClient() {
    // This has to come before the loop, which destroys the store itself as its last entry.
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->isPlayerLoggedIn = false;
    going_.clear();
    for (const std::string& name : ReloadDestroyOrder())
        if (engine::ScreenObject* o = FindReloadTarget(name)) {
            // The token is taken before Destroy(), because afterwards the wait must learn about
            // the object's end without touching its pointer.
            going_.push_back(o->Token());
            o->Destroy();
        }
    engine::Engine::Current().sequencer().KillAll(false);
    // At least the next frame, and not before the destroyed managers are gone: the splash screen
    // makes their successors.
    const std::uint64_t frame = engine::Engine::Current().frameCount();
    // With a start in frame 100 the wait ends in frame 101 at the earliest, even when all tokens
    // have expired or none were collected. The list is a member, so the lambda captures just a
    // pointer and a number.
    co_await engine::Until([this, frame] {
        if (engine::Engine::Current().frameCount() <= frame) return false;
        for (const auto& t : going_)
            if (!t.expired()) return false;
        return true;
    });
    // Set before the load, so that code on the splash screen already finds it true. reloadRunning
    // is cleared only after the load call, which keeps a call made during it from starting a
    // second reload.
    clientReloaded = true;
    engine::Engine::Current().screens().LoadScreen(SPLASH_SCREEN);
    reloadRunning = false;
}

void GameReloadManager::OnApplicationPause(bool paused) {
    if (paused) {
        focusLostTime = ServerTimeManager::DeviceLocalNow().SinceCalendarStart();
        gamePaused = true;
        return;
    }
    // On the splash screen the start-up is already under way, so neither a reload nor a check is
    // begun. A resume with no pause before it has no time stamp to measure from.
    if (IsSplashScreen(engine::Engine::Current().screens().ActiveScreenName()) || !gamePaused) return;

    // This call has to precede the decision below, which reads both its result and
    // deviceClockWentBack.
    const float seconds = ServerTimeManager::MeasureBackgroundStay(focusLostTime, deviceClockWentBack);
    gamePaused = false;
    GlobalVars::ShowLog("game was in background by " + engine::formats::FormatFloat(seconds) + " seconds.");

    const GameConfig* config = GameConfig::Instance();
    // The comparison is strict: with a limit of 600, a stay of 600 seconds leads to the check and
    // 601 to a reload. Without a gameplay record the limit is 0, so any stay longer than that
    // reloads.
    const double limit =
        config && config->GameplayData() ? config->GameplayData()->background_client_reload_seconds : 0;
    // A wall clock set back is a player changing the time: the stamp check decides, never a reload.
    if (!deviceClockWentBack && limit < seconds) StartClientReload();
    else StartServerModifiedCheck();
}

void GameReloadManager::StartServerModifiedCheck() { ValidateSyncWithServer(); }

namespace {

const char* kCheckMethod = "ValidateLastModifiedDateFromServerIEnum";

void CheckLog(const std::string& message) { GlobalVars::ShowLog(PlayerDataFields::CLASS_NAME, kCheckMethod, message); }

// Calling this while a reload runs does no harm, since StartClientReload refuses the second one.
// Without a manager only the error line is left.
void ReloadRequired() {
    engine::Log::Error("Error, client reload required");
    if (GameReloadManager* r = GameReloadManager::Instance()) r->StartClientReload();
}

// Fetches the profile and compares its modification stamp with the local one. The task writes the
// identifiers into `store`, so it relies on being started on that same store.
engine::Task ValidateClientReloadIEnum(MasterDataSaver* store) {
    const InternetConnectionChecker* checker = InternetConnectionChecker::Instance();
    // A missing checker counts as being offline. Being offline ends the check without a reload,
    // whereas a request that fails further down does cause one.
    if (!checker || !checker->HasInternetConnection()) co_return;
    CheckLog("Starting task");
    // With no session there is nothing to compare yet, so the login is started and this check
    // ends.
    if (!store->isPlayerLoggedIn) {
        CheckLog(" ----NOT logged into Server----");
        store->LoginToServer();
        co_return;
    }
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    // The stored identifier wins over the one in memory; without the key, the store's current
    // value is sent.
    if (settings && settings->HasKey(PlayerSaveKeys::KEY_NEW_PLAYER_ID))
        store->playerID = settings->GetString(PlayerSaveKeys::KEY_NEW_PLAYER_ID);
    const auto* device = engine::Services::Get<engine::Device>();
    const std::string deviceId = device ? device->UniqueIdentifier() : std::string();
    store->olDPlayerID = MasterDataSaver::GeneratePlayerID(deviceId);
    store->devIdentifier = deviceId;

    // Mind the names: "playerID" carries the identifier generated from the device, while
    // "newPlayerID" carries the store's current playerID.
    engine::FormFields fields{{"playerID", store->olDPlayerID},
                              {"newPlayerID", store->playerID},
                              {"devOS", device ? device->OperatingSystem() : std::string()},
                              {"devModel", device ? device->Model() : std::string()},
                              {"devName", device ? device->Name() : std::string()},
                              {"devIdentifier", store->devIdentifier},
                              {"appVersion", device ? device->AppVersion() : std::string()}};
    const std::string url = MasterDataSaver::GenerateApi2URL("player_profile_fetch");
    engine::HttpResult reply = co_await engine::Post(url, fields);
    if (!reply.Succeeded()) {
        CheckLog("Error fetching data from url " + url);
        CheckLog(reply.error);
        CheckLog("error: no connection with server");
        ReloadRequired();
        co_return;
    }
    // A request can succeed and still bring no profile, so the text is tested before it is parsed.
    if (MasterDataSaver::IsNoDataReply(reply.text)) {
        CheckLog("error: error getting data from server");
        ReloadRequired();
        co_return;
    }
    PlayerProfileData profile;
    engine::json::FromText(reply.text, profile);
    GlobalVars* globals = GlobalVars::Instance();
    const std::string local = globals ? globals->GetLastModified() : std::string();
    CheckLog("serverLastModified: " + profile.info.modified);
    CheckLog("localLastModified: " + local);
    const auto serverStamp = engine::formats::ParseDateTimeGeneral(profile.info.modified);
    const auto localStamp = engine::formats::ParseDateTimeGeneral(local);
    // Both stamps must have parsed before they are dereferenced; if either did not, the check ends
    // here without a reload.
    if (!serverStamp || !localStamp) co_return;
    // Only a strictly newer server copy reloads: server 10:05 against local 10:00 does, while
    // equal stamps or a newer local copy do not.
    if (*serverStamp > *localStamp) {
        CheckLog("error: server lastModified is great than local lastModified");
        ReloadRequired();
        co_return;
    }
    CheckLog("reload not required");
}

}  // namespace

void GameReloadManager::ValidateSyncWithServer() {
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->StartTask(ValidateClientReloadIEnum(store));
}
