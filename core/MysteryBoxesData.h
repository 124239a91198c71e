// The "mistery_boxes" settings: the contents of each weekly mystery box.
#pragma once

#include <vector>

#include "platform/json_fwd.h"

struct MysteryBoxesData {
    struct MysteryBox {
        int misteryBoxes_Id = 0;
        int box_number = 0;
        int typeRewards_Id = 0;
        int quantity = 0;
    };
    std::vector<MysteryBox> mistery_boxes;
};
BINGO_JSON_DECLARE(MysteryBoxesData::MysteryBox)
BINGO_JSON_DECLARE(MysteryBoxesData)
