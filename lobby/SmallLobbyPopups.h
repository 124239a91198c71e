// The small popups of the lobby: level up, the new lobby's announcement, rate us, leftover unique
// materials and the loading screen.
#pragma once

#include <functional>
#include <string>

#include "core/widgets/SmallPopup.h"

// Lobby popups of one shape: each derives from SmallPopup and builds its content in its own Layout
// override. Three of them also have an Init, and three clear enterOnStart in the constructor while
// the others keep the base's setting. Widgets are held through weak handles, which do not keep
// their objects alive, so code has to get and test a handle before using it.
class LevelUpPopupScript : public SmallPopup {
  public:
    engine::Weak<engine::Text> levelReachedText;
    engine::Weak<engine::Text> rewardAmountText;
    engine::Weak<engine::Image> rewardIconImage;
    engine::Weak<engine::Button> okButton;
    engine::Weak<engine::AudioSource> levelUpSfx;
    std::string levelUpClip = "level_up";
    std::function<void()> okButtonCallback;
    float sfxDelay = 0.3f;
    int rewardAmount = 0;
    float ticketsFlySpeed = 0.25f;
    float ticketsFlyInterval = 0.035f;

    // Cleared in the constructor so that the setting is in place before any engine callback can
    // read it.
    LevelUpPopupScript() { enterOnStart = false; }
    void Init(int levelReached, int reward, std::function<void()> okCallback);
    void OnOkButtonClicked();
    engine::Vec2 RewardIconPosition() const;

  protected:
    void Layout() override;
};

// Needs no Init; its continue handler does nothing beyond closing through the base.
class NewLobbyPopupScript : public SmallPopup {
  public:
    void OnContinueButtonClicked() { Close(); }

  protected:
    void Layout() override;
};

class RateUsPopupScript : public SmallPopup {
  public:
    RateUsPopupScript() { enterOnStart = false; }
    void Init();
    void OnRateButtonClicked();
    void OnLaterButtonClicked();

  protected:
    void Layout() override;
};

class UnusedMaterialsPopupScript : public SmallPopup {
  public:
    static constexpr float EXIT_DELAY = 1.0f;
    engine::Weak<engine::Text> materialsCountText;
    engine::Weak<engine::Text> coinsCountText;
    engine::Weak<engine::Image> materialImage;
    engine::Weak<engine::Image> coinsImage;
    engine::Weak<engine::Button> claimButton;
    int coinsAmount = 0;

    void Init(const std::string& completedCollectionId, int unusedMaterialsCount, int materialsCoinsRewardAmount);
    void OnClaimButtonClicked();

  protected:
    void Layout() override;
};

class LoadingScreenScript : public SmallPopup {
  public:
    LoadingScreenScript() { enterOnStart = false; }

  protected:
    void Layout() override;
};
