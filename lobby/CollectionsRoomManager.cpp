#include "lobby/CollectionsRoomManager.h"

#include "collections/CollectionsProgressManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "collections/RewardsScreenManager.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "core/AnalyticsManager.h"
#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/InternetConnectionChecker.h"
#include "core/MasterDataSaver.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/EngagementPopups.h"
#include "engagement/HourlyBonusManager.h"
#include "engagement/MysteryBoxesManager.h"
#include "engagement/RateUsManager.h"
#include "lobby/CollectionsRoomPopupsManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/FTUEManager.h"
#include "lobby/PlayerAvatarSpritesManager.h"
#include "lobby/PlayerCommunityButtonScript.h"
#include "lobby/PlayerCommunityPopupScript.h"
#include "lobby/PlayerLevelHudScript.h"
#include "lobby/RewardedVideoButtonScript.h"
#include "lobby/StoreButtonScript.h"
#include "platform/device.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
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
#include "store/StorePopups.h"
#include "tournaments/DailyTournamentButtonScript.h"
#include "tournaments/DailyTournamentsManager.h"

namespace {

const char* SpeedName(DaubSpeed speed) {
    switch (speed) {
        case DaubSpeed::Fast: return "Fast";
        case DaubSpeed::Slow: return "Slow";
        case DaubSpeed::Regular: return "Regular";
        default: return "None";
    }
}

std::string EquippedStackJson() {
    engine::Json list = engine::Json::array();
    if (const PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance())
        for (const auto& entry : catalogue->selectedPowerUpStackData)
            list.push_back(PowerUpsDataManager::PowerUpName(entry.powerup_enum));
    return list.dump();
}

}  // namespace

float CollectionsRoomManager::BallCallInterval(DaubSpeed speed, bool withPowerUps, int cards) {
    GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    if (!gameplay) return DEFAULT_BALL_CALL_INTERVAL;
    return BallMovementManager::BallCallIntervalFor(*gameplay, speed, withPowerUps, cards);
}

void CollectionsRoomManager::Start() { StartTask(Opening()); }

engine::Task CollectionsRoomManager::Opening() {
    OpeningFirstFrame();
    co_await engine::NextFrame();
    OpeningSecondFrame();
}

void CollectionsRoomManager::OpeningFirstFrame() {
    engine::Weak<CollectionsRoomManager> self(this);
    // 1. The factory and the tracker know each other.
    if (popupsManager) {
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
        engine::Weak<DailyTournamentButtonScript> button = dailyTournamentButton;
        auto update = [button] {
            if (DailyTournamentButtonScript* b = button.get()) b->UpdateTournamentState();
        };
        tournaments->SetTournamentLeaderboardAutoUpdate(true, update);
        tournaments->stateChangedCallback = update;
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
            const MasterDataSaver* store = MasterDataSaver::Instance();
            GlobalVars::ShowLog(std::string("PurchaseCompletedListener listener invoked, payer ") +
                                (store && store->payer ? "True" : "False"));
            if (auto* lobby = self.get()) lobby->CheckFreeCoinsButton();
        };
    // 16. The rate-us prompt is asked once per visit.
    if (RateUsManager* rateUs = RateUsManager::Instance()) {
        rateUsTriggerPending = rateUs->RateUsTriggeringPending();
        const engine::Device* device = engine::Services::Get<engine::Device>();
        if (rateUsTriggerPending && device && device->Platform() == engine::RuntimePlatform::Android)
            rateUs->LoadAndroidInAppReview();
    }
    // 17.
    activePopupsManager.lobbySequenceFinishedCallback = [self] {
        if (auto* lobby = self.get()) lobby->OnLobbyPopupSequenceFinished();
    };
}

