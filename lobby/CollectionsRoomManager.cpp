#include "lobby/CollectionsRoomManager.h"

#include "collections/RewardsScreenManager.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "lobby/CollectionsRoomPopupsManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/FTUEManager.h"
#include "lobby/PlayerAvatarSpritesManager.h"
#include "lobby/PlayerLevelHudScript.h"
#include "lobby/RewardedVideoButtonScript.h"
#include "lobby/StoreButtonScript.h"
#include "platform/json.h"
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
#include "store/RewardedVideosManager.h"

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

void CollectionsRoomManager::Start() {
    SetUpCollectionsMap();
    SetUpHud();
    SetUpPreBingoScreen();
    OnArrival();
}

void CollectionsRoomManager::SetUpCollectionsMap() {
    ScrollableCollectionsPanelScript* map = collectionsMap;
    if (!map) return;
    map->Init(canvasWidth);
    engine::Weak<CollectionsRoomManager> self(this);
    map->SetOnCollectionSelectedCallback([self](const std::string& collectionId) {
        if (auto* lobby = self.get()) lobby->OnCollectionPlayButtonClicked(collectionId);
    });
    map->SetOnMilestoneCraftedCallback([self] {
        if (auto* lobby = self.get())
            if (lobby->collectionsMap) lobby->collectionsMap->UpdateCraftingMaterials();
    });
    // The milestone, unlocked and completed handlers come with the lobby's popups.
    map->SetOnMilestoneClickedCallback(nullptr);
    map->SetOnCollectionUnlockedCallback(nullptr);
    map->SetOnCollectionCompletedCallback(nullptr);
}

void CollectionsRoomManager::SetUpHud() {
    if (PlayerLevelHudScript* level = playerLevelHud.get()) {
        const MasterDataSaver* store = MasterDataSaver::Instance();
        const int index = store ? store->avatarIndex : 0;
        if (const PlayerAvatarSpritesManager* avatars = PlayerAvatarSpritesManager::Instance())
            level->UpdateAvatar(avatars->GetAvatarSprite(index));
    }
    if (StoreButtonScript* button = storeButton.get()) button->Init();
    if (RewardedVideoButtonScript* button = rewardedVideoButton.get()) {
        const RewardedVideosManager* videos = RewardedVideosManager::Instance();
        const bool offered =
            videos && videos->IsRewardedVideoAvailable(RewardedVideosManager::RewardedVideo::FreeCoins);
        button->object().SetActive(offered);
        if (offered) button->Init();
    }
}

void CollectionsRoomManager::SetUpPreBingoScreen() {
    if (!preBingoScreenManager) return;
    PreBingoScreenManager* pre = preBingoScreenManager;
    pre->Init();
    if (preBingoScreen) preBingoScreen->SetActive(false);
    engine::Weak<CollectionsRoomManager> self(this);
    pre->SetOnPreBingoExitCallback([self] {
        if (auto* lobby = self.get()) lobby->HidePreBingoScreen();
    });
    pre->SetLoadLevelCallback([self] {
        if (auto* lobby = self.get()) lobby->LoadLevel(true);
    });
    pre->SetNoEnoughTicketsCallback([self] {
        CollectionsRoomManager* lobby = self.get();
        if (lobby && lobby->popupsManager) lobby->popupsManager->ShowBuyTicketsPopup(nullptr);
    });
    pre->SetNoEnoughCoinsCallback([self] {
        CollectionsRoomManager* lobby = self.get();
        if (lobby && lobby->popupsManager) lobby->popupsManager->ShowBuyCoinsPopup(nullptr, nullptr);
    });
    pre->SetPowerUpClickedCallback([self](PowerUpType type) {
        CollectionsRoomManager* lobby = self.get();
        if (!lobby || !lobby->popupsManager) return;
        lobby->popupsManager->ShowPowerUpSelectorScreen(type, [self] {
            CollectionsRoomManager* again = self.get();
            if (again && again->preBingoScreenManager) again->preBingoScreenManager->UpdatePowerUpsStack();
        });
    });
}

void CollectionsRoomManager::OnArrival() {
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    if (params && params->pendingRewards) {
        ShowPostBingoSequence();
    } else {
        SummaryManager::ResetSummary();
        engine::Engine::Current().sequencer().timeScale = 1;
    }
    RoundServices::Current().LogEvent("screen_loaded", {{"screen_name", std::string("collections_room")}});
    RoundServices::Current().LogEvent("sf10_lobby_loaded", {});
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
}

void CollectionsRoomManager::OnCollectionPlayButtonClicked(const std::string& collectionId) {
    if (auto* params = GameplayParamsManager::Instance()) params->SelectedCollectionId(collectionId);
    ActivatePreBingoScreen();
}

void CollectionsRoomManager::ActivatePreBingoScreen() {
    if (preBingoScreen) preBingoScreen->SetActive(true);
    openPopups.insert(PRE_BINGO_POPUP);
    if (preBingoScreenManager) {
        preBingoScreenManager->UpdateBetTiersUnlock();
        preBingoScreenManager->StartEnterAnimation();
    }
}

void CollectionsRoomManager::HidePreBingoScreen() {
    openPopups.erase(PRE_BINGO_POPUP);
    if (preBingoScreen) preBingoScreen->SetActive(false);
}

void CollectionsRoomManager::LoadLevel(bool fromPreBingoScreen) {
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
    if (lobbyContent) sequencer.Play(engine::tween::Fade(lobbyContent, 0, 0.5f))->SetOwner(this);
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
