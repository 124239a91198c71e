/*
 * Runs the lobby from its opening to the start of a round. OpeningFirstFrame wires the popup
 * factory, the tracker, the map and the shared managers to the lobby; OpeningSecondFrame then
 * takes the rewards road of a finished round or the plain entrance. Both lead into a chain of
 * popup steps, in which a step with nothing to show counts as closed at once, and the end of the
 * chain picks the next screen or tutorial. LoadLevel takes the payment, fills the shared round
 * values and leaves. Callbacks reach the lobby through weak handles, and OnDestroy withdraws the
 * listeners.
 */
#include "lobby/CollectionsRoomManager.h"

#include "collections/CollectionCirclePanelScript.h"
#include "collections/CollectionMilestonesNodesScript.h"
#include "collections/CollectionNodeScript.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "collections/MilestoneAndInventoryPopupManager.h"
#include "collections/MilestoneTabManager.h"
#include "collections/RewardsScreenManager.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "core/AnalyticsManager.h"
#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/InternetConnectionChecker.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerLevelManager.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/EngagementPopups.h"
#include "engagement/GameNotificationsManager.h"
#include "engagement/HourlyBonusManager.h"
#include "engagement/MysteryBoxesManager.h"
#include "engagement/RateUsManager.h"
#include "lobby/CollectionsRoomPopupsManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/FTUEManager.h"
#include "lobby/GameTutorialsManager.h"
#include "lobby/NextRoundScreenScript.h"
#include "lobby/PlayerAvatarSpritesManager.h"
#include "lobby/PlayerCommunityButtonScript.h"
#include "lobby/PlayerCommunityPopupScript.h"
#include "lobby/PlayerLevelHudScript.h"
#include "lobby/RewardedVideoButtonScript.h"
#include "lobby/StoreButtonScript.h"
#include "platform/frame.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "round/BallMovementManager.h"
#include "round/PowerUpsDataManager.h"
#include "round/PreBingoScreenManager.h"
#include "round/RoundServices.h"
#include "round/SummaryManager.h"
#include "round/VariableDaubSpeedManager.h"
#include "round/VariableGuaranteedDaubsManager.h"
#include "store/InAppPurchasingManager.h"
#include "store/RewardedVideosManager.h"
#include "store/SpecialSalesManager.h"
#include "store/StorePopups.h"
#include "tournaments/DailyTournamentButtonScript.h"
#include "tournaments/DailyTournamentPopupScript.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/TournamentPopupParts.h"

namespace {

const char* SpeedName(DaubSpeed speed) {
    switch (speed) {
        case DaubSpeed::Fast: return "Fast";
        case DaubSpeed::Slow: return "Slow";
        case DaubSpeed::Regular: return "Regular";
        default: return "None";
    }
}

// Gives the names of the equipped power-ups as a JSON array in stack order, for the event that
// LoadLevel logs. Without a catalogue the array is empty.
std::string EquippedStackJson() {
    engine::Json list = engine::Json::array();
    if (const PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance())
        for (const auto& entry : catalogue->selectedPowerUpStackData)
            list.push_back(PowerUpsDataManager::PowerUpName(entry.powerup_enum));
    return list.dump();
}

}  // namespace

// Falls back to the default interval when there is no configuration or it has no gameplay data, so
// LoadLevel has a value to set in either case.
float CollectionsRoomManager::BallCallInterval(DaubSpeed speed, bool withPowerUps, int cards) {
    GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    if (!gameplay) return DEFAULT_BALL_CALL_INTERVAL;
    return BallMovementManager::BallCallIntervalFor(*gameplay, speed, withPowerUps, cards);
}

// Announced as soon as the object wakes; OnDestroy takes the announcement back with Gone.
void CollectionsRoomManager::Awake() { engine::Announced<CollectionsRoomManager>::Shown(*this); }

void CollectionsRoomManager::Start() { StartTask(Opening()); }

// The opening is spread over two frames. The first half sets up the callbacks and the dark layer,
// and the second half starts animations and popups that depend on them, so the order must stay.
engine::Task CollectionsRoomManager::Opening() {
    OpeningFirstFrame();
    co_await engine::NextFrame();
    OpeningSecondFrame();
}

void CollectionsRoomManager::OpeningFirstFrame() {
    // Most callbacks below are stored in objects that can outlive the lobby, so they capture this
    // weak handle and check it at the call instead of using the plain pointer.
    engine::Weak<CollectionsRoomManager> self(this);
    // 1. The factory and the tracker know each other.
    if (popupsManager) {
        // The link goes both ways: the factory reports opened and closed popups to the tracker,
        // and the tracker asks the factory to show the pending ones. The tracker is a member of
        // the lobby, so this pointer is good for as long as the lobby lives.
        popupsManager->activePopupsManager = &activePopupsManager;
        popupsManager->usernameChangedCallback = [self] {
            if (auto* lobby = self.get()) lobby->OnUsernameChanged();
        };
        popupsManager->avatarChangedCallback = [self] {
            if (auto* lobby = self.get()) lobby->OnAvatarChanged();
        };
        popupsManager->currenciesHudManager = currenciesHudManager;
    }
    activePopupsManager.popupsManager = popupsManager;
    activePopupsManager.currenciesHudManager = currenciesHudManager;
    // 2. The collections map.
    SetUpCollectionsMap();
    // 3. The pre-round screen.
    SetUpPreBingoScreen();
    // 4.
    if (StoreButtonScript* button = storeButton.get()) button->Init();
    // 5. The lobby stays dark until it has opened.
    if (engine::CanvasGroup* dark = darkBackgroundLayerCanvas.get()) {
        // The layer is made active and opaque here and faded away later, by
        // StartLobbyEnterAnimation on the plain entrance or by OnRewardsSequenceFinished after a
        // round.
        dark->object().SetActive(true);
        dark->alpha = 1;
    }
    if (engine::ScreenObject* layer = popupLayer.get()) layer->SetActive(true);
    // 6.
    SetUpHud();
    // 7. The tournament button.
    if (DailyTournamentButtonScript* button = dailyTournamentButton.get()) {
        button->Init();
        button->buttonClickedCallback = [self] {
            if (auto* lobby = self.get()) lobby->OnDailyTournamentsInfoButtonClicked();
        };
    }
    // 8. The community button.
    if (PlayerCommunityButtonScript* button = playerCommunityButton.get()) {
        // The survey callback is kept by the popup and needs the button, not the lobby, so the
        // button gets a weak handle of its own.
        engine::Weak<PlayerCommunityButtonScript> community(button);
        button->buttonClickedCallback = [self, community] {
            CollectionsRoomManager* lobby = self.get();
            if (!lobby || !lobby->popupsManager) return;
            if (PlayerCommunityPopupScript* popup = lobby->popupsManager->ShowPlayerCommunityPopup())
                popup->surveyButtonCallback = [community] {
                    if (PlayerCommunityButtonScript* b = community.get()) b->OnSurveyOpened();
                };
        };
    }
    // 9. The offers panel.
    if (SpecialOffersPanelScript* offers = specialOffersPanel.get()) {
        offers->Init();
        offers->dailyBundleButtonClickedCallback = [self] {
            if (auto* lobby = self.get(); lobby && lobby->popupsManager)
                lobby->popupsManager->ShowDailyBundlePopup(nullptr);
        };
        offers->welcomePackButtonClickedCallback = [self] {
            if (auto* lobby = self.get(); lobby && lobby->popupsManager) lobby->popupsManager->ShowWelcomePackPopup();
        };
    }
    // 10. The tournament manager.
    if (DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance()) {
        // One closure serves both the leaderboard's automatic update and the state change. It
        // captures the button's handle, so the update does not need the lobby.
        engine::Weak<DailyTournamentButtonScript> button = dailyTournamentButton;
        auto update = [button] {
            if (DailyTournamentButtonScript* b = button.get()) b->UpdateTournamentState();
        };
        tournaments->SetTournamentLeaderboardAutoUpdate(true, update);
        tournaments->stateChangedCallback = update;
        // Serves results that come in while the lobby is open. The inner callback looks the lobby
        // up again, because the popup may close long after this one has run.
        tournaments->tournamentResultCallback = [self] {
            CollectionsRoomManager* lobby = self.get();
            if (!lobby || !lobby->popupsManager) return;
            lobby->popupsManager->ShowAutoTournamentResultsPopup([self] {
                if (auto* again = self.get()) again->OnTournamentResultsPopupClosed();
            });
        };
    }
    // 11. The mystery boxes manager; a lobby that is gone is never called.
    if (MysteryBoxesManager* boxes = MysteryBoxesManager::Instance())
        boxes->SetOpeningAvailableListener([self] {
            if (auto* lobby = self.get(); lobby && lobby->popupsManager)
                lobby->popupsManager->ShowAutoMysteryBoxesOpeningPopup();
        });
    // 12. The connectivity watchdog.
    if (InternetConnectionChecker* watchdog = InternetConnectionChecker::Instance())
        connectionListenerId_ = watchdog->InternetConnectionCallback.Add([self](bool available) {
            if (auto* lobby = self.get()) lobby->OnInternetConnectionChanged(available);
        });
    // 13. The free-coins button.
    CheckFreeCoinsButton();
    // 14.
    RoundServices::Current().LogEvent("sf10_lobby_loaded", {});
    // 15. The purchasing manager.
    if (InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance())
        purchasing->purchaseCompletedListener = [self] {
            // The purchase may have changed what the player is offered, so the free-coins button
            // is checked again after the log line.
            const MasterDataSaver* store = MasterDataSaver::Instance();
            GlobalVars::ShowLog(std::string("PurchaseCompletedListener listener invoked, payer ") +
                                (store && store->payer ? "True" : "False"));
            if (auto* lobby = self.get()) lobby->CheckFreeCoinsButton();
        };
    // 16. The rate-us prompt is asked once per visit.
    // (The review flow is loaded when the prompt opens and launched only on the player's RATE.)
    if (RateUsManager* rateUs = RateUsManager::Instance()) rateUsTriggerPending = rateUs->RateUsTriggeringPending();
    // 17.
    activePopupsManager.lobbySequenceFinishedCallback = [self] {
        // The tracker empties this callback before it runs it, so OnLobbyPopupSequenceFinished is
        // reached once per lobby, after the last sequence step and the last pending popup.
        if (auto* lobby = self.get()) lobby->OnLobbyPopupSequenceFinished();
    };
}

