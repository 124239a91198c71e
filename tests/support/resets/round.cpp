// After each test: the class-wide values of round/ back where a fresh run starts.
#include "support/GlobalsReset.h"

#include "round/GameController.h"
#include "round/RoundState.h"

namespace {

[[maybe_unused]] const bool registered = testsupport::ResetAfterEachTest([] {
    RoundState::ResetForNewRun();
    GameController::bingoLeft = 0;
});

}  // namespace
