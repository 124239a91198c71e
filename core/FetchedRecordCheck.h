// The player's data as a fetch brings it, checked field by field before anything of it is taken: a
// missing, non-numeric or out-of-range counter makes the whole fetch a failed one, so that no default
// ever stands in for the player's data and is then uploaded over it.
#pragma once

#include <cstddef>
#include <string>

#include "core/XpLevelVariablesData.h"
#include "platform/json_fwd.h"

namespace FetchedRecordCheck {

// Why the `info` of fetch `request` (the index in the fetch order: player, score, missions,
// collections, materials) cannot be taken; empty when it can. `curve` (null when the settings are not
// known) bounds the XP and the level.
std::string Check(std::size_t request, const engine::Json& info, const XpLevelVariablesData* curve);

}  // namespace FetchedRecordCheck