// Chooses the road into the lobby. With pendingRewards set, the rewards screen comes first and the
// popup sequence starts after it; otherwise the top bar slides in and the sequence starts from
// StartLobbyEnterAnimation.
void CollectionsRoomManager::OpeningSecondFrame() {
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    if (params && params->pendingRewards) {
        ShowPostBingoSequence();
    } else {
        // The summary is cleared and the sequencer set to normal speed here for the plain
        // entrance. On the rewards road this must wait for OnRewardsSequenceFinished, because the
        // rewards screen is still filled from the summary.
        SummaryManager::ResetSummary();
        engine::Engine::Current().sequencer().timeScale = 1;
        StartLobbyEnterAnimation();
    }
    RoundServices::Current().LogEvent("screen_loaded", {{"screen_name", std::string("collections_room")}});
    if (GlobalVars* globals = GlobalVars::Instance()) {
        engine::Weak<CollectionsRoomManager> self(this);
        // The id is kept so that OnDestroy can remove this one listener and leave the others of
        // the event in place.
        restoreListenerId_ = globals->onRecoverSuccessEvent.Add([self] {
            if (auto* lobby = self.get()) lobby->OnProfileRestoreCompleted();
        });
    }
}

// Undoes the registrations of the opening. The managers are looked up again and may be null, since
// they can be gone before the lobby is. A callback added to a shared manager during the opening
// needs its counterpart here.
void CollectionsRoomManager::OnDestroy() {
    engine::Announced<CollectionsRoomManager>::Gone(*this);
    if (DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance()) {
        tournaments->SetTournamentLeaderboardAutoUpdate(false, nullptr);
        tournaments->stateChangedCallback = nullptr;
        tournaments->tournamentResultCallback = nullptr;
    }
    if (CollectionsProgressManager* progress = CollectionsProgressManager::Instance())
        progress->pieceCraftedCallback = nullptr;
    if (InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance())
        purchasing->purchaseCompletedListener = nullptr;
    // An id of zero means the listener was not added, for example when there was no connectivity
    // checker at the opening, so there is nothing to remove.
    if (InternetConnectionChecker* watchdog = InternetConnectionChecker::Instance(); watchdog && connectionListenerId_)
        watchdog->InternetConnectionCallback.Remove(connectionListenerId_);
    if (GlobalVars* globals = GlobalVars::Instance(); globals && restoreListenerId_)
        globals->onRecoverSuccessEvent.Remove(restoreListenerId_);
    // The boxes would otherwise keep a listener whose lobby is gone.
    if (MysteryBoxesManager* boxes = MysteryBoxesManager::Instance()) boxes->SetOpeningAvailableListener(nullptr);
    // A tutorial left by a reload must not call into a lobby that is gone.
    if (GameTutorialsManager* tutorials = GameTutorialsManager::Instance())
        tutorials->ClearTutorialFinishedCallback(this);
}

// Slides the top bar in, lifts the dark layer and starts the popup sequence, the three running
// side by side. The bar waits 0.25 s, moves to its bounce position in 0.2 s, rests for 0.025 s and
// settles at 0 in 0.075 s, so it stands still after 0.55 s.
void CollectionsRoomManager::StartLobbyEnterAnimation() {
    auto& sequencer = engine::Engine::Current().sequencer();
    if (engine::ScreenObject* top = upperHudTransform.get()) {
        // Set before the sequence is made, because the sequence first waits 0.25 s and the bar
        // must be out of view during that time.
        top->rect.anchoredPosition = {0, TOP_BAR_HIDDEN_Y};
        auto s = sequencer.CreateSequence();
        s->SetOwner(this);
        s->AppendInterval(0.25f);
        s->Append(engine::tween::MoveY(top, TOP_BAR_BOUNCE_Y, 0.2f));
        s->AppendInterval(0.025f);
        s->Append(engine::tween::MoveY(top, 0, 0.075f));
    }
    if (engine::CanvasGroup* dark = darkBackgroundLayerCanvas.get()) {
        engine::Weak<engine::CanvasGroup> layer = darkBackgroundLayerCanvas;
        // The layer is switched off when the fade has ended, so that no invisible layer stays
        // active over the lobby. The closure holds the layer weakly, as it can go before the fade
        // is over.
        sequencer.Play(engine::tween::Fade(dark, 0, DARK_LAYER_FADE))->SetOwner(this).OnComplete([layer] {
            if (engine::CanvasGroup* d = layer.get()) d->object().SetActive(false);
        });
    }
    StartPopupsSequence();
}

void CollectionsRoomManager::StartLobbyExitAnimation() {
    auto& sequencer = engine::Engine::Current().sequencer();
    if (engine::ScreenObject* top = upperHudTransform.get()) {
        auto s = sequencer.CreateSequence();
        s->SetOwner(this);
        s->Append(engine::tween::MoveY(top, TOP_BAR_BOUNCE_Y, 0.2f));
        s->AppendInterval(0.025f);
        s->Append(engine::tween::MoveY(top, TOP_BAR_HIDDEN_Y, 0.075f));
    }
    if (engine::CanvasGroup* bottom = bottomHudCanvas.get())
        sequencer.Play(engine::tween::Fade(bottom, 0, EXIT_FADE))->SetOwner(this);
    if (engine::CanvasGroup* panels = panelsCanvas.get())
        sequencer.Play(engine::tween::Fade(panels, 0, EXIT_FADE))->SetOwner(this);
}

// Starts the walk through the sequence after a short delay, so that the lobby is seen before the
// first popup. The delayed call is owned by the lobby and also checks the weak handle.
void CollectionsRoomManager::StartPopupsSequence() {
    engine::Weak<CollectionsRoomManager> self(this);
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(
            POPUPS_SEQUENCE_DELAY,
            [self] {
                if (auto* lobby = self.get()) lobby->ShowNextSequencePopup();
            },
            true)
        ->SetOwner(this);
}

// Builds the close callback of a step. It carries the kind with it, so the right entry leaves the
// sequence however late the popup closes.
std::function<void()> CollectionsRoomManager::SequenceStepClosed(SequencePopupType kind) {
    engine::Weak<CollectionsRoomManager> self(this);
    return [self, kind] {
        if (auto* lobby = self.get()) lobby->OnSequencePopupClosed(kind);
    };
}

// Takes one step of the walk. It looks at the first kind left and tries to show its popup; the
// popup's close callback, or a step with nothing to show, removes the kind and comes back here.
// The walk ends when no kind is left.
void CollectionsRoomManager::ShowNextSequencePopup() {
    if (activePopupsManager.IsPopupOpen(PopupType::AppUpdatePopup)) {
        // The walk stops here without taking a step. OnAppUpdatePromptClosed sees this flag and
        // starts it again at the same kind.
        sequenceHeldForUpdate_ = true;
        return;
    }
    ++popupSequenceStarts;
    const SequencePopupType kind = activePopupsManager.NextSequencePopup();
    bool shown = false;
    switch (kind) {
        // Nothing is left to walk. The tracker now shows the pending popups and then calls the
        // finished callback, which leads to OnLobbyPopupSequenceFinished.
        case SequencePopupType::None: activePopupsManager.FinishPostBingoSequence(); return;
        case SequencePopupType::LobbySequence_DailyMissions: shown = ShowDailyMissionsStep(); break;
        case SequencePopupType::LobbySequence_MysteryBoxesOpening: shown = ShowMysteryBoxesStep(); break;
        case SequencePopupType::LobbySequence_LevelUp:
            // Waits for every level-up popup itself.
            ValidateLevelUp(SequenceStepClosed(kind));
            return;
        case SequencePopupType::LobbySequence_PlayerUsername: shown = ShowUsernameStep(); break;
        case SequencePopupType::LobbySequence_NotificationsExplained: shown = ShowNotificationsExplainedStep(); break;
        case SequencePopupType::LobbySequence_RateUs: shown = ShowRateUsStep(); break;
        case SequencePopupType::LobbySequence_TournamentResults:
            ValidateTournamentResultsPopup(SequenceStepClosed(kind));
            return;
        case SequencePopupType::LobbySequence_DailyBundles: shown = ShowDailyBundleStep(); break;
        case SequencePopupType::LobbySequence_NewLobby: shown = ShowNewLobbyStep(); break;
    }
    // Nothing was shown, so no close callback will come and the step is closed by hand. With no
    // popup due at all, the nine kinds pass through here or through the two Validate methods in
    // one nested run of calls, and the sequence ends without a wait.
    if (!shown) OnSequencePopupClosed(kind);
}

// The prompt is entered in the tracker by hand, so that ShowNextSequencePopup holds and pending
// popups wait while it is open.
void CollectionsRoomManager::OnAppUpdatePromptOpened() {
    activePopupsManager.SetPopupOpened(PopupType::AppUpdatePopup);
}

void CollectionsRoomManager::OnAppUpdatePromptClosed() {
    // The entry must go first. If it were still in the list when ShowNextSequencePopup runs below,
    // the walk would be held again with no prompt left to release it.
    activePopupsManager.SetPopupClosed(PopupType::AppUpdatePopup);
    if (!sequenceHeldForUpdate_) return;
    // Lowered before the walk goes on, so that a new prompt can set it again and a later close
    // without a held walk does nothing.
    sequenceHeldForUpdate_ = false;
    ShowNextSequencePopup();
}

// The kind must leave the sequence before the next step is taken, or the same kind would be first
// again and its popup would be tried over and over.
void CollectionsRoomManager::OnSequencePopupClosed(SequencePopupType closedSequencePopupType) {
    activePopupsManager.LobbySequencePopupClosed(closedSequencePopupType);
    ShowNextSequencePopup();
}

// Kind 1: the missions' new progress, only after a round of this visit.
bool CollectionsRoomManager::ShowDailyMissionsStep() {
    // postBingoSequenceRunning is set by ShowPostBingoSequence, so a lobby entered without a
    // round's rewards passes over this step even when progress is waiting.
    const DailyMissionsManager* missions = DailyMissionsManager::Instance();
    if (!postBingoSequenceRunning || !missions || !missions->HasPendingMissionProgress() || !popupsManager)
        return false;
    // Read once and captured, so that the button raised here is lowered at the close by the same
    // answer, even if the flow flag has changed by then.
    const bool flow = postRoundFlowManager.nextRoundFlowActive;
    // Over the flow's dark layer the missions button is lifted, so the won keys are seen flying into it.
    if (DailyMissionsButtonScript* button = dailyMissionsButton.get(); button && flow) {
        button->UpdateState();
        button->SetOverrideSorting(true, CurrenciesHudManager::POPUP_SORTING_ORDER);
    }
    engine::Weak<CollectionsRoomManager> self(this);
    popupsManager->ShowDailyMissionsSummaryPopup([self, flow] {
        CollectionsRoomManager* lobby = self.get();
        if (!lobby) return;
        // The button's handle is copied before the sequence goes on. That call can open the next
        // popup or end the sequence, so the lobby pointer is not used after it.
        engine::Weak<DailyMissionsButtonScript> button = lobby->dailyMissionsButton;
        lobby->OnSequencePopupClosed(SequencePopupType::LobbySequence_DailyMissions);
        if (DailyMissionsButtonScript* b = button.get(); b && flow) b->SetOverrideSorting(false, 1);
    });
    return true;
}

