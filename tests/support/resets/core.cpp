// After each test: the class-wide values of core/ back where a fresh run starts.
#include "support/GlobalsReset.h"

#include "core/GameServicesInitializer.h"
#include "core/GlobalVars.h"
#include "core/SplashScreenController.h"

namespace {

[[maybe_unused]] const bool registered = testsupport::ResetAfterEachTest([] {
    GlobalVars::configured = {};
    GameServicesInitializer::isReady = false;
    GameServicesInitializer::servicesUnavailable = false;
    SplashScreenController::timingScale = 1.0f;
});

}  // namespace
