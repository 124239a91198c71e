// Older form of the rate-us triggers; kept in the gameplay file, read by nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct RateUsTriggeringInstancesData {
    struct RateUsInstance {
        int instance_id = 0;
        std::string condition;
        int value = 0;
        std::string multi_condition_1;
        int value_1 = 0;
        std::string multi_condition_2;
        int value_2 = 0;
    };
    int override_popup_shown = 0;
    std::vector<RateUsInstance> instances;
};
BINGO_JSON_DECLARE(RateUsTriggeringInstancesData::RateUsInstance)
BINGO_JSON_DECLARE(RateUsTriggeringInstancesData)