void CollectionsRoomManager::OpeningSecondFrame() {
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    if (params && params->pendingRewards) {
        ShowPostBingoSequence();
    } else {
        SummaryManager::ResetSummary();
        engine::Engine::Current().sequencer().timeScale = 1;
        StartLobbyEnterAnimation();
    }
    RoundServices::Current().LogEvent("screen_loaded", {{"screen_name", std::string("collections_room")}});
    if (GlobalVars* globals = GlobalVars::Instance()) {
        engine::Weak<CollectionsRoomManager> self(this);
        restoreListenerId_ = globals->onRecoverSuccessEvent.Add([self] {
            if (auto* lobby = self.get()) lobby->OnProfileRestoreCompleted();
        });
    }
}

void CollectionsRoomManager::OnDestroy() {
    if (DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance()) {
        tournaments->SetTournamentLeaderboardAutoUpdate(false, nullptr);
        tournaments->stateChangedCallback = nullptr;
        tournaments->tournamentResultCallback = nullptr;
    }
    if (CollectionsProgressManager* progress = CollectionsProgressManager::Instance())
        progress->pieceCraftedCallback = nullptr;
    if (InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance())
        purchasing->purchaseCompletedListener = nullptr;
    if (InternetConnectionChecker* watchdog = InternetConnectionChecker::Instance(); watchdog && connectionListenerId_)
        watchdog->InternetConnectionCallback.Remove(connectionListenerId_);
    if (GlobalVars* globals = GlobalVars::Instance(); globals && restoreListenerId_)
        globals->onRecoverSuccessEvent.Remove(restoreListenerId_);
    // The boxes would otherwise keep a listener whose lobby is gone.
    if (MysteryBoxesManager* boxes = MysteryBoxesManager::Instance()) boxes->SetOpeningAvailableListener(nullptr);
}

void CollectionsRoomManager::StartLobbyEnterAnimation() {
    auto& sequencer = engine::Engine::Current().sequencer();
    if (engine::ScreenObject* top = upperHudTransform.get()) {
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

void CollectionsRoomManager::ShowNextSequencePopup() {
    ++popupSequenceStarts;
    // The sequence's kinds come with the after-round sequence; with none left the popups that arrived
    // meanwhile are shown and the lobby is told.
    activePopupsManager.lobbyPopupSequence.clear();
    activePopupsManager.ActivatePendingPopups();
}

void CollectionsRoomManager::OnLobbyPopupSequenceFinished() {}

void CollectionsRoomManager::ShowStoreScreen(int preSelectedTab) {
    if (StoreScreenManager* shown = purchaseScreenManagerInstance.get()) {
        shown->OnCurrencyHudClicked(preSelectedTab);
        return;
    }
    engine::ScreenObject* parent = storeScreenCanvasParent ? storeScreenCanvasParent.get() : popupLayer.get();
    engine::ScreenObject* o =
        storeScreenTemplate && parent ? parent->Instantiate(storeScreenTemplate, "StoreScreen") : nullptr;
    StoreScreenManager* store = o ? o->GetComponent<StoreScreenManager>() : nullptr;
    if (!store) {
        engine::Log::Warning("CollectionsRoomManager: no store screen template, store not shown");
        return;
    }
    purchaseScreenManagerInstance = engine::Weak<StoreScreenManager>(store);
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
    store->exitCallback = [self] {
        if (auto* lobby = self.get()) {
            lobby->activePopupsManager.SetPopupClosed(PopupType::StoreScreen);
            lobby->purchaseScreenManagerInstance = {};
        }
    };
    store->exitAnimationFinishedCallback = [] {};
}

void CollectionsRoomManager::CheckFreeCoinsButton() {
    RewardedVideoButtonScript* button = rewardedVideoButton.get();
    if (!button) return;
    const RewardedVideosManager* videos = RewardedVideosManager::Instance();
    if (!videos || !videos->IsRewardedVideoAvailable(RewardedVideosManager::RewardedVideo::FreeCoins)) {
        button->object().SetActive(false);
        return;
    }
    if (button->object().activeSelf() && button->buttonCallback) return;
    button->object().SetActive(true);
    button->Init();
    engine::Weak<CollectionsRoomManager> self(this);
    button->buttonCallback = [self] {
        if (auto* lobby = self.get()) lobby->ShowStoreScreen(StoreScreenManager::COINS_TAB);
    };
}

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
        if (auto* lobby = self.get())
            if (lobby->collectionsMap) lobby->collectionsMap->UpdateCraftingMaterials();
    });
}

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
    auto storeOpener = [self](int tab) {
        if (auto* lobby = self.get()) lobby->OnVisitStoreButtonCallback(tab);
    };
    pre->SetOnPreBingoExitCallback([self] {
        if (auto* lobby = self.get()) lobby->OnPreBingoScreenExit();
    });
    pre->SetLoadLevelCallback([self] {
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
        lobby->popupsManager->ShowPowerUpSelectorScreen(type, [self] {
            CollectionsRoomManager* again = self.get();
            if (again && again->preBingoScreenManager) again->preBingoScreenManager->UpdatePowerUpsStack();
        });
    });
    if (preBingoScreen) preBingoScreen->SetActive(false);
}

