// A runner's play after start, the same for the headless runner and the window: frames until the
// lobby, the --rounds played as a player would, then the script; and the end of the run (the game hears
// it, the stored settings are written, the `player:` line is printed).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/common/RunSettings.h"
#include "app/common/Script.h"

class FrameDriver;
struct RoundOutcome;
class GameApp;
class ScriptPictures;

class RunnerSession {
  public:
    // `program` names the runner in its messages ("bingo", "bingo-desktop").
    RunnerSession(FrameDriver& driver, const RunSettings& settings, std::string program);
    ~RunnerSession();
    RunnerSession(const RunnerSession&) = delete;
    RunnerSession& operator=(const RunnerSession&) = delete;

    // The lobby, the rounds, the script; the exit code: 0 done, 1 the lobby was not reached or a round
    // could not be played, 3 a script's target was not on screen or its wait ran out.
    int Run(const std::vector<ScriptAction>& script, ScriptPictures* pictures);
    // Frames until the lobby has loaded, then its first frames; false when --max-game-seconds pass first.
    bool ReachLobby();
    // Once, before the first round: the seed, and the first frames of the round's managers.
    void PrepareRounds();
    // `count` rounds from the lobby, one `round:` line each; 0, or 1 when one could not start or end.
    int PlayRounds(int count);
    // Loads the --legacy screen of the earlier flow and steps until it is shown; 2 when no such screen is
    // registered, 1 when it did not load, else 0.
    int OpenLegacyScreen();
    // The next `round:` line; `outcome` when the session played the round itself.
    void PrintRoundLine(const RoundOutcome* outcome = nullptr);
    // The game hears that it ends, a sync on its way gets a few seconds, what it changed is written, and
    // the `player:` line is printed (after what `beforePlayerLine` prints).
    void Finish(const std::function<void()>& beforePlayerLine = {});

    static std::string PlayerLine();
    // The run's script, from --script or --do (not both); `pictures` when the runner can draw.
    static ParsedScript LoadScript(const RunSettings& settings, bool pictures);

    bool lobbyReached() const { return lobbyReached_; }
    FrameDriver& driver() { return driver_; }
    GameApp& app();
    const RunSettings& settings() const { return settings_; }
    const std::string& program() const { return program_; }

  private:
    FrameDriver& driver_;
    const RunSettings& settings_;
    std::string program_;
    int listener_ = 0;
    bool lobbyReached_ = false;
    bool prepared_ = false;
    int roundsPrinted_ = 0;
};
