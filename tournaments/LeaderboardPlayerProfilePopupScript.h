// A player's profile opened from a leaderboard row: at once what the row holds (name, avatar, presence and
// the last play), then level, statistics and trophy counts as the backend's two replies arrive. Given the
// player's own row it fills everything from the device's record instead. The row's account id serves only
// to tell the own row apart and to ask for that player's data; it is never shown or logged.
#pragma once

#include <string>

#include "core/TrophyGalleryData.h"
#include "core/UserRequest.h"
#include "core/widgets/SmallPopup.h"
#include "tournaments/LeaderboardPlayerData.h"

class LeaderboardPlayerProfilePopupScript : public SmallPopup {
  public:
    static constexpr const char* CLOSE_LABEL = "Close";

    engine::Text* popupTitle = nullptr;
    engine::Text* playerUsernameText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* lastOnlineText = nullptr;
    engine::Image* borderImage = nullptr;
    engine::Image* avatarImage = nullptr;
    engine::Text* completedCollectionsStatsText = nullptr;
    engine::Text* cardsPlayedStatsText = nullptr;
    engine::Text* totalBingosStatsText = nullptr;
    engine::Text* highestTournamentScoreText = nullptr;
    engine::Text* highestTierText = nullptr;
    engine::Text* dailyTournamentsPlayedText = nullptr;
    engine::Text* firstPlaceCountText = nullptr;
    engine::Text* secondPlaceCountText = nullptr;
    engine::Text* thirdPlaceCountText = nullptr;
    engine::Text* uniqueTrophyCountText = nullptr;
    engine::Text* goldTrophyCountText = nullptr;
    engine::Text* silverTrophyCountText = nullptr;
    engine::Text* bronzeTrophyCountText = nullptr;
    engine::Text* woodTrophyCountText = nullptr;
    engine::ScreenObject* onlinePanel = nullptr;
    engine::ScreenObject* offlinePanel = nullptr;

    void Init(const LeaderboardPlayerData& leaderboardPlayerData);
    void OnPlayerProfileDataFetched(const UserRequest::UserRequestData* profile);
    void OnPlayerTournamentDataFetched(const TrophyGalleryData* gallery);

    // The entries of a gallery of the kind ("first_place" ... "wood_trophy"); 0 for any other kind.
    static int GetTrophyCount(const TrophyGalleryData& gallery, const std::string& kind);
    // "None" for no tier, else the tier's name and, with a rank, ", " and the rank's ordinal.
    static std::string HighestTierText(int highestTierId, int highestRank);

  protected:
    void Layout() override;

  private:
    void SetCounts(const std::function<int(const std::string&)>& count);
};
