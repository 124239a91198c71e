// The lobby screen controller, one per visit of the lobby: opens the lobby (the enter animation, or the
// rewards after a round), connects the lobby's widgets to each other and to the long-lived managers,
// opens the store, starts rounds, resyncs when the connection comes back, reloads after a restored
// profile, and undoes its registrations when the screen goes.
#pragma once

#include <functional>
#include <string>

#include "lobby/CollectionsRoomActivePopupsManager.h"
#include "platform/engine.h"
#include "platform/tasks.h"
#include "round/GameplayParamsManager.h"

namespace engine {
class CanvasGroup;
}

class CollectionsRoomPopupsManager;
class CurrenciesHudManager;
class DailyMissionsButtonScript;
class DailyTournamentButtonScript;
class InAppUpdateManager;
class PlayerCommunityButtonScript;
class PlayerLevelHudScript;
class PreBingoScreenManager;
class ScrollableCollectionsPanelScript;
class RewardedVideoButtonScript;
class RewardsScreenManager;
class SpecialOffersPanelScript;
class StoreButtonScript;
class StoreScreenManager;

class CollectionsRoomManager : public engine::Behaviour {
  public:
    static constexpr const char* LOBBY_SCREEN = "Game Assets/Scenes/CollectionsRoomScreen";
    static constexpr const char* MIGRATION_SCREEN = "Game Assets/Scenes/MigrationScreen";
    static constexpr const char* INTRODUCTORY_SLIDES_SCREEN = "IntroductorySlidesScene";
    static constexpr const char* TRANSITION_SCREEN = "loadingGui";
    static constexpr float DEFAULT_BALL_CALL_INTERVAL = 5;
    static constexpr float TOP_BAR_HIDDEN_Y = 250;
    static constexpr float TOP_BAR_BOUNCE_Y = -15;
    static constexpr float DARK_LAYER_FADE = 0.6f;
    static constexpr float POPUPS_SEQUENCE_DELAY = 0.5f;
    static constexpr float EXIT_FADE = 0.25f;
    // A resync whose reloads do not report an end within this time gives up waiting.
    static constexpr double RESYNC_TIME_LIMIT = 20;

    // The pre-round screen's object on the lobby and its controller.
    engine::ScreenObject* preBingoScreen = nullptr;
    PreBingoScreenManager* preBingoScreenManager = nullptr;
    CollectionsRoomPopupsManager* popupsManager = nullptr;
    CollectionsRoomActivePopupsManager activePopupsManager;
    // Layers of the lobby: the top bar moves, the bottom bar and the side panels fade, the dark layer
    // covers the lobby until it has opened.
    engine::Weak<engine::ScreenObject> upperHudTransform;
    engine::Weak<engine::CanvasGroup> bottomHudCanvas;
    engine::Weak<engine::CanvasGroup> panelsCanvas;
    engine::Weak<engine::CanvasGroup> darkBackgroundLayerCanvas;
    engine::Weak<engine::ScreenObject> popupLayer;
    // The store screen: its template, where it is made and the one that is shown.
    engine::Prefab storeScreenTemplate;
    engine::Weak<engine::ScreenObject> storeScreenCanvasParent;
    engine::Weak<StoreScreenManager> purchaseScreenManagerInstance;
    // The collections map and the width of the lobby's own rectangle it is laid out on.
    ScrollableCollectionsPanelScript* collectionsMap = nullptr;
    float canvasWidth = 1080;
    // The rewards screen of this visit and the layer it sits on.
    engine::Weak<RewardsScreenManager> rewardsScreenManager;
    engine::Weak<engine::ScreenObject> postBingoCanvasParent;
    // The head-up display and the lobby's buttons.
    engine::Weak<CurrenciesHudManager> currenciesHudManager;
    engine::Weak<PlayerLevelHudScript> playerLevelHud;
    engine::Weak<PlayerCommunityButtonScript> playerCommunityButton;
    engine::Weak<StoreButtonScript> storeButton;
    engine::Weak<RewardedVideoButtonScript> rewardedVideoButton;
    engine::Weak<DailyTournamentButtonScript> dailyTournamentButton;
    engine::Weak<DailyMissionsButtonScript> dailyMissionsButton;
    engine::Weak<SpecialOffersPanelScript> specialOffersPanel;
    engine::Weak<InAppUpdateManager> inAppUpdateManager;

    bool noConnectionModeActive = false;
    bool rateUsTriggerPending = false;
    bool resyncRunning = false;
    // The connection came back during a resync: one more after it.
    bool resyncAgain = false;
    // The rewards screen was shown on arrival, with the round's totals.
    bool rewardsScreenShown = false;
    int popupSequenceStarts = 0;

    void Start() override;
    void OnDestroy() override;

    void StartLobbyEnterAnimation();
    void StartLobbyExitAnimation();
    void StartPopupsSequence();
    void ShowNextSequencePopup();
    void OnLobbyPopupSequenceFinished();
    // The store on a tab (0 its default); a store already shown only switches its tab.
    void ShowStoreScreen(int preSelectedTab);
    void OnVisitStoreButtonCallback(int tab) { ShowStoreScreen(tab); }
    void CheckFreeCoinsButton();

    // A collection's play button.
    void OnCollectionPlayButtonClicked(const std::string& collectionId);
    void OnPlayButtonClicked(const std::string& collectionId) { OnCollectionPlayButtonClicked(collectionId); }
    void ActivatePreBingoScreen();
    // The pre-round screen's exit callback.
    void HidePreBingoScreen();
    void OnPreBingoScreenExit() { HidePreBingoScreen(); }
    // Spends the round's tickets and coins, prepares the round and leaves for it.
    void LoadLevel(bool fromPreBingoScreen);
    // The intro slides before the player's first round, else the transition screen.
    void LoadNextScene();
    // The rewards screen with the round's totals and chests, after a round that left rewards pending.
    void ShowPostBingoSequence();
    // The end of the rewards sequence: the skip's time scale back to 1, the summary reset, the dark layer
    // lifted and the lobby's popups.
    void OnRewardsScreenFinished();

    void OnCollectionUnlockedCallback(const std::string& collectionId);
    void OnCollectionCompletedCallback(const std::string& collectionId);
    void OnDailyTournamentsInfoButtonClicked();
    void OnTournamentResultsPopupClosed() {}
    void OnUsernameChanged();
    void OnAvatarChanged();

    void OnInternetConnectionChanged(bool connectionAvailable);
    engine::Task BeginResync(std::function<void()> resyncFinishedCallback);
    void OnProfileRestoreCompleted();

    // The ball-call interval of a round by daub speed, power-up choice and card count.
    static float BallCallInterval(DaubSpeed speed, bool withPowerUps, int cards);

    // The avatar, the store button and whether free-coins videos are offered.
    void SetUpHud();

  private:
    engine::Task Opening();
    void OpeningFirstFrame();
    void OpeningSecondFrame();
    void SetUpPreBingoScreen();
    void StartResync();
    void SetUpCollectionsMap();

    int connectionListenerId_ = 0;
    int restoreListenerId_ = 0;
};
