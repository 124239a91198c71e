/*
 * Fills the community popup from the game's settings, opens the web pages and share sheet behind
 * its buttons, and runs the survey offer. Layout builds the widgets, then Start copies the
 * configured data and shows the survey panel only if SurveyDue agrees. From then on the panel's
 * active state is the record of whether a survey is on offer: SurveyShown reads it, and a survey
 * tap clears it after storing the survey's ID. The stored ID list keeps the same survey from being
 * offered again the next time the popup opens.
 */
#include "lobby/PlayerCommunityPopupScript.h"

#include <algorithm>
#include <cctype>

#include "core/AnalyticsManager.h"
#include "core/GameConfig.h"
#include "core/MasterDataSaver.h"
#include "platform/browser.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/share.h"

namespace {}  // namespace

void PlayerCommunityPopupScript::Layout() {
    engine::ScreenObject* container = panel.get();
    if (!container) return;
    // The popup's text goes into the body text widget that already exists, so Start has to write
    // to no second one.
    popupText = bodyText;
    AddButton<PlayerCommunityPopupScript>("CommentButton", "COMMENT",
                                          &PlayerCommunityPopupScript::OnCommentButtonClicked);
    AddButton<PlayerCommunityPopupScript>("JoinButton", "JOIN", &PlayerCommunityPopupScript::OnJoinButtonClicked);
    AddButton<PlayerCommunityPopupScript>("ShareButton", "SHARE", &PlayerCommunityPopupScript::OnShareButtonClicked);
    engine::ScreenObject* survey = engine::MakeObject(container, "SurveyPanel", {0, -400}, {880, 140});
    survey->AddComponent<engine::Image>()->color = {0.3f, 0.25f, 0.6f, 1};
    surveyPanel = engine::Weak<engine::ScreenObject>(survey);
    surveyRewardIcon = engine::Weak<engine::Image>(engine::MakeImage(survey, "SurveyRewardIcon", {-360, 0}, {90, 90}));
    // The icon is decoration, so it is kept from taking taps.
    surveyRewardIcon->raycastTarget = false;
    engine::Text* reward = engine::MakeText(survey, "SurveyRewardText", {-190, 0}, {220, 90}, "", 40);
    reward->color = engine::Color::White();
    surveyRewardText = engine::Weak<engine::Text>(reward);
    // The listener holds a weak handle, so a tap that arrives once the popup is gone does nothing.
    engine::Weak<PlayerCommunityPopupScript> self(this);
    engine::MakeButton(survey, "SurveyButton", {200, 0}, {380, 110}, "SURVEY", {0.98f, 0.75f, 0.2f, 1})
        ->onClick.AddListener([self] {
            if (auto* p = self.get()) p->OnSurveyButtonClicked();
        });
}

void PlayerCommunityPopupScript::Start() {
    // The data is copied, so the button handlers keep working on the popup's own values. Without
    // settings the copy keeps its defaults and hasCommunityData stays false, which also rules out
    // the survey.
    const PlayerCommunityPopupData* d = ConfiguredData();
    hasCommunityData = d != nullptr;
    if (d) playerCommunityData = *d;
    if (engine::Text* t = popupText.get()) t->text = playerCommunityData.popup_text;
    AnimateEnter();
    const bool due = SurveyDue();
    if (engine::ScreenObject* survey = surveyPanel.get()) survey->SetActive(due);
    if (!due) return;
    if (engine::Text* t = surveyRewardText.get())
        t->text = "Get " + std::to_string(playerCommunityData.survey_reward_amount);
    if (engine::Image* icon = surveyRewardIcon.get())
        icon->sprite = RewardSprite(playerCommunityData.survey_reward_type);
}

// Every condition must hold: settings and store present, survey_enabled exactly 1, level reached,
// ID not yet opened. With an unlock level of 5, a player at level 4 gets no survey and one at
// level 5 does.
bool PlayerCommunityPopupScript::SurveyDue() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (!hasCommunityData || !store) return false;
    const PlayerCommunityPopupData& d = playerCommunityData;
    if (d.survey_enabled != 1 || store->level < d.survey_unlock_level) return false;
    const auto& opened = store->surveysData.opened_surveys_ids;
    return std::find(opened.begin(), opened.end(), d.active_survey_id) == opened.end();
}

bool PlayerCommunityPopupScript::SurveyShown() const {
    const engine::ScreenObject* survey = surveyPanel.get();
    return survey && survey->activeSelf();
}

std::string PlayerCommunityPopupScript::RewardSprite(const std::string& rewardType) const {
    std::string type = rewardType;
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (type == "tickets") return ticketsRewardSprite;
    if (type == "gems") return gemsRewardSprite;
    return coinsRewardSprite;
}

void PlayerCommunityPopupScript::OnCommentButtonClicked() {
    engine::OpenWebAddress(playerCommunityData.comment_button_link);
}

void PlayerCommunityPopupScript::OnJoinButtonClicked() { engine::OpenWebAddress(playerCommunityData.join_button_link); }

void PlayerCommunityPopupScript::OnShareButtonClicked() {
    engine::ShareSheet* sheet = engine::Services::Get<engine::ShareSheet>();
    if (!sheet) return;
    engine::ShareRequest request;
    request.subject = SHARE_SUBJECT;
    // The link follows the text after one space, since the request gets both in a single string.
    request.text = playerCommunityData.share_button_text + " " + playerCommunityData.share_button_link;
    sheet->Share(request, [](engine::ShareResult result, const std::string& selectedApp) {
        engine::Log::Info(std::string("Share result: ") + engine::ShareResultName(result) +
                          ", selected app: " + selectedApp);
    });
}

void PlayerCommunityPopupScript::OnSurveyButtonClicked() {
    // A tap counts only while the panel is active, and the handler hides the panel below, so a
    // second tap records nothing more.
    if (!SurveyShown()) return;
    if (surveyButtonCallback) surveyButtonCallback();
    const PlayerCommunityPopupData* d = ConfiguredData();
    // The ID comes from the current settings, with the copy made in Start as the fallback.
    const std::string surveyId = d ? d->active_survey_id : playerCommunityData.active_survey_id;
    std::string username;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        // The ID must be in the list before the save, as SurveyDue looks there to decide whether
        // the survey is still new.
        store->surveysData.opened_surveys_ids.push_back(surveyId);
        store->openedSurveysSubmitPending = true;
        store->saveDataToStoredSettings();
        username = store->playerUsername;
    }
    if (engine::ScreenObject* survey = surveyPanel.get()) survey->SetActive(false);
    // The full stored name is appended to the link. It can hold a "#", which would begin the URL's
    // fragment if it were not escaped. Without a store the name is empty.
    engine::OpenWebAddress(playerCommunityData.survey_button_link + engine::EscapeUrlText(username));
    AnalyticsManager::RegisterCustomEvent("survey_clicked", "survey_id", surveyId);
}

// The result points into the settings object and is null if a step on the way is missing, so
// callers must check it.
const PlayerCommunityPopupData* PlayerCommunityPopupScript::ConfiguredData() {
    GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    return gameplay ? &gameplay->player_community_popup_data : nullptr;
}
