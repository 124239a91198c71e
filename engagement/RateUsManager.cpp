#include "engagement/RateUsManager.h"

#include "core/MasterDataSaver.h"

void RateUsManager::RegisterPopupShown(int conditionInstance) {
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->rateUsPopupInstance = conditionInstance;
    activeInstanceSubmitPending = true;
}

void RateUsManager::RegisterPopupAccepted(const std::string& acceptedTime) {
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->rateUsPopupAcceptedTime = acceptedTime;
    popupAcceptedSubmitPending = true;
}
