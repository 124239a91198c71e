#include "round/BallMovementManager.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "round/CallListGenerator.h"

bool BallMovementManager::CheckIfBallCalled(int no) {
    if (GlobalVars* g = GlobalVars::Instance(); g && g->bingoGameEnv == BingoGameEnv::dev) return true;
    const std::vector<int>& list = CallListGenerator::GetCallList();
    int called = std::clamp(ballCalledIndex, 0, static_cast<int>(list.size()));
    return std::find(list.begin(), list.begin() + called, no) != list.begin() + called;
}

void BallMovementManager::PlayBingoSound(int /*noOfBingo*/) {}

void BallMovementManager::Awake() {
    CallListGenerator::Awake1();
    RoundState::OnBingoScreenStarted();
}

void BallMovementManager::OnDestroy() { RoundState::OnBingoScreenEnded(); }
