#include "legacy/saversavedate.h"

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerProfileData.h"
#include "legacy/playfirsttime.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

std::string StoredInstallDate() {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    return settings ? settings->GetString(playfirsttime::INSTALL_DATE_KEY, "") : std::string();
}

}  // namespace

bool saversavedate::IsFreshPlayer(const MasterDataSaver& record, int isFirstTime) {
    return isFirstTime == 0 && record.level == 1 && record.nGems <= 50 && record.nCoins <= 2100 &&
           record.nBingoTickets <= 140 && record.nKeys <= 35 && record.nPowerUps <= 35;
}

int saversavedate::FirstTimeFlag() {
    if (playfirsttime* panel = playfirsttime::instance2.get(); panel && panel->started) return panel->IsFirstTime;
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    return settings ? settings->GetInt(playfirsttime::IS_FIRST_TIME_KEY, 0) : 0;
}

void saversavedate::Awake() { instance = engine::Weak<saversavedate>(this); }

void saversavedate::Start() {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (settings && settings->GetInt("ISNEWPLAYER", 0) == 11) {
        if (MasterDataSaver* store = MasterDataSaver::Instance()) store->installDate = StoredInstallDate();
        return;
    }
    StartTask(InstallDateTask());
}

engine::Task saversavedate::InstallDateTask() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) {
        engine::Log::Warning("install date: no player record");
        co_return;
    }
    if (IsFreshPlayer(*store, FirstTimeFlag())) {
        GlobalVars::ShowLog("ENTERED THIS AREA FOR INSTALL DATE");
        const std::string stored = StoredInstallDate();
        // An empty date would wipe the backend's.
        if (stored.empty()) {
            engine::Log::Warning("install date: none stored on this device; the update is not sent");
            co_return;
        }
        const std::string url = store->GenerateApiURL("player_profile_update",
                                                      {{"playerProfileID", store->playerID}, {"installDate", stored}});
        engine::HttpResult reply = co_await engine::Get(url);
        store = MasterDataSaver::Instance();
        if (reply.Failed()) {
            GlobalVars::ShowLog("Got --error-- updating Install Date");
            GlobalVars::ShowLog(reply.error);
            co_return;
        }
        GlobalVars::ShowLog("Successfully updated --installDate--");
        GlobalVars::ShowLog(MasterDataSaver::ReplyForLog(reply.text));
        if (store) store->GetReqeustResponse(reply.text, "");
        co_return;
    }

    const std::string sentId = store->playerID;
    const std::string url =
        store->GenerateApiURL("player_profile_fetch", {{"playerID", sentId}, {"installDate", store->installDate}});
    engine::HttpResult reply = co_await engine::Get(url);
    store = MasterDataSaver::Instance();
    if (!store) co_return;
    if (reply.Failed() || MasterDataSaver::IsNoDataReply(reply.text)) {
        engine::Log::Warning("install date: no profile came back (" + (reply.Failed() ? reply.error : reply.text) +
                             "); the install date is kept");
        co_return;
    }
    PlayerProfile profile;
    if (!engine::json::FromText(reply.text, profile)) {
        GlobalVars::ShowLog("install date: the profile reply is not a JSON object");
        GlobalVars::ShowLog("Not found --install date--");
        engine::Log::Warning("install date: unreadable profile reply; the install date is kept");
        co_return;
    }
    // The reply's stamp is not taken: it belongs to the player sync, which this older request is no part of.
    if (profile.playerProfileID.empty() || profile.devIdentifier.empty()) {
        GlobalVars::ShowLog("Not found --install date--");
        co_return;
    }
    if (profile.playerProfileID != sentId || store->playerID != sentId) {
        engine::Log::Warning("install date: the profile reply is for another player; the install date is kept");
        co_return;
    }
    store->installDate = profile.installDate.empty() ? StoredInstallDate() : profile.installDate;
    GlobalVars::ShowLog(" found --install date--");
}
