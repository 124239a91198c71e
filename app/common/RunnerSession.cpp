#include "app/common/RunnerSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/common/FrameDriver.h"
#include "app/common/GameApp.h"
#include "app/common/InterruptedRound.h"
#include "app/common/RoundPlayer.h"
#include "app/common/RunLines.h"
#include "app/common/ScriptRunner.h"
#include "app/common/TournamentLine.h"
#include "core/MasterDataSaver.h"
#include "lobby/MigrationScreenManager.h"
#include "platform/frame.h"
#include "platform/http.h"
#include "platform/random.h"
#include "platform/screens.h"
#include "platform/stored_settings.h"
#include "tournaments/PostBingoScreenManager.h"

RunnerSession::RunnerSession(FrameDriver& driver, const RunSettings& settings, std::string program)
    : driver_(driver), settings_(settings), program_(std::move(program)) {
    listener_ = app().engine().screens().AddLoadedListener([this](const std::string& name) {
        // A player of the earlier edition first goes through the migration screen, where a script starts.
        if (name == GameApp::kLobbyScreen || name == MigrationScreenManager::SCREEN_NAME) lobbyReached_ = true;
    });
}

RunnerSession::~RunnerSession() { app().engine().screens().RemoveLoadedListener(listener_); }

GameApp& RunnerSession::app() { return driver_.app(); }

int RunnerSession::Run(const std::vector<ScriptAction>& script, ScriptPictures* pictures) {
    if (!ReachLobby()) {
        if (!driver_.Stopped())
            std::fprintf(stderr, "%s: %s\n", program_.c_str(),
                         app().LobbyMissedReason(settings_.maxGameSeconds).c_str());
        return 1;
    }
    PrepareRounds();
    if (int code = PlayRounds(settings_.rounds); code != 0) return code;
    if (!settings_.legacyScreen.empty() && !driver_.Stopped())
        if (int code = OpenLegacyScreen(); code != 0) return code;
    if (script.empty() || driver_.Stopped()) return 0;
    ScriptRunner runner(*this, pictures);
    return runner.Run(script);
}

bool RunnerSession::ReachLobby() {
    engine::Engine& engine = app().engine();
    while (engine.time() < settings_.maxGameSeconds && !lobbyReached_ && !driver_.Stopped()) driver_.Frame();
    if (!lobbyReached_) return false;
    // The lobby's first frames, and the saves they ask for.
    for (int i = 0; i < 30 && !driver_.Stopped(); ++i) driver_.Frame();
    return true;
}

void RunnerSession::PrepareRounds() {
    if (prepared_) return;
    prepared_ = true;
    if (settings_.seed) engine::Random::InitState(*settings_.seed);
    for (int i = 0; i < 5; ++i) driver_.Frame();  // the round's managers take their first frames
}

int RunnerSession::PlayRounds(int count) {
    if (count <= 0) return 0;
    PrepareRounds();
    // The after-round tournament screen says what it showed once its ranking list has ended.
    engine::Weak<PostBingoScreenManager> reported;
    RoundPlayer player(app().engine(), [this, &reported](float dt) {
        driver_.Frame(dt);
        auto* screen = engine::Announced<PostBingoScreenManager>::Current();
        if (screen && screen->rankingListFinished && reported.get() != screen) {
            reported = screen;
            std::printf("%s\n", PostBingoLine(*screen).c_str());
            std::fflush(stdout);
        }
    });
    const RoundChoices choices{settings_.cards, settings_.bet, GameplayParamsManager::ToDaubSpeed(settings_.speed),
                               true};
    for (int round = 1; round <= count && !driver_.Stopped(); ++round) {
        // The previous round's rewards screen stands over the lobby: open its chests and continue.
        if (!player.PassRewardsScreen()) {
            std::fprintf(stderr, "%s: the rewards screen before round %d did not hand the lobby back\n",
                         program_.c_str(), round);
            return 1;
        }
        // With the week over and keys in hand the boxes' opening screen stands over the lobby.
        if (!player.PassMysteryBoxesOpening()) {
            std::fprintf(stderr, "%s: the mystery boxes' opening screen before round %d did not close\n",
                         program_.c_str(), round);
            return 1;
        }
        const MasterDataSaver* record = MasterDataSaver::Instance();
        const int roundsBefore = record ? record->roundsPlayed : 0;
        const int levelBefore = record ? record->level : 1;
        // 75 balls at the slowest interval end well within this.
        const double roundLimit = std::max(settings_.maxGameSeconds, 1800.0);
        RoundOutcome outcome = player.PlayRound(choices, FrameDriver::kFrame, roundLimit);
        if (driver_.Stopped()) {
            // Cut short (Ctrl-C): it counts only once its round-over had started.
            if (SettleInterruptedRound(roundsBefore)) PrintRoundLine(&outcome);
            return 0;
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
            std::fprintf(stderr, "%s: round %d could not be started: %s\n", program_.c_str(), round, why.c_str());
            return 1;
        }
        PrintRoundLine(&outcome);
        if (std::string change = RoundPlayer::ChoicesChange(choices, roundsBefore == 0, levelBefore); !change.empty())
            std::fprintf(stderr, "%s: round %d: %s\n", program_.c_str(), round, change.c_str());
        if (!outcome.reachedLobby) {
            std::fprintf(stderr, "%s: round %d did not return to the lobby within %.0f s of game time\n",
                         program_.c_str(), round, roundLimit);
            return 1;
        }
        // The lobby's first frames after the round.
        for (int i = 0; i < 30 && !driver_.Stopped(); ++i) driver_.Frame();
    }
    return 0;
}

