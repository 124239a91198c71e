// The reward kinds of a milestone: "coins" and the eight milestone chest ids.
#pragma once

#include <array>
#include <string>

namespace MilestoneRewardTypes {

// Sorts a milestone's reward type by exact, case-sensitive match against fixed ids, so a type that
// is neither coins nor in one of the two chest lists belongs to no kind.
inline constexpr const char* COINS = "coins";
inline constexpr std::array<const char*, 4> REGULAR_CHESTS = {"regular_chest_easy", "regular_chest_medium",
                                                              "regular_chest_hard", "regular_chest_very_hard"};
inline constexpr std::array<const char*, 4> GOLD_STAR_CHESTS = {"gold_star_chest_easy", "gold_star_chest_medium",
                                                                "gold_star_chest_hard", "gold_star_chest_very_hard"};

inline bool IsRegularChest(const std::string& type) {
    // The argument is a std::string, so this compares the text and not the pointers.
    for (const char* id : REGULAR_CHESTS)
        if (type == id) return true;
    return false;
}
inline bool IsGoldStarChest(const std::string& type) {
    for (const char* id : GOLD_STAR_CHESTS)
        if (type == id) return true;
    return false;
}
inline bool IsChest(const std::string& type) { return IsRegularChest(type) || IsGoldStarChest(type); }

}  // namespace MilestoneRewardTypes
