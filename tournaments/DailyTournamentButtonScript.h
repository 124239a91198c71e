// The lobby's tournament button: the tournament's state (the zone the player stands in, or results being
// worked out), the player's place and the time left; it opens the tournament popup. Hidden for the whole
// visit when no tournament is available as the lobby opens.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"
#include "tournaments/TournamentFinishCountdown.h"

// The pictures a button shows in its states.
struct ButtonSpriteState {
    std::string highlightedSprite;
    std::string pressedSprite;
    std::string selectedSprite;
    std::string disabledSprite;
};

class DailyTournamentButtonScript : public engine::Behaviour, public TournamentFinishCountdown {
  public:
    static constexpr const char* CALCULATING_TEXT = "Calculating ...";

    engine::Text* countdownText = nullptr;
    engine::Text* positionText = nullptr;  // the place's suffix
    engine::Text* placeText = nullptr;
    engine::ScreenObject* promotedIcon = nullptr;
    engine::ScreenObject* demotedIcon = nullptr;
    engine::ScreenObject* sameTierIcon = nullptr;
    engine::ScreenObject* calculatingIcon = nullptr;
    engine::Button* button = nullptr;
    std::string promotedButtonSprite = "tournament_button_promoted";
    std::string promotedPressedButtonSprite = "tournament_button_promoted_pressed";
    std::string demotedButtonSprite = "tournament_button_demoted";
    std::string demotedPressedButtonSprite = "tournament_button_demoted_pressed";
    std::string sameTierButtonSprite = "tournament_button_same_tier";
    std::string sameTierPressedButtonSprite = "tournament_button_same_tier_pressed";
    std::string calculatingResultsButtonSprite = "tournament_button_calculating";
    std::string calculatingResultsPressedButtonSprite = "tournament_button_calculating_pressed";
    ButtonSpriteState spriteState;
    std::function<void()> buttonClickedCallback;

    void Init();
    void UpdateTournamentState();
    void StartTournamentFinishCountdownCheck();
    std::string GetTournamentFinishCountdownString();
    void UpdateBottomCounterText(const std::string& text);
    void SetButtonCallback(std::function<void()> callback);
    void OnButtonClicked();

    void Update(float dt) override;

    // Adds the button's texts and icons to a lobby button.
    static DailyTournamentButtonScript* Build(engine::Button& lobbyButton);

  private:
    void ApplySpriteState(const std::string& sprite, const std::string& pressedSprite);
    std::string buttonSprite_;
};
