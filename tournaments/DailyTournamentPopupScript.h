// The lobby's tournament popup: two tabs, the leaderboard of the player's tier (zone message, tier icon
// and name, players count, the recycled list) and the player's trophy gallery; the time left; the tier
// information button; and a tapped row's avatar highlight with its tooltip, which leads to the profile.
#pragma once

#include <functional>
#include <memory>

#include "core/widgets/SmallPopup.h"
#include "tournaments/CurrentTierLeaderboardData.h"
#include "tournaments/TournamentFinishCountdown.h"
#include "tournaments/TournamentPopupParts.h"

class DailyTournamentPopupScript : public SmallPopup, public TournamentFinishCountdown {
  public:
    engine::ScreenObject* tab1Content = nullptr;
    engine::ScreenObject* tab2Content = nullptr;
    engine::Toggle* dailyTournamentTabToggle = nullptr;
    engine::Toggle* trophyGalleryTabToggle = nullptr;
    engine::Text* dailyTournamentTabText = nullptr;
    engine::Text* trophyGalleryTabText = nullptr;
    engine::Color selectedTabTextColor{0.16f, 0.12f, 0.36f, 1};
    engine::Color unselectedTabTextColor{0.85f, 0.85f, 0.95f, 1};
    float selectedTabTextFont = 38;
    float unselectedTabTextFont = 32;
    engine::Image* tooltipOverlayImage = nullptr;
    engine::Prefab tooltipTemplate = &ViewProfileTooltipScript::BuildTemplate;
    engine::Prefab rowClickedOverlayTemplate = &TournamentRowClickedPanelScript::BuildTemplate;
    DailyTournamentLeaderboardTabScript* leaderboardTabScript = nullptr;
    TrophyGalleryTabScript* trophyGalleryTabScript = nullptr;
    std::function<void()> tierInfoButtonCallback;
    std::function<void(const LeaderboardPlayerData&)> rowClickedCallback;
    engine::Text* countdownText = nullptr;

    void Init(std::shared_ptr<CurrentTierLeaderboardData> tournamentData, std::function<void()> tierInfoCallback);
    void SetOnRowClickedCallback(std::function<void(const LeaderboardPlayerData&)> callback);
    void OnTabChanged();
    void OnInfoButtonClicked();
    engine::Vec2 GetPlayerRowScreenPosition() const;
    // The player's own row again (name, avatar), after a profile change.
    void UpdatePlayerRow();
    void SetSelectedStyle(engine::Text* text);
    void SetUnselectedStyle(engine::Text* text);
    void StartTournamentFinishCountdownCheck();
    std::string GetTournamentFinishCountdownString();
    void UpdateBottomCounterText(const std::string& text);
    void OnLeaderboardRowClicked(engine::Vec2 position, const LeaderboardPlayerData& record);

    void Update(float dt) override;

  protected:
    void Layout() override;

  private:
    void PlaceAt(engine::ScreenObject& o, engine::Vec2 worldPosition) const;
    std::shared_ptr<CurrentTierLeaderboardData> data_;
};
