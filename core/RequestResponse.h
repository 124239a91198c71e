// The generic reply of the update requests; its stamp may come at the top level or inside `info`.
#pragma once

#include <string>

#include "platform/json.h"

struct RequestResponse {
    struct ResponseInfo {
        std::string modified;
    };

    int status = 0;
    std::string message;
    std::string modified;
    ResponseInfo info;
};
BINGO_JSON_RECORD(RequestResponse::ResponseInfo, modified)
BINGO_JSON_RECORD(RequestResponse, status, message, modified, info)
