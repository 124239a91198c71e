/*
 * Lays out the backup popup's two buttons and carries out their taps. Both work on the address
 * from BackupPageUrl: one hands it to the share sheet, the other opens it as a web page. Both then
 * end in MarkBackedUp, which stores the device's flag and asks the player data store for a server
 * save.
 */
#include "lobby/SaveProfileIDManager.h"

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "platform/browser.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/share.h"
#include "platform/stored_settings.h"

engine::Prefab SaveProfileIDManager::Template() { return SmallPopup::Template<SaveProfileIDManager>("Back up"); }

void SaveProfileIDManager::Layout() {
    SetBody(
        "Keep your player id safe to play on another device:\nshare the link to your code, or open it and "
        "keep a picture of it.");
    AddButton<SaveProfileIDManager>("ShareButton", "SHARE LINK", &SaveProfileIDManager::ClickShareButton);
    AddButton<SaveProfileIDManager>("ViewQRCodeButton", "VIEW CODE", &SaveProfileIDManager::ClickViewQRCode);
}

std::string SaveProfileIDManager::BackupPageUrl() {
    const GlobalVars* globals = GlobalVars::Instance();
    const MasterDataSaver* store = MasterDataSaver::Instance();
    // A missing singleton leaves its part of the address empty. The id is escaped because it
    // stands as a query value, where a character such as "&" would otherwise end it.
    return (globals ? globals->currentEnvironmentBaseURL : std::string()) +
           "User/ShowQRCode?p=" + engine::EscapeUrlText(store ? store->playerID : std::string());
}

void SaveProfileIDManager::MarkBackedUp() {
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) {
        // The flag is stored before the sync is asked for, because the sync reports it to the
        // backend; the other way round it could send the old value.
        settings->SetInt(KEY_SAVE_QR_CODE, 1);
        settings->Save();
    }
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->SaveUserDataToServer();
}

void SaveProfileIDManager::ClickShareButton() {
    if (auto* share = engine::Services::Get<engine::ShareSheet>()) {
        engine::ShareRequest request;
        request.subject = SHARE_SUBJECT;
        request.text = SHARE_TEXT;
        request.link = BackupPageUrl();
        // The callback captures nothing of the popup, so the answer may arrive after the popup has
        // closed.
        share->Share(request, [](engine::ShareResult result, const std::string& app) {
            engine::Log::Info(std::string("Share result: ") + engine::ShareResultName(result) +
                              ", selected app: " + app);
        });
    } else {
        engine::Log::Warning("Backup link not shared: no share sheet");
    }
    // Counted when the sheet opens, whatever the player does in it.
    MarkBackedUp();
}

void SaveProfileIDManager::ClickViewQRCode() {
    if (!engine::OpenWebAddress(BackupPageUrl())) engine::Log::Warning("Backup page not opened: " + BackupPageUrl());
    MarkBackedUp();
}
