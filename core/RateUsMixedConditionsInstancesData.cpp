/*
 * Maps the rate-us instances, each with two condition and value pairs, and the switches beside
 * them to JSON.
 */
#include "core/RateUsMixedConditionsInstancesData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(RateUsMixedConditionsInstancesData::RateUsInstance, instance_id, condition_1, value_1, condition_2,
                  value_2)
BINGO_JSON_DEFINE(RateUsMixedConditionsInstancesData, override_popup_shown, native_app_review_android_enabled,
                  native_app_review_ios_enabled, instances)
