#include "round/GameController.h"

#include <algorithm>
#include <chrono>

#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/InternetConnectionChecker.h"
#include "core/PlayerDataFields.h"
#include "core/SettingsRecords.h"
#include "platform/device.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "round/BallMovementManager.h"
#include "round/BingoCardScript.h"
#include "round/BingoCardsPanelManager.h"
#include "round/BingoScreenCollectionPanelScript.h"
#include "round/BingoScreenJackpotPanelScript.h"
#include "round/BingoScreenParticlesManager.h"
#include "round/CallListGenerator.h"
#include "round/CalledNumbersPanelScript.h"
#include "round/CardChestsAnimationScreenScript.h"
#include "round/CountdownAnimationScript.h"
#include "round/GameplayParamsManager.h"
#include "round/GameplayPowerUpsManager.h"
#include "round/GameplaySoundManager.h"
#include "round/InitialCardItemsManager.h"
#include "round/JackpotDataManager.h"
#include "round/PowerupBarScript.h"
#include "round/QuitPopupScript.h"
#include "round/RoundServices.h"
#include "round/RoundState.h"
#include "round/ScreenPoints.h"
#include "round/SummaryManager.h"
#include "round/VariableDaubSpeedManager.h"
#include "round/VariableGuaranteedDaubsManager.h"

namespace tw = engine::tween;

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

const GameplayData* Gameplay() {
    GameConfig* config = GameConfig::Instance();
    return config ? config->GameplayData() : nullptr;
}

std::string Number(double s) { return engine::formats::FormatDouble(s); }

}  // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

