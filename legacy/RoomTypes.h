// The kinds of room list of the earlier room-based flow.
#pragma once

enum class RoomTypes { Classic = 0, Special = 1, Limited = 2, None = 3 };
