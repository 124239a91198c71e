// After each test: the class-wide values of the platform back where a fresh run starts.
#include "support/GlobalsReset.h"

#include "platform/log.h"
#include "platform/services.h"

namespace {

[[maybe_unused]] const bool registered = testsupport::ResetAfterEachTest([] {
    engine::Services::Clear();
    engine::Log::ClearRecent();
});

}  // namespace
