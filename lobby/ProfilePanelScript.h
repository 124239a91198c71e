// The player tab of the profile popup: identity, statistics and trophies, filled once when it starts.
#pragma once

#include <array>
#include <string>

#include "platform/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ProfilePanelScript : public engine::Behaviour {
  public:
    static constexpr const char* NO_INSTALL_DATE = "--/--/----";
    static constexpr const char* NO_TIER = "None";
    static constexpr std::array<const char*, 8> TROPHY_TYPES = {"first_place",   "second_place",  "third_place",
                                                                "unique_trophy", "golden_trophy", "silver_trophy",
                                                                "bronze_trophy", "wood_trophy"};

    engine::Weak<engine::Text> playerIdText, versionText, usernameText, levelText, installDateText,
        completedCollectionsText, cardsPlayedText, totalBingosText, highestScoreText, highestTierText,
        tournamentsPlayedText;
    std::array<engine::Weak<engine::Text>, TROPHY_TYPES.size()> trophyTexts;
    engine::Weak<engine::Image> avatarImage;

    // "None" for no tier; else the tier's name, with ", " and the rank and its ending when ranked.
    static std::string HighestTierText(int highestTierId, int highestRank, const std::string& tierName);

    void Start() override { LoadProfileData(); }
    void LoadProfileData();
};