int RunnerSession::OpenLegacyScreen() {
    engine::ScreenManager& screens = app().engine().screens();
    const std::string& name = settings_.legacyScreen;
    if (!screens.IsRegistered(name)) {
        std::fprintf(stderr, "%s: --legacy: no screen %s in the earlier room flow (the earlier lobby is Lobby)\n",
                     program_.c_str(), name.c_str());
        return 2;
    }
    bool loaded = false;
    const int listener = screens.AddLoadedListener([&loaded, &name](const std::string& screen) {
        if (engine::ScreenManager::LastSegment(screen) == engine::ScreenManager::LastSegment(name)) loaded = true;
    });
    screens.LoadScreen(name);
    for (int i = 0; i < 600 && !loaded && !driver_.Stopped(); ++i) driver_.Frame();
    screens.RemoveLoadedListener(listener);
    if (!loaded) {
        std::fprintf(stderr, "%s: --legacy: the screen %s did not load\n", program_.c_str(), name.c_str());
        return 1;
    }
    // The screen's first frames and what they ask the backend.
    for (int i = 0; i < 30 && !driver_.Stopped(); ++i) driver_.Frame();
    return 0;
}

void RunnerSession::PrintRoundLine(const RoundOutcome* outcome) {
    std::printf("%s\n", RoundLine(++roundsPrinted_, outcome).c_str());
    std::fflush(stdout);
}

void RunnerSession::Finish(const std::function<void()>& beforePlayerLine) {
    // What the run saved reaches the backend before it ends, as far as the backend answers.
    auto settled = [] {
        const MasterDataSaver* store = MasterDataSaver::Instance();
        return !store || store->IsSettled();
    };
    if (lobbyReached_)
        for (int i = 0; i < 600 && !settled() && !driver_.Stopped(); ++i) driver_.Frame();
    if (!app().engine().quitRequested()) app().engine().PostQuit();
    app().Step(FrameDriver::kFrame);
    // A sync still on its way (the one that takes an interrupted round back, say) gets a few seconds.
    using Clock = std::chrono::steady_clock;
    auto syncing = [this] {
        const MasterDataSaver* record = MasterDataSaver::Instance();
        return app().http().Pending() > 0 || (record && record->syncRunning);
    };
    const auto syncUntil = Clock::now() + std::chrono::seconds(5);
    for (int i = 0; i < 3 || (syncing() && Clock::now() < syncUntil); ++i) {
        app().Step(FrameDriver::kFrame);
        app().http().Wait(FrameDriver::kFrame);
    }
    app().storedSettings().Save();
    if (beforePlayerLine) beforePlayerLine();
    std::printf("%s\n", PlayerLine().c_str());
    std::printf("%s\n", TournamentLine().c_str());
    std::fflush(stdout);
}

std::string RunnerSession::PlayerLine() { return ::PlayerLine(); }

ParsedScript RunnerSession::LoadScript(const RunSettings& settings, bool pictures) {
    ScriptOptions options;
    options.pictures = pictures;
    if (!settings.script.empty() && !settings.doActions.empty()) {
        ParsedScript both;
        both.error = "--script and --do cannot both be given";
        return both;
    }
    ParsedScript parsed = settings.script.empty() ? ParseScript(settings.doActions, options, ';')
                                                  : ReadScriptFile(settings.script, options);
    // A picture lands in the caller's folder, as --shots does.
    for (ScriptAction& action : parsed.actions)
        if (action.verb == ScriptVerb::Shot) action.target = FromCallerFolder(settings, action.target);
    return parsed;
}