void CollectionsRoomManager::ShowPostBingoSequence() {
    if (GameplayParamsManager* params = GameplayParamsManager::Instance()) params->pendingRewards = false;
    rewardsScreenShown = true;
    RewardsScreenManager* rewards = rewardsScreenManager.get();
    if (!rewards) {
        OnRewardsScreenFinished();
        return;
    }
    // The HUD sits over the rewards screen while the round's XP, tickets and coins fly into it.
    CurrenciesHudManager* hud = currenciesHudManager.get();
    if (hud) hud->SetOverrideSorting(true, CurrenciesHudManager::REWARDS_SCREEN_SORTING_ORDER);
    if (PlayerLevelHudScript* level = playerLevelHud.get())
        level->SetOverrideSorting(true, CurrenciesHudManager::REWARDS_SCREEN_SORTING_ORDER);
    rewards->Init(SummaryManager::nXps, SummaryManager::nCoins, SummaryManager::nBingoTickets,
                  SummaryManager::woodenChestCount, SummaryManager::bronzeChestCount, SummaryManager::silverChestCount,
                  SummaryManager::goldenChestCount, SummaryManager::platinumChestCount,
                  SummaryManager::uniqueChestCount, hud);
    engine::Weak<CollectionsRoomManager> self(this);
    rewards->SetOnResourcesCollectedCallback([self] {
        CollectionsRoomManager* lobby = self.get();
        if (!lobby) return;
        if (CurrenciesHudManager* h = lobby->currenciesHudManager.get()) h->SetOverrideSorting(false, -1);
        if (PlayerLevelHudScript* level = lobby->playerLevelHud.get()) level->SetOverrideSorting(false, -1);
    });
    rewards->SetOnSequenceCompletedCallback([self] {
        if (auto* lobby = self.get()) lobby->OnRewardsScreenFinished();
    });
    if (engine::ScreenObject* layer = postBingoCanvasParent.get()) layer->SetActive(true);
    rewards->AnimateEnter();
}

void CollectionsRoomManager::OnRewardsScreenFinished() {
    engine::Engine::Current().sequencer().timeScale = 1;
    SummaryManager::ResetSummary();
    // The dark layer lifts, then the lobby's popups follow.
    engine::CanvasGroup* dark = darkBackgroundLayerCanvas.get();
    if (!dark) {
        StartPopupsSequence();
        return;
    }
    engine::Weak<CollectionsRoomManager> self(this);
    engine::Weak<engine::CanvasGroup> layer = darkBackgroundLayerCanvas;
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(0.3f);
    s->Append(engine::tween::Fade(dark, 0, 0.4f));
    s->AppendCallback([self, layer] {
        if (engine::CanvasGroup* d = layer.get()) d->object().SetActive(false);
        if (auto* lobby = self.get()) lobby->StartPopupsSequence();
    });
}

