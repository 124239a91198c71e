// Linked into every test program: after each test, every class-wide value of the game and the platform
// is back where a fresh run starts, so that no test depends on the ones before it.
#include <gtest/gtest.h>

#include "core/GameServicesInitializer.h"
#include "core/GameSettingsManager.h"
#include "core/GlobalVars.h"
#include "core/HapticFeedbackManager.h"
#include "core/PopupAnimator.h"
#include "core/SplashScreenController.h"
#include "core/gameAudioMangement.h"
#include "legacy/ScrollSystem4LevelUnlock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "round/CallListGenerator.h"
#include "round/GameController.h"
#include "round/NumberGenerator.h"
#include "round/RoundState.h"
#include "round/resourceLoader.h"

namespace {

class GameGlobalsReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        engine::Services::Clear();
        engine::Log::ClearRecent();
        GlobalVars::configured = {};
        GameServicesInitializer::isReady = false;
        GameServicesInitializer::servicesUnavailable = false;
        GameSettingsManager::pushNotificationsAvailable = nullptr;
        HapticFeedbackManager::vibrationEnabled = nullptr;
        HapticFeedbackManager::paramsSource = nullptr;
        PopupAnimator::soundEnabled = nullptr;
        SplashScreenController::statusObserver = nullptr;
        SplashScreenController::timingScale = 1.0f;
        gameAudioMangement::openUrl = nullptr;
        RoundState::ResetForNewRun();
        CallListGenerator::SetTotalBallCallsSource(nullptr);
        NumberGenerator::SetGuaranteedAmountSource(nullptr);
        resourceLoader::folderClips = nullptr;
        GameController::bingoLeft = 0;
        ScrollSystem4LevelUnlock::clRoomProgressList.clear();
        ScrollSystem4LevelUnlock::spRoomProgressList.clear();
    }
};

[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GameGlobalsReset);
    return true;
}();

}  // namespace
