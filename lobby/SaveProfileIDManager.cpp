#include "lobby/SaveProfileIDManager.h"

#include "core/MasterDataSaver.h"
#include "platform/stored_settings.h"

void SaveProfileIDManager::MarkBackedUp() {
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) settings->SetInt(KEY_SAVE_QR_CODE, 1);
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->SaveUserDataToServer();
}
