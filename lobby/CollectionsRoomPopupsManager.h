// The lobby's popups factory, one per lobby visit: makes every popup and panel the lobby shows from its
// template, registers it open with the tracker before making it and closed when its exit begins, and
// wires its callbacks to the lobby, to other popups and to the long-lived managers. It decides nothing
// about when a popup is due.
#pragma once

#include <functional>
#include <string>

#include "lobby/CollectionsRoomActivePopupsManager.h"
#include "platform/object.h"
#include "round/PowerUpType.h"

class CurrenciesHudManager;
class DailyTournamentPopupScript;
class MilestoneAndInventoryPopupManager;
class NextRoundScreenScript;
class OfferPopupScript;
class PlayerCommunityPopupScript;
class PopupAnimator;
class PowerUpSelectorScreenManager;
struct LeaderboardPlayerData;
struct TournamentResultData;

class CollectionsRoomPopupsManager : public engine::Behaviour {
  public:
    static constexpr float LEVEL_UP_CLOSE_DELAY = 0.5f;
    static constexpr int LEVEL_UP_FLYING_TICKETS = 5;
    static constexpr int TOURNAMENT_FLYING_ICONS = 10;
    static constexpr float LOGO_ANIMATION_SECONDS = 1.55f;
    static constexpr float SELECTOR_TUTORIAL_DELAY = 0.4f;
    static constexpr float EQUIP_TUTORIAL_DELAY = 0.2f;
    // The store opener's tabs; 0 opens the store on its default tab.
    using StoreOpener = std::function<void(int tab)>;

    // Templates, one per kind of popup.
    engine::Prefab buyCoinsPopupTemplate, buyTicketsPopupTemplate, buyGemsPopupTemplate,
        purchaseConfirmationPopupTemplate, collectionUnlockedPopupTemplate, collectionUnlockedWithPowerUpPopupTemplate,
        dailyMissionsSummaryPopupTemplate, mysteryBoxesOpeningPopupTemplate, dailyMissionsPopupTemplate,
        notificationsExplainedPopupTemplate, dailyTournamentsPopupTemplate, tournamentResultsPopupTemplate,
        tournamentPromotionPopupTemplate, tiersInfoScreenTemplate, rateUsPopupTemplate,
        collectionCompletedPopupTemplate, collectionsCraftingPopupTemplate, milestoneAndInventoryPopupTemplate,
        powerUpSelectorTemplate, keyCollectedAnimationTemplate, profileAndSettingsPopupTemplate, usernamePopupTemplate,
        avatarPopupTemplate, levelUpPopupTemplate, loadingScreenTemplate, logoAnimationTemplate,
        welcomePackPopupTemplate, dailyBundlePopupTemplate, newLobbyPopupTemplate, powerUpDemoTemplate,
        playerCommunityPopupTemplate, nextRoundScreenTemplate, unusedMaterialsPopupTemplate,
        leaderboardPlayerProfilePopupTemplate;

    // The popup layer: new popups are its last children, so they cover the older ones.
    engine::ScreenObject* popupCanvasParent = nullptr;
    engine::Weak<engine::ScreenObject> missionsButtonTransform;
    engine::Weak<CurrenciesHudManager> currenciesHudManager;
    CollectionsRoomActivePopupsManager* activePopupsManager = nullptr;
    bool nextRoundFlowActive = false;
    engine::Weak<PopupAnimator> currentLoadingScreen;
    // Shows of the loading screen not hidden yet; the one overlay goes when the last is hidden.
    int loadingScreenShows = 0;
    bool tournamentResultsPopupActivated = false;
    bool promotedInLastTournamentResult = false;
    std::function<void()> usernameChangedCallback;
    std::function<void()> avatarChangedCallback;
    std::function<void()> profileChangedListener;

    void Init(CollectionsRoomActivePopupsManager* tracker) { activePopupsManager = tracker; }
    void SetNextRoundFlowActive(bool active) { nextRoundFlowActive = active; }
    void SetOnUsernameChangedCallback(std::function<void()> callback) { usernameChangedCallback = std::move(callback); }
    void SetOnAvatarChangedCallback(std::function<void()> callback) { avatarChangedCallback = std::move(callback); }
    void SetTutorialScreenActive(bool screenActive);