void CollectionsRoomManager::OnCollectionUnlockedCallback(const std::string& collectionId) {
    if (!popupsManager) return;
    popupsManager->ShowCollectionUnlockedPopup(collectionId, nullptr);
}

void CollectionsRoomManager::OnCollectionCompletedCallback(const std::string& collectionId) {
    if (collectionsMap) collectionsMap->MoveToNextUnlockedCollection(collectionId);
    CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance();
    if (!materials || !materials->HasUnusedMaterialsFromCollection(collectionId)) return;
    engine::Log::Warning("unused materials!");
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

void CollectionsRoomManager::OnAvatarChanged() { SetUpHud(); }

void CollectionsRoomManager::OnInternetConnectionChanged(bool connectionAvailable) {
    if (!connectionAvailable) {
        noConnectionModeActive = true;
        return;
    }
    if (!noConnectionModeActive) return;
    noConnectionModeActive = false;
    if (resyncRunning) {
        // One resync at a time: the one running now goes once more when it ends.
        resyncAgain = true;
        return;
    }
    StartResync();
}

void CollectionsRoomManager::StartResync() {
    resyncRunning = true;
    if (popupsManager) popupsManager->ShowLoadingScreen();
    engine::Weak<CollectionsRoomManager> self(this);
    StartTask(BeginResync([self] {
        CollectionsRoomManager* lobby = self.get();
        if (!lobby) return;
        if (lobby->popupsManager) lobby->popupsManager->HideLoadingScreen(nullptr);
        lobby->resyncRunning = false;
        if (lobby->resyncAgain) {
            lobby->resyncAgain = false;
            lobby->StartResync();
        }
    }));
}

engine::Task CollectionsRoomManager::BeginResync(std::function<void()> resyncFinishedCallback) {
    engine::Engine& engine = engine::Engine::Current();
    const double until = engine.unscaledTime() + RESYNC_TIME_LIMIT;
    bool timedOut = false;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        store->ReloadPlayerData();
        std::function<bool()> storeDone = [store, &engine, until, &timedOut] {
            timedOut = engine.unscaledTime() >= until;
            return store->reloadCompleted || timedOut;
        };
        co_await engine::Until(storeDone);
    }
    if (DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance(); tournaments && !timedOut) {
        tournaments->ReloadPlayerData();
        std::function<bool()> tournamentsDone = [tournaments, &engine, until, &timedOut] {
            timedOut = engine.unscaledTime() >= until;
            return tournaments->reloadCompleted || timedOut;
        };
        co_await engine::Until(tournamentsDone);
    }
    if (timedOut) engine::Log::Warning("CollectionsRoomManager: resync not finished after 20 s, loading screen hidden");
    if (DailyMissionsManager* missions = DailyMissionsManager::Instance()) missions->ReloadPlayerData();
    if (MysteryBoxesManager* boxes = MysteryBoxesManager::Instance()) boxes->ReloadPlayerData();
    if (HourlyBonusManager* bonus = HourlyBonusManager::Instance()) bonus->ReloadPlayerData();
    if (resyncFinishedCallback) resyncFinishedCallback();
}

void CollectionsRoomManager::OnProfileRestoreCompleted() {
    if (!popupsManager) return;
    popupsManager->ShowLogoAnimation([] {
        engine::Log::Info("restoring completed, loading scene");
        const MasterDataSaver* store = MasterDataSaver::Instance();
        engine::Engine::Current().screens().LoadScreen(store && store->HasPendingMigration ? MIGRATION_SCREEN
                                                                                           : LOBBY_SCREEN);
    });
}

void CollectionsRoomManager::OnCollectionPlayButtonClicked(const std::string& collectionId) {
    if (auto* params = GameplayParamsManager::Instance()) params->SelectedCollectionId(collectionId);
    ActivatePreBingoScreen();
}

