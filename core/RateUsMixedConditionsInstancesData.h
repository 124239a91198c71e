// Rate-us trigger instances and the native-review switches.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct RateUsMixedConditionsInstancesData {
    struct RateUsInstance {
        int instance_id = 0;
        // Each condition is paired with the value of the same number.
        std::string condition_1;
        int value_1 = 0;
        std::string condition_2;
        int value_2 = 0;
    };
    int override_popup_shown = 0;
    // The switches are plain ints that start at 0, one for each platform.
    int native_app_review_android_enabled = 0;
    int native_app_review_ios_enabled = 0;
    // Empty until filled, so a default record holds no trigger.
    std::vector<RateUsInstance> instances;
};
BINGO_JSON_DECLARE(RateUsMixedConditionsInstancesData::RateUsInstance)
BINGO_JSON_DECLARE(RateUsMixedConditionsInstancesData)
