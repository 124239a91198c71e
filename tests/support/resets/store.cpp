// After each test: the class-wide values of store/ back where a fresh run starts.
#include "support/GlobalsReset.h"

#include "store/RewardedAdsManager.h"

namespace {

[[maybe_unused]] const bool registered = testsupport::ResetAfterEachTest([] { RewardedAdsManager::configured = {}; });

}  // namespace
