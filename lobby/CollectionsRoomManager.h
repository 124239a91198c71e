// The lobby screen controller, one per visit of the lobby: receives the player back after a round, opens
// the pre-round screen for a collection, and starts the round with the pre-round screen's choices.
#pragma once

#include <set>
#include <string>

#include "platform/engine.h"
#include "round/GameplayParamsManager.h"

namespace engine {
class CanvasGroup;
}

class CollectionsRoomPopupsManager;
class CurrenciesHudManager;
class PlayerCommunityButtonScript;
class PlayerLevelHudScript;
class PreBingoScreenManager;
class ScrollableCollectionsPanelScript;
class RewardedVideoButtonScript;
class RewardsScreenManager;
class StoreButtonScript;

class CollectionsRoomManager : public engine::Behaviour {
  public:
    static constexpr const char* PRE_BINGO_POPUP = "PreBingoScreen";
    static constexpr const char* INTRODUCTORY_SLIDES_SCREEN = "IntroductorySlidesScene";
    static constexpr const char* TRANSITION_SCREEN = "loadingGui";
    static constexpr const char* REWARDS_SCREEN = "RewardsScreen";
    static constexpr float DEFAULT_BALL_CALL_INTERVAL = 5;

    // The pre-round screen's object on the lobby and its controller.
    engine::ScreenObject* preBingoScreen = nullptr;
    PreBingoScreenManager* preBingoScreenManager = nullptr;
    CollectionsRoomPopupsManager* popupsManager = nullptr;
    // The lobby's content, faded out when a round starts.
    engine::CanvasGroup* lobbyContent = nullptr;
    // The collections map and the width of the lobby's own rectangle it is laid out on.
    ScrollableCollectionsPanelScript* collectionsMap = nullptr;
    float canvasWidth = 1080;
    // Popups of the lobby that are open.
    std::set<std::string> openPopups;
    // The rewards screen was shown on arrival, with the round's totals.
    bool rewardsScreenShown = false;
    // The rewards screen of this visit and the layer it sits on.
    engine::Weak<RewardsScreenManager> rewardsScreenManager;
    engine::Weak<engine::ScreenObject> postBingoCanvasParent;
    // The head-up display.
    engine::Weak<CurrenciesHudManager> currenciesHudManager;
    engine::Weak<PlayerLevelHudScript> playerLevelHud;
    engine::Weak<PlayerCommunityButtonScript> playerCommunityButton;
    engine::Weak<StoreButtonScript> storeButton;
    engine::Weak<RewardedVideoButtonScript> rewardedVideoButton;

    void Start() override;

    // A collection's play button.
    void OnCollectionPlayButtonClicked(const std::string& collectionId);
    void ActivatePreBingoScreen();
    // The pre-round screen's exit callback.
    void HidePreBingoScreen();
    // Spends the round's tickets and coins, prepares the round and leaves for it.
    void LoadLevel(bool fromPreBingoScreen);
    // The intro slides before the player's first round, else the transition screen.
    void LoadNextScene();
    // The rewards screen with the round's totals and chests, after a round that left rewards pending.
    void ShowPostBingoSequence();
    // The end of the rewards sequence: the skip's time scale back to 1 and the summary reset.
    void OnRewardsScreenFinished();

    // The ball-call interval of a round by daub speed, power-up choice and card count.
    static float BallCallInterval(DaubSpeed speed, bool withPowerUps, int cards);

    // The avatar, the two countdown buttons and whether free-coins videos are offered; at the start and
    // after the level-up popup.
    void SetUpHud();

  private:
    void SetUpPreBingoScreen();
    void SetUpCollectionsMap();
    void OnArrival();
};
