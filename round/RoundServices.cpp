/*
 * Looks up the installed services on each call and falls back to one static instance.
 */
#include "round/RoundServices.h"

#include "platform/services.h"

RoundServices& RoundServices::Current() {
    static RoundServices neutral;
    RoundServices* installed = engine::Services::Get<RoundServices>();
    return installed ? *installed : neutral;
}
