// The parts of the lobby's tournament popup: the leaderboard tab, the trophy gallery and its rows, the
// highlight of a tapped row's avatar and the row's tooltip.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/TrophyGalleryData.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "tournaments/CurrentTierLeaderboardData.h"
#include "tournaments/TournamentRecyclableScrollPanel.h"

// Header, zone message and player list of the current tier. The widgets are not owned and may be
// null; whoever builds the tab wires them before Init.
class DailyTournamentLeaderboardTabScript : public engine::Behaviour {
  public:
    engine::Image* tierImage = nullptr;
    engine::Text* tierNameText = nullptr;
    engine::Text* playersCountText = nullptr;
    TournamentRecyclableScrollPanel* scrollViewPanel = nullptr;
    engine::Text* tierPromotionText = nullptr;
    engine::Image* tierPromotionLeftIcon = nullptr;
    engine::Image* tierPromotionRightIcon = nullptr;
    std::string promotionZoneSprite = "zone_promotion_icon";
    std::string demotionZoneSprite = "zone_demotion_icon";
    std::string sameTierSprite = "zone_same_tier_icon";
    // The {0} in these three texts is replaced by a tier name: the tier above, the tier below or
    // the current one. Keep the placeholder when changing the wording.
    std::string promotionZoneText = "You are in Promotion Zone to {0} Tier";
    std::string demotionZoneText = "You are in Demotion Zone for {0} Tier";
    std::string sameTierText = "You stay in {0} Tier";
    engine::Color promotionTextColor{0.45f, 0.9f, 0.45f, 1};
    engine::Color demotionTextColor{1, 0.5f, 0.45f, 1};
    engine::Color sameRankTextColor{1, 0.85f, 0.4f, 1};

    // Accepts null data and then shows an empty header; an empty sprite name hides the tier image.
    void Init(const std::shared_ptr<CurrentTierLeaderboardData>& tournamentData, const std::string& tierIconSprite);
    engine::Vec2 GetPlayerRowScreenPosition() const;
    void UpdateCurrentPlayerRow();
};

// One line of the gallery, cloned from BuildTemplate and filled by Init.
class TrophyRowScript : public engine::Behaviour {
  public:
    // Shared by the template's size, the gallery's row spacing and the grid's height, so changing
    // it here keeps them in step.
    static constexpr float kRowHeight = 130;

    engine::Image* background = nullptr;
    engine::Text* placeText = nullptr;
    engine::Text* tournamentNameText = nullptr;
    engine::Text* tournamentNumberText = nullptr;
    engine::Text* tierNameText = nullptr;
    engine::Text* dateText = nullptr;
    // Shown for places below 4, in turn with trophyImage and placeText, which serve the later
    // places.
    engine::Image* placeImage = nullptr;
    engine::Image* trophyImage = nullptr;
    std::string firstPlaceSprite = "medal_first_place";
    std::string secondPlaceSprite = "medal_second_place";
    std::string thirdPlaceSprite = "medal_third_place";
    std::string woodenTrophySprite = "trophy_wooden";
    std::string bronzeTrophySprite = "trophy_bronze";
    std::string silverTrophySprite = "trophy_silver";
    std::string goldTrophySprite = "trophy_gold";
    std::string uniqueTrophySprite = "trophy_unique";

    void Init(const TrophyData& trophy);

    static void BuildTemplate(engine::ScreenObject& root);
};

// Builds its rows from the manager's trophy data, in the order the gallery holds them.
class TrophyGalleryTabScript : public engine::Behaviour {
  public:
    static constexpr const char* EMPTY_TEXT = "No trophies yet: finish a daily tournament in a reward place to win one";
    // A builder function serves as the prefab; gridParent runs it for each new row.
    engine::Prefab trophyRowTemplate = &TrophyRowScript::BuildTemplate;
    engine::ScreenObject* gridParent = nullptr;
    engine::Text* emptyText = nullptr;  // shown while the gallery holds no trophy

    void Init();
};

// Enlarged avatar over a tapped row. Call Init before Start runs, since Start only animates from
// the state Init leaves.
class TournamentRowClickedPanelScript : public engine::Behaviour {
  public:
    // Scale at which the large image matches a row's resting look; both the entrance and the exit
    // use it as their small end.
    static constexpr float kRestScale = 0.44f;
    static constexpr float kShownScale = 0.8f;

    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Image* avatarImage = nullptr;

    void Init(const LeaderboardPlayerData& record);
    void Start() override;
    void AnimateExit();

    static void BuildTemplate(engine::ScreenObject& root);
};

// Tooltip with a player's name, online state and profile button. It closes itself on the next
// touch and reports that through destroyCallback.
class ViewProfileTooltipScript : public engine::Behaviour {
  public:
    static constexpr const char* VIEW_PROFILE_LABEL = "View Profile";

    // Set as soon as hiding begins, not when the object is gone; it blocks a second hide and
    // further touch checks.
    bool destroyed = false;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Button* button = nullptr;
    engine::ScreenObject* onlinePanel = nullptr;
    engine::ScreenObject* offlinePanel = nullptr;
    engine::Text* playerNameText = nullptr;
    engine::Text* offlineText = nullptr;
    // Runs on each button click and may be empty. The click itself does not hide the tooltip.
    std::function<void()> buttonClickedCallback;
    std::function<void()> destroyCallback;
    // Turn this off to keep the tooltip open through touches; HideTooltip still works.
    bool tapDetection = true;

    void Init(const LeaderboardPlayerData& record);
    void SetButtonClickedCallback(std::function<void()> callback);
    void SetDestroyCallback(std::function<void()> callback);
    void OnButtonClicked();
    void HideTooltip();

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    static void BuildTemplate(engine::ScreenObject& root);

  private:
    // Frame in which the tooltip awoke. Touches count only from a later frame, so the opening
    // press cannot close it.
    std::uint64_t shownFrame_ = 0;
};
