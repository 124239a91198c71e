// Linked into every test program: after each test, every class-wide value of the game and the platform
// is back where a fresh run starts, so that no test depends on the ones before it.
#include <gtest/gtest.h>

#include "core/GameServicesInitializer.h"
#include "core/GlobalVars.h"
#include "core/SplashScreenController.h"
#include "engagement/HourlyBonusManager.h"
#include "legacy/AutoDaubManager.h"
#include "legacy/CardSelection.h"
#include "legacy/CollectItemsScript.h"
#include "legacy/Fading.h"
#include "legacy/LegacyScreenObjects.h"
#include "legacy/ScrollSystem4LevelUnlock.h"
#include "legacy/TournamentSelection.h"
#include "legacy/TutorialManager.h"
#include "legacy/TutorialPopUpController.h"
#include "legacy/cardPatternShow.h"
#include "legacy/collectionPopUpScript.h"
#include "legacy/simulatorScript.h"
#include "platform/log.h"
#include "platform/services.h"
#include "round/GameController.h"
#include "round/RoundState.h"
#include "store/RewardedAdsManager.h"

namespace {

// Puts class-wide state back through a GoogleTest listener that a static initialiser appends to
// the program's listeners. GoogleTest calls OnTestEnd after the test's fixture has been torn down
// and destroyed, so these assignments cannot disturb a test still running. A class-wide value
// added to the game has to be added here too, or it carries over into the next test of the same
// program.
class GameGlobalsReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        engine::Services::Clear();
        engine::Log::ClearRecent();
        GlobalVars::configured = {};
        RewardedAdsManager::configured = {};
        HourlyBonusManager::configuredPlayerIdDigestKey.clear();
        GameServicesInitializer::isReady = false;
        GameServicesInitializer::servicesUnavailable = false;
        // Starts at one, not zero, as does `perCardCost` below.
        SplashScreenController::timingScale = 1.0f;
        RoundState::ResetForNewRun();
        GameController::bingoLeft = 0;
        ScrollSystem4LevelUnlock::RestoreStartValues();
        collectionPopUpScript::RestoreStartValues();
        CollectItemsScript::RestoreStartValues();
        AutoDaubManager::RestoreStartValues();
        CardSelection::perCardCost = 1;
        Fading::RestoreStartValues();
        simulatorScript::RestoreStartValues();
        TournamentSelection::isTournament = false;
        TournamentCardSelection::isOpenedBefore = false;
        TutorialPopUpController::isTutorialOn = false;
        TutorialManager::paused = false;
        cardPatternShow::startSprits.clear();
        legacy::ClearTemplates();
    }
};

// The constant exists only for its initialiser, which registers the listener once per program. The
// listener list takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GameGlobalsReset);
    return true;
}();

}  // namespace
