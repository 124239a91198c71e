/*
 * Defines the JSON mapping of the tips, the nested level entry first.
 */
#include "core/TransitionScreenTipsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(TransitionScreenTipsData::LevelTip, start_level, end_level, tips_list)
BINGO_JSON_DEFINE(TransitionScreenTipsData, level_tips, disabled_for_payers, payers_only)
