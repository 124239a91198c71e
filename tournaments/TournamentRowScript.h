// One row widget of the tournament popup's leaderboard: place (medal for the first three), trophy, avatar,
// name, score, rewards, presence and the zone marks. The list re-fills the widget with other rows as it
// scrolls; a tap reports where the row is and which place it shows.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/types.h"
#include "tournaments/LeaderboardPlayerData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TournamentRowScript : public engine::Behaviour {
  public:
    static constexpr float kRowWidth = 880;
    static constexpr float kRowHeight = 100;
    // The own row's texts are bold and set this much closer (hundredths of the font size).
    static constexpr float OWN_ROW_CHARACTER_SPACING = -8;

    engine::ScreenObject* vipIcon = nullptr;
    engine::ScreenObject* normalBackground = nullptr;
    engine::ScreenObject* unrankedBackground = nullptr;
    engine::Image* playerBackground = nullptr;
    engine::ScreenObject* promotedBar = nullptr;
    engine::ScreenObject* demotedBar = nullptr;
    engine::ScreenObject* tierPlayerTextsParent = nullptr;
    engine::ScreenObject* currentPlayerTextsParent = nullptr;
    engine::Color rankedPlayerTextColor{40 / 255.0f, 5 / 255.0f, 50 / 255.0f, 1};
    engine::Color unrankedPlayerTextColor{167 / 255.0f, 169 / 255.0f, 172 / 255.0f, 1};
    engine::Color rankUpRowColor{0.62f, 0.9f, 0.55f, 1};
    engine::Color rankDownRowColor{1, 0.62f, 0.6f, 1};
    engine::Color sameRankRowColor{1, 0.86f, 0.45f, 1};
    engine::ScreenObject* promotionZoneIcon = nullptr;
    engine::ScreenObject* demotionZoneIcon = nullptr;
    engine::ScreenObject* sameTierIcon = nullptr;
    std::string woodenTrophySprite = "trophy_wooden";
    std::string bronzeTrophySprite = "trophy_bronze";
    std::string silverTrophySprite = "trophy_silver";
    std::string goldTrophySprite = "trophy_gold";
    std::string uniqueTrophySprite = "trophy_unique";
    engine::Image* trophyBorder = nullptr;
    engine::Image* trophyImage = nullptr;
    engine::Image* medalImage = nullptr;
    engine::Image* avatarImage = nullptr;
    std::string firstPlaceMedalSprite = "medal_first_place";
    std::string secondPlaceMedalSprite = "medal_second_place";
    std::string thirdPlaceMedalSprite = "medal_third_place";
    engine::ScreenObject* onlinePanel = nullptr;
    engine::ScreenObject* offlinePanel = nullptr;
    engine::Text* leaderboardPlayerPlaceText = nullptr;
    engine::Text* leaderboardPlayerUsernameText = nullptr;
    engine::Text* leaderboardPlayerScoreText = nullptr;
    engine::Text* leaderboardPlayerTicketsRewardText = nullptr;
    engine::Text* leaderboardPlayerCoinsRewardText = nullptr;
    int panelIndex = 0;
    int rankStatus = 0;  // 1 promoted, -1 demoted, 0 same tier
    std::function<void(engine::Vec2, int)> rowClickedCallback;
    bool currentPlayerRow = false;

    void ConfigureCell(const LeaderboardPlayerData& record, int placeIndex);
    void SetOnRowClickedCallback(std::function<void(engine::Vec2, int)> callback);
    void OnRowClicked();

    // The row template: the widget, its button and everything it shows.
    static void BuildTemplate(engine::ScreenObject& root);
};
