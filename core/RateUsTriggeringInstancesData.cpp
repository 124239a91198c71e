/*
 * Maps the single-condition form of the rate-us instances, with its two extra condition pairs, to
 * JSON.
 */
#include "core/RateUsTriggeringInstancesData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(RateUsTriggeringInstancesData::RateUsInstance, instance_id, condition, value, multi_condition_1,
                  value_1, multi_condition_2, value_2)
BINGO_JSON_DEFINE(RateUsTriggeringInstancesData, override_popup_shown, instances)
