// Rate-us trigger instances and the native-review switches.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

struct RateUsMixedConditionsInstancesData {
    struct RateUsInstance {
        int instance_id = 0;
        std::string condition_1;
        int value_1 = 0;
        std::string condition_2;
        int value_2 = 0;
    };
    int override_popup_shown = 0;
    int native_app_review_android_enabled = 0;
    int native_app_review_ios_enabled = 0;
    std::vector<RateUsInstance> instances;
};
BINGO_JSON_RECORD(RateUsMixedConditionsInstancesData::RateUsInstance, instance_id, condition_1, value_1, condition_2,
                  value_2)
BINGO_JSON_RECORD(RateUsMixedConditionsInstancesData, override_popup_shown, native_app_review_android_enabled,
                  native_app_review_ios_enabled, instances)
