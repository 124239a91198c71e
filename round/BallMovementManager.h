// The ball caller of the bingo screen: calls the numbers of the call list one at a time at a fixed
// interval, shows each as a ball entering the strip, says it aloud, lights it on the called-numbers
// panel, tells the power-ups, runs the automatic daubs and starts the round-over one interval after the
// last ball. After a stay in the background it catches up with the balls that fell due.
// The interval, the lock and the count of balls called are class-wide (RoundState).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"
#include "round/CalledNumberSet.h"
#include "round/RoundState.h"

class BingoBallScript;
class GameController;
class GameplayPowerUpsManager;
struct GameplayData;
enum class DaubSpeed;

namespace engine {
class AudioSource;
}

class BallMovementManager : public engine::Behaviour {
  public:
    // Class-wide, shared by the run.
    static inline float& durationPerBallCall = RoundState::durationPerBallCall;
    static inline int& ballCalledIndex = RoundState::ballCalledIndex;
    static inline std::vector<int> callListInBallMove;
    static inline std::vector<std::string> numberSound;
    static inline std::string acBadBingoS, acOneBingoS, acOneBingoAltS, acTwoBingoS, acThreeBingoS;
    static inline bool& ballCallLocked = RoundState::ballCallLocked;

    static constexpr const char* kSpawnedBallSuffix = " _ball";
    static constexpr float kFirstBallDelay = 1.0f;
    static constexpr float kStripDelay = 1.0f;
    static constexpr float kNumberCalledNoticeDelay = 0.5f;
    static constexpr float kBalloonSeconds = 5.0f;
    static constexpr int kStripSlots = 5;

    // Screen links.
    engine::ScreenObject* parentPanel = nullptr;
    engine::Prefab ballTemplate;
    engine::Prefab ballNumberBalloonTemplate;
    engine::ScreenObject* goSpawnPoint = nullptr;
    engine::ScreenObject* goAtlastPos = nullptr;
    float distanceBetweenBalls = 138;
    engine::Vec2 spownPosition{};
    std::vector<BingoBallScript*> movingBallsList;
    std::vector<float> ballsPositionsList;
    float autoDaubDelayTime = 0;
    float ballCallTimerCountdown = 0;
    float autoDaubTimerCountdown = 0;
    std::vector<int> _extraBallList;
    int _extraBallIndex = 0;
    GameController* gameControllerInst = nullptr;
    std::string globalVarForPlayNumberSound;
    int nextNumber = -1;
    std::array<std::string, 5> ballColorsSprites{"ball_blue", "ball_red", "ball_white", "ball_green", "ball_yellow"};
    std::string acBadBingo = "bad_bingo", acOneBingo = "one_bingo", acOneBingoAlt = "one_bingo_alt",
                acTwoBingo = "two_bingos", acThreeBingo = "three_bingos", acRoundOver = "round_over";
    GameplayPowerUpsManager* gameplayPowerUpsManager = nullptr;
    std::function<void(int)> numberCalledCallback;
    bool isBallCalling = true;
    bool autoDaubEnabled = false;
    // Where the voices play (made on the first frame when the screen gave none).
    engine::AudioSource* voiceSource = nullptr;

    // The strip, the templates and the spawn and far-end points under `parent`, with the caller on `owner`.
    static BallMovementManager* Create(engine::ScreenObject& owner, engine::ScreenObject* strip);

    // The interval the lobby sets before the bingo screen loads: by daub speed (Regular and None take
    // regular), power-ups and card count; 5 s for a card count outside 1-4.
    static float BallCallIntervalFor(const GameplayData& gameplay, DaubSpeed speed, bool withPowerUps, int cards);
    // Letter and colour index of a called number (B 0 ... O 4).
    static std::string LetterFor(int number);
    static int ColorIndexFor(int number);

    void Init(GameplayPowerUpsManager* powerUps) { gameplayPowerUpsManager = powerUps; }
    void SetNumberCalledCallback(std::function<void(int)> callback) { numberCalledCallback = std::move(callback); }
    static void SetLocked(bool locked) { ballCallLocked = locked; }
    // True when the number is among the balls called so far; any number in the dev environment.
    static bool CheckIfBallCalled(int no);
    // The balls called so far (the call list up to the count of balls called), as a set.
    static const CalledNumberSet& CalledNumbers();
    int GetRemainingBallCalls() const;
    static const std::vector<int>& GetCalledNumbersList() { return callListInBallMove; }
    static void PlayBingoSound(int noOfBingo);
    // The catch-up after a stay of `elapsedTime` seconds in the background.
    void ResumeBallCalls(float elapsedTime);
    // Calls the voice of the instance would play while voice is on and not muted.
    static bool VoicesAllowed();

    // Numbers called and still waiting for their automatic daub.
    std::size_t PendingAutoDaubs() const { return autoDaubQueue_.size(); }
    // The call list has been used up (no call will come any more).
    bool CallsExhausted() const { return callsExhausted_; }

    // The caller lives exactly as long as the bingo screen: its start and end are the round's reset
    // points for the ball calls.
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    struct PendingAutoDaub {
        int number = 0;
        float remaining = 0;
    };

    void ComputeStripPositions();
    void ShowNextNumber();
    void JumpToNextNumber();
    // Steps 1-6 of a call; false when there was no number to call.
    bool MakeNextBall(BingoBallScript*& ball, int& number);
    void EnterNextBall(BingoBallScript* ball);
    void UpdateBallsPosition(bool animate);
    void PlayNumberSound(int number);
    void SetNumberOnPanel(int number);
    void RunAutoDaubs(float dt);
    float StripPosition(std::size_t slot);

    std::vector<PendingAutoDaub> autoDaubQueue_;

    // CalledNumbers() as last worked out: for this call list and this many balls.
    static inline CalledNumberSet calledSet_;
    static inline int calledSetCount_ = 0;
    static inline std::uint64_t calledSetList_ = ~std::uint64_t{0};
    bool callsExhausted_ = false;
};
