/*
 * Waits for the settings and the login, gives the manager one more frame, and then calls markReady
 * only if isReady is set and still answers false.
 */
#include "core/StartupReadinessStandIn.h"

#include "core/MasterDataSaver.h"
#include "core/ServerDataDownloader.h"

void StartupReadinessStandIn::Start() { StartTask(WaitAndMark()); }

engine::Task StartupReadinessStandIn::WaitAndMark() {
    co_await engine::Until([] {
        const ServerDataDownloader* d = ServerDataDownloader::Instance();
        const MasterDataSaver* s = MasterDataSaver::Instance();
        return d && d->dataLoadCompleted && s && s->loginCompleted;
    });
    // The manager's own start gets this frame to report first.
    co_await engine::NextFrame();
    if (isReady && !isReady() && markReady) markReady();
}
