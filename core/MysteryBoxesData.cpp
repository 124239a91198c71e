/*
 * Lists the mystery box fields the JSON macros work with.
 */
#include "core/MysteryBoxesData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(MysteryBoxesData::MysteryBox, misteryBoxes_Id, box_number, typeRewards_Id, quantity)
BINGO_JSON_DEFINE(MysteryBoxesData, mistery_boxes)
