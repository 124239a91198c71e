// The community popup; its survey button records the opened survey for the sync.
#pragma once

#include <string>

#include "platform/engine.h"

class PlayerCommunityPopupScript : public engine::Behaviour {
  public:
    static constexpr const char* KEY_LAST_SURVEY_POPUP_OPENED_PREFIX = "last_survey_popup_opened_";

    std::string activeSurveyId;

    void OnSurveyButtonClicked();
};
