// After each test: the class-wide values of engagement/ back where a fresh run starts.
#include "support/GlobalsReset.h"

#include "engagement/HourlyBonusManager.h"

namespace {

[[maybe_unused]] const bool registered =
    testsupport::ResetAfterEachTest([] { HourlyBonusManager::configuredPlayerIdDigestKey.clear(); });

}  // namespace
