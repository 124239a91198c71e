#include "lobby/PlayerCommunityPopupScript.h"

#include "core/MasterDataSaver.h"
#include "platform/stored_settings.h"

void PlayerCommunityPopupScript::OnSurveyButtonClicked() {
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        store->surveysData.opened_surveys_ids.push_back(activeSurveyId);
        store->openedSurveysSubmitPending = true;
        store->saveDataToStoredSettings();
    }
    if (auto* settings = engine::Services::Get<engine::StoredSettings>())
        settings->SetInt(KEY_LAST_SURVEY_POPUP_OPENED_PREFIX + activeSurveyId, 1);
}
