// The community popup: the community pages, a share of the game and, while a survey runs that this
// player has not opened, the survey with its reward.
#pragma once

#include <functional>
#include <string>

#include "core/PlayerCommunityPopupData.h"
#include "core/widgets/SmallPopup.h"

class PlayerCommunityPopupScript : public SmallPopup {
  public:
    static constexpr const char* SHARE_SUBJECT = "Quorrin";

    engine::Weak<engine::Text> popupText;
    engine::Weak<engine::ScreenObject> surveyPanel;
    engine::Weak<engine::Text> surveyRewardText;
    engine::Weak<engine::Image> surveyRewardIcon;
    std::string coinsRewardSprite = "coins_icon";
    std::string ticketsRewardSprite = "tickets_icon";
    std::string gemsRewardSprite = "gems_icon";
    PlayerCommunityPopupData playerCommunityData;
    bool hasCommunityData = false;
    std::function<void()> surveyButtonCallback;

    void Start() override;
    void SetSurveyOpenedCallback(std::function<void()> callback) { surveyButtonCallback = std::move(callback); }
    void OnCloseButtonClicked() override { Close(); }
    void OnCommentButtonClicked();
    void OnJoinButtonClicked();
    void OnShareButtonClicked();
    void OnSurveyButtonClicked();
    bool SurveyShown() const;
    // The community pages and survey the game's settings hold; none before they are loaded.
    static const PlayerCommunityPopupData* ConfiguredData();
    // The reward picture for a reward type (any case); the coins picture for any other word.
    std::string RewardSprite(const std::string& rewardType) const;

  protected:
    void Layout() override;

  private:
    bool SurveyDue() const;
};
