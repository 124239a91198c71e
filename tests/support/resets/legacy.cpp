// After each test: the class-wide values of legacy/ back where a fresh run starts.
#include "support/GlobalsReset.h"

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

namespace {

// Hands a reset function to ResetAfterEachTest during static initialisation, which has it run
// after each test of a program that links this object. Some classes restore themselves through
// RestoreStartValues; the values of the others are written out here, so a start value changed in
// one of those classes has to be changed here as well.
[[maybe_unused]] const bool registered = testsupport::ResetAfterEachTest([] {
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
});

}  // namespace
