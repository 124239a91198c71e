/*
 * Calls the round's numbers on a timer and shows them as balls that enter a strip and push the
 * earlier ones along it. Update counts down to the next call and goes through ShowNextNumber;
 * ResumeBallCalls makes up the calls missed while away through JumpToNextNumber, without voice or
 * animation. Both take their ball from MakeNextBall, which advances ballCalledIndex, and that
 * index over the call list decides which numbers count as called. Start copies the list and sets
 * the first countdown, and its delayed set-up lays out the strip and turns calling on. Called
 * numbers may also wait in a queue to be daubed automatically.
 */
#include "round/BallMovementManager.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/BingoBallScript.h"
#include "round/CallListGenerator.h"
#include "round/CalledNumbersPanelScript.h"
#include "round/GameController.h"
#include "round/GameplayParamsManager.h"
#include "round/GameplayPowerUpsManager.h"
#include "round/SummaryManager.h"

namespace tw = engine::tween;

namespace {

// The caller that woke last. PlayBingoSound reaches its instance through this; the reference is
// weak, so a destroyed caller reads as null.
engine::Weak<BallMovementManager>& CurrentCaller() {
    static engine::Weak<BallMovementManager> current;
    return current;
}

}  // namespace

// Without a strip the two marker objects are not made, and MakeNextBall then puts the balls under
// the caller's own object. The markers are placed from the strip's centre: a strip 1000 wide has
// its last position at x 420 and its spawn point at -410.
BallMovementManager* BallMovementManager::Create(engine::ScreenObject& owner, engine::ScreenObject* strip) {
    auto* caller = owner.AddComponent<BallMovementManager>();
    caller->parentPanel = strip;
    if (strip) {
        const float halfWidth = strip->rect.sizeDelta.x * 0.5f;
        caller->goAtlastPos = engine::MakeObject(strip, "last_position", {halfWidth - 80, 0}, {10, 10});
        caller->goSpawnPoint = engine::MakeObject(strip, "spawn_point", {-halfWidth + 90, 0}, {10, 10});
    }
    caller->ballTemplate = &BingoBallScript::BuildTemplate;
    caller->ballNumberBalloonTemplate = [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {90, 110};
        engine::MakeImage(&root, "balloon", {0, 0}, {90, 110}, engine::Color::White(), "number_balloon")
            ->raycastTarget = false;
    };
    return caller;
}

// Picks the table by speed, then by power-ups, then by card count. A speed that is neither Fast
// nor Slow reads the regular table, and a card count outside 1 to 4 gives 5 seconds.
float BallMovementManager::BallCallIntervalFor(const GameplayData& gameplay, DaubSpeed speed, bool withPowerUps,
                                               int cards) {
    const auto& speeds = speed == DaubSpeed::Fast   ? gameplay.custom_ball_call_speed.fast
                         : speed == DaubSpeed::Slow ? gameplay.custom_ball_call_speed.slow
                                                    : gameplay.custom_ball_call_speed.regular;
    const auto& times = withPowerUps ? speeds.with_powerups : speeds.without_powerups;
    switch (cards) {
        case 1: return static_cast<float>(times.card_1);
        case 2: return static_cast<float>(times.card_2);
        case 3: return static_cast<float>(times.card_3);
        case 4: return static_cast<float>(times.card_4);
        default: return 5.0f;
    }
}

std::string BallMovementManager::LetterFor(int number) {
    static const char* letters[5] = {"B", "I", "N", "G", "O"};
    return letters[ColorIndexFor(number)];
}

// Fifteen numbers share a column: 15 gives 14 / 15 = 0 and 16 gives 1, while 75 gives 4. The clamp
// keeps numbers outside 1 to 75 within the five letters and colours.
int BallMovementManager::ColorIndexFor(int number) { return std::clamp((number - 1) / 15, 0, 4); }

// In the dev environment any number passes as called, whatever the index says.
bool BallMovementManager::CheckIfBallCalled(int no) {
    if (GlobalVars* g = GlobalVars::Instance(); g && g->bingoGameEnv == BingoGameEnv::dev) return true;
    return CalledNumbers().Has(no);
}

