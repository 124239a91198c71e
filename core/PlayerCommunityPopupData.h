// Texts and links of the community popup, its survey and the social share.
#pragma once

#include <string>

#include "platform/json_fwd.h"

struct PlayerCommunityPopupData {
    std::string popup_text;
    std::string comment_button_link;
    std::string join_button_link;
    std::string share_button_text;
    std::string share_button_link;
    int survey_enabled = 0;
    int survey_unlock_level = 0;
    std::string survey_button_link;
    std::string active_survey_id;
    std::string survey_reward_type;
    int survey_reward_amount = 0;
};
BINGO_JSON_DECLARE(PlayerCommunityPopupData)