    void ShowProfileAndSettingsPopup();
    void ShowEditProfilePopup();
    void ShowUsernamePopup(std::function<void()> finishedCallback);
    void ShowSelectAvatarPopup();
    void OnPlayerUsernameChanged();
    void OnPlayerAvatarChanged();
    void ShowLevelUpPopup(std::function<void()> popupClosedCallback);
    void ShowCollectionUnlockedPopup(const std::string& collectionId, std::function<void()> popupClosedCallback);
    void ShowBuyTicketsPopup(StoreOpener storeButtonCallback);
    void ShowBuyCoinsPopup(StoreOpener storeButtonCallback, std::function<void()> exitCallback);
    void ShowBuyGemsPopup(StoreOpener storeButtonCallback);
    void ShowPurchaseConfirmationPopup();
    void ShowDailyMissionsSummaryPopup(std::function<void()> onExitCallback);
    void ShowMysteryBoxesOpeningPopup(std::function<void()> onExitCallback);
    void ShowAutoMysteryBoxesOpeningPopup();
    void ShowDailyMissionsPopup(std::function<void()> onExitCallback);
    DailyTournamentPopupScript* ShowDailyTournamentsPopup(std::function<void()> onExitCallback);
    void ShowTournamentResultsPopup(std::function<void()> onExitCallback);
    void ShowAutoTournamentResultsPopup(std::function<void()> closedCallback);
    void ShowTournamentPromotedScreen(const TournamentResultData& result, std::function<void()> exitCallback);
    void ShowTiersInfoScreen(int playerTierId);
    void ShowLeaderboardPlayerProfilePopup(const LeaderboardPlayerData& leaderboardPlayerData);
    void ShowNotificationsExplainedPopup(std::function<void(bool)> onExitCallback);
    void ShowCollectionsCraftingPopup(StoreOpener storeButtonCallback);
    MilestoneAndInventoryPopupManager* ShowMilestoneAndInventoryPopup(const std::string& collectionId,
                                                                      int collectionLevel, int milestoneIndex);
    void ShowRateUsPopup(std::function<void()> callback);
    void ShowCollectionCompletedPopup(const std::string& completedCollectionId,
                                      std::function<void()> popupClosedCallback);
    void ShowWelcomePackPopup();
    void ShowDailyBundlePopup(std::function<void()> closedCallback);
    void ShowLoadingScreen();
    void HideLoadingScreen(std::function<void()> callback);
    void ShowLogoAnimation(std::function<void()> callback);
    void ShowPowerUpSelectorScreen(PowerUpType selectedPowerUpId, std::function<void()> onExitCallback);
    void ShowPowerUpDemoScreen(std::function<void()> onExitCallback);
    void ShowNewLobbyPopup(std::function<void()> onExitCallback);
    PlayerCommunityPopupScript* ShowPlayerCommunityPopup();
    NextRoundScreenScript* ShowNextRoundScreen();
    void ShowUnusedMaterialsPopup(const std::string& completedCollectionId, int unusedMaterialsCount,
                                  int materialsCoinsRewardAmount);

  private:
    enum Marks { None = 0, Sequence = 1, AboveLayer = 2 };
    // Registers the kind open and makes the popup; without a template the kind is registered closed
    // again, `onMissing` runs and nothing is returned.
    template <class T>
    T* Open(PopupType kind, const engine::Prefab& prefab, int marks, const std::function<void()>& onMissing);
    // The exit callback of the common steps: the kind closed, then the caller's callback.
    std::function<void()> Closed(PopupType kind, std::function<void()> then);
    void Registered(PopupType kind, bool open);
    void ShowKeyAnimation(std::function<void()> finished);
    // An offer's purchase: the loading screen while the store works, then the confirmation.
    void WireOfferPurchaseFlow(OfferPopupScript& popup);
    void StartSelectorTutorial(PowerUpSelectorScreenManager* selector, PowerUpType newPowerUp);
};
