// The results of a finished tournament: the tier's size and name, the tournament's number, the old and new
// tier icons with the move's mark, the top rows of the final ranking and the claim of the player's reward.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/widgets/SmallPopup.h"
#include "tournaments/TournamentRecords.h"

// One row of the final ranking.
class TournamentResultRowScript : public engine::Behaviour {
  public:
    // Also the distance between rows in the popup, so six rows take 660 units.
    static constexpr float kRowHeight = 110;
    // BuildTemplate names the icon with this and the popup finds it by the same text when the
    // reward is claimed.
    static constexpr const char* TICKETS_ICON = "tickets reward icon";
    static constexpr const char* COINS_ICON = "coins reward icon";

    engine::Image* medalIcon = nullptr;
    engine::Image* trophyBorder = nullptr;
    engine::Image* trophyIcon = nullptr;
    engine::Image* avatarImage = nullptr;
    // Shown only in the player's row and tinted there by how the tier changed.
    engine::Image* currentPlayerBackground = nullptr;
    // The two bars mark a move in other players' rows; the player's row uses the icons below
    // instead.
    engine::ScreenObject* promotedBar = nullptr;
    engine::ScreenObject* demotedBar = nullptr;
    // Medal sprites for places 1 to 3; later places use the trophy sprites.
    std::string firstPlaceTrophySprite = "medal_first_place";
    std::string secondPlaceTrophySprite = "medal_second_place";
    std::string thirdPlaceTrophySprite = "medal_third_place";
    engine::ScreenObject* promotedIcon = nullptr;
    engine::ScreenObject* demotedIcon = nullptr;
    engine::ScreenObject* sameTierIcon = nullptr;
    // Two parents with parallel sets of texts; Init leaves one of them visible.
    engine::ScreenObject* tierPlayerTextsParent = nullptr;
    engine::ScreenObject* currentPlayerTextsParent = nullptr;
    // These five point into the visible set: BuildTemplate wires the other players' texts and Init
    // moves them to the player's own.
    engine::Text* placeText = nullptr;
    engine::Text* playerNameText = nullptr;
    engine::Text* playerScoreText = nullptr;
    engine::Text* ticketsRewardText = nullptr;
    engine::Text* coinsRewardText = nullptr;
    // Init picks one of these five by the trophy class of the percent standing; wood is the
    // default.
    std::string woodenTrophySprite = "trophy_wooden";
    std::string bronzeTrophySprite = "trophy_bronze";
    std::string silverTrophySprite = "trophy_silver";
    std::string goldTrophySprite = "trophy_gold";
    std::string uniqueTrophySprite = "trophy_unique";
    engine::Color tierPromotionRowColor{0.62f, 0.9f, 0.55f, 1};
    engine::Color tierDemotionRowColor{1, 0.62f, 0.6f, 1};
    engine::Color sameTierRowColor{1, 0.86f, 0.45f, 1};

    void Init(const PlayerResult& playerResult);

    // Static, so that its address can serve as the popup's row prefab.
    static void BuildTemplate(engine::ScreenObject& root);
};

// Links a tier id to the sprite shown for it in the popup's old and new tier icons.
struct TournamentResultTierIcon {
    int tierId = 0;
    std::string sprite;
};

// Layout must run before Init, and the claim callback should be set before the button is pressed.
// The close button is hidden, so the claim is the way out that this class offers.
class TournamentsResultsPopupScript : public SmallPopup {
  public:
    static constexpr int MAX_ROWS = 6;
    // Seconds between reporting a claim with rewards and closing; a claim without rewards does not
    // wait.
    static constexpr float EXIT_DELAY_WITH_REWARDS = 1.0f;
    static constexpr const char* CLAIM_LABEL = "Claim";

    engine::Text* tierSizeText = nullptr;
    engine::Text* tournamentNumberText = nullptr;
    engine::Text* tierNameText = nullptr;
    engine::ScreenObject* promotedIcon = nullptr;
    engine::ScreenObject* demotedIcon = nullptr;
    engine::ScreenObject* sameTierIcon = nullptr;
    engine::Prefab resultRowTemplate = &TournamentResultRowScript::BuildTemplate;
    engine::ScreenObject* gridParent = nullptr;
    engine::Image* popupBorderImage = nullptr;
    engine::Image* currentTierIcon = nullptr;
    engine::Image* nextTierIcon = nullptr;
    engine::Button* claimButton = nullptr;
    std::function<void()> onTierInfoButtonClicked;
    // Reward id, then where the ticket and coin icons of the player's row are (zero without them).
    std::function<void(int, engine::Vec2, engine::Vec2)> onClaimCallback;
    // A copy owned by the popup; Init marks the player's entry in it and the claim reads the
    // reward id from it.
    TournamentResultData tournamentResultData;
    // The player's row under gridParent, or null when the player is not among the rows shown.
    engine::ScreenObject* playerRowTransform = nullptr;
    std::vector<TournamentResultTierIcon> tierIcons;
    // True only if the player's entry is among the rows shown and has coins or tickets above zero.
    bool playerHasRewards = false;
    // Border colours by tier; tierColor10 also for an unknown tier.
    engine::Color tierColor10{0.55f, 0.45f, 0.35f, 1}, tierColor9{0.75f, 0.4f, 0.8f, 1},
        tierColor8{0.55f, 0.4f, 0.9f, 1}, tierColor7{0.35f, 0.5f, 0.9f, 1}, tierColor6{0.3f, 0.75f, 0.85f, 1},
        tierColor5{0.3f, 0.8f, 0.5f, 1}, tierColor4{0.6f, 0.85f, 0.3f, 1}, tierColor3{0.95f, 0.8f, 0.25f, 1},
        tierColor2{0.95f, 0.55f, 0.25f, 1}, tierColor1{0.95f, 0.35f, 0.35f, 1};
    // Set by the first claim and not reset here, so one popup reports one claim at most.
    bool claimed = false;

    void Init(const TournamentResultData& result, std::function<void()> tierInfoCallback);
    void SetOnClaimCallback(std::function<void(int, engine::Vec2, engine::Vec2)> callback);
    void OnClaimRewardButtonClicked();
    void OnTierInfoButtonClicked();

    const engine::Color& TierColor(int tierId) const;

  protected:
    void Layout() override;
};
