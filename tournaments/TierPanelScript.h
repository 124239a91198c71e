// One tier card of the promotion popup and the tiers screen: the tier's icon, name and rewards, the
// highlight of the player's tier and the arrow that marks the player, with their entrance and moves.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/types.h"
#include "platform/ui.h"
#include "tournaments/TournamentRecords.h"

class TierPanelScript : public engine::Behaviour {
  public:
    static constexpr float kWidth = 180;
    static constexpr float kHeight = 400;
    static constexpr float kArrowShownY = -310;

    engine::ScreenObject* iconRectTransform = nullptr;
    engine::ScreenObject* containerRectTransform = nullptr;
    engine::ScreenObject* tierNameRectTransform = nullptr;
    engine::ScreenObject* activeTierNameRectTransform = nullptr;
    float cardPosY = 200;
    float iconPosY = 350;
    float iconOriginalPos = 0;
    float containerOriginalPos = 0;
    float textOriginalPos = 0;
    engine::CanvasGroup* activeTierPanelCanvas = nullptr;
    engine::Color activePanelTextColor{0.16f, 0.12f, 0.36f, 1};
    engine::Color inactivePanelTextColor{1, 1, 1, 1};
    engine::Image* tierIcon = nullptr;
    engine::Image* arrowIcon = nullptr;
    engine::Text* tierNameText = nullptr;
    engine::Text* activeTierNameText = nullptr;
    engine::Text* ticketAmountText = nullptr;
    engine::Text* coinAmountText = nullptr;
    engine::Text* panelTitleText = nullptr;

    void Init(const TierData& tier, const std::string& iconSprite, float panelPosY);
    void AnimateEnter(int panelIndex);
    void ShowTierName(float delay);
    void InitCurrentPlayer();
    void SetCurrentPlayerTier(bool active, float delay);
    void ShowCurrentTierArrow();
    void HideCurrentTierArrow();

    // The card: its first child holds everything and sets the card's height.
    static void BuildTemplate(engine::ScreenObject& root);

  private:
    void SetTextsColour(const engine::Color& colour);
    bool HighlightShown() const;
};
