#include "store/SpecialSalesManager.h"

#include "core/AnalyticsManager.h"
#include "core/MasterDataSaver.h"
#include "core/ServerTimeManager.h"

void SpecialSalesManager::SetLobbyPopupActivated() {
    dailyBundleLobbyPopupTrigger = false;
    if (const ServerTimeManager* clock = ServerTimeManager::Instance()) popupTriggerTime = clock->GetServerTimeString();
    dataSubmitPending = true;
    dailyBundlePopupTriggerSubmitPending = true;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
    AnalyticsManager::RegisterCustomEvent("daily_bundle_shown", "bundle_id", dailyBundleStringId);
}
