#include "lobby/FTUEManager.h"

#include "core/MasterDataSaver.h"
#include "platform/device.h"
#include "platform/formats.h"

bool FTUEManager::PrivacyPolicyPopupPending() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return !store || store->privacyPolicyAccepted.empty();
}

void FTUEManager::SetPrivacyPolicyPopupAccepted() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    auto* device = engine::Services::Get<engine::Device>();
    const engine::DateTime now = device ? device->LocalNow() : engine::DateTime{};
    store->privacyPolicyAccepted = engine::formats::FormatDateTime(now, engine::formats::kInvariantGeneral);
    store->SaveUserDataToServer();
}

bool FTUEManager::IntroductorySlidesPending() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return introductorySlidesEnabled && store && store->roundsPlayed == 1;
}
