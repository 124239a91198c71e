// Runs a script's actions in order, stepping frames between them as a player's session would: while a
// round is on screen, every called number is daubed and a charged power-up fired, as the --rounds
// player does, and a `round:` line is printed when the round hands back to the lobby.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/common/RoundPlayer.h"
#include "app/common/Script.h"

class RunnerSession;

// Pictures, from a runner that draws.
class ScriptPictures {
  public:
    virtual ~ScriptPictures() = default;
    // Writes the current frame as a PNG; false with `error` when it cannot.
    virtual bool Shot(const std::string& file, std::string& error) = 0;
    // A tap has settled (the --shots story takes its picture).
    virtual void AfterTap(const std::string& what) = 0;
};

class ScriptRunner {
  public:
    // Game seconds stepped after a tap, a typed text or the back key, as a player looks before the next.
    static constexpr double kSettleSeconds = 1.0;

    ScriptRunner(RunnerSession& session, ScriptPictures* pictures);

    // 0 when the last action is done; 1 when a round or a picture could not be made or the game ended
    // first; 3 when a target is not on screen or an until runs out (after a `ui:` dump).
    int Run(const std::vector<ScriptAction>& actions);

  private:
    int Do(const ScriptAction& action);
    // One frame of the session.
    void Frame();
    // Frames for `seconds` of game time, or until `done` holds (true) or the game ends.
    bool Step(double seconds, const std::function<bool()>& done = {});
    int Missing(const ScriptAction& action, const std::string& why);
    // The `ui:` line, with the sounds and haptics since the previous one.
    std::string DumpLine();
    // Taps `object` at `point`, where the touch path takes it as a finger's.
    bool Tap(engine::ScreenObject* object, engine::Vec2 point, const std::string& what);

    RunnerSession& session_;
    ScriptPictures* pictures_;
    RoundPlayer player_;
    bool roundOnScreen_ = false;
    std::size_t soundsDumped_ = 0;
    std::size_t hapticsDumped_ = 0;
};