// Returns a cached set of the first ballCalledIndex numbers of the list. The index is clamped to
// the list's size, so a list shorter than the index is not read past its end.
const CalledNumberSet& BallMovementManager::CalledNumbers() {
    const std::vector<int>& list = CallListGenerator::GetCallList();
    const int called = std::clamp(ballCalledIndex, 0, static_cast<int>(list.size()));
    // Balls are called one after another: only the new ones are added, unless the round started over.
    if (calledSetList_ != CallListGenerator::ListVersion() || called < calledSetCount_) {
        calledSet_.Clear();
        calledSetCount_ = 0;
        calledSetList_ = CallListGenerator::ListVersion();
    }
    // calledSetCount_ is both the size of the cached prefix and the next list position to add.
    // With 3 numbers cached and 5 called, only positions 3 and 4 are added.
    for (; calledSetCount_ < called; ++calledSetCount_) calledSet_.Add(list[static_cast<std::size_t>(calledSetCount_)]);
    return calledSet_;
}

int BallMovementManager::GetRemainingBallCalls() const {
    return static_cast<int>(callListInBallMove.size()) - ballCalledIndex;
}

// Both the voice setting and the round's mute must allow it; with no controller, nothing counts as
// muted.
bool BallMovementManager::VoicesAllowed() {
    if (!GameController::IsVoiceEnabled()) return false;
    GameController* controller = GameController::instance.get();
    return !(controller && controller->mutedVoices);
}

// Negative counts are ignored, 0 plays the bad-bingo clip, 1 picks between two clips at about even
// odds, and 3 or more share one clip. An empty clip name stays silent.
void BallMovementManager::PlayBingoSound(int noOfBingo) {
    if (!VoicesAllowed() || noOfBingo < 0) return;
    BallMovementManager* caller = CurrentCaller().get();
    if (!caller || !caller->voiceSource) return;
    std::string clip;
    if (noOfBingo == 0) clip = acBadBingoS;
    else if (noOfBingo == 1) clip = engine::Random::Range(0.0f, 1.0f) > 0.5f ? acOneBingoS : acOneBingoAltS;
    else if (noOfBingo == 2) clip = acTwoBingoS;
    else clip = acThreeBingoS;
    if (!clip.empty()) caller->voiceSource->PlayOneShot(clip);
}

void BallMovementManager::Awake() {
    CallListGenerator::Awake1();
    RoundState::OnBingoScreenStarted();
    CurrentCaller() = engine::Weak<BallMovementManager>(this);
    // A voice source assigned before Awake is kept.
    if (!voiceSource) voiceSource = object().AddComponent<engine::AudioSource>();
}

void BallMovementManager::Start() {
    acBadBingoS = acBadBingo;
    acOneBingoS = acOneBingo;
    acOneBingoAltS = acOneBingoAlt;
    acTwoBingoS = acTwoBingo;
    acThreeBingoS = acThreeBingo;

    // The count of balls called was set back when the caller was created (the screen's reset point).
    callListInBallMove = CallListGenerator::GetCallList();
    // Update runs this down only while isBallCalling is set and calls are not locked, so time
    // spent before then does not shorten the wait for the first ball.
    ballCallTimerCountdown = kFirstBallDelay;

    if (goSpawnPoint) spownPosition = goSpawnPoint->rect.anchoredPosition;
    const std::vector<int>& offCall = CallListGenerator::GetOffCallList();
    _extraBallList.insert(_extraBallList.end(), offCall.begin(), offCall.end());
    _extraBallIndex = 0;

    // Without a config or its gameplay data, the automatic daub settings keep the values they had.
    if (GameConfig* config = GameConfig::Instance(); config && config->GameplayData()) {
        const AutoDaubData& autoDaub = config->GameplayData()->autodaub_data;
        autoDaubEnabled = autoDaub.autodaub_enabled == 1;
        autoDaubDelayTime = static_cast<float>(autoDaub.autodaub_seconds);
    }
    if (!gameControllerInst) gameControllerInst = object().GetComponent<GameController>();

    // The set-up runs later, so it holds a weak reference and does nothing if the caller has gone
    // by then.
    engine::Weak<BallMovementManager> self(this);
    auto call = engine::Engine::Current().sequencer().DelayedCall(kStripDelay, [self] {
        BallMovementManager* caller = self.get();
        if (!caller) return;
        caller->ComputeStripPositions();
        // Once the list is used up, calling stays off: the round-over must start only once.
        if (!caller->callsExhausted_) caller->isBallCalling = true;
    });
    call->SetOwner(this);
}