void CollectionsRoomManager::ActivatePreBingoScreen() {
    if (preBingoScreen) preBingoScreen->SetActive(true);
    activePopupsManager.SetPopupOpened(PopupType::PreBingoScreen);
    if (preBingoScreenManager) {
        preBingoScreenManager->UpdateBetTiersUnlock();
        preBingoScreenManager->StartEnterAnimation();
    }
}

void CollectionsRoomManager::HidePreBingoScreen() {
    activePopupsManager.SetPopupClosed(PopupType::PreBingoScreen);
    if (preBingoScreen) preBingoScreen->SetActive(false);
}

void CollectionsRoomManager::LoadLevel(bool fromPreBingoScreen) {
    // No boxes popup while the round is on its way.
    if (MysteryBoxesManager* boxes = MysteryBoxesManager::Instance()) boxes->SetOpeningAvailableListener(nullptr);
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    PreBingoScreenManager* pre = preBingoScreenManager;
    const int bet = params ? params->selectedBet() : 1;
    const int cards = params ? params->selectedCardsAmount() : 1;

    const int tickets = pre ? pre->GetRoundTicketsCost() : 0;
    if (wallet) wallet->ConsumeTickets(tickets);
    RoundServices::Current().LogEvent("spend_tickets", {{"amount", std::int64_t{tickets}}});
    const bool withPowerUps = params && params->playWithPowerUps;
    if (withPowerUps) {
        const int coins = params->playWithPowerUpsCost;
        if (coins > 0) {
            if (wallet) wallet->ConsumeCoins(coins);
            RoundServices::Current().LogEvent(
                "spend_coins", {{"sink", std::string("play_with_powerups")}, {"amount", std::int64_t{coins}}});
        }
        RoundServices::Current().LogEvent(
            "powerups_equiped", {{"powerups_used", EquippedStackJson()}, {"coins_cost", std::int64_t{coins}}});
    } else {
        if (params) params->playWithPowerUpsCost = 0;
        RoundServices::Current().LogEvent("no_powerups", {});
    }

    SummaryManager::ResetSummary();
    SummaryManager::nCardPlaying = cards;
    SummaryManager::nRoundTicketsCost = tickets;
    SummaryManager::nRoundSpentTickets = pre ? pre->GetTicketCostForBet(bet, 1) : 0;
    if (params) {
        params->pendingRewards = false;
        params->postBingoSkipped = false;
    }
    const DaubSpeed speed = params ? params->currentDaubSpeed : DaubSpeed::Regular;
    BallMovementManager::durationPerBallCall = BallCallInterval(speed, withPowerUps, cards);
    GlobalVars::ShowLog(std::string("DaubSpeed: Setting current daub speed: ") + SpeedName(speed) +
                        ", time: " + std::to_string(BallMovementManager::durationPerBallCall));

    VariableGuaranteedDaubsManager* vgd = VariableGuaranteedDaubsManager::Instance();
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
    if (cards == 4 && vds && vds->daubSpeedAvailable) {
        GlobalVars::ShowLog("Starting round with VDS active");
        vds->OnRoundWith4CardsStarted();
    }
    SummaryManager::SetRoundStarted();

    auto& sequencer = engine::Engine::Current().sequencer();
    StartLobbyExitAnimation();
    engine::Weak<CollectionsRoomManager> self(this);
    auto next = [self] {
        if (auto* lobby = self.get()) lobby->LoadNextScene();
    };
    if (fromPreBingoScreen && pre) pre->AnimateExitToTransitionScreen(next);
    else sequencer.DelayedCall(0.5f, next)->SetOwner(this);
}

void CollectionsRoomManager::LoadNextScene() {
    FTUEManager* ftue = FTUEManager::Instance();
    const bool slides = ftue && ftue->IntroductorySlidesPending();
    engine::Engine::Current().screens().LoadScreen(slides ? INTRODUCTORY_SLIDES_SCREEN : TRANSITION_SCREEN);
}
