/*
 * Decides whether the community button carries a badge for a new survey, and removes it once the
 * survey is opened. Init works the state out from the configured data, the player's record and the
 * stored settings; OnSurveyOpened writes the key that Init checks next time.
 */
#include "lobby/PlayerCommunityButtonScript.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "core/MasterDataSaver.h"
#include "lobby/PlayerCommunityPopupScript.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

void PlayerCommunityButtonScript::ShowBadge(bool on) {
    newSurveyAvailable = on;
    if (engine::ScreenObject* badge = notificationIcon.get()) badge->SetActive(on);
}

void PlayerCommunityButtonScript::Init() {
    const PlayerCommunityPopupData* d = PlayerCommunityPopupScript::ConfiguredData();
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (!d || !store) {
        engine::Log::Info("PlayerCommunityButtonScript: no community data, no survey badge");
        ShowBadge(false);
        return;
    }
    if (d->survey_enabled != 1) {
        engine::Log::Info("PlayerCommunityButtonScript: survey not enabled");
        ShowBadge(false);
        return;
    }
    const auto& opened = store->surveysData.opened_surveys_ids;
    const bool openedBefore = std::find(opened.begin(), opened.end(), d->active_survey_id) != opened.end();
    const engine::StoredSettings* settings = engine::Services::Get<engine::StoredSettings>();
    // The survey id is part of the key, so a new active survey can show the badge again.
    const bool keyStored = settings && settings->HasKey(KEY_LAST_SURVEY_POPUP_OPENED + d->active_survey_id);
    // Needs the unlock level reached and no trace of an earlier opening in either place.
    ShowBadge(store->level >= d->survey_unlock_level && !openedBefore && !keyStored);
}

void PlayerCommunityButtonScript::OnButtonClicked() {
    if (buttonClickedCallback) {
        // The copy keeps the function alive if the call replaces the member.
        auto callback = buttonClickedCallback;
        callback();
    }
}

void PlayerCommunityButtonScript::OnSurveyOpened() {
    // With no badge showing there is nothing to record, so the settings are not written again.
    if (!newSurveyAvailable) return;
    const PlayerCommunityPopupData* d = PlayerCommunityPopupScript::ConfiguredData();
    if (auto* settings = engine::Services::Get<engine::StoredSettings>(); settings && d) {
        settings->SetInt(KEY_LAST_SURVEY_POPUP_OPENED + d->active_survey_id, 1);
        settings->Save();
    }
    ShowBadge(false);
}
