// Older form of the rate-us triggers; kept in the gameplay file, read by nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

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
BINGO_JSON_RECORD(RateUsTriggeringInstancesData::RateUsInstance, instance_id, condition, value, multi_condition_1,
                  value_1, multi_condition_2, value_2)
BINGO_JSON_RECORD(RateUsTriggeringInstancesData, override_popup_shown, instances)