// Kind 2: the week's boxes, once the opening time has come and keys are held.
bool CollectionsRoomManager::ShowMysteryBoxesStep() {
    // The same test that the tracker makes for a pending boxes popup: the boxes must be ready to
    // open at this moment, not at an earlier one.
    const MysteryBoxesManager* boxes = MysteryBoxesManager::Instance();
    if (!boxes || !boxes->CanOpenMysteryBoxes() || !popupsManager) return false;
    popupsManager->ShowMysteryBoxesOpeningPopup(
        SequenceStepClosed(SequencePopupType::LobbySequence_MysteryBoxesOpening));
    return true;
}

// Kind 3.
void CollectionsRoomManager::ValidateLevelUp(std::function<void()> sequenceFinishedCallback) {
    // Shows a level-up popup, and after its close asks again until none is pending; then it calls
    // back into the sequence. If a second level is pending after the first popup, the order is
    // popup, OnLevelUpPopupClosed, this method, popup, and the same once more, after which the
    // last check finds nothing and the sequence goes on.
    PlayerLevelManager* levels = PlayerLevelManager::Instance();
    if (levels) levels->CheckForLevelUp();
    // Nothing to show, or nobody to show it: the callback still has to run, because
    // ShowNextSequencePopup has returned and relies on it to go on.
    if (!levels || !levels->pendingLevelUp || !popupsManager) {
        if (sequenceFinishedCallback) sequenceFinishedCallback();
        return;
    }
    engine::Weak<CollectionsRoomManager> self(this);
    // A popup that could not be made calls back at once, with the level still pending: the sequence then
    // goes on instead of asking again.
    auto opening = std::make_shared<bool>(true);
    // The flag is shared because the callback outlives this method. It is true only while this
    // call runs, so a callback that comes during the call is a popup that was not made, and one
    // that comes later is a real close.
    popupsManager->ShowLevelUpPopup([self, opening, sequenceFinishedCallback] {
        CollectionsRoomManager* lobby = self.get();
        if (!lobby) return;
        if (*opening) {
            if (sequenceFinishedCallback) sequenceFinishedCallback();
            return;
        }
        lobby->OnLevelUpPopupClosed([self, sequenceFinishedCallback] {
            if (auto* again = self.get()) again->ValidateLevelUp(sequenceFinishedCallback);
        });
    });
    *opening = false;
}

// Brings the HUD level, the community button and the free-coins button up to date after a level-up
// popup. The callback in the middle can open the next popup or move the whole sequence on, so the
// lobby is looked up again before the last check.
void CollectionsRoomManager::OnLevelUpPopupClosed(std::function<void()> onCollectionPopupClosed) {
    if (PlayerLevelHudScript* level = playerLevelHud.get()) level->UpdateCurrentLevel(true);
    if (PlayerCommunityButtonScript* community = playerCommunityButton.get()) community->Init();
    engine::Weak<CollectionsRoomManager> self(this);
    if (onCollectionPopupClosed) onCollectionPopupClosed();
    if (auto* lobby = self.get()) lobby->CheckFreeCoinsButton();
}

// Kind 4: asked once, at the configured round count.
bool CollectionsRoomManager::ShowUsernameStep() {
    FTUEManager* ftue = FTUEManager::Instance();
    if (!ftue || !ftue->HasUsernamePopupPending() || !popupsManager) return false;
    // The popup is asked for before the mark below is set. The mark therefore stands from the
    // opening on, whatever the player does in the popup.
    popupsManager->ShowUsernamePopup(SequenceStepClosed(SequencePopupType::LobbySequence_PlayerUsername));
    // Looked up again, because the popup's callback can already have run inside the call above and
    // taken the sequence further.
    if (FTUEManager* again = FTUEManager::Instance()) again->SetUsernamePopupActivated();
    return true;
}

// Kind 5: the sequence goes on at the answer, not at the permission's.
bool CollectionsRoomManager::ShowNotificationsExplainedStep() {
    FTUEManager* ftue = FTUEManager::Instance();
    if (!ftue || !ftue->HasNotificationsExplainedPopupPending() || !popupsManager) return false;
    engine::Weak<CollectionsRoomManager> self(this);
    popupsManager->ShowNotificationsExplainedPopup([self](bool accepted) {
        // Both answers move the sequence on. Accepting starts the permission request with no
        // callback, so the next step does not wait for it; refusing is recorded by the FTUE
        // manager.
        if (accepted) {
            if (GameNotificationsManager* notifications = GameNotificationsManager::Instance())
                notifications->StartPermissionRequest(nullptr);
        } else if (FTUEManager* f = FTUEManager::Instance()) {
            f->SetNotificationsExplainedPopupRejected();
        }
        if (auto* lobby = self.get())
            lobby->OnSequencePopupClosed(SequencePopupType::LobbySequence_NotificationsExplained);
    });
    if (FTUEManager* again = FTUEManager::Instance()) again->SetNotificationsExplainedPopupActivated();
    return true;
}

// Kind 6: decided when the lobby opened.
bool CollectionsRoomManager::ShowRateUsStep() {
    // The flag was read in OpeningFirstFrame and is not asked again here, so a trigger that comes
    // up during the visit does not change this step.
    if (!rateUsTriggerPending || !popupsManager) return false;
    GlobalVars::ShowLog("CollectionsRoom", "ShowNextSequencePopup", "Showing game rate-us popup");
    popupsManager->ShowRateUsPopup(SequenceStepClosed(SequencePopupType::LobbySequence_RateUs));
    return true;
}

// Kind 7.
void CollectionsRoomManager::ValidateTournamentResultsPopup(std::function<void()> sequenceFinishedCallback) {
    // Works like ValidateLevelUp: as long as results are pending it shows a popup and asks again
    // at its close, and with none left it hands control back to the sequence.
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    if (!tournaments || !tournaments->HasPendingTournamentResults() || !popupsManager) {
        if (sequenceFinishedCallback) sequenceFinishedCallback();
        return;
    }
    engine::Weak<CollectionsRoomManager> self(this);
    // As with the level up: a popup that could not be made does not ask again.
    auto opening = std::make_shared<bool>(true);
    // A callback during this call means that no popup was made. The results are then still
    // pending, and asking again would repeat without end, so the sequence goes on.
    popupsManager->ShowTournamentResultsPopup([self, opening, sequenceFinishedCallback] {
        CollectionsRoomManager* lobby = self.get();
        if (!lobby) return;
        if (*opening) {
            if (sequenceFinishedCallback) sequenceFinishedCallback();
            return;
        }
        lobby->ValidateTournamentResultsPopup(sequenceFinishedCallback);
    });
    *opening = false;
}

// Kind 8: the once-a-day prompt of an available bundle.
bool CollectionsRoomManager::ShowDailyBundleStep() {
    // The bundle must be on offer and its lobby trigger must be set. SetLobbyPopupActivated is
    // called right after the popup is asked for, and not at its close.
    const SpecialSalesManager* sales = SpecialSalesManager::Instance();
    if (!sales || !sales->IsDailyBundleAvailable() || !sales->dailyBundleLobbyPopupTrigger || !popupsManager)
        return false;
    popupsManager->ShowDailyBundlePopup(SequenceStepClosed(SequencePopupType::LobbySequence_DailyBundles));
    if (SpecialSalesManager* again = SpecialSalesManager::Instance()) again->SetLobbyPopupActivated();
    return true;
}

// Kind 9.
bool CollectionsRoomManager::ShowNewLobbyStep() {
    // The kind comes last in the sequence. When its popup closes, or when it is not due, the next
    // call of ShowNextSequencePopup finds no kind left and finishes the walk.
    FTUEManager* ftue = FTUEManager::Instance();
    if (!ftue || !ftue->HasNewLobbyPopupPending() || !popupsManager) return false;
    popupsManager->ShowNewLobbyPopup(SequenceStepClosed(SequencePopupType::LobbySequence_NewLobby));
    if (FTUEManager* again = FTUEManager::Instance()) again->SetNewLobbyPopupActivated();
    return true;
}

// Picks what the player sees after the last popup, and takes one road at most: the next-round
// screen of the running flow, the pre-round screen when the flow lacked resources, the first
// milestone tutorial, then the tournament tier tutorial. The check for the first-round tutorial is
// scheduled in each case and decides for itself later.
void CollectionsRoomManager::OnLobbyPopupSequenceFinished() {
    popupSequenceFinished = true;
    engine::Weak<CollectionsRoomManager> self(this);
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(FIRST_ROUND_TUTORIAL_DELAY,
                     [self] {
                         if (auto* lobby = self.get()) lobby->CheckFirstRoundTutorial();
                     })
        ->SetOwner(this);
    if (postRoundFlowManager.nextRoundFlowActive) {
        GlobalVars::ShowLog("CollectionsRoomManager", "PopupSequenceFinished",
                            "showing next round screen (simplified flow)");
        ShowNextRoundScreen();
    } else if (postRoundFlowManager.noEnoughResourcesFlag) {
        GlobalVars::ShowLog("CollectionsRoomManager", "PopupSequenceFinished",
                            "no enough resources for simplified flow");
        ActivatePreBingoScreen();
        // Used up here, so that the flag stands for one finished round and not for the next one.
        postRoundFlowManager.noEnoughResourcesFlag = false;
    } else if (HasFirstMilestoneTutorialPending()) {
        ShowFirstMilestoneTutorial();
    } else if (TournamentTierTutorialPending()) {
        CheckTournamentTierTutorial();
    }
}

// ---- Guided tutorials ----

