// The headless runner: starts the client on the headless platform against a backend and runs frames until
// it has done what it was asked, printing a start line, the screens it passes, the start-up's status
// lines, a line per round played and, at the end, the player's record (see --help for every line and the
// exit codes).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/common/AssetList.h"
#include "app/common/GameApp.h"
#include "app/common/InterruptedRound.h"
#include "app/common/RoundPlayer.h"
#include "app/common/RoundWiring.h"
#include "app/common/RunLines.h"
#include "app/common/RunSettings.h"
#include "core/MasterDataSaver.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/stored_settings.h"
#include "round/GameplayParamsManager.h"
#include "round/SummaryManager.h"

namespace {

constexpr int kInterruptedExit = 130;

std::atomic<bool> g_interrupted{false};

extern "C" void OnInterrupt(int) { g_interrupted = true; }

void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Rounds played as a player would, after the lobby: every called number tapped on every card, with the
// equipped power-ups, back to the lobby after each; one "round: " line each.
int PlayRounds(GameApp& app, const RunSettings& settings, const std::function<void()>& frame) {
    if (settings.rounds <= 0) return 0;
    if (settings.seed) engine::Random::InitState(*settings.seed);
    WireRoundServices(app.engine());
    for (int i = 0; i < 5; ++i) frame();  // the round's managers take their first frames
    RoundPlayer player(app.engine(), [&frame](float) { frame(); });
    const RoundChoices choices{settings.cards, settings.bet, GameplayParamsManager::ToDaubSpeed(settings.speed), true};
    for (int round = 1; round <= settings.rounds && !app.engine().quitRequested(); ++round) {
        const MasterDataSaver* record = MasterDataSaver::Instance();
        const int roundsBefore = record ? record->roundsPlayed : 0;
        // 75 balls at the slowest interval end well within this.
        const double roundLimit = std::max(settings.maxGameSeconds, 1800.0);
        RoundOutcome outcome = player.PlayRound(choices, 1.0f / 60.0f, roundLimit);
        if (app.engine().quitRequested()) {
            if (SettleInterruptedRound(roundsBefore)) PrintLine(RoundLine(round, outcome));
            return kInterruptedExit;
        }
        if (!outcome.started) {
            // A locked bet tier stays where it was, so the refusal is for the choices on screen.
            RoundChoices shown = choices;
            if (const GameplayParamsManager* params = GameplayParamsManager::Instance()) {
                shown.bet = params->selectedBet();
                shown.cards = params->selectedCardsAmount();
            }
            std::string why = RoundPlayer::StartRefusal(shown);
            if (why.empty()) why = RoundPlayer::StartRefusal(choices);
            if (why.empty()) why = "the pre-round screen did not take the choices (run with --debug to see why)";
            std::fprintf(stderr, "bingo: round %d could not be started: %s\n", round, why.c_str());
            return 1;
        }
        PrintLine(RoundLine(round, outcome));
        if (!outcome.reachedLobby) {
            std::fprintf(stderr, "bingo: round %d did not return to the lobby within %.0f s of game time\n", round,
                         roundLimit);
            return 1;
        }
        // The lobby's first frames after the round.
        for (int i = 0; i < 30 && !app.engine().quitRequested(); ++i) frame();
    }
    return app.engine().quitRequested() ? kInterruptedExit : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const char* caller = std::getenv("BINGO_CALLER_DIR");
    ParsedRunSettings parsed = ParseRunSettings(args, caller ? caller : "");
    if (!parsed.ok()) {
        std::fprintf(stderr, "bingo: %s\n(bingo --help lists the options)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.settings.help) {
        std::printf("%s\n%s", RunSettingsUsage().c_str(), RunLinesReference().c_str());
        return 0;
    }
    const RunSettings& settings = parsed.settings;
    if (settings.checkOptions) return 0;
    if (settings.baseUrl.empty()) {
        std::fprintf(stderr, "bingo: --base-url is needed (./run starts the local backend and passes it)\n");
        return 2;
    }
    engine::Log::SetEcho(settings.debug);
    // Ctrl-C ends the run as a quit from the player: the record is saved and printed.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    GameApp app(settings);
    bool reachedLobby = false;
    app.onScreen = [&](const std::string& name) {
        PrintLine("screen: " + name);
        if (name == GameApp::kLobbyScreen) reachedLobby = true;
    };
    app.onStatus = [](const std::string& text) { PrintLine("status: " + text); };
    std::string error;
    if (!app.Start(error)) {
        std::fprintf(stderr, "bingo: %s\n", error.c_str());
        return 1;
    }
    PrintLine(StartLine(settings));
    if (settings.clear) std::fprintf(stderr, "bingo: %s\n", ClearNotice(app.settings()).c_str());

    constexpr float kFrame = 1.0f / 60.0f;
    using Clock = std::chrono::steady_clock;
    AssetCollector assets;
    auto frame = [&] {
        auto frameStart = Clock::now();
        if (settings.listAssets) assets.Scan(app.engine());
        if (g_interrupted && !app.engine().quitRequested()) app.engine().PostQuit();
        app.AcceptTermsPrompt();
        app.TapRetryPopup(2.0);
        app.Step(kFrame);
        // Game time never runs ahead of a backend that is still answering.
        if (settings.realtime || app.http().Pending() > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(kFrame));
    };
    while (app.engine().time() < settings.maxGameSeconds && !reachedLobby && !app.engine().quitRequested()) frame();

    int code = 0;
    if (app.engine().quitRequested()) {
        code = g_interrupted ? kInterruptedExit : 0;
    } else if (!reachedLobby) {
        std::fprintf(stderr, "bingo: %s\n", app.LobbyMissedReason(settings.maxGameSeconds).c_str());
        code = 1;
    } else {
        // The lobby's first frames, and the saves they ask for.
        for (int i = 0; i < 30 && !app.engine().quitRequested(); ++i) frame();
        code = PlayRounds(app, settings, frame);
        if (g_interrupted) code = kInterruptedExit;
    }
    if (!app.engine().quitRequested()) app.engine().PostQuit();
    app.Step(kFrame);
    // A sync still on its way (the one that takes an interrupted round back, say) gets a few seconds.
    auto syncing = [&app] {
        const MasterDataSaver* record = MasterDataSaver::Instance();
        return app.http().Pending() > 0 || (record && record->syncRunning);
    };
    const auto syncUntil = Clock::now() + std::chrono::seconds(5);
    for (int i = 0; i < 3 || (syncing() && Clock::now() < syncUntil); ++i) {
        app.Step(kFrame);
        if (app.http().Pending() > 0) std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
    }
    app.storedSettings().Save();
    if (settings.listAssets) {
        assets.Scan(app.engine());
        assets.AddClips(app.audio().PlayedClips());
        for (const std::string& line : assets.Lines()) PrintLine(line);
    }
    PrintLine(PlayerLine());
    return code;
}
