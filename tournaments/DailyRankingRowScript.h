// One row widget of the after-round ranking list: place (medal for the first three), trophy, avatar, name,
// score, rewards and the zone marks, drawn from a leaderboard row. The list reuses the widget for other
// rows as it scrolls.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/types.h"
#include "tournaments/LeaderboardPlayerData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class DailyRankingRowScript : public engine::Behaviour {
  public:
    static constexpr float kRowWidth = 1000;
    static constexpr float kRowHeight = 110;

    LeaderboardRow linkedRankingData;
    engine::Text* placeText = nullptr;
    engine::Text* playerNameText = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* ticketsAmountText = nullptr;
    engine::Text* coinsAmountText = nullptr;
    engine::ScreenObject* vipIcon = nullptr;
    engine::ScreenObject* promotedBar = nullptr;
    engine::ScreenObject* demotedBar = nullptr;
    engine::ScreenObject* currentPlayerBackground = nullptr;
    engine::Image* coinRewardIcon = nullptr;
    engine::Image* ticketRewardIcon = nullptr;
    engine::Image* avatarImage = nullptr;
    engine::Color disabledTextColor{167 / 255.0f, 169 / 255.0f, 172 / 255.0f, 1};
    engine::Color regularTextColor{40 / 255.0f, 5 / 255.0f, 50 / 255.0f, 1};
    engine::ScreenObject* promotionZoneIcon = nullptr;
    engine::ScreenObject* demotionZoneIcon = nullptr;
    engine::ScreenObject* sameTierIcon = nullptr;
    std::string woodenTrophySprite = "trophy_wooden";
    std::string bronzeTrophySprite = "trophy_bronze";
    std::string silverTrophySprite = "trophy_silver";
    std::string goldTrophySprite = "trophy_gold";
    std::string uniqueTrophySprite = "trophy_unique";
    bool playerRow = false;
    engine::Image* trophyBorder = nullptr;
    engine::Image* trophyImage = nullptr;
    engine::Image* medalImage = nullptr;
    std::string firstPlaceMedalSprite = "medal_first_place";
    std::string secondPlaceMedalSprite = "medal_second_place";
    std::string thirdPlaceMedalSprite = "medal_third_place";
    std::string rowPlayerId;
    int rankingPos = 0;

    // With a row: remembers whose row it is and draws it. Without: blank (the first child hidden).
    void ConfigureCell(const LeaderboardRow& record);
    // Draws the row.
    void Init(const LeaderboardRow& record);
    void UpdateScore(int score);
    void UpdateValues(const LeaderboardRow& record) { Init(record); }
    void UpdateRankingPlace(const LeaderboardRow& record);

    // The row template: the widget and everything it shows under its first child "content". The floating
    // row's template adds a hidden "particles" child for its landing.
    static void BuildTemplate(engine::ScreenObject& root);
    static void BuildFloatingTemplate(engine::ScreenObject& root);

  private:
    engine::ScreenObject* Content() const;
    void SetTextColour(const engine::Color& colour);
    void SetRewardIconsColour(const engine::Color& colour);
};
