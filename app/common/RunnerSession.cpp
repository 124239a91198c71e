#include "app/common/RunnerSession.h"

#include <algorithm>
#include <cstdio>

#include "app/common/FrameDriver.h"
#include "app/common/GameApp.h"
#include "app/common/RoundPlayer.h"
#include "app/common/RoundWiring.h"
#include "app/common/ScriptRunner.h"
#include "core/MasterDataSaver.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/screens.h"
#include "platform/stored_settings.h"

RunnerSession::RunnerSession(FrameDriver& driver, const RunSettings& settings, std::string program)
    : driver_(driver), settings_(settings), program_(std::move(program)) {
    listener_ = app().engine().screens().AddLoadedListener([this](const std::string& name) {
        if (name == GameApp::kLobbyScreen) lobbyReached_ = true;
    });
}

RunnerSession::~RunnerSession() {
    app().engine().screens().RemoveLoadedListener(listener_);
}

GameApp& RunnerSession::app() {
    return driver_.app();
}

int RunnerSession::Run(const std::vector<ScriptAction>& script, ScriptPictures* pictures) {
    if (!ReachLobby()) {
        if (!driver_.Stopped())
            std::fprintf(stderr, "%s: the lobby was not reached within %.0f s of game time\n",
                         program_.c_str(), settings_.maxGameSeconds);
        return 1;
    }
    PrepareRounds();
    if (int code = PlayRounds(settings_.rounds); code != 0) return code;
    if (script.empty()) return 0;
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
    WireRoundServices(app().engine());
    for (int i = 0; i < 5; ++i) driver_.Frame();  // the round's managers take their first frames
}

int RunnerSession::PlayRounds(int count) {
    if (count <= 0) return 0;
    PrepareRounds();
    RoundPlayer player(app().engine(), [this](float dt) { driver_.Frame(dt); });
    const RoundChoices choices{settings_.cards, settings_.bet,
                               GameplayParamsManager::ToDaubSpeed(settings_.speed), true};
    for (int round = 1; round <= count; ++round) {
        // 75 balls at the slowest interval end well within this.
        const double roundLimit = std::max(settings_.maxGameSeconds, 1800.0);
        RoundOutcome outcome = player.PlayRound(choices, FrameDriver::kFrame, roundLimit);
        if (!outcome.started) {
            std::fprintf(stderr, "%s: round %d could not be started\n", program_.c_str(), round);
            return 1;
        }
        PrintRoundLine();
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

void RunnerSession::PrintRoundLine() {
    std::printf("round: %s\n", RoundPlayer::TotalsJson().c_str());
    std::fflush(stdout);
}

void RunnerSession::Finish() {
    // What the run saved reaches the backend before it ends, as far as the backend answers.
    auto settled = [] {
        const MasterDataSaver* store = MasterDataSaver::Instance();
        return !store || store->IsSettled();
    };
    if (lobbyReached_)
        for (int i = 0; i < 600 && !settled() && !driver_.Stopped(); ++i) driver_.Frame();
    app().engine().PostQuit();
    app().Step(FrameDriver::kFrame);
    app().storedSettings().Save();
    std::printf("%s\n", PlayerLine().c_str());
    std::fflush(stdout);
}

std::string RunnerSession::PlayerLine() {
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
        for (const char* k :
             {"playerID", "level", "nXps", "nGems", "nCoins", "nBingoTickets", "roundsPlayed"})
            j[k] = nullptr;
    }
    return "player: " + j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

ParsedScript RunnerSession::LoadScript(const RunSettings& settings, bool pictures) {
    ScriptOptions options;
    options.pictures = pictures;
    if (!settings.script.empty() && !settings.doActions.empty()) {
        ParsedScript both;
        both.error = "--script and --do cannot both be given";
        return both;
    }
    if (!settings.script.empty()) return ReadScriptFile(settings.script, options);
    return ParseScript(settings.doActions, options, ';');
}
