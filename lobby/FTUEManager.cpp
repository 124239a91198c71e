#include "lobby/FTUEManager.h"

#include "core/CycleTime.h"
#include "core/MasterDataSaver.h"
#include "platform/device.h"

bool FTUEManager::PrivacyPolicyPopupPending() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return !store || store->privacyPolicyAccepted.empty();
}

void FTUEManager::SetPrivacyPolicyPopupAccepted() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    auto* device = engine::Services::Get<engine::Device>();
    const auto now = device ? ToSysSeconds(device->LocalNow())
                            : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    store->privacyPolicyAccepted = FormatInvariantDateTime(now);
    store->SaveUserDataToServer();
}

bool FTUEManager::IntroductorySlidesPending() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return introductorySlidesEnabled && store && store->roundsPlayed == 1;
}
