// The generic reply of the update requests; its stamp may come at the top level or inside `info`.
#pragma once

#include <string>

#include "platform/json_fwd.h"

struct RequestResponse {
    struct ResponseInfo {
        std::string modified;
    };

    int status = 0;
    std::string message;
    std::string modified;
    ResponseInfo info;
};
BINGO_JSON_DECLARE(RequestResponse::ResponseInfo)
BINGO_JSON_DECLARE(RequestResponse)
