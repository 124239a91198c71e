/*
 * Lists, as one flat record, the community popup's fields that take part in its JSON form.
 */
#include "core/PlayerCommunityPopupData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(PlayerCommunityPopupData, popup_text, comment_button_link, join_button_link, share_button_text,
                  share_button_link, survey_enabled, survey_unlock_level, survey_button_link, active_survey_id,
                  survey_reward_type, survey_reward_amount)
