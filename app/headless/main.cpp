// The headless runner: starts the client on the headless platform against a backend and runs frames until
// it has done what it was asked, printing the screens it passes, the start-up's status lines and, at the
// end, the player's record.
//
// Exit codes: 0 done, 1 the lobby was not reached within --max-game-seconds (or the run could not start
// or do what was asked), 2 bad options.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/common/GameApp.h"
#include "app/common/RoundPlayer.h"
#include "app/common/RoundWiring.h"
#include "app/common/RunSettings.h"
#include "core/MasterDataSaver.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/stored_settings.h"

namespace {

std::string PlayerLine() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (const MasterDataSaver* s = MasterDataSaver::Instance()) {
        j["playerID"] = s->playerID;
        j["level"] = s->level;
        j["nXps"] = s->nXps;
        j["nGems"] = s->nGems;
        j["nCoins"] = s->nCoins;
        j["nBingoTickets"] = s->nBingoTickets;
        j["roundsPlayed"] = s->roundsPlayed;
    } else {
        for (const char* k : {"playerID", "level", "nXps", "nGems", "nCoins", "nBingoTickets", "roundsPlayed"}) j[k] = nullptr;
    }
    return "player: " + j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Rounds played as a player would, after the lobby: every called number tapped on every card, with the
// equipped power-ups, back to the lobby after each; one "round: " line of the summary's totals each.
int PlayRounds(GameApp& app, const RunSettings& settings, const std::function<void()>& frame) {
    if (settings.rounds <= 0) return 0;
    if (settings.seed) engine::Random::InitState(*settings.seed);
    WireRoundServices(app.engine());
    for (int i = 0; i < 5; ++i) frame();  // the round's managers take their first frames
    RoundPlayer player(app.engine(), [&frame](float) { frame(); });
    const RoundChoices choices{settings.cards, settings.bet, GameplayParamsManager::ToDaubSpeed(settings.speed), true};
    for (int round = 1; round <= settings.rounds; ++round) {
        // 75 balls at the slowest interval end well within this.
        const double roundLimit = std::max(settings.maxGameSeconds, 1800.0);
        RoundOutcome outcome = player.PlayRound(choices, 1.0f / 60.0f, roundLimit);
        if (!outcome.started) {
            std::fprintf(stderr, "bingo: round %d could not be started\n", round);
            return 1;
        }
        std::printf("round: %s\n", RoundPlayer::TotalsJson().c_str());
        std::fflush(stdout);
        if (!outcome.reachedLobby) {
            std::fprintf(stderr, "bingo: round %d did not return to the lobby within %.0f s of game time\n", round,
                         roundLimit);
            return 1;
        }
        // The lobby's first frames after the round.
        for (int i = 0; i < 30 && !app.engine().quitRequested(); ++i) frame();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedRunSettings parsed = ParseRunSettings(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "bingo: %s\n%s", parsed.error.c_str(), RunSettingsUsage().c_str());
        return 2;
    }
    if (parsed.settings.help) {
        std::printf("%s", RunSettingsUsage().c_str());
        return 0;
    }
    const RunSettings& settings = parsed.settings;
    if (settings.baseUrl.empty()) {
        std::fprintf(stderr, "bingo: --base-url is needed (./run starts the local backend and passes it)\n");
        return 2;
    }
    engine::Log::SetEcho(settings.debug);

    GameApp app(settings);
    bool reachedLobby = false;
    app.onScreen = [&](const std::string& name) {
        std::printf("screen: %s\n", name.c_str());
        std::fflush(stdout);
        if (name == GameApp::kLobbyScreen) reachedLobby = true;
    };
    app.onStatus = [](const std::string& text) {
        std::printf("status: %s\n", text.c_str());
        std::fflush(stdout);
    };
    std::string error;
    if (!app.Start(error)) {
        std::fprintf(stderr, "bingo: %s\n", error.c_str());
        return 1;
    }

    constexpr float kFrame = 1.0f / 60.0f;
    using Clock = std::chrono::steady_clock;
    auto frame = [&] {
        auto frameStart = Clock::now();
        app.AcceptTermsPrompt();
        app.TapRetryPopup(2.0);
        app.Step(kFrame);
        // Game time never runs ahead of a backend that is still answering.
        if (settings.realtime || app.http().Pending() > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(kFrame));
    };
    while (app.engine().time() < settings.maxGameSeconds && !reachedLobby && !app.engine().quitRequested()) frame();

    int code = 0;
    if (!reachedLobby) {
        std::fprintf(stderr, "bingo: the lobby was not reached within %.0f s of game time\n", settings.maxGameSeconds);
        code = 1;
    } else {
        // The lobby's first frames, and the saves they ask for.
        for (int i = 0; i < 30 && !app.engine().quitRequested(); ++i) frame();
        code = PlayRounds(app, settings, frame);
        // What the run saved reaches the backend before it ends, as far as the backend answers.
        auto settled = [] {
            const MasterDataSaver* store = MasterDataSaver::Instance();
            return !store || store->IsSettled();
        };
        for (int i = 0; i < 600 && !settled() && !app.engine().quitRequested(); ++i) frame();
    }
    app.engine().PostQuit();
    app.Step(kFrame);
    app.storedSettings().Save();
    std::printf("%s\n", PlayerLine().c_str());
    std::fflush(stdout);
    return code;
}
