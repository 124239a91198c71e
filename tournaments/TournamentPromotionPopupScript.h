// The move between two tiers after a tournament: three tier cards, the player's marker leaving the old
// tier's card for the new one's, a light and the new tier's particles, then the popup leaves by itself.
#pragma once

#include <string>
#include <vector>

#include "core/widgets/SmallPopup.h"
#include "tournaments/TierPanelScript.h"
#include "tournaments/TournamentRecords.h"

class TournamentPromotionPopupScript : public SmallPopup {
  public:
    static constexpr const char* PROMOTED_TITLE = "CONGRATULATIONS!";
    static constexpr const char* DEMOTED_TITLE = "YOU'VE BEEN DEMOTED...";

    engine::Text* messageText = nullptr;
    TierPanelScript* leftTierPanel = nullptr;
    TierPanelScript* middleTierPanel = nullptr;
    TierPanelScript* rightTierPanel = nullptr;
    std::vector<engine::ScreenObject*> tierParticlesList;
    engine::ScreenObject* tierPanelPromotionIcon = nullptr;
    engine::ScreenObject* tierPanelDemotionIcon = nullptr;
    engine::ScreenObject* demotedLightAnimation = nullptr;
    engine::ScreenObject* promotedLightAnimation = nullptr;
    engine::ScreenObject* currentParticles = nullptr;
    std::string cardsAppearSfx = "tier_cards_appear";
    std::string demotedTitleSfx = "tier_demoted_title";
    std::string promotedTitleSfx = "tier_promoted_title";
    std::string demotedTargetSfx = "tier_demoted_target";
    std::string promotedTargetSfx = "tier_promoted_target";
    std::string moveSfx = "tier_move";

    void Init(const std::vector<TierData>& tiers, const TournamentResultData& tournamentResultData);
    void InitPromotion();
    void InitDemotion();
    void AnimatePromotion();
    void AnimateDemotion();

    // The tier data did not tell the move: the popup leaves at once, so that the lobby goes on.
    bool Skipped() const { return skipped_; }
    void Start() override;

  protected:
    void Layout() override;

  private:
    void PlaySfx(const std::string& clip);
    // The position of a tier in the list, or -1.
    int IndexOf(int tierId) const;
    void SetCard(TierPanelScript* card, int index);

    std::vector<TierData> tiers_;
    TournamentResultData result_;
    bool skipped_ = false;
};