CollectionCirclePanelScript* CollectionsRoomManager::CollectionPanel(int collectionNumber) const {
    // Builds the id from the number, so 2 becomes "collection_2", and takes the active panel of
    // that id first. Without one it falls back to the collection's card, which can be null too, so
    // callers check the result.
    if (!collectionsMap) return nullptr;
    if (CollectionCirclePanelScript* panel =
            collectionsMap->GetActivePanel("collection_" + std::to_string(collectionNumber)))
        return panel;
    return collectionsMap->GetCollectionCard(collectionNumber);
}

namespace {

using engine::CentreOf;

// Passes null on at each stage, so a caller needs a single check for a missing panel, node list or
// node.
CollectionNodeScript* MilestoneNode(CollectionCirclePanelScript* panel, int milestoneIndex) {
    return panel && panel->nodesPanelScript ? panel->nodesPanelScript->GetMilestoneNode(milestoneIndex) : nullptr;
}

}  // namespace

void CollectionsRoomManager::CheckFirstRoundTutorial() {
    // Counts the checks themselves, including those that show nothing.
    ++firstRoundTutorialChecks;
    const FTUEManager* ftue = FTUEManager::Instance();
    GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    // The check comes after a delay, in which the player may have started a round, so
    // roundStarting is tested along with the managers it needs.
    if (!ftue || !ftue->FirstRoundExperiencePending() || !tutorials || !progress || !collectionsMap || roundStarting)
        return;
    CollectionCirclePanelScript* panel = CollectionPanel(progress->GetNextUnlockedCollectionIndex());
    if (!panel || !panel->playButton) return;
    // The map is locked before the button's centre is read. The overlay is placed at that point,
    // and a scroll afterwards would leave it pointing beside the button.
    collectionsMap->SetTutorialScrollLocked(true);
    panel->SetTutorialTapModeActive(true);
    const engine::Vec2 play = CentreOf(panel->playButton->objectPtr());
    tutorials->ShowFirstRoundTutorial(play, play, popupLayer.get());
    engine::Weak<CollectionCirclePanelScript> tapped(panel);
    engine::Weak<CollectionsRoomManager> self(this);
    // The tap goes on to the play button, which starts the round; the map stays locked. Without the
    // round's tickets the pre-round screen opens instead, and the map must not stay locked behind it.
    collectionsMap->SetTutorialClickCallback(
        [tapped, self] {
            // The tap ends the tutorial: the panel leaves its tap mode and the overlay goes,
            // whether or not the round can start.
            if (CollectionCirclePanelScript* p = tapped.get()) p->SetTutorialTapModeActive(false);
            if (GameTutorialsManager* t = GameTutorialsManager::Instance()) t->DestroyActiveTutorialScreen();
            RoundServices::Current().LogEvent("tutorial_1_finished", {});
            if (CollectionsRoomManager* lobby = self.get(); lobby && !lobby->roundStarting && lobby->collectionsMap)
                lobby->collectionsMap->SetTutorialScrollLocked(false);
        },
        false);
}

// True when the first craft can be done now: milestone 1 of level 3 in the first collection is
// unlocked, not yet crafted, and its materials are there. Mind the order of the arguments: the
// progress manager takes milestone, collection, level, and the materials manager takes collection,
// level, milestone.
bool CollectionsRoomManager::HasFirstMilestoneTutorialPending() const {
    const GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    const CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance();
    return tutorials && progress && materials && tutorials->IsFirstMilestoneTutorialPending() &&
           progress->IsMilestoneUnlocked(1, FIRST_COLLECTION, 3) &&
           !progress->IsMilestoneCrafted(1, FIRST_COLLECTION, 3) &&
           materials->HasEnoughMaterialsForMilestone(FIRST_COLLECTION, 3, 1);
}

// Shows the overlay over the node of milestone 1. The caller has checked that the tutorial is due;
// here the node and the map are checked before anything is locked, so an early return leaves the
// map free.
void CollectionsRoomManager::ShowFirstMilestoneTutorial() {
    GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
    CollectionNodeScript* node = MilestoneNode(CollectionPanel(1), 1);
    if (!tutorials || !node || !collectionsMap) return;
    node->SetTutorialTapModeActive(true);
    collectionsMap->SetTutorialScrollLocked(true);
    tutorials->ShowMilestoneCraftTutorial(CentreOf(&node->object()), popupLayer.get());
    engine::Weak<CollectionNodeScript> tapped(node);
    engine::Weak<CollectionsRoomManager> self(this);
    // The tap goes on to the node.
    collectionsMap->SetTutorialClickCallback(
        [tapped, self] {
            // Takes back what was set above, in the tap: the node's tap mode, the overlay and the
            // scroll lock. If one of them stayed, the map could not be used normally after the
            // tutorial.
            if (CollectionNodeScript* n = tapped.get()) n->SetTutorialTapModeActive(false);
            if (GameTutorialsManager* t = GameTutorialsManager::Instance()) t->DestroyActiveTutorialScreen();
            if (CollectionsRoomManager* lobby = self.get(); lobby && lobby->collectionsMap)
                lobby->collectionsMap->SetTutorialScrollLocked(false);
            RoundServices::Current().LogEvent("tutorial_1_finished", {});
        },
        false);
}

void CollectionsRoomManager::OnMilestoneCrafted() {
    // The map gets the new material counts first, because the check below may put a tutorial over
    // it.
    if (collectionsMap) collectionsMap->UpdateCraftingMaterials();
    CheckMilestoneWithUniqueMaterialTutorial();
}

// Decides after a craft what becomes of the tutorial for milestone 3 of level 2 in the second
// collection. It is shown when that milestone is unlocked, not crafted and still short of
// materials. If the milestone or the whole collection is done already, the tutorial is marked as
// completed without being shown; in the other cases it stays pending for a later craft.
void CollectionsRoomManager::CheckMilestoneWithUniqueMaterialTutorial() {
    GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    const CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance();
    if (!tutorials || !progress || !materials || !tutorials->IsMilestoneWithUniqueMaterialPending()) return;
    // Tested before the milestone, so a finished collection settles the matter without a look at
    // its levels.
    if (progress->IsCollectionCompleted(SECOND_COLLECTION)) {
        tutorials->SetMilestoneMaterialsTutorialCompleted();
        return;
    }
    if (!progress->IsMilestoneUnlocked(3, SECOND_COLLECTION, 2)) return;
    if (progress->IsMilestoneCrafted(3, SECOND_COLLECTION, 2)) {
        tutorials->SetMilestoneMaterialsTutorialCompleted();
        return;
    }
    // With the materials at hand there is nothing to explain, so the tutorial is left pending and
    // not marked as done.
    if (materials->HasEnoughMaterialsForMilestone(SECOND_COLLECTION, 2, 3) || !collectionsMap) return;
    // Locked from here through the delay, the node overlay and the first part of the popup. The
    // steps that follow must unlock the map on each way out, or the player can no longer scroll.
    collectionsMap->SetTutorialScrollLocked(true);
    engine::Weak<CollectionsRoomManager> self(this);
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(UNIQUE_MATERIAL_TUTORIAL_DELAY,
                     [self] {
                         if (auto* lobby = self.get()) lobby->ShowUniqueMaterialNodeTutorial();
                     })
        ->SetOwner(this);
}

void CollectionsRoomManager::ShowUniqueMaterialNodeTutorial() {
    GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
    // The node is looked up after the delay and not before it, because the map can have replaced
    // its panels in the meantime.
    CollectionNodeScript* node = MilestoneNode(CollectionPanel(2), 3);
    if (!tutorials || !node || !collectionsMap) {
        // The caller locked the map before the delay, so giving up here has to free it again.
        if (collectionsMap) collectionsMap->SetTutorialScrollLocked(false);
        return;
    }
    node->SetTutorialTapModeActive(true);
    tutorials->ShowMilestoneMaterialsTutorial(CentreOf(&node->object()), popupLayer.get());
    engine::Weak<CollectionNodeScript> tapped(node);
    engine::Weak<CollectionsRoomManager> self(this);
    // Shared by the tap callback and the overlay's close callback. The tap sets it before it
    // destroys the overlay, so the close that follows sees a true value and leaves the map locked
    // for the popup that comes next.
    auto nodeTapped = std::make_shared<bool>(false);
    // A tap on the node opens the milestone popup and nothing else.
    collectionsMap->SetTutorialClickCallback(
        [tapped, self, nodeTapped] {
            *nodeTapped = true;
            if (CollectionNodeScript* n = tapped.get()) n->SetTutorialTapModeActive(false);
            if (GameTutorialsManager* t = GameTutorialsManager::Instance()) t->DestroyActiveTutorialScreen();
            // The lock is handed over and not released here; ShowUniqueMaterialPopupTutorial frees
            // the map when its own delay is over or when it gets no popup.
            if (CollectionsRoomManager* lobby = self.get()) lobby->ShowUniqueMaterialPopupTutorial();
        },
        true);
    // Closed without the node's tap (another overlay took its place): the map is not left locked.
    if (TutorialScreenManager* overlay = tutorials->activeTutorialScreen.get())
        overlay->closedCallback = [tapped, self, nodeTapped] {
            if (*nodeTapped) return;
            if (CollectionNodeScript* n = tapped.get()) n->SetTutorialTapModeActive(false);
            CollectionsRoomManager* lobby = self.get();
            if (!lobby || !lobby->collectionsMap) return;
            // The callback is removed as well, or a later tap on the map would still run the
            // tutorial's next step.
            lobby->collectionsMap->ClearTutorialClickCallback();
            lobby->collectionsMap->SetTutorialScrollLocked(false);
        };
}