void BallMovementManager::OnDestroy() {
    // Cleared only if it still points here, so a newer caller that has already taken over stays
    // current.
    if (CurrentCaller().get() == this) CurrentCaller() = {};
    RoundState::OnBingoScreenEnded();
}

// Fills the slots from the spawn side to the far end, so the last entry is the far end itself.
// With the far end at 420, a spacing of 100 and five slots, the positions would be 20, 120, 220,
// 320 and 420.
void BallMovementManager::ComputeStripPositions() {
    ballsPositionsList.clear();
    const float farEnd = goAtlastPos ? goAtlastPos->rect.anchoredPosition.x : 0.0f;
    for (int k = kStripSlots - 1; k >= 0; --k) ballsPositionsList.push_back(farEnd - k * distanceBetweenBalls);
}

float BallMovementManager::StripPosition(std::size_t slot) {
    // The strip may be needed before its delayed set-up has run (a catch-up in the first second).
    if (ballsPositionsList.size() < static_cast<std::size_t>(kStripSlots)) ComputeStripPositions();
    // A slot past the end falls back to the last position.
    return ballsPositionsList[std::min(slot, ballsPositionsList.size() - 1)];
}

// The lock holds back the automatic daubs as well as the calls. At most one ball is called per
// update; if a long frame leaves the countdown at or below zero, the next update calls another.
void BallMovementManager::Update(float dt) {
    if (ballCallLocked) return;
    if (isBallCalling) {
        ballCallTimerCountdown -= dt;
        if (ballCallTimerCountdown <= 0) {
            // The remainder carries over, so the calls do not drift.
            ballCallTimerCountdown += durationPerBallCall;
            // ShowNextNumber may make no ball, at the list's end or after game over. Comparing the
            // index avoids queueing the previous nextNumber a second time.
            const int before = ballCalledIndex;
            ShowNextNumber();
            if (autoDaubEnabled && ballCalledIndex > before) autoDaubQueue_.push_back({nextNumber, autoDaubDelayTime});
        }
    }
    // Runs even when calling is off, so numbers still waiting after the last ball get their daub.
    RunAutoDaubs(dt);
}

// Due numbers are collected first and daubed after the loop, so the controller is never called
// while the queue is being walked. Once the game is over, both the due and the waiting numbers are
// dropped.
void BallMovementManager::RunAutoDaubs(float dt) {
    if (autoDaubQueue_.empty()) return;
    // Each called number waits for its own delay, whatever the interval between calls.
    std::vector<int> due;
    for (auto it = autoDaubQueue_.begin(); it != autoDaubQueue_.end();) {
        it->remaining -= dt;
        if (it->remaining <= 0) {
            due.push_back(it->number);
            it = autoDaubQueue_.erase(it);
        } else {
            ++it;
        }
    }
    autoDaubTimerCountdown = autoDaubQueue_.empty() ? 0 : autoDaubQueue_.front().remaining;
    if (SummaryManager::isGameOver) {
        autoDaubQueue_.clear();
        return;
    }
    for (int number : due)
        if (gameControllerInst) gameControllerInst->AutoDaubNumber(number);
}

