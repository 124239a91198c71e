// The room selector of the earlier room-based flow. Only its room progress lists are reached from the
// player data store; one entry per room of each of the flow's two room groups.
#pragma once

#include <cstdint>
#include <vector>

class ScrollSystem4LevelUnlock {
  public:
    static inline std::vector<std::int32_t> clRoomProgressList;
    static inline std::vector<std::int32_t> spRoomProgressList;
};