// Opens the popup for milestone 3 of level 2 in the second collection, waits, and then explains
// the materials in two overlays. It is entered with the map locked and ends that lock on both of
// its roads.
void CollectionsRoomManager::ShowUniqueMaterialPopupTutorial() {
    MilestoneAndInventoryPopupManager* popup =
        popupsManager ? popupsManager->ShowMilestoneAndInventoryPopup(SECOND_COLLECTION, 2, 3) : nullptr;
    if (!popup) {
        if (collectionsMap) collectionsMap->SetTutorialScrollLocked(false);
        return;
    }
    engine::Weak<MilestoneAndInventoryPopupManager> shown(popup);
    engine::Weak<CollectionsRoomManager> self(this);
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(
            MATERIALS_TOOLTIP_DELAY,
            [self, shown] {
                CollectionsRoomManager* lobby = self.get();
                if (!lobby) return;
                // Unlocked before the tests below, so that the early returns after it do not leave
                // the map locked.
                if (lobby->collectionsMap) lobby->collectionsMap->SetTutorialScrollLocked(false);
                GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
                MilestoneAndInventoryPopupManager* p = shown.get();
                if (!tutorials) return;
                // A popup that is on its way out counts as closed, since an overlay would point at
                // counters that are about to go.
                if (!p || p->IsExiting() || !p->milestoneTabManager) {
                    // Closed before its materials were explained: asked again at a later craft.
                    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) {
                        settings->DeleteKey(
                            GameTutorialsManager::KEY_MILESTONE_WITH_UNIQUE_MATERIAL_TUTORIAL_COMPLETED);
                        settings->Save();
                    }
                    return;
                }
                // The first overlay points at counter 1 and the second at counter 4, so the tab's
                // list must hold at least five counters by this time.
                const engine::Vec2 uncommon = CentreOf(p->milestoneTabManager->materialsCounter[1]);
                engine::ScreenObject* layer = lobby->popupLayer.get();
                tutorials->ShowCommonMaterialsTutorial(GENERAL_MATERIAL_KINDS, uncommon, layer, [shown, layer] {
                    GameTutorialsManager* t = GameTutorialsManager::Instance();
                    if (!t) return;
                    t->DestroyActiveTutorialScreen();
                    // The popup can have been closed while the first overlay was open, so it is
                    // looked up again before its counters are used for the second one.
                    MilestoneAndInventoryPopupManager* again = shown.get();
                    if (!again || !again->milestoneTabManager) return;
                    t->ShowUncommonMaterialsTutorial(CentreOf(again->milestoneTabManager->materialsCounter[4]), layer);
                });
            })
        ->SetOwner(this);
}

// Moves the map to the collections in question and explains them in an overlay. The flag that
// holds other popups back is raised first and lowered by the finished callback, which is therefore
// set before the overlay is shown.
void CollectionsRoomManager::ShowCollectionUnlockTutorial() {
    GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
    if (!tutorials || !popupsManager) return;
    // Popups that arrive on their own wait for it.
    popupsManager->SetTutorialScreenActive(true);
    engine::Weak<CollectionsRoomManager> self(this);
    // The lobby passes itself as the owner, and OnDestroy clears the callback with the same
    // pointer.
    tutorials->SetTutorialFinishedCallback(
        [self] {
            if (CollectionsRoomManager* lobby = self.get(); lobby && lobby->popupsManager)
                lobby->popupsManager->SetTutorialScreenActive(false);
        },
        this);
    auto finished = [self] {
        CollectionsRoomManager* lobby = self.get();
        GameTutorialsManager* t = GameTutorialsManager::Instance();
        if (!lobby || !t) return;
        // The positions are read in this callback and not before the map is told to focus, because
        // focusing moves the cards. Without a map both stay at the default vector.
        const engine::Vec2 second = lobby->collectionsMap
                                        ? lobby->collectionsMap->GetCollectionCardPosition(SECOND_COLLECTION)
                                        : engine::Vec2{};
        const engine::Vec2 third =
            lobby->collectionsMap ? lobby->collectionsMap->GetCollectionCardPosition(THIRD_COLLECTION) : engine::Vec2{};
        t->ShowLobbyCollectionUnlockTutorial(SECOND_COLLECTION, THIRD_COLLECTION, second, third,
                                             lobby->popupLayer.get());
    };
    // With a map the overlay comes from the callback given to the focusing; without one it is
    // shown at once.
    if (collectionsMap) collectionsMap->FocusTutorialCollections(2, finished);
    else finished();
}

bool CollectionsRoomManager::TournamentTierTutorialPending() const {
    const GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
    return tutorials && tutorials->IsTournamentTierTutorialPending();
}

// Needs a results popup from this visit, a promotion in the last result and the player in the
// tutorial's tier. If one of them is missing, it returns without marking anything, so the tutorial
// stays pending.
void CollectionsRoomManager::CheckTournamentTierTutorial() {
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    if (!popupsManager || !tournaments || !popupsManager->tournamentResultsPopupActivated ||
        !popupsManager->promotedInLastTournamentResult ||
        tournaments->GetPlayerCurrentTierId() != GameTutorialsManager::TOURNAMENT_TUTORIAL_TIER_ID)
        return;
    DailyTournamentPopupScript* popup = popupsManager->ShowDailyTournamentsPopup([] {});
    if (!popup) return;
    engine::Weak<DailyTournamentPopupScript> shown(popup);
    engine::Weak<CollectionsRoomManager> self(this);
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(TOURNAMENT_TIER_TUTORIAL_DELAY,
                     [self, shown] {
                         CollectionsRoomManager* lobby = self.get();
                         DailyTournamentPopupScript* p = shown.get();
                         GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
                         // Closed meanwhile: no overlay over nothing; the tutorial waits for a later promotion.
                         if (!lobby || !tutorials || !p || p->IsExiting()) return;
                         engine::ScreenObject* layer = lobby->popupLayer.get();
                         const engine::ScreenObject* tier =
                             p->leaderboardTabScript && p->leaderboardTabScript->tierImage
                                 ? p->leaderboardTabScript->tierImage->objectPtr()
                                 : nullptr;
                         // Three overlays follow one another: the tier image, the promotion zone
                         // and the demotion zone. Each callback destroys the overlay in front
                         // before it shows the next, so they do not pile up on the layer.
                         tutorials->ShowTournamentTierTutorial(CentreOf(tier), layer, [shown, layer] {
                             GameTutorialsManager* t = GameTutorialsManager::Instance();
                             if (!t) return;
                             t->DestroyActiveTutorialScreen();
                             DailyTournamentPopupScript* again = shown.get();
                             if (!again) return;
                             // Read once and passed on, so the promotion and the demotion overlay
                             // point at the same row.
                             const engine::Vec2 row = again->GetPlayerRowScreenPosition();
                             t->ShowTournamentPromotionZoneTutorial(row, layer, [row, layer] {
                                 GameTutorialsManager* last = GameTutorialsManager::Instance();
                                 if (!last) return;
                                 last->DestroyActiveTutorialScreen();
                                 last->ShowTournamentDemotionZoneTutorial(row, layer);
                             });
                         });
                     })
        ->SetOwner(this);
}

void CollectionsRoomManager::OnTournamentResultsPopupClosed() {
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    // More results mean that another popup is due, so the tutorial waits for the close that leaves
    // none pending.
    if (tournaments && tournaments->HasPendingTournamentResults()) {
        engine::Log::Warning("pending results, returning");
        return;
    }
    if (TournamentTierTutorialPending()) CheckTournamentTierTutorial();
}

// Opens the countdown screen of the next-round flow and connects its three ways on: buying coins,
// starting the round and editing the choice. Without a factory or a screen nothing happens and the
// lobby stays as it is.
void CollectionsRoomManager::ShowNextRoundScreen() {
    NextRoundScreenScript* screen = popupsManager ? popupsManager->ShowNextRoundScreen() : nullptr;
    if (!screen) return;
    // Kept for Update, which tells the screen to go on after a purchase; it is weak because the
    // screen can be gone by then.
    nextRoundScreen = engine::Weak<NextRoundScreenScript>(screen);
    screen->Init();
    // Raised by hand, because NextRoundScreen is not among the tracker's default kinds that raise
    // the strip when they open.
    if (CurrenciesHudManager* hud = currenciesHudManager.get())
        hud->SetOverrideSorting(true, CurrenciesHudManager::POPUP_SORTING_ORDER);
    engine::Weak<CollectionsRoomManager> self(this);
    screen->buyCoinsCallback = [self] {
        CollectionsRoomManager* lobby = self.get();
        if (!lobby || !lobby->popupsManager) return;
        // The factory is told that the flow is off before the popup is made. The lobby's own flow
        // flag is left as it is.
        lobby->popupsManager->nextRoundFlowActive = false;
        lobby->popupsManager->ShowBuyCoinsPopup(
            [self](int tab) {
                if (auto* again = self.get()) again->OnVisitStoreButtonCallback(tab);
            },
            [self] {
                // The countdown goes on once the store or a purchase the popup led to is over too.
                if (auto* again = self.get()) again->nextRoundResumePending = true;
            });
    };
    // Each road out of the countdown lowers the strip it raised.
    screen->roundStartCallback = [self] {
        CollectionsRoomManager* lobby = self.get();
        if (!lobby) return;
        if (CurrenciesHudManager* hud = lobby->currenciesHudManager.get()) hud->SetOverrideSorting(false, -1);
        // False, because the pre-round screen is not open here and has no exit animation to play.
        lobby->LoadLevel(false);
    };
    screen->editButtonCallback = [self] {
        CollectionsRoomManager* lobby = self.get();
        if (!lobby) return;
        if (lobby->popupsManager) lobby->popupsManager->nextRoundFlowActive = false;
        // The pre-round screen raises the strip to its own order (5) when it registers below.
        if (CurrenciesHudManager* hud = lobby->currenciesHudManager.get()) hud->SetOverrideSorting(false, -1);
        // During the flow the dark layer stayed as the backdrop. It is faded out now, as the
        // player leaves the flow for the ordinary pre-round screen.
        if (engine::CanvasGroup* dark = lobby->darkBackgroundLayerCanvas.get()) {
            engine::Weak<engine::CanvasGroup> layer = lobby->darkBackgroundLayerCanvas;
            engine::Engine::Current()
                .sequencer()
                .Play(engine::tween::Fade(dark, 0, EDIT_FADE))
                ->SetOwner(lobby)
                .OnComplete([layer] {
                    if (engine::CanvasGroup* d = layer.get()) d->object().SetActive(false);
                });
        }
        // The overload without an id keeps the collection that was selected before. It opens the
        // pre-round screen unless the fixed first round is still due.
        lobby->OnPlayButtonClicked();
    };
}

// An empty list also counts as true, so the resume in Update does not hang when the next-round
// screen is gone as well; the weak handle there then finds nothing to call.
bool CollectionsRoomManager::OnlyNextRoundScreenOpen() const {
    for (PopupType kind : activePopupsManager.activePopups)
        if (kind != PopupType::NextRoundScreen) return false;
    return true;
}

// Waits until whatever followed the coins popup is closed. With the next-round screen and the
// store both open it returns; when the store's entry goes, the next frame resumes the countdown.
// The flag is lowered before the call, so one close gives one resume.
void CollectionsRoomManager::Update(float) {
    if (!nextRoundResumePending || !OnlyNextRoundScreenOpen()) return;
    nextRoundResumePending = false;
    if (NextRoundScreenScript* screen = nextRoundScreen.get()) screen->OnBuyCoinsPopupClosed();
}

