// The bingo screen's controller, one per visit of the screen: sets the round up, lets the ball caller
// and the cards play it, runs the round-over sequence (delay, countdown, missed daubs, submission,
// round-over screens) and hands the player back to the tournament screen or the lobby. It also shows
// the simulated room (players, cards, bingos left) and copes with interruptions: a lost connection
// dims the screen and silences the voices, a stay in the background is caught up on return, and both
// hold the round-over sequence until the player is back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/sequencer.h"
#include "platform/tasks.h"
#include "platform/ui.h"

class BallMovementManager;
class BingoCardsPanelManager;
class BingoScreenCollectionPanelScript;
class BingoScreenJackpotPanelScript;
class BingoScreenParticlesManager;
class CalledNumbersPanelScript;
class CardChestsAnimationScreenScript;
class CountdownAnimationScript;
class GameplayPowerUpsManager;
class InitialCardItemsManager;
class PowerupBarScript;
class QuitPopupScript;

class GameController : public engine::Behaviour {
  public:
    static constexpr const char* kScreenName = "bingoScreenScene";
    static constexpr const char* kLobbyScreen = "Game Assets/Scenes/CollectionsRoomScreen";
    static constexpr const char* ROUND_OVER_SEQUENCE_ID = "round_over_delay_time";
    static constexpr float kTabletAspectLimit = 1.7f;

    // The player's voice switch.
    static bool IsVoiceEnabled();

    // ---- Screen links ----
    engine::Button* calledNumbersButton = nullptr;
    engine::ScreenObject* calledNumbersPanel = nullptr;
    CalledNumbersPanelScript* calledNumbersPanelScript = nullptr;
    engine::ScreenObject* bingoInfoPanel = nullptr;
    engine::ScreenObject* bingoCollectionPanel = nullptr;
    engine::Text* bingoLeftText = nullptr;
    engine::Text* playerText = nullptr;
    engine::Text* cardText = nullptr;
    BingoCardsPanelManager* cardsPanelManager = nullptr;
    BingoScreenCollectionPanelScript* collectionIconScript = nullptr;
    BingoScreenJackpotPanelScript* jackpotPanelScript = nullptr;
    // The tournament's after-round screen, switched off until it shows.
    engine::ScreenObject* postBingoScreen = nullptr;
    engine::ScreenObject* quitPopupCanvasParent = nullptr;
    engine::ScreenObject* darkBackgroundLayerCanvas = nullptr;
    engine::ScreenObject* cardsPanelTransform = nullptr;
    engine::Prefab bingoLogoAnimationTemplate;
    BingoScreenParticlesManager* screenParticlesManager = nullptr;
    PowerupBarScript* powerupBarScript = nullptr;
    GameplayPowerUpsManager* gameplayPowerUpsManager = nullptr;
    engine::ScreenObject* popupCanvas = nullptr;
    engine::ScreenObject* bingoScreenCanvas = nullptr;
    engine::Text* variableGuaranteedDaubsDebuggerText = nullptr;
    engine::Image* backgroundColorImage = nullptr;
    // The chest step makes its animation screen itself; the countdown comes from its template when
    // the screen gives one.
    engine::Prefab cardChestsAnimationTemplate;
    engine::Prefab roundOverCountdownAnimationTemplate;
    engine::CanvasGroup* bingoScreenCanvasGroup = nullptr;
    engine::Prefab quitPopupTemplate;
    std::string acRoundOver = "round_over";
    BallMovementManager* ballMovementManager = nullptr;
    InitialCardItemsManager* initialCardItemsManager = nullptr;
    engine::AudioSource* voiceSource = nullptr;

    // ---- Round-flow state ----
    static inline engine::Weak<GameController> instance;
    bool calledNumbersPanelVisible = false;
    int selectedCardsAmount = 1;
    bool backButtonLocked = false;
    bool quitPopupActive = false;
    bool tabletLayoutActive = false;
    CardChestsAnimationScreenScript* cardChestsAnimationInstance = nullptr;
    int missedDaubsCount = 0;
    QuitPopupScript* quitPopupInstance = nullptr;
    bool postBingoSequenceLocked = false;
    bool postBingoSequenceStopped = false;
    bool isShowedRoundOver = false;
    bool mutedVoices = false;

    // ---- Simulated room and interruptions ----
    int players = 0;
    int cards = 0;
    int ballLeft = 0;
    static inline int bingoLeft = 0;
    float oneOfEightOfBingoLeft = 0;
    float durationPerBallCall = 4;
    std::vector<float> timeDurationList;
    bool isTimeDurationListEmpty = true;
    float waitingTimeStartAt = 0;
    float currentWaitingDuration = 0;
    bool noConnectionModeActive = false;
    std::int64_t focusLostTime = 0;       // device-clock ticks
    std::int64_t connectionLostTime = 0;  // device-clock ticks
    bool backgroundModeActive = false;

    // The round-over has begun: from here on the round cannot be quit.
    bool roundOverStarted = false;
    // The lobby is being loaded: no check may send the player anywhere else any more.
    bool lobbyLoading = false;
    bool setUpCompleted = false;

    GameController();
    ~GameController() override;

    // ---- Round flow ----
    void AutoDaubNumber(int number);
    void SetRoundOverState();
    void ShowQuitGamePopup();
    void HideQuitGamePopup(std::function<void()> callback);
    void OnQuitGameButtonClicked();
    void OnStayGameButtonClicked();
    void OnBackButtonClicked();
    void BackToHome();
    void OnClickResumeGame();
    void ToggleShowingNumber();
    void SubmitScore();
    void ShowPostBingoScreen(bool fromStoppedSequence);
    void StartRoundOverSequence();
    void CalculateMissedDaubs();

    // ---- Room ----
    void InitializeGameStatus();
    void UpdateBallLeft();
    void BallCalled(int ballsLeft);
    void SplitTimeDuration(int nBingoToLoose, int nBall);
    void PrintBingoLeft();
    void MakeBingoLeftZero();
    void StopBallCalling();

    // ---- Interruptions ----
    void OnInternetConnectionChanged(bool connectionAvailable);
    void OnBackground();
    void OnReturnFromBackground();
    void CheckOfflineTime(const std::function<void()>& roundResumeCallback);
    void CheckBackgroundTime(const std::function<void(float)>& roundResumeCallback);
    void ResumePostBingoSequence();

    // The device clock the interruptions are measured on (local wall clock, ticks of 100 ns).
    static std::int64_t DeviceClockTicks();

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

  private:
    engine::Task SetUpRound();
    void ShowCountdown(float seconds);
    void OnCountdownRoundOver();
    void ShowRoundOverScreens();
    void LoadLobby();
    void FadeDimmingLayer(float to, float seconds, bool switchOffAtEnd);
    void SetDimmingLayer(bool on, float alpha);
    void UpdateRoomTicker();
    engine::SequencePtr NewSequence();

    engine::Weak<CountdownAnimationScript> countdown_;
    double timeAtBackground_ = 0;
    bool scoreSubmitted_ = false;
    int connectionListenerId_ = 0;
    bool missedDaubsCounted_ = false;
};
