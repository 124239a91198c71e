// The colours the screens share: their main buttons', so that a player knows them for what to press, and
// the panel that most of their popups stand on.
#pragma once

#include "platform/types.h"

namespace look {

inline constexpr engine::Color kButton{0.98f, 0.75f, 0.2f, 1};
inline constexpr engine::Color kPanel{0.16f, 0.2f, 0.38f, 1};

}  // namespace look