// Keeps a single store at a time. If one is open, the request just changes its tab; otherwise a
// store is made from the template, entered in the tracker and connected to the loading and
// confirmation popups.
void CollectionsRoomManager::ShowStoreScreen(int preSelectedTab) {
    if (StoreScreenManager* shown = purchaseScreenManagerInstance.get()) {
        shown->OnCurrencyHudClicked(preSelectedTab);
        return;
    }
    // The store has a parent of its own, and the general popup layer stands in when that is gone.
    engine::ScreenObject* parent = storeScreenCanvasParent ? storeScreenCanvasParent.get() : popupLayer.get();
    engine::ScreenObject* o =
        storeScreenTemplate && parent ? parent->Instantiate(storeScreenTemplate, "StoreScreen") : nullptr;
    StoreScreenManager* store = o ? o->GetComponent<StoreScreenManager>() : nullptr;
    if (!store) {
        engine::Log::Warning("CollectionsRoomManager: no store screen template, store not shown");
        return;
    }
    purchaseScreenManagerInstance = engine::Weak<StoreScreenManager>(store);
    // Entered here by hand, matching the close in exitCallback. The entry also raises the
    // currencies strip to the store's order and keeps pending popups waiting.
    activePopupsManager.SetPopupOpened(PopupType::StoreScreen);
    engine::Weak<CollectionsRoomManager> self(this);
    store->purchaseStartedCallback = [self] {
        if (auto* lobby = self.get(); lobby && lobby->popupsManager) lobby->popupsManager->ShowLoadingScreen();
    };
    store->purchaseFinishedCallback = [self] {
        if (auto* lobby = self.get(); lobby && lobby->popupsManager) lobby->popupsManager->HideLoadingScreen(nullptr);
    };
    store->purchaseConfirmedCallback = [self] {
        if (auto* lobby = self.get(); lobby && lobby->popupsManager)
            lobby->popupsManager->ShowPurchaseConfirmationPopup();
    };
    store->Init(preSelectedTab);
    // Clears the handle along with the tracker's entry, so that the next request makes a new store
    // instead of asking one that is leaving for another tab.
    store->exitCallback = [self] {
        if (auto* lobby = self.get()) {
            lobby->activePopupsManager.SetPopupClosed(PopupType::StoreScreen);
            lobby->purchaseScreenManagerInstance = {};
        }
    };
    store->exitAnimationFinishedCallback = [] {};
}

// Shows or hides the button by whether a free-coins video is available now. It can be called at
// any time, and is: at the opening, after a purchase and after a level-up popup.
void CollectionsRoomManager::CheckFreeCoinsButton() {
    RewardedVideoButtonScript* button = rewardedVideoButton.get();
    if (!button) return;
    const RewardedVideosManager* videos = RewardedVideosManager::Instance();
    if (!videos || !videos->IsRewardedVideoAvailable(RewardedVideosManager::RewardedVideo::FreeCoins)) {
        button->object().SetActive(false);
        return;
    }
    // The button is already set up and visible, so it is not initialised a second time. Both tests
    // are needed, as a button can be active in the scene before it has a callback.
    if (button->object().activeSelf() && button->buttonCallback) return;
    button->object().SetActive(true);
    button->Init();
    engine::Weak<CollectionsRoomManager> self(this);
    button->buttonCallback = [self] {
        if (auto* lobby = self.get()) lobby->ShowStoreScreen(StoreScreenManager::COINS_TAB);
    };
}

// Connects the map's events to the factory and to the lobby's own methods. A tap on a milestone
// goes straight to its popup, while selecting, unlocking, completing and crafting go through the
// lobby, which adds checks or tutorials.
void CollectionsRoomManager::SetUpCollectionsMap() {
    ScrollableCollectionsPanelScript* map = collectionsMap;
    if (!map) return;
    map->Init(canvasWidth);
    engine::Weak<CollectionsRoomManager> self(this);
    map->SetOnMilestoneClickedCallback([self](const std::string& collectionId, int level, int milestone) {
        if (auto* lobby = self.get(); lobby && lobby->popupsManager)
            lobby->popupsManager->ShowMilestoneAndInventoryPopup(collectionId, level, milestone);
    });
    map->SetOnCollectionSelectedCallback([self](const std::string& collectionId) {
        if (auto* lobby = self.get()) lobby->OnPlayButtonClicked(collectionId);
    });
    map->SetOnCollectionUnlockedCallback([self](const std::string& collectionId) {
        if (auto* lobby = self.get()) lobby->OnCollectionUnlockedCallback(collectionId);
    });
    map->SetOnCollectionCompletedCallback([self](const std::string& collectionId) {
        if (auto* lobby = self.get()) lobby->OnCollectionCompletedCallback(collectionId);
    });
    map->SetOnMilestoneCraftedCallback([self] {
        if (auto* lobby = self.get()) lobby->OnMilestoneCrafted();
    });
}

// Puts the saved avatar on the level display, with index 0 when there is no saved data.
// OnAvatarChanged calls it again after a change.
void CollectionsRoomManager::SetUpHud() {
    if (PlayerLevelHudScript* level = playerLevelHud.get()) {
        const MasterDataSaver* store = MasterDataSaver::Instance();
        const int index = store ? store->avatarIndex : 0;
        if (const PlayerAvatarSpritesManager* avatars = PlayerAvatarSpritesManager::Instance())
            level->UpdateAvatar(avatars->GetAvatarSprite(index));
    }
}

void CollectionsRoomManager::SetUpPreBingoScreen() {
    if (!preBingoScreenManager) return;
    PreBingoScreenManager* pre = preBingoScreenManager;
    pre->Init();
    engine::Weak<CollectionsRoomManager> self(this);
    // One closure for both shortage popups: it takes the tab that the popup asks for and opens the
    // store there, if the lobby still exists.
    auto storeOpener = [self](int tab) {
        if (auto* lobby = self.get()) lobby->OnVisitStoreButtonCallback(tab);
    };
    pre->SetOnPreBingoExitCallback([self] {
        if (auto* lobby = self.get()) lobby->OnPreBingoScreenExit();
    });
    pre->SetLoadLevelCallback([self] {
        // True, so that LoadLevel leaves through the exit animation of this screen.
        if (auto* lobby = self.get()) lobby->LoadLevel(true);
    });
    pre->SetNoEnoughTicketsCallback([self, storeOpener] {
        CollectionsRoomManager* lobby = self.get();
        if (lobby && lobby->popupsManager) lobby->popupsManager->ShowBuyTicketsPopup(storeOpener);
    });
    pre->SetNoEnoughCoinsCallback([self, storeOpener] {
        CollectionsRoomManager* lobby = self.get();
        if (lobby && lobby->popupsManager) lobby->popupsManager->ShowBuyCoinsPopup(storeOpener, nullptr);
    });
    pre->SetPowerUpClickedCallback([self](PowerUpType type) {
        CollectionsRoomManager* lobby = self.get();
        if (!lobby || !lobby->popupsManager) return;
        // The selector changes the stack, so the pre-round screen redraws it when the selector
        // closes. The lobby is looked up again, as the selector can stay open for long.
        lobby->popupsManager->ShowPowerUpSelectorScreen(type, [self] {
            CollectionsRoomManager* again = self.get();
            if (again && again->preBingoScreenManager) again->preBingoScreenManager->UpdatePowerUpsStack();
        });
    });
    // Hidden at the end of the set-up; ActivatePreBingoScreen makes it active when it is needed.
    if (preBingoScreen) preBingoScreen->SetActive(false);
}

// The art is the second child of the dark layer, so the order of the children in the scene
// matters. With fewer than two children nothing is changed.
void CollectionsRoomManager::SetDarkLayerArtShown(bool shown) {
    engine::CanvasGroup* dark = darkBackgroundLayerCanvas.get();
    if (!dark || dark->object().children().size() < 2) return;
    dark->object().children()[1]->SetActive(shown);
}

// Shows the rewards of the finished round before the lobby's own popups. It clears the pending
// flag, raises the HUD, fills the rewards screen from the summary and waits for its two callbacks;
// the second one leads to OnRewardsSequenceFinished.
void CollectionsRoomManager::ShowPostBingoSequence() {
    // Cleared as soon as the rewards are taken up, so that the same flag does not bring the
    // rewards screen up again in the next lobby.
    if (GameplayParamsManager* params = GameplayParamsManager::Instance()) params->pendingRewards = false;
    postBingoSequenceRunning = true;
    rewardsScreenShown = true;
    SetDarkLayerArtShown(false);
    // The HUD sits over the rewards screen while the round's XP, tickets and coins fly into it.
    CurrenciesHudManager* hud = currenciesHudManager.get();
    if (hud) hud->SetOverrideSorting(true, CurrenciesHudManager::REWARDS_SCREEN_SORTING_ORDER);
    if (PlayerLevelHudScript* level = playerLevelHud.get())
        level->SetOverrideSorting(true, CurrenciesHudManager::REWARDS_SCREEN_SORTING_ORDER);
    // Entered before the screen is looked for, because OnRewardsSequenceFinished closes the entry
    // on both roads, with a rewards screen or without one.
    activePopupsManager.SetPopupOpened(PopupType::PostBingoScreen);
    RewardsScreenManager* rewards = rewardsScreenManager.get();
    if (!rewards) {
        engine::Log::Warning("CollectionsRoomManager: no rewards screen, the lobby goes on");
        OnRewardsSequenceFinished();
        return;
    }
    // The summary has to be read here, since OnRewardsSequenceFinished resets it.
    rewards->Init(SummaryManager::nXps, SummaryManager::nCoins, SummaryManager::nBingoTickets,
                  SummaryManager::woodenChestCount, SummaryManager::bronzeChestCount, SummaryManager::silverChestCount,
                  SummaryManager::goldenChestCount, SummaryManager::platinumChestCount,
                  SummaryManager::uniqueChestCount, hud);
    engine::Weak<CollectionsRoomManager> self(this);
    // The strip and the level display go back to their normal order once the resources have flown
    // in, which is a separate event from the end of the whole rewards sequence.
    rewards->SetOnResourcesCollectedCallback([self] {
        CollectionsRoomManager* lobby = self.get();
        if (!lobby) return;
        if (CurrenciesHudManager* h = lobby->currenciesHudManager.get()) h->SetOverrideSorting(false, -1);
        if (PlayerLevelHudScript* level = lobby->playerLevelHud.get()) level->SetOverrideSorting(false, -1);
    });
    rewards->SetOnSequenceCompletedCallback([self] {
        if (auto* lobby = self.get()) lobby->OnRewardsSequenceFinished();
    });
    // The parent layer is activated before the entrance is played, so the screen is there to be
    // seen from its first frame.
    if (engine::ScreenObject* layer = postBingoCanvasParent.get()) layer->SetActive(true);
    rewards->AnimateEnter();
}