// Returns false with ball null and number untouched when the list is used up or the game is over.
// The first call past the end also ends the round; callsExhausted_ is set before the controller is
// told, so a later or nested call returns at once.
bool BallMovementManager::MakeNextBall(BingoBallScript*& ball, int& number) {
    ball = nullptr;
    if (callsExhausted_) return false;
    // Runs before the index moves, so GetRemainingBallCalls still includes the coming ball at this
    // point.
    if (gameControllerInst) gameControllerInst->UpdateBallLeft();
    if (ballCalledIndex >= static_cast<int>(callListInBallMove.size())) {
        isBallCalling = false;
        callsExhausted_ = true;
        if (!SummaryManager::isGameOver && gameControllerInst) {
            gameControllerInst->MakeBingoLeftZero();
            gameControllerInst->SetRoundOverState();
        }
        return false;
    }
    if (SummaryManager::isGameOver) return false;

    number = callListInBallMove[ballCalledIndex];
    // From here CalledNumbers includes this number, before its ball has entered the strip.
    ++ballCalledIndex;
    nextNumber = number;

    engine::ScreenObject* parent = parentPanel ? parentPanel : &object();
    const engine::Prefab& prefab = ballTemplate ? ballTemplate : engine::Prefab(&BingoBallScript::BuildTemplate);
    engine::ScreenObject* ballObject = parent->Instantiate(prefab, std::to_string(number) + kSpawnedBallSuffix);
    ballObject->rect.anchoredPosition = spownPosition;
    ball = ballObject->GetComponent<BingoBallScript>();
    if (!ball) ball = ballObject->AddComponent<BingoBallScript>();

    // Numbers ending in 0, such as 10 or 70, carry a balloon for a short time while the
    // zero-number power-up is active.
    if (number % 10 == 0 && gameplayPowerUpsManager && gameplayPowerUpsManager->HasZeroNumberTriggerPowerupActive() &&
        ballNumberBalloonTemplate) {
        engine::ScreenObject* balloon = ballObject->Instantiate(ballNumberBalloonTemplate, "number_balloon");
        balloon->rect.anchoredPosition = {0, 0};
        auto remove =
            engine::Engine::Current().sequencer().DelayedCall(kBalloonSeconds, [balloon] { balloon->Destroy(); });
        // The callback keeps a bare pointer, so the delayed call is owned by the balloon it
        // destroys.
        remove->SetOwner(balloon);
    }

    ball->Init(LetterFor(number), number, ballColorsSprites[ColorIndexFor(number)]);
    ball->PreEnterState();
    return true;
}

void BallMovementManager::ShowNextNumber() {
    BingoBallScript* ball = nullptr;
    int number = 0;
    if (!MakeNextBall(ball, number)) return;
    EnterNextBall(ball);
    PlayNumberSound(number);
    SetNumberOnPanel(number);
    if (numberCalledCallback) {
        // The notice carries the number of this call, even when the next one comes within the delay.
        engine::Weak<BallMovementManager> self(this);
        auto notice = engine::Engine::Current().sequencer().CreateSequence();
        notice->SetOwner(this);
        notice->AppendInterval(kNumberCalledNoticeDelay);
        notice->AppendCallback([self, number] {
            // The callback is tested again because it may have been cleared during the delay.
            if (BallMovementManager* caller = self.get(); caller && caller->numberCalledCallback)
                caller->numberCalledCallback(number);
        });
    }
}

// The catch-up form of ShowNextNumber: the ball goes straight to its active state, with no voice
// and no numberCalledCallback notice.
void BallMovementManager::JumpToNextNumber() {
    BingoBallScript* ball = nullptr;
    int number = 0;
    if (!MakeNextBall(ball, number)) return;
    // Tested before the new ball is added, so the list holds up to kStripSlots + 1 balls: the
    // newest one and those in the slots.
    if (movingBallsList.size() > static_cast<std::size_t>(kStripSlots)) {
        BingoBallScript* oldest = movingBallsList.front();
        movingBallsList.erase(movingBallsList.begin());
        oldest->object().SetActive(false);
        oldest->object().Destroy();
    }
    ball->SetActiveState();
    movingBallsList.push_back(ball);
    UpdateBallsPosition(false);
    SetNumberOnPanel(number);
}

void BallMovementManager::EnterNextBall(BingoBallScript* ball) {
    if (movingBallsList.size() > static_cast<std::size_t>(kStripSlots)) {
        BingoBallScript* oldest = movingBallsList.front();
        // The oldest ball leaves the list before its exit starts, so UpdateBallsPosition no longer
        // moves it. The end of the exit checks a weak reference, as the ball may be destroyed
        // earlier.
        movingBallsList.erase(movingBallsList.begin());
        engine::Weak<BingoBallScript> weakOldest(oldest);
        oldest->AnimateExit([weakOldest] {
            if (BingoBallScript* b = weakOldest.get()) {
                b->object().SetActive(false);
                b->object().Destroy();
            }
        });
    }
    movingBallsList.push_back(ball);
    ball->AnimateEnter();
    UpdateBallsPosition(true);
}

