/*
 * Gives callers the installed services or one shared neutral instance, so they need no null check.
 */
#include "core/StartupServices.h"

#include "platform/services.h"

StartupServices& StartupServices::Current() {
    static StartupServices neutral;
    StartupServices* installed = engine::Services::Get<StartupServices>();
    return installed ? *installed : neutral;
}
