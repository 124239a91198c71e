/*
 * Lists the AdsData fields that are exchanged with JSON.
 */
#include "core/AdsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(AdsData, enabled, available_for_payer_user, ads_limit, cooldown_time, ads_start_time, required_level,
                  ads_coins_reward, ads_tickets_reward)