// Places all balls but the newest, which is still the active one and has no slot. With fewer than
// two balls there is nothing to move.
void BallMovementManager::UpdateBallsPosition(bool animate) {
    const std::size_t s = movingBallsList.size();
    if (s < 2) return;
    for (std::size_t i = 0; i + 1 < s; ++i) {
        BingoBallScript* ball = movingBallsList[i];
        // The list runs from oldest to newest, while slot 0 is nearest the spawn point, so the
        // order is reversed. Four balls put indices 0, 1, 2 in slots 2, 1, 0; six put indices 0 to
        // 4 in slots 4 to 0.
        const std::size_t slot = s < 6 ? s - 2 - i : 4 - i;
        const float x = StripPosition(slot);
        if (animate) {
            auto move = engine::Engine::Current().sequencer().Play(tw::MoveX(&ball->object(), x, 0.5f));
            move->SetOwner(ball);
            // Only a ball that was active until now changes to its panel form; the others just
            // slide along.
            if (ball->CURRENT_STATE == BingoBallScript::STATE_ACTIVE) ball->AnimateInPanel();
        } else {
            // A move still under way from before the stay must not carry the ball off its place.
            engine::Engine::Current().sequencer().KillTweensOf(&ball->object());
            ball->object().rect.anchoredPosition = {x, 0};
            // Balls already in the panel state are sized again too, since the kill above may have
            // cut their change of size short.
            if (ball->CURRENT_STATE == BingoBallScript::STATE_ACTIVE ||
                ball->CURRENT_STATE == BingoBallScript::STATE_IN_PANEL)
                ball->SetInPanelSize();
            if (ball->canvasGroup) ball->canvasGroup->alpha = 1;
        }
    }
}

// Clips are named by the plain number, so 7 looks for "7" in numberSound.
void BallMovementManager::PlayNumberSound(int number) {
    if (!VoicesAllowed() || !voiceSource) return;
    globalVarForPlayNumberSound = std::to_string(number);
    // A missing clip is skipped.
    if (std::find(numberSound.begin(), numberSound.end(), globalVarForPlayNumberSound) == numberSound.end()) return;
    voiceSource->PlayOneShot(globalVarForPlayNumberSound);
}

void BallMovementManager::SetNumberOnPanel(int number) {
    if (gameControllerInst && gameControllerInst->calledNumbersPanelScript)
        gameControllerInst->calledNumbersPanelScript->SetNumberCalled(number);
}

// Plays out the time away. With 2 seconds left, an interval of 5 and 13 seconds away, the
// countdown falls to -11 and then climbs to -6, -1 and 4, which makes three balls. The loop also
// stops when the list runs out, because MakeNextBall turns isBallCalling off.
void BallMovementManager::ResumeBallCalls(float elapsedTime) {
    // Held calls (the chests still falling) fell nothing due while away: the hold goes on.
    if (ballCallLocked) {
        GlobalVars::ShowLog("jumped 0balls after game in background");
        return;
    }
    ballCallTimerCountdown -= elapsedTime;
    // Waits that fall to zero or below are not daubed here; the next RunAutoDaubs takes them.
    for (PendingAutoDaub& pending : autoDaubQueue_) pending.remaining -= elapsedTime;
    int count = 0;
    while (isBallCalling && ballCallTimerCountdown <= 0) {
        // How long ago this ball fell due: its automatic daub keeps its own delay from then.
        const float sinceDue = -ballCallTimerCountdown;
        ballCallTimerCountdown += durationPerBallCall;
        const int before = ballCalledIndex;
        JumpToNextNumber();
        if (ballCalledIndex > before) {
            ++count;
            // With a daub delay of 3, balls due 11, 6 and 1 seconds ago are queued with -8, -3 and
            // 2 left, so the first two are due at the next run and the third still waits.
            if (autoDaubEnabled) autoDaubQueue_.push_back({nextNumber, autoDaubDelayTime - sinceDue});
        }
    }
    GlobalVars::ShowLog("jumped " + std::to_string(count) + "balls after game in background");
}
