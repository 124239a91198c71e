/*
 * Starts the game services once and turns the outcome into one of two static flags that purchasing
 * can poll. The platform answers through a callback, which only fills a shared record; the task
 * waits for that record or the deadline and alone sets the flags. Each way out of the task sets
 * exactly one flag, so a waiting caller is released in all cases.
 */
#include "core/GameServicesInitializer.h"

#include <memory>

#include "core/GlobalVars.h"
#include "platform/analytics.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {
// Shared by both sides: the callback writes the first three fields, the waiting task writes
// `abandoned`.
struct StartAnswer {
    bool answered = false;
    bool ok = false;
    std::string error;
    bool abandoned = false;
};
}  // namespace

void GameServicesInitializer::Start() { StartTask(StartServices()); }

engine::Task GameServicesInitializer::StartServices() {
    GlobalVars* g = GlobalVars::Instance();
    // A missing GlobalVars counts as not live, so the environment becomes "development".
    bool live = g && g->bingoGameEnv == BingoGameEnv::live;
    environment = live ? "production" : "development";

    auto* services = engine::Services::Get<engine::GameServices>();
    if (!services) {
        servicesUnavailable = true;
        engine::Log::Warning("Game services: no platform; purchasing goes on without it");
        co_return;
    }

    // Shared ownership keeps the record valid for a callback that arrives after the task has
    // ended.
    auto answer = std::make_shared<StartAnswer>();
    services->Initialize(engine::GameServicesOptions{environment}, [answer](bool ok, const std::string& error) {
        if (answer->abandoned) {
            engine::Log::Warning("Game services answered after the time-out; ignored for this run");
            return;
        }
        answer->answered = true;
        answer->ok = ok;
        answer->error = error;
    });

    // Unscaled time keeps the limit real when the game is slowed or paused: a start at 40 s with
    // the default 15 gives up at 55 s.
    const double deadline = engine::Engine::Current().unscaledTime() + startTimeoutSeconds;
    // The frame keeps `answer` alive while the task waits; the predicate only borrows it (GCC 12 destroys
    // a lambda's owning captures twice when the lambda is a temporary inside a co_await expression).
    const StartAnswer* pending = answer.get();
    co_await engine::Until(
        [pending, deadline] { return pending->answered || engine::Engine::Current().unscaledTime() >= deadline; });

    // Tests the answer and not the clock, so an answer that arrives just as the deadline passes
    // still counts.
    if (!answer->answered) {
        answer->abandoned = true;
        servicesUnavailable = true;
        engine::Log::Warning("Game services did not start within " +
                             std::to_string(static_cast<int>(startTimeoutSeconds)) +
                             " s; purchasing goes on without them");
        co_return;
    }
    if (!answer->ok) {
        servicesUnavailable = true;
        engine::Log::Error("Game services start failed: " + answer->error + "; purchasing goes on without them");
        co_return;
    }
    isReady = true;
}