// Decides after a round whether the quick road to the next round is taken. A craft that is waiting
// comes first, then waiting tournament results, and either one turns the flow off; after that the
// resources for another round decide. When the flow is not available, no flag is touched.
void CollectionsRoomManager::ApplyFlowGate() {
    if (!postRoundFlowManager.IsAvailable()) return;
    // The flow flag exists twice, in the flow manager and in the popup factory, and this helper
    // sets both to the same value.
    auto setBoth = [this](bool active) {
        postRoundFlowManager.nextRoundFlowActive = active;
        if (popupsManager) popupsManager->nextRoundFlowActive = active;
    };
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    if (progress && progress->HasPendingCraftingNodes()) {
        GlobalVars::ShowLog("PostRoundFlowManager", "HasPendingActions",
                            "node craft pending, skipping next round flow");
        setBoth(false);
    } else if (tournaments && tournaments->HasPendingTournamentResults()) {
        GlobalVars::ShowLog("PostRoundFlowManager", "HasPendingActions",
                            "tournament results pending, skipping next round flow");
        setBoth(false);
    } else if (postRoundFlowManager.HasEnoughResourcesForNextRound()) {
        engine::Log::Warning("PostRoundFlowManager: starting");
        setBoth(true);
    } else {
        engine::Log::Warning("PostRoundFlowManager: no enough resources for next round, skipping");
        postRoundFlowManager.nextRoundFlowActive = false;
        // Remembered until the popups are through; OnLobbyPopupSequenceFinished then opens the
        // pre-round screen, where the player can choose another round.
        postRoundFlowManager.noEnoughResourcesFlag = true;
    }
}

// Leads from the rewards screen to the lobby's popup sequence. The flow gate runs before the test
// further down, as that test reads the flag the gate sets, and the summary is reset now that the
// rewards screen has used it.
void CollectionsRoomManager::OnRewardsSequenceFinished() {
    SetDarkLayerArtShown(true);
    engine::Engine::Current().sequencer().timeScale = 1;
    SummaryManager::ResetSummary();
    ApplyFlowGate();
    // This can leave no popup open, but the tracker's pending check does nothing yet, because the
    // lobby sequence still has its kinds.
    activePopupsManager.SetPopupClosed(PopupType::PostBingoScreen);
    engine::Weak<CollectionsRoomManager> self(this);
    auto& sequencer = engine::Engine::Current().sequencer();
    engine::CanvasGroup* dark = darkBackgroundLayerCanvas.get();
    if (postRoundFlowManager.nextRoundFlowActive || !dark) {
        // With the flow the dark layer stays as the one backdrop of the sequence's popups.
        const float delay = postRoundFlowManager.nextRoundFlowActive ? NEXT_ROUND_FLOW_SEQUENCE_DELAY
                                                                     : DARK_LAYER_LIFT_DELAY + DARK_LAYER_LIFT_FADE;
        // Without the flow and without a dark layer, the delay is the sum of the wait and the fade
        // that would have been seen, so the popups start at the same moment as with the layer.
        sequencer
            .DelayedCall(delay,
                         [self] {
                             if (auto* lobby = self.get()) lobby->StartPopupsSequence();
                         })
            ->SetOwner(this);
        return;
    }
    engine::Weak<engine::CanvasGroup> layer = darkBackgroundLayerCanvas;
    // After a wait the dark layer fades out, and one callback then refreshes the map's materials,
    // switches the layer off and starts the popups. The popups come last so that they do not open
    // under a layer that is still fading.
    auto s = sequencer.CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(DARK_LAYER_LIFT_DELAY);
    s->Append(engine::tween::Fade(dark, 0, DARK_LAYER_LIFT_FADE));
    s->AppendCallback([self, layer] {
        // The lobby and the layer are checked separately, so a missing lobby does not keep the
        // layer from being switched off.
        CollectionsRoomManager* lobby = self.get();
        if (lobby && lobby->collectionsMap) lobby->collectionsMap->UpdateCraftingMaterials();
        if (engine::CanvasGroup* d = layer.get()) d->object().SetActive(false);
        if (lobby) lobby->StartPopupsSequence();
    });
}

void CollectionsRoomManager::OnCollectionUnlockedCallback(const std::string& collectionId) {
    if (!popupsManager) return;
    engine::Weak<CollectionsRoomManager> self(this);
    popupsManager->ShowCollectionUnlockedPopup(collectionId, [self, collectionId] {
        const GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
        CollectionsRoomManager* lobby = self.get();
        // Tested when the popup closes and not when the collection is unlocked. The third
        // collection is the one that brings the tutorial; other ids end with their popup.
        if (lobby && tutorials && collectionId == THIRD_COLLECTION && tutorials->IsCollectionUnlockTutorialPending())
            lobby->ShowCollectionUnlockTutorial();
    });
}

// Moves the map on and turns the collection's left-over unique materials into coins for display.
// With 3 pieces and a setting of 50, the HUD and the popup are given 150; without gameplay data
// the amount is 0 and the popup is still shown.
void CollectionsRoomManager::OnCollectionCompletedCallback(const std::string& collectionId) {
    if (collectionsMap) collectionsMap->MoveToNextUnlockedCollection(collectionId);
    CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance();
    // Nothing is left over, so moving the map was all there was to do.
    if (!materials || !materials->HasUnusedMaterialsFromCollection(collectionId)) return;
    engine::Log::Warning("unused materials!");
    // The removal gives back the number of pieces, and that number is needed for the coins and the
    // popup, so it cannot be asked for again afterwards.
    const int count = materials->RemoveUnusedUniqueMaterials(collectionId);
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    const int coins = count * (gameplay ? gameplay->unused_unique_material_coins : 0);
    if (CurrenciesHudManager* hud = currenciesHudManager.get()) hud->SetCoinsAmountToAnimation(coins);
    if (popupsManager) popupsManager->ShowUnusedMaterialsPopup(collectionId, count, coins);
}

void CollectionsRoomManager::OnDailyTournamentsInfoButtonClicked() {
    if (popupsManager) popupsManager->ShowDailyTournamentsPopup(nullptr);
}

void CollectionsRoomManager::OnUsernameChanged() {
    if (PlayerLevelHudScript* level = playerLevelHud.get()) level->UpdateUsername();
}

void CollectionsRoomManager::OnAvatarChanged() {
    SetUpHud();
    // The avatar is shown in two places, the level display and the player's marker on the map, and
    // both must change together.
    if (collectionsMap) collectionsMap->UpdatePlayerMarkerAvatar();
}

// Reacts to a return of the connection and not to each report. A loss sets the flag, and the next
// report of a connection clears it and starts a resync; a report of a connection without a loss
// before it is ignored.
void CollectionsRoomManager::OnInternetConnectionChanged(bool connectionAvailable) {
    if (!connectionAvailable) {
        noConnectionModeActive = true;
        return;
    }
    if (!noConnectionModeActive) return;
    noConnectionModeActive = false;
    // resyncAgain is a flag and not a counter, so two losses during one resync still give one more
    // run.
    if (resyncRunning) {
        // One resync at a time: the one running now goes once more when it ends.
        resyncAgain = true;
        return;
    }
    StartResync();
}

// Keeps the loading screen up while BeginResync works. The callback hides it, marks the resync as
// ended and starts another run if the connection came back in the meantime.
void CollectionsRoomManager::StartResync() {
    resyncRunning = true;
    if (popupsManager) popupsManager->ShowLoadingScreen();
    engine::Weak<CollectionsRoomManager> self(this);
    StartTask(BeginResync([self] {
        CollectionsRoomManager* lobby = self.get();
        if (!lobby) return;
        if (lobby->popupsManager) lobby->popupsManager->HideLoadingScreen(nullptr);
        // Lowered before the next run is started, which raises it again; in the other order a
        // running resync would count as ended.
        lobby->resyncRunning = false;
        if (lobby->resyncAgain) {
            lobby->resyncAgain = false;
            lobby->StartResync();
        }
    }));
}

// Reloads the player's data from the managers that are present. The store and the tournaments are
// waited for one after the other under a common time limit, and the remaining managers are
// reloaded without waiting.
engine::Task CollectionsRoomManager::BeginResync(std::function<void()> resyncFinishedCallback) {
    engine::Engine& engine = engine::Engine::Current();
    // One deadline for both waits. If the store takes 15 s of a 20 s limit, the tournaments have 5
    // s left. Unscaled time is used, so the limit does not depend on the game's time scale.
    const double until = engine.unscaledTime() + RESYNC_TIME_LIMIT;
    bool timedOut = false;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        store->ReloadPlayerData();
        // The condition refers to locals of this coroutine, which stay alive while it is
        // suspended. It sets timedOut at each check, so the code after the wait knows which of the
        // two reasons ended it.
        std::function<bool()> storeDone = [store, &engine, until, &timedOut] {
            timedOut = engine.unscaledTime() >= until;
            return store->reloadCompleted || timedOut;
        };
        co_await engine::Until(storeDone);
    }
    // Passed over when the store has used up the time, because the wait would end at its first
    // check anyway.
    if (DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance(); tournaments && !timedOut) {
        tournaments->ReloadPlayerData();
        std::function<bool()> tournamentsDone = [tournaments, &engine, until, &timedOut] {
            timedOut = engine.unscaledTime() >= until;
            return tournaments->reloadCompleted || timedOut;
        };
        co_await engine::Until(tournamentsDone);
    }
    if (timedOut) engine::Log::Warning("CollectionsRoomManager: resync not finished after 20 s, loading screen hidden");
    // These three are reloaded even after a timeout, and the loading screen does not wait for
    // them.
    if (DailyMissionsManager* missions = DailyMissionsManager::Instance()) missions->ReloadPlayerData();
    if (MysteryBoxesManager* boxes = MysteryBoxesManager::Instance()) boxes->ReloadPlayerData();
    if (HourlyBonusManager* bonus = HourlyBonusManager::Instance()) bonus->ReloadPlayerData();
    // Reached after a timeout as well, so a slow reload cannot keep the loading screen up or
    // resyncRunning set.
    if (resyncFinishedCallback) resyncFinishedCallback();
}

