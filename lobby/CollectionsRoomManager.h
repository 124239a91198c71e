// The lobby screen controller, one per visit of the lobby: opens the lobby (the enter animation, or the
// rewards after a round), connects the lobby's widgets to each other and to the long-lived managers,
// opens the store, starts rounds, resyncs when the connection comes back, reloads after a restored
// profile, and undoes its registrations when the screen goes.
#pragma once

#include <functional>
#include <string>

#include "lobby/CollectionsRoomActivePopupsManager.h"
#include "lobby/PostRoundFlowManager.h"
#include "platform/object.h"
#include "platform/tasks.h"
#include "round/GameplayParamsManager.h"

namespace engine {
class CanvasGroup;
}

class CollectionCirclePanelScript;
class CollectionsRoomPopupsManager;
class CurrenciesHudManager;
class DailyMissionsButtonScript;
class DailyTournamentButtonScript;
class InAppUpdateManager;
class NextRoundScreenScript;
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
    // After the rewards screen: the wait before the sequence with the next-round flow, and otherwise the
    // wait and the fade of the dark layer.
    static constexpr float NEXT_ROUND_FLOW_SEQUENCE_DELAY = 0.7f;
    static constexpr float DARK_LAYER_LIFT_DELAY = 0.3f;
    static constexpr float DARK_LAYER_LIFT_FADE = 0.4f;
    static constexpr float FIRST_ROUND_TUTORIAL_DELAY = 0.25f;
    static constexpr float UNIQUE_MATERIAL_TUTORIAL_DELAY = 2;
    static constexpr float MATERIALS_TOOLTIP_DELAY = 0.65f;
    static constexpr float TOURNAMENT_TIER_TUTORIAL_DELAY = 0.85f;
    // Common, uncommon, rare and legendary: the materials any milestone takes.
    static constexpr int GENERAL_MATERIAL_KINDS = 4;
    // The collections and the milestone the tutorials are about.
    static constexpr const char* FIRST_COLLECTION = "collection_1";
    static constexpr const char* SECOND_COLLECTION = "collection_2";
    static constexpr const char* THIRD_COLLECTION = "collection_3";
    static constexpr float EDIT_FADE = 0.3f;
    static constexpr float NEXT_SCENE_DELAY = 0.5f;
    static constexpr int FIRST_ROUND_BET = 1;
    static constexpr int FIRST_ROUND_CARDS = 2;
    static constexpr float EXIT_FADE = 0.25f;
    // A resync whose reloads do not report an end within this time gives up waiting.
    static constexpr double RESYNC_TIME_LIMIT = 20;

    // The pre-round screen's object on the lobby and its controller.
    engine::ScreenObject* preBingoScreen = nullptr;
    PreBingoScreenManager* preBingoScreenManager = nullptr;
    CollectionsRoomPopupsManager* popupsManager = nullptr;
    CollectionsRoomActivePopupsManager activePopupsManager;
    PostRoundFlowManager postRoundFlowManager;
    engine::Weak<NextRoundScreenScript> nextRoundScreen;
    // Layers of the lobby: the top bar moves, the bottom bar and the side panels fade, the dark layer
    // covers the lobby until it has opened.
    engine::Weak<engine::ScreenObject> upperHudTransform;
    engine::Weak<engine::CanvasGroup> bottomHudCanvas;
    engine::Weak<engine::CanvasGroup> panelsCanvas;
    engine::Weak<engine::CanvasGroup> darkBackgroundLayerCanvas;
    engine::Weak<engine::ScreenObject> popupLayer;
    // Over every layer of the lobby, switched on when a round starts: it takes every tap.
    engine::Weak<engine::ScreenObject> inputBlocker;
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
    // A round ended in this visit: the daily-missions summary may show in the sequence.
    bool postBingoSequenceRunning = false;
    // The countdown waits for the buy-coins popup's chain (store, purchase) to close before it goes on.
    bool nextRoundResumePending = false;
    // The round is on its way: the lobby takes no more taps.
    bool roundStarting = false;
    // The popup sequence and the popups that arrived meanwhile are done for this visit.
    bool popupSequenceFinished = false;
    int popupSequenceStarts = 0;
    int firstRoundTutorialChecks = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update(float dt) override;

    void StartLobbyEnterAnimation();
    void StartLobbyExitAnimation();

    // The lobby popup sequence: nine kinds, each shown when due and waited for, then the popups that
    // arrived meanwhile, then OnLobbyPopupSequenceFinished. Each kind's step is one Show*Step below; a
    // step's popup comes from the factory, its due test from the kind's manager.
    void StartPopupsSequence();
    void ShowNextSequencePopup();
    void OnSequencePopupClosed(SequencePopupType closedSequencePopupType);
    // One level-up popup per level reached, then `sequenceFinishedCallback`.
    void ValidateLevelUp(std::function<void()> sequenceFinishedCallback);
    void OnLevelUpPopupClosed(std::function<void()> onCollectionPopupClosed);
    // One results popup per unclaimed tournament result, then `sequenceFinishedCallback`.
    void ValidateTournamentResultsPopup(std::function<void()> sequenceFinishedCallback);
    void OnLobbyPopupSequenceFinished();
    // The app-update prompt goes over everything: the sequence (and the tutorials after it) wait for its
    // answer, and popups that come on their own meanwhile are kept for later.
    void OnAppUpdatePromptOpened();
    void OnAppUpdatePromptClosed();
    // The countdown screen of the same round again.
    void ShowNextRoundScreen();

    // The lobby's guided tutorials: when each starts, what it points at and what the player's taps do.
    // The first round's on the next collection's play button, while no round has been played.
    void CheckFirstRoundTutorial();
    // The first milestone's craft, when milestone 1 of level 3 of the first collection can be crafted.
    bool HasFirstMilestoneTutorialPending() const;
    void ShowFirstMilestoneTutorial();
    // After each craft: the second collection's milestone that needs the collection's unique material.
    void OnMilestoneCrafted();
    void CheckMilestoneWithUniqueMaterialTutorial();
    // When the third collection has been unlocked: the second and third side by side.
    void ShowCollectionUnlockTutorial();
    // After a promotion into the tournament tutorial's tier in this visit.
    bool TournamentTierTutorialPending() const;
    void CheckTournamentTierTutorial();

    // The store on a tab (0 its default); a store already shown only switches its tab.
    void ShowStoreScreen(int preSelectedTab);
    void OnVisitStoreButtonCallback(int tab) { ShowStoreScreen(tab); }
    void CheckFreeCoinsButton();

    // A collection's play button: the pre-round screen, or the fixed first round of a new player.
    void OnPlayButtonClicked(const std::string& selectedCollectionId);
    void OnPlayButtonClicked();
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
    // The end of the rewards screen: the skip's time scale back to 1, the summary reset, the choice of the
    // next-round flow, and the lobby's popups.
    void OnRewardsSequenceFinished();

    void OnCollectionUnlockedCallback(const std::string& collectionId);
    void OnCollectionCompletedCallback(const std::string& collectionId);
    void OnDailyTournamentsInfoButtonClicked();
    void OnTournamentResultsPopupClosed();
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
    void SetDarkLayerArtShown(bool shown);
    // The map's panel that shows collection n (the ring's slot n when none does).
    CollectionCirclePanelScript* CollectionPanel(int collectionNumber) const;
    void ShowUniqueMaterialNodeTutorial();
    void ShowUniqueMaterialPopupTutorial();
    // The next-round flow's choice after the rewards screen.
    void ApplyFlowGate();
    bool OnlyNextRoundScreenOpen() const;
    // Sequence steps: each opens its kind's popup when due (its close goes on with the sequence) and
    // returns whether it did.
    bool ShowDailyMissionsStep();
    bool ShowMysteryBoxesStep();
    bool ShowUsernameStep();
    bool ShowNotificationsExplainedStep();
    bool ShowRateUsStep();
    bool ShowDailyBundleStep();
    bool ShowNewLobbyStep();
    std::function<void()> SequenceStepClosed(SequencePopupType kind);

    int connectionListenerId_ = 0;
    int restoreListenerId_ = 0;
    // The sequence reached its next step while the update prompt was up.
    bool sequenceHeldForUpdate_ = false;
};
