// A text colour that reads on a panel whose colour comes from settings or a rarity: dark ink on a light
// colour, white on a dark one.
#pragma once

#include "platform/types.h"

engine::Color TextInkOn(engine::Color fill);