// Plays the logo animation and then loads a whole screen, the migration screen if the restored
// data still has to be migrated and the lobby otherwise. The callback captures nothing, so it does
// not depend on this lobby.
void CollectionsRoomManager::OnProfileRestoreCompleted() {
    if (!popupsManager) return;
    popupsManager->ShowLogoAnimation([] {
        engine::Log::Info("restoring completed, loading scene");
        const MasterDataSaver* store = MasterDataSaver::Instance();
        engine::Engine::Current().screens().LoadScreen(store && store->HasPendingMigration ? MIGRATION_SCREEN
                                                                                           : LOBBY_SCREEN);
    });
}

// Stores the chosen collection before the common part runs. The test for a starting round comes
// first, so that a late tap cannot change the collection of a round already on its way.
void CollectionsRoomManager::OnPlayButtonClicked(const std::string& selectedCollectionId) {
    if (roundStarting) return;
    if (auto* params = GameplayParamsManager::Instance()) params->SelectedCollectionId(selectedCollectionId);
    OnPlayButtonClicked();
}

// Goes to the pre-round screen in the normal case. While the first-round experience is pending, it
// sets a fixed bet and number of cards and starts at once, provided the round is offered and the
// tickets are there.
void CollectionsRoomManager::OnPlayButtonClicked() {
    if (roundStarting) return;
    FTUEManager* ftue = FTUEManager::Instance();
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    const CurrenciesManager* wallet = CurrenciesManager::Instance();
    // The cost counts as 0 when there is no pre-round screen to ask, so the ticket test below then
    // passes for any wallet that accepts 0.
    const int firstRoundCost =
        preBingoScreenManager ? preBingoScreenManager->GetTicketCostForBet(FIRST_ROUND_BET, FIRST_ROUND_CARDS) : 0;
    if (!ftue || !ftue->FirstRoundExperiencePending() || !params) {
        ActivatePreBingoScreen();
        return;
    }
    // The fixed first round needs its tickets like any other; without them the player chooses.
    if ((wallet && !wallet->HasEnoughTickets(firstRoundCost)) ||
        (preBingoScreenManager && !preBingoScreenManager->IsRoundOffered(FIRST_ROUND_BET, FIRST_ROUND_CARDS))) {
        engine::Log::Warning("CollectionsRoomManager: the first round's " + std::to_string(firstRoundCost) +
                             " tickets are not there, the pre-round screen opens");
        ActivatePreBingoScreen();
        return;
    }
    // The values are written before LoadLevel is called, as it reads bet, cards and power-ups from
    // these shared parameters.
    params->selectedBet(FIRST_ROUND_BET);
    params->selectedCardsAmount(FIRST_ROUND_CARDS);
    params->playWithPowerUps = true;
    LoadLevel(false);
}

// Shows the screen and enters it in the tracker, which raises the currencies strip to the store's
// order. The bet tiers are brought up to date before the entrance starts, so the player does not
// see them change.
void CollectionsRoomManager::ActivatePreBingoScreen() {
    if (preBingoScreen) preBingoScreen->SetActive(true);
    activePopupsManager.SetPopupOpened(PopupType::PreBingoScreen);
    if (preBingoScreenManager) {
        preBingoScreenManager->UpdateBetTiersUnlock();
        preBingoScreenManager->StartEnterAnimation();
    }
}

// The counterpart of ActivatePreBingoScreen. If this was the last open popup, the tracker looks
// for pending popups right away, before the screen is switched off.
void CollectionsRoomManager::HidePreBingoScreen() {
    activePopupsManager.SetPopupClosed(PopupType::PreBingoScreen);
    if (preBingoScreen) preBingoScreen->SetActive(false);
}

// Starts a round, in a fixed order: check that the round is offered, lock the lobby, take tickets
// and coins, fill the summary and the parameters the round reads, log the start, play the exit and
// load the next screen. Nothing is given back after the lock, so a new reason to refuse belongs
// before it.
void CollectionsRoomManager::LoadLevel(bool fromPreBingoScreen) {
    if (roundStarting) return;
    // A round without a ticket cost in the settings is refused here, before the lock, so the
    // player can still choose another one.
    if (const GameplayParamsManager* asked = GameplayParamsManager::Instance();
        asked && preBingoScreenManager &&
        !preBingoScreenManager->IsRoundOffered(asked->selectedBet(), asked->selectedCardsAmount())) {
        engine::Log::Warning("CollectionsRoomManager: no round of " + std::to_string(asked->selectedCardsAmount()) +
                             " cards at bet " + std::to_string(asked->selectedBet()) +
                             ": the settings give it no ticket cost");
        return;
    }
    // Set before any payment, so a second call returns at the top and cannot charge again. It also
    // stops the first-round tutorial and further play taps.
    roundStarting = true;
    // Nothing more is tapped in the lobby until the next screen: no store, popup or second start.
    if (engine::ScreenObject* blocker = inputBlocker.get()) blocker->SetActive(true);
    // No boxes popup while the round is on its way.
    if (MysteryBoxesManager* boxes = MysteryBoxesManager::Instance()) boxes->SetOpeningAvailableListener(nullptr);
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    PreBingoScreenManager* pre = preBingoScreenManager;
    // Without shared parameters the round counts as one card at bet 1.
    const int bet = params ? params->selectedBet() : 1;
    const int cards = params ? params->selectedCardsAmount() : 1;

    // The cost is taken from the pre-round screen and kept in a local, so that the wallet, the
    // event, the summary and the start event all use the same number.
    const int tickets = pre ? pre->GetRoundTicketsCost() : 0;
    if (wallet) wallet->ConsumeTickets(tickets);
    RoundServices::Current().LogEvent("spend_tickets", {{"amount", std::int64_t{tickets}}});
    const bool withPowerUps = params && params->playWithPowerUps;
    if (withPowerUps) {
        // A cost of 0 takes no coins and logs no spending, but the equipped power-ups are still
        // logged, with a cost of 0.
        const int coins = params->playWithPowerUpsCost;
        if (coins > 0) {
            if (wallet) wallet->ConsumeCoins(coins);
            RoundServices::Current().LogEvent(
                "spend_coins", {{"sink", std::string("play_with_powerups")}, {"amount", std::int64_t{coins}}});
        }
        RoundServices::Current().LogEvent(
            "powerups_equiped", {{"powerups_used", EquippedStackJson()}, {"coins_cost", std::int64_t{coins}}});
    } else {
        // Set to 0 so that an amount from an earlier choice does not appear as the power-up cost
        // in the start event below.
        if (params) params->playWithPowerUpsCost = 0;
        RoundServices::Current().LogEvent("no_powerups", {});
    }

    // The reset has to come before the three values that follow, or it would wipe them.
    SummaryManager::ResetSummary();
    SummaryManager::nCardPlaying = cards;
    SummaryManager::nRoundTicketsCost = tickets;
    // The price of one card at this bet, while the line above holds the cost of the whole round.
    SummaryManager::nRoundSpentTickets = pre ? pre->GetTicketCostForBet(bet, 1) : 0;
    if (params) {
        // Cleared for the round that begins now, so that flags from the last one do not decide the
        // next opening of the lobby.
        params->pendingRewards = false;
        params->postBingoSkipped = false;
    }
    const DaubSpeed speed = params ? params->currentDaubSpeed : DaubSpeed::Regular;
    // Written to a static member, so it is set before the next screen loads and does not need the
    // lobby to stay alive.
    BallMovementManager::durationPerBallCall = BallCallInterval(speed, withPowerUps, cards);
    GlobalVars::ShowLog(std::string("DaubSpeed: Setting current daub speed: ") + SpeedName(speed) +
                        ", time: " + std::to_string(BallMovementManager::durationPerBallCall));

    VariableGuaranteedDaubsManager* vgd = VariableGuaranteedDaubsManager::Instance();
    // Logged before the two variable-daub managers are told of the start, so the event holds the
    // values as they were before those calls.
    RoundServices::Current().LogEvent(
        "start_round", {{"bet_tier", std::int64_t{bet}},
                        {"Card_Number", std::int64_t{cards}},
                        {"collection_id", std::int64_t{params ? params->LastPlayedCollectionIndex() : 0}},
                        {"powerup_cost", std::int64_t{params ? params->playWithPowerUpsCost : 0}},
                        {"ticket_cost", std::int64_t{tickets}},
                        {"vgd_condition",
                         vgd ? vgd->GetActiveInstanceId() : std::string(VariableGuaranteedDaubsManager::INSTANCE_NONE)},
                        {"vgd_value", std::int64_t{vgd ? vgd->GetRoundGuaranteedDaubs() : 0}}});
    if (vgd && vgd->HasVariableGuaranteedDaubsActive()) vgd->OnRoundStarted();
    VariableDaubSpeedManager* vds = VariableDaubSpeedManager::Instance();
    // Only a round with exactly 4 cards is reported to the daub-speed manager, and only when it
    // says the speed is available.
    if (cards == 4 && vds && vds->daubSpeedAvailable) {
        GlobalVars::ShowLog("Starting round with VDS active");
        vds->OnRoundWith4CardsStarted();
    }
    SummaryManager::SetRoundStarted();

    auto& sequencer = engine::Engine::Current().sequencer();
    StartLobbyExitAnimation();
    engine::Weak<CollectionsRoomManager> self(this);
    // Both ways out use this closure. It is checked at the end of the animation or the delay, so a
    // lobby destroyed before that loads nothing.
    auto next = [self] {
        if (auto* lobby = self.get()) lobby->LoadNextScene();
    };
    // From the pre-round screen its exit animation decides when to go on. In the other cases a
    // fixed delay gives the lobby's own exit animation time to be seen.
    if (fromPreBingoScreen && pre) pre->AnimateExitToTransitionScreen(next);
    else sequencer.DelayedCall(NEXT_SCENE_DELAY, next)->SetOwner(this);
}

void CollectionsRoomManager::LoadNextScene() {
    FTUEManager* ftue = FTUEManager::Instance();
    // Read at the moment of leaving. Pending introductory slides go before the transition screen;
    // without an FTUE manager the transition screen is loaded directly.
    const bool slides = ftue && ftue->IntroductorySlidesPending();
    engine::Engine::Current().screens().LoadScreen(slides ? INTRODUCTORY_SLIDES_SCREEN : TRANSITION_SCREEN);
}
