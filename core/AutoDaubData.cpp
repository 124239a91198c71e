/*
 * Lists the AutoDaubData fields that are exchanged with JSON.
 */
#include "core/AutoDaubData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(AutoDaubData, autodaub_enabled, autodaub_seconds)