std::int64_t GameController::DeviceClockTicks() {
    if (auto* device = engine::Services::Get<engine::Device>()) return device->LocalNow().ticks;
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

engine::SequencePtr GameController::NewSequence() {
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(this);
    return s;
}

void GameController::Awake() {
    instance = engine::Weak<GameController>(this);
    RoundState::currentController = engine::Weak<engine::Behaviour>(this);
    if (!voiceSource) voiceSource = object().AddComponent<engine::AudioSource>();
}

void GameController::Start() { StartTask(SetUpRound()); }

void GameController::OnDestroy() {
    if (auto* checker = InternetConnectionChecker::Instance(); checker && connectionListenerId_)
        checker->InternetConnectionCallback.Remove(connectionListenerId_);
    connectionListenerId_ = 0;
    if (auto* jackpot = JackpotDataManager::Instance()) jackpot->gemCollectedListener = nullptr;
    if (instance.get() == this) instance = {};
}

// ---------------------------------------------------------------------------------------------------
// Set-up

engine::Task GameController::SetUpRound() {
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    calledNumbersPanelVisible = false;
    selectedCardsAmount = params ? params->selectedCardsAmount() : 1;
    if (!ballMovementManager) ballMovementManager = object().GetComponent<BallMovementManager>();
    if (ballMovementManager) {
        ballMovementManager->gameplayPowerUpsManager = gameplayPowerUpsManager;
        ballMovementManager->gameControllerInst = this;
    }

    // The layout follows the screen's shape: long side over short side, so a portrait phone (about
    // 2:1) is not taken for a tablet (about 4:3).
    if (auto* device = engine::Services::Get<engine::Device>();
        device && device->ScreenWidth() > 0 && device->ScreenHeight() > 0) {
        const float w = static_cast<float>(device->ScreenWidth()), h = static_cast<float>(device->ScreenHeight());
        tabletLayoutActive = std::max(w, h) / std::min(w, h) < kTabletAspectLimit;
    }

    if (auto* vds = VariableDaubSpeedManager::Instance();
        vds && selectedCardsAmount == 4 && vds->daubSpeedAvailable && vds->activeDaubSpeedValue != 0) {
        BallMovementManager::durationPerBallCall = vds->activeDaubSpeedValue;
        GlobalVars::ShowLog("Applying Variable Daub Speed (VDS): " + Number(vds->activeDaubSpeedValue));
    }

    if (cardsPanelManager) {
        cardsPanelManager->gameplayPowerUpsManager = gameplayPowerUpsManager;
        if (!cardsPanelManager->initialCardItemsManager)
            cardsPanelManager->initialCardItemsManager = initialCardItemsManager;
        cardsPanelManager->Init(selectedCardsAmount, tabletLayoutActive);
    }

    const std::string collectionId = params ? params->SelectedCollectionId() : std::string();
    if (collectionIconScript) {
        RoundServices& services = RoundServices::Current();
        collectionIconScript->Init(services.GetCollectionName(collectionId),
                                   services.GetCollectionBingoIconSprite(collectionId));
    }

    if (JackpotDataManager* jackpot = JackpotDataManager::Instance(); jackpot && jackpot->IsAvailableForRound()) {
        engine::Weak<BingoScreenJackpotPanelScript> panel(jackpotPanelScript);
        jackpot->SetGemCollectedListener([panel] {
            if (auto* p = panel.get()) p->IncreaseGemsCounter();
        });
        if (jackpotPanelScript) jackpotPanelScript->Init();
    } else if (jackpotPanelScript) {
        jackpotPanelScript->SetUnavailable(jackpot ? jackpot->GetUnavailableMessage() : std::string("4 Cards needed"));
    }

    if (calledNumbersPanelScript) {
        if (selectedCardsAmount < 3 || tabletLayoutActive) {
            if (calledNumbersButton) calledNumbersButton->object().SetActive(false);
            if (calledNumbersPanel) calledNumbersPanel->SetActive(true);
            calledNumbersPanelScript->AlignToRight();
            calledNumbersPanelScript->HideCloseButton();
        } else {
            if (calledNumbersButton) calledNumbersButton->object().SetActive(true);
            if (calledNumbersPanel) calledNumbersPanel->SetActive(false);
            calledNumbersPanelScript->AlignToLeft();
        }
        calledNumbersPanelScript->Init();
    }

    InitializeGameStatus();

    SetDimmingLayer(true, 1);
    if (backgroundColorImage) {
        if (auto color = RoundServices::Current().GetCollectionBackgroundColor(collectionId))
            backgroundColorImage->color = *color;
    }

    if (!screenParticlesManager) screenParticlesManager = BingoScreenParticlesManager::Instance();
    if (screenParticlesManager) {
        if (powerupBarScript) screenParticlesManager->SetPowerUpBarScreenPos(powerupBarScript->GetScreenPos());
        if (jackpotPanelScript && jackpotPanelScript->progressbarFillImage)
            screenParticlesManager->SetJackpotBarScreenPos(jackpotPanelScript->GetProgressbarScreenPos());
    }

    SummaryManager::roundStartTime = SummaryManager::DeviceClockSeconds();

    if (ballMovementManager && gameplayPowerUpsManager) {
        engine::Weak<GameplayPowerUpsManager> powerUps(gameplayPowerUpsManager);
        ballMovementManager->numberCalledCallback = [powerUps](int number) {
            if (auto* p = powerUps.get()) p->OnNumberCalled(number);
        };
    }

    if (auto* vgd = VariableGuaranteedDaubsManager::Instance();
        vgd && vgd->DebugModeActive() && variableGuaranteedDaubsDebuggerText) {
        auto* vds = VariableDaubSpeedManager::Instance();
        variableGuaranteedDaubsDebuggerText->object().SetActive(true);
        variableGuaranteedDaubsDebuggerText->text =
            vgd->GetDebuggerString() + " / " + (vds ? vds->GetDebuggerString() : std::string());
    }

    co_await engine::NextFrame();
    co_await engine::NextFrame();

    if (cardsPanelManager && initialCardItemsManager) {
        engine::ScreenObject* parent = bingoScreenCanvas ? bingoScreenCanvas : &object();
        cardChestsAnimationInstance =
            CardChestsAnimationScreenScript::RunChestStep(*cardsPanelManager, *initialCardItemsManager, parent,
                                                          tabletLayoutActive, params ? params->selectedBet() : 1);
    }

    FadeDimmingLayer(0, 0.2f, true);
    if (cardsPanelTransform) {
        const engine::Vec2 home = cardsPanelTransform->rect.anchoredPosition;
        cardsPanelTransform->rect.anchoredPosition = {home.x, home.y - 40};
        auto rise = NewSequence();
        rise->Append(tw::MoveY(cardsPanelTransform, home.y + 10, 0.3f));
        rise->Append(tw::MoveY(cardsPanelTransform, home.y, 0.15f));
    }

    if (auto* checker = InternetConnectionChecker::Instance()) {
        engine::Weak<GameController> self(this);
        connectionListenerId_ = checker->InternetConnectionCallback.Add([self](bool available) {
            if (auto* c = self.get()) c->OnInternetConnectionChanged(available);
        });
    }
    RoundServices::Current().LogEvent("screen_loaded", {{"screen_name", std::string("bingo_screen")}});
    setUpCompleted = true;
}

// ---------------------------------------------------------------------------------------------------
// Play

void GameController::AutoDaubNumber(int number) {
    if (!cardsPanelManager) return;
    const std::vector<BingoCardScript*> cardsList = cardsPanelManager->cardsList;
    for (BingoCardScript* card : cardsList)
        if (card) card->AutoDaubNumber(number);
}

void GameController::Update(float /*dt*/) {
    if (engine::Engine::Current().input().backKeyDown && !backButtonLocked && !roundOverStarted && !lobbyLoading) {
        if (quitPopupActive) HideQuitGamePopup([this] { OnClickResumeGame(); });
        else ShowQuitGamePopup();
    }
    UpdateRoomTicker();
}

void GameController::ToggleShowingNumber() {
    const bool open = calledNumbersPanelVisible;
    if (bingoInfoPanel) bingoInfoPanel->SetActive(open);
    if (bingoCollectionPanel) bingoCollectionPanel->SetActive(open);
    if (jackpotPanelScript) jackpotPanelScript->object().SetActive(open);
    if (calledNumbersPanel) calledNumbersPanel->SetActive(!open);
    calledNumbersPanelVisible = !open;
}

// ---------------------------------------------------------------------------------------------------
// Quit popup

void GameController::OnBackButtonClicked() {
    if (backButtonLocked || roundOverStarted || lobbyLoading) return;
    ShowQuitGamePopup();
}

void GameController::ShowQuitGamePopup() {
    // Once the round-over has begun the round is being credited: it cannot be left any more.
    if (roundOverStarted || lobbyLoading || quitPopupActive) return;
    backButtonLocked = true;
    quitPopupActive = true;
    engine::ScreenObject* parent = quitPopupCanvasParent ? quitPopupCanvasParent : &object();
    const engine::Prefab& prefab =
        quitPopupTemplate ? quitPopupTemplate : engine::Prefab(&QuitPopupScript::BuildTemplate);
    engine::ScreenObject* popupObject = parent->Instantiate(prefab, "quit_popup");
    quitPopupInstance = popupObject->GetComponent<QuitPopupScript>();
    engine::Weak<GameController> self(this);
    if (quitPopupInstance) {
        quitPopupInstance->Init(
            [self] {
                if (auto* c = self.get()) c->OnQuitGameButtonClicked();
            },
            [self] {
                if (auto* c = self.get()) c->OnStayGameButtonClicked();
            });
        quitPopupInstance->AnimateEnter();
    }
    auto unlock = NewSequence();
    unlock->AppendInterval(1.0f);
    unlock->AppendCallback([self] {
        if (auto* c = self.get(); c && !c->roundOverStarted && !c->lobbyLoading) c->backButtonLocked = false;
    });
}

void GameController::HideQuitGamePopup(std::function<void()> callback) {
    backButtonLocked = true;
    quitPopupActive = false;
    engine::Weak<GameController> self(this);
    engine::Weak<QuitPopupScript> popup(quitPopupInstance);
    quitPopupInstance = nullptr;
    auto close = NewSequence();
    close->AppendInterval(0.25f);
    close->AppendCallback([self, popup, callback] {
        if (callback) callback();
        if (QuitPopupScript* p = popup.get()) {
            p->object().SetActive(false);
            p->object().Destroy();
        }
        if (auto* c = self.get()) c->backButtonLocked = c->roundOverStarted || c->lobbyLoading;
    });
}

void GameController::OnQuitGameButtonClicked() {
    if (roundOverStarted || lobbyLoading) {
        HideQuitGamePopup(nullptr);
        return;
    }
    HideQuitGamePopup([this] { BackToHome(); });
}

void GameController::OnStayGameButtonClicked() {
    HideQuitGamePopup([this] { OnClickResumeGame(); });
}

void GameController::OnClickResumeGame() {
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    RoundServices::Current().LogEvent("quit_round_early", {{"Player_ID", player ? player->playerID : std::string()},
                                                           {"quit_or_resume", std::string("Resume")}});
}

void GameController::BackToHome() {
    // The round-over may have begun while the popup was closing: that round is credited, not quit.
    if (roundOverStarted || lobbyLoading) return;
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    RoundServices::Current().LogEvent("quit_round_early", {{"Player_ID", player ? player->playerID : std::string()},
                                                           {"quit_or_resume", std::string("Quit")}});
    if (auto* vgd = VariableGuaranteedDaubsManager::Instance()) vgd->OnRoundFinished(SummaryManager::nBingos);
    if (auto* vds = VariableDaubSpeedManager::Instance(); vds && vds->daubSpeedActive) vds->OnRoundFinished();
    RoundServices::Current().SaveDataToStoredSettings();
    RoundState::OnRoundQuit();
    LoadLobby();
}

void GameController::LoadLobby() {
    if (lobbyLoading) return;
    lobbyLoading = true;
    backButtonLocked = true;
    engine::Engine::Current().screens().LoadScreen(kLobbyScreen);
}

// ---------------------------------------------------------------------------------------------------
// Round over

void GameController::SetRoundOverState() {
    if (roundOverStarted) return;
    roundOverStarted = true;
    backButtonLocked = true;
    if (quitPopupActive) HideQuitGamePopup(nullptr);

    float delay = 0, countdown = 0;
    if (const GameplayData* g = Gameplay()) {
        delay = g->round_over_delay_time;
        countdown = g->round_over_countdown_animation_seconds;
    }
    auto s = NewSequence();
    s->SetId(ROUND_OVER_SEQUENCE_ID);
    s->AppendInterval(std::max(0.0f, delay - countdown));
    s->AppendCallback([this, countdown] { ShowCountdown(countdown); });
    s->AppendInterval(std::max(0.0f, countdown));
    s->AppendCallback([this] { StartRoundOverSequence(); });
}

void GameController::ShowCountdown(float seconds) {
    engine::ScreenObject* parent = cardsPanelTransform ? cardsPanelTransform : &object();
    CountdownAnimationScript* countdown = nullptr;
    if (roundOverCountdownAnimationTemplate)
        countdown = parent->Instantiate(roundOverCountdownAnimationTemplate, "round_over_countdown")
                        ->GetComponent<CountdownAnimationScript>();
    if (!countdown) countdown = CountdownAnimationScript::Create(parent);
    countdown_ = engine::Weak<CountdownAnimationScript>(countdown);
    engine::Weak<GameController> self(this);
    countdown->SetRoundOverCallback([self] {
        if (auto* c = self.get()) c->OnCountdownRoundOver();
    });
    countdown->Init(seconds);
    // A countdown of no seconds never ticks: its round-over step comes at once.
    if (seconds <= 0) OnCountdownRoundOver();
}

void GameController::OnCountdownRoundOver() {
    CalculateMissedDaubs();
    if (auto* countdown = countdown_.get()) countdown->SetMissedDaubs(missedDaubsCount);
    if (IsVoiceEnabled() && !acRoundOver.empty() && !mutedVoices && voiceSource) voiceSource->PlayOneShot(acRoundOver);
}

void GameController::CalculateMissedDaubs() {
    // Counted once per round: the countdown's step and the submission both ask for it.
    if (missedDaubsCounted_ || !cardsPanelManager) return;
    missedDaubsCounted_ = true;
    const std::vector<int>& called = CallListGenerator::GetCallList();
    for (BingoCardScript* card : cardsPanelManager->cardsList) {
        if (!card) continue;
        for (int number : card->GetNonDaubedNumbers())
            if (std::find(called.begin(), called.end(), number) != called.end()) ++missedDaubsCount;
    }
}

void GameController::StartRoundOverSequence() {
    if (isShowedRoundOver || lobbyLoading) return;
    if (bingoScreenCanvasGroup) bingoScreenCanvasGroup->interactable = false;
    SummaryManager::SetGameOver();
    if (postBingoSequenceLocked) {
        GlobalVars::ShowLog("Post bingo sequence stopped, breaking Round Over sequence");
        postBingoSequenceStopped = true;
        return;
    }
    SubmitScore();
    ShowRoundOverScreens();
    isShowedRoundOver = true;
}

bool GameController::IsVoiceEnabled() { return RoundServices::Current().IsVoiceEnabled(); }

void GameController::SubmitScore() {
    if (scoreSubmitted_) return;
    scoreSubmitted_ = true;
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    const int bet = params ? params->selectedBet() : 1;
    RoundServices& services = RoundServices::Current();
    services.RegisterRoundCompleted(params && params->playWithPowerUps, selectedCardsAmount);
    if (JackpotDataManager* jackpot = JackpotDataManager::Instance(); jackpot && jackpot->IsAvailableForRound()) {
        jackpot->CalculateScore(bet);
        jackpot->SubmitJackpotEvent();
    }
    const TournamentRoundTotals totals{bet, selectedCardsAmount, SummaryManager::nDaubsTotal, SummaryManager::nBingos,
                                       SummaryManager::jackpotScore};
    SummaryManager::nTournamentPoints = services.CalculateTournamentRoundScore(totals);
    SummaryManager::powerUpsUsedString =
        gameplayPowerUpsManager ? gameplayPowerUpsManager->GetUsedPowerUpsAsJson() : "[]";
    SummaryManager::SubmitFinalScore();
    // The countdown's own step comes a moment after the submission: the count must be in by now.
    CalculateMissedDaubs();
    if (missedDaubsCount > 0) {
        GlobalVars::ShowLog("missed daubs: " + std::to_string(missedDaubsCount));
        RoundServices::Current().LogEvent("daubs_missed", {{"numbers_missed", std::int64_t{missedDaubsCount}},
                                                           {"Card_Number", std::int64_t{selectedCardsAmount}}});
    }
}

void GameController::ShowRoundOverScreens() {
    if (popupCanvas) popupCanvas->SetActive(true);
    auto s = NewSequence();
    s->AppendInterval(2.0f);
    s->AppendCallback([this] {
        SetDimmingLayer(true, 0);
        engine::ScreenObject* child = darkBackgroundLayerCanvas ? darkBackgroundLayerCanvas->child(0) : nullptr;
        if (child) child->SetActive(false);
        FadeDimmingLayer(1, 0.5f, false);
        if (popupCanvas && bingoLogoAnimationTemplate) {
            engine::ScreenObject* logo = popupCanvas->Instantiate(bingoLogoAnimationTemplate, "bingo_logo_animation");
            if (engine::ScreenObject* background = logo->Find("logo/background")) background->SetActive(false);
            auto remove = engine::Engine::Current().sequencer().DelayedCall(2.5f, [logo] { logo->Destroy(); });
            remove->SetOwner(logo);
        }
        if (child) {
            child->SetActive(true);
            if (auto* image = child->GetComponent<engine::Image>()) {
                image->color = engine::Color{1, 1, 1, 0};
                auto fade = NewSequence();
                fade->Append(tw::Fade(image, 1, 0.4f));
            }
        }
    });
    s->AppendInterval(1.0f);
    s->AppendCallback([this] { ShowPostBingoScreen(false); });
}

void GameController::ShowPostBingoScreen(bool fromStoppedSequence) {
    if (lobbyLoading) return;
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    if (SummaryManager::nXps > 0 && params) params->pendingRewards = true;
    // The tournament's after-round screen loads the lobby itself when it is done.
    if (postBingoScreen && RoundServices::Current().ShowTournamentRoundScreen(*postBingoScreen)) return;
    // From here on the lobby is coming: no interruption check may redirect the player.
    lobbyLoading = true;
    backButtonLocked = true;
    auto load = NewSequence();
    load->AppendInterval(fromStoppedSequence ? 0.4f : 0.2f);
    load->AppendCallback([] { engine::Engine::Current().screens().LoadScreen(kLobbyScreen); });
}

// ---------------------------------------------------------------------------------------------------
// Dimming layer

void GameController::SetDimmingLayer(bool on, float alpha) {
    if (!darkBackgroundLayerCanvas) return;
    darkBackgroundLayerCanvas->SetActive(on);
    if (auto* group = darkBackgroundLayerCanvas->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

void GameController::FadeDimmingLayer(float to, float seconds, bool switchOffAtEnd) {
    if (!darkBackgroundLayerCanvas) return;
    auto* group = darkBackgroundLayerCanvas->GetComponent<engine::CanvasGroup>();
    if (!group) return;
    engine::Engine::Current().sequencer().KillTweensOf(group);
    auto s = NewSequence();
    s->Append(tw::Fade(group, to, seconds));
    if (switchOffAtEnd) {
        engine::ScreenObject* layer = darkBackgroundLayerCanvas;
        s->AppendCallback([layer] { layer->SetActive(false); });
    }
}

// ---------------------------------------------------------------------------------------------------
// Simulated room

void GameController::InitializeGameStatus() {
    durationPerBallCall = BallMovementManager::durationPerBallCall;
    ballLeft = CallListGenerator::GetBallCallCount();
    bingoLeft = engine::Random::Range(25, 55);
    if (bingoLeftText) bingoLeftText->text = std::to_string(bingoLeft);
    isTimeDurationListEmpty = false;
    oneOfEightOfBingoLeft = bingoLeft * 0.125f;
    players = engine::Random::Range(40, 71);
    if (playerText) playerText->text = std::to_string(players);
    cards = static_cast<int>(players * 2.7);
    if (cardText) cardText->text = std::to_string(cards);
}

void GameController::UpdateBallLeft() {
    BallCalled(ballLeft);
    --ballLeft;
}

void GameController::BallCalled(int ballsLeft) {
    switch (ballsLeft) {
        case 15: SplitTimeDuration(static_cast<int>(oneOfEightOfBingoLeft), 5); break;
        case 10: SplitTimeDuration(static_cast<int>(3 * oneOfEightOfBingoLeft), 5); break;
        case 5: SplitTimeDuration(static_cast<int>(3 * oneOfEightOfBingoLeft), 3); break;
        case 2: SplitTimeDuration(bingoLeft, 2); break;
        default: break;
    }
}

void GameController::SplitTimeDuration(int nBingoToLoose, int nBall) {
    // No bingos left to count down (the room may already be at 0): nothing to spread.
    if (nBingoToLoose <= 0) return;
    const float span = nBall == 2 ? durationPerBallCall * 2 * 3 * 0.25f : durationPerBallCall * nBall;
    const float mean = span / nBingoToLoose;
    for (int i = 0; i < nBingoToLoose / 2; ++i) {
        const float r = engine::Random::Range(0.01f, mean);
        timeDurationList.push_back(mean - r);
        timeDurationList.push_back(mean + r);
    }
    if (nBingoToLoose % 2 == 1) timeDurationList.push_back(mean);
    if (!timeDurationList.empty()) isTimeDurationListEmpty = false;
}

void GameController::PrintBingoLeft() {
    if (bingoLeft < 0) return;
    if (bingoLeftText) bingoLeftText->text = std::to_string(bingoLeft);
    --bingoLeft;
}

void GameController::UpdateRoomTicker() {
    if (isTimeDurationListEmpty || bingoLeft < 0) return;
    const float now = static_cast<float>(engine::Engine::Current().time());
    if (now <= waitingTimeStartAt + currentWaitingDuration) return;
    waitingTimeStartAt = now;
    PrintBingoLeft();
    if (!timeDurationList.empty()) {
        currentWaitingDuration = timeDurationList.front();
        timeDurationList.erase(timeDurationList.begin());
    } else {
        isTimeDurationListEmpty = true;
    }
}

void GameController::MakeBingoLeftZero() {
    // The counter runs one below the number shown: at 0 the room still shows 1.
    if (bingoLeft < 0) return;
    bingoLeft = 0;
    if (bingoLeftText) bingoLeftText->text = "0";
}

void GameController::StopBallCalling() {
    ballLeft = 1;
    BallCalled(1);
    ballLeft = 0;
    MakeBingoLeftZero();
}

// ---------------------------------------------------------------------------------------------------
// Interruptions

void GameController::OnInternetConnectionChanged(bool connectionAvailable) {
    if (!connectionAvailable) {
        if (noConnectionModeActive || SummaryManager::isGameOver) return;
        connectionLostTime = DeviceClockTicks();
        noConnectionModeActive = true;
        SetDimmingLayer(true, 0);
        FadeDimmingLayer(1, 0.6f, false);
        if (auto* sounds = GameplaySoundManager::Instance()) sounds->SetSoundsMuted(true);
        mutedVoices = true;
        postBingoSequenceLocked = true;
        return;
    }
    if (!noConnectionModeActive) return;
    CheckOfflineTime([this] {
        GlobalVars::ShowLog("connection resumed ");
        if (postBingoSequenceStopped) {
            ResumePostBingoSequence();
        } else if (!SummaryManager::isGameOver) {
            FadeDimmingLayer(0, 0.25f, true);
            // A stay in the background still in progress keeps the round-over held.
            postBingoSequenceLocked = backgroundModeActive;
            if (auto* sounds = GameplaySoundManager::Instance()) sounds->SetSoundsMuted(false);
            mutedVoices = false;
        }
    });
    noConnectionModeActive = false;
}

void GameController::CheckOfflineTime(const std::function<void()>& roundResumeCallback) {
    if (lobbyLoading) return;
    const std::int64_t now = DeviceClockTicks();
    if (connectionLostTime > now) {
        LoadLobby();
        return;
    }
    const double offline = static_cast<double>(now - connectionLostTime) / kTicksPerSecond;
    GlobalVars::ShowLog("game was offline by " + Number(offline) + " seconds.");
    const int remaining = ballMovementManager ? ballMovementManager->GetRemainingBallCalls() : 0;
    GlobalVars::ShowLog("remaining balls: " + std::to_string(remaining) +
                        ", time needed: " + Number(remaining * BallMovementManager::durationPerBallCall));
    const GameplayData* g = Gameplay();
    const double limit = g ? g->offline_or_bg_resume_round_time_limit : 0.0;
    if (postBingoSequenceLocked && SummaryManager::isGameOver && offline > limit) {
        GlobalVars::ShowLog("time limit reached, finishing round!");
        LoadLobby();
        return;
    }
    if (roundResumeCallback) roundResumeCallback();
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) OnBackground();
    else OnReturnFromBackground();
}

void GameController::OnApplicationFocus(bool focused) {
    if (!focused) OnBackground();
    else OnReturnFromBackground();
}

void GameController::OnBackground() {
    // Focus and pause notices both come when the app leaves: the stay is measured from the first.
    if (backgroundModeActive) return;
    focusLostTime = DeviceClockTicks();
    timeAtBackground_ = engine::Engine::Current().time();
    backgroundModeActive = true;
    GlobalVars::ShowLog("application paused! " +
                        engine::formats::FormatDateTime(engine::DateTime{focusLostTime}, "yyyy/MM/dd HH:mm:ss"));
    postBingoSequenceLocked = true;
}

void GameController::OnReturnFromBackground() {
    if (!backgroundModeActive) return;
    CheckBackgroundTime([this](float seconds) {
        GlobalVars::ShowLog("application resumed ");
        if (postBingoSequenceStopped) {
            ResumePostBingoSequence();
        } else {
            // A lost connection still holds the round-over until it returns.
            postBingoSequenceLocked = noConnectionModeActive;
            if (ballMovementManager) ballMovementManager->ResumeBallCalls(seconds);
        }
    });
    backgroundModeActive = false;
}

void GameController::CheckBackgroundTime(const std::function<void(float)>& roundResumeCallback) {
    if (lobbyLoading) return;
    const std::int64_t now = DeviceClockTicks();
    if (focusLostTime > now) {
        LoadLobby();
        return;
    }
    const double away = static_cast<double>(now - focusLostTime) / kTicksPerSecond;
    GlobalVars::ShowLog("game was in background by " + Number(away) + " seconds.");
    const int remaining = ballMovementManager ? ballMovementManager->GetRemainingBallCalls() : 0;
    GlobalVars::ShowLog("remaining balls: " + std::to_string(remaining));
    const GameplayData* g = Gameplay();
    const double limit = g ? g->offline_or_bg_resume_round_time_limit : 0.0;
    if (postBingoSequenceLocked && SummaryManager::isGameOver && away > limit) {
        GlobalVars::ShowLog("time limit reached, finishing round!");
        LoadLobby();
        return;
    }
    // Frames that ran while the app had lost focus have called their balls already: only the time
    // without frames is caught up.
    const double played = engine::Engine::Current().time() - timeAtBackground_;
    const double catchUp = std::max(0.0, away - played);
    if (roundResumeCallback) roundResumeCallback(static_cast<float>(catchUp));
}

void GameController::ResumePostBingoSequence() {
    if (isShowedRoundOver || lobbyLoading) return;
    engine::Engine::Current().sequencer().Kill(ROUND_OVER_SEQUENCE_ID);
    GlobalVars::ShowLog("Post bingo sequence resuming");
    SubmitScore();
    isShowedRoundOver = true;
    ShowPostBingoScreen(true);
}
