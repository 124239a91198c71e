/*
 * Maps the reply and its nested info to JSON.
 */
#include "core/RequestResponse.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(RequestResponse::ResponseInfo, modified)
BINGO_JSON_DEFINE(RequestResponse, status, message, modified, info)
