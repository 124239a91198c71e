// The colour the screens' main buttons share, so that a player knows them for what to press.
#pragma once

#include "platform/types.h"

namespace look {

inline constexpr engine::Color kButton{0.98f, 0.75f, 0.2f, 1};

}  // namespace look
