/*
 * Plays a parsed list of actions against a running game session, turning them into input, stepped
 * frames or printed lines. Run hands the actions over one at a time to Do, which looks up the
 * target in the current screen, acts, and passes game time through Step and Frame so that called
 * numbers are still daubed in between. Do's result travels back unchanged: 0 goes on, anything
 * else ends the script. A target that is not found goes through Missing, which prints the same
 * line as a dump and so moves the same sound and haptic counters.
 */
#include "app/common/ScriptRunner.h"

#include <algorithm>
#include <cstdio>

#include "app/common/FrameDriver.h"
#include "app/common/GameApp.h"
#include "app/common/RunnerSession.h"
#include "app/common/UiSnapshot.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessVibrator.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "round/GameController.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The name must be strictly longer than what is wanted, so the index of the character before the
// match is never negative. That character must be '/': "Scenes/Lobby" is matched by "Lobby" but
// not by "obby".
bool IsScreen(const std::string& active, const std::string& wanted) {
    if (active == wanted) return true;
    // The last part of a long name ("CollectionsRoomScreen") names it too.
    return active.size() > wanted.size() && active.compare(active.size() - wanted.size(), wanted.size(), wanted) == 0 &&
           active[active.size() - wanted.size() - 1] == '/';
}

}  // namespace

// The player steps the driver directly, not through ScriptRunner::Frame, so its own frames neither
// tap called numbers a second time nor touch roundOnScreen_. The session is held by reference and
// must outlive the runner; pictures may be null.
ScriptRunner::ScriptRunner(RunnerSession& session, ScriptPictures* pictures)
    : session_(session),
      pictures_(pictures),
      player_(session.app().engine(), [&session](float dt) { session.driver().Frame(dt); }) {}

int ScriptRunner::Run(const std::vector<ScriptAction>& actions) {
    for (const ScriptAction& action : actions) {
        if (session_.driver().Stopped()) {
            std::fprintf(stderr, "script: line %d: the game ended before it\n", action.line);
            return 1;
        }
        if (int code = Do(action); code != 0) return code;
    }
    return 0;
}

// roundOnScreen_ is set while a GameController exists and stays set after it is gone until the
// active screen is no longer the bingo screen. Only then is the round line printed.
void ScriptRunner::Frame() {
    player_.TapCalledNumbers();
    session_.driver().Frame();
    engine::Engine& engine = session_.app().engine();
    if (GameController::instance) {
        roundOnScreen_ = true;
    } else if (roundOnScreen_ && engine.screens().ActiveScreenName() != RoundPlayer::kBingoScreen) {
        // Cleared along with the print, so one round gives one line however many frames follow.
        roundOnScreen_ = false;
        session_.PrintRoundLine();
    }
}

// The condition is tested before the first frame, so one that already holds costs no game time.
// False means either that the time ran out or that the game stopped; a caller that must tell them
// apart asks Stopped() afterwards.
bool ScriptRunner::Step(double seconds, const std::function<bool()>& done) {
    // Unscaled, so that a game holding its time scale at 0 cannot hold the script.
    engine::Engine& engine = session_.app().engine();
    const double until = engine.unscaledTime() + seconds;
    if (done && done()) return true;
    // The small tolerance absorbs rounding: sixty frames of 1/60 s can add up to a hair under 1,
    // and would otherwise cost a sixty-first.
    while (engine.unscaledTime() < until - 1e-9 && !session_.driver().Stopped()) {
        Frame();
        if (done && done()) return true;
    }
    return false;
}

int ScriptRunner::Missing(const ScriptAction& action, const std::string& why) {
    std::fprintf(stderr, "script: line %d: %s\n", action.line, why.c_str());
    std::printf("%s\n", DumpLine().c_str());
    std::fflush(stdout);
    return 3;
}

std::string ScriptRunner::DumpLine() {
    GameApp& app = session_.app();
    UiSnapshot ui = TakeUiSnapshot(app.engine(), &app.popups());
    // Returns the entries added since the last dump and moves the counter to the end. The start is
    // clamped to the list's size: with 5 seen and a list now 3 long it begins at 3, giving nothing
    // instead of an iterator past the end.
    auto since = [](const std::vector<std::string>& all, std::size_t& seen) {
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())),
                                       all.end());
        seen = all.size();
        return fresh;
    };
    // The window plays the clips itself; only the recording audio knows what was played.
    if (engine::Services::Get<engine::Audio>() == &app.audio())
        ui.sounds = since(app.audio().PlayedClips(), soundsDumped_);
    ui.haptics = since(app.vibrator().calls, hapticsDumped_);
    return UiLine(ui);
}

// False means that nothing was posted. Pictures are told only after the settling time, so they
// catch what the tap led to.
bool ScriptRunner::Tap(engine::ScreenObject* object, engine::Vec2 point, const std::string& what) {
    if (!object || !object->activeInHierarchy()) return false;
    session_.app().engine().PostTap(point);
    Step(kSettleSeconds);
    if (pictures_) pictures_->AfterTap(what);
    return true;
}

int ScriptRunner::Do(const ScriptAction& a) {
    GameApp& app = session_.app();
    engine::Engine& engine = app.engine();
    auto snapshot = [&] { return TakeUiSnapshot(engine, &app.popups()); };
    auto onScreen = [&] { return " on screen " + engine.screens().ActiveScreenName(); };
    switch (a.verb) {
        case ScriptVerb::Tap: {
            // The candidates below point into this snapshot, so it has to stay alive until the tap
            // is made.
            const UiSnapshot ui = snapshot();
            const std::string wanted = NormalisedLabel(a.target);
            const UiItem* best = nullptr;
            const UiItem* covered = nullptr;
            bool disabled = false;
            for (const UiItem& b : ui.buttons) {
                // One pass sorts the matching buttons into free, covered and disabled, so that a
                // failure can say why. With a covered and a free "OK" the free one is tapped; with
                // a covered and a disabled one the message names the cover.
                if (b.kind == "input" || NormalisedLabel(b.label) != wanted) continue;
                if (!b.coveredBy.empty()) {
                    if (!covered || b.Above(*covered)) covered = &b;
                } else if (!b.interactable) {
                    disabled = true;
                } else if (!best || b.Above(*best)) {
                    best = &b;
                }
            }
            if (!best && covered)
                return Missing(a, "button " + Quoted(a.target) + " is covered by " + covered->coveredBy + onScreen());
            if (!best)
                return Missing(a, (disabled ? "button " + Quoted(a.target) + " is not interactable"
                                            : "no button " + Quoted(a.target)) +
                                      onScreen());
            if (!Tap(best->object, best->tapPoint, a.target))
                return Missing(a, "button " + Quoted(a.target) + " cannot be tapped" + onScreen());
            return 0;
        }
        case ScriptVerb::TapPath: {
            const UiSnapshot ui = snapshot();
            engine::ScreenObject* best = nullptr;
            const UiSnapshot::Shown* bestAt = nullptr;
            bool bestCovered = true;
            // Of the objects a `*` matches, the one a finger reaches; among those the one drawn on top.
            for (engine::ScreenObject* o : FindByPath(engine, a.target)) {
                auto it = ui.shown.find(o);
                // A match that the snapshot does not list has no tap point, so it cannot be
                // chosen.
                if (it == ui.shown.end() || !o->activeInHierarchy()) continue;
                const bool covered = CoveringObject(engine, *o, it->second.tapPoint) != nullptr;
                // A free object beats a covered one, and place decides between equals. With
                // covered A, then free B, then covered C on top, B replaces A and C is passed
                // over.
                if (!best || (bestCovered && !covered) ||
                    (covered == bestCovered && it->second.place.Above(bestAt->place))) {
                    best = o;
                    bestAt = &it->second;
                    bestCovered = covered;
                }
            }
            if (!best) return Missing(a, "no object @" + a.target + onScreen());
            // Holds only if all the candidates were covered, as a free one would have won; asked
            // again here to name the object on top.
            if (const engine::ScreenObject* top = CoveringObject(engine, *best, bestAt->tapPoint))
                return Missing(a, "@" + a.target + " is covered by " + top->Path() + onScreen());
            if (!Tap(best, bestAt->tapPoint, "@" + a.target)) return Missing(a, "no object @" + a.target + onScreen());
            return 0;
        }
        case ScriptVerb::Type: {
            engine::InputField* field = nullptr;
            // There is no ranking here: among several active, interactable fields the last match
            // is used.
            for (engine::ScreenObject* o : FindByPath(engine, a.target))
                if (o->activeInHierarchy())
                    if (auto* f = o->GetComponent<engine::InputField>(); f && f->IsInteractable()) field = f;
            if (!field) return Missing(a, "no input field @" + a.target + onScreen());
            field->SetText(a.text);
            // The edit ends after the text is set, so the field already holds the new text at that
            // point.
            field->EndEdit();
            Step(kSettleSeconds);
            return 0;
        }
        case ScriptVerb::Back:
            engine.PostBackKey();
            Step(kSettleSeconds);
            return 0;
        case ScriptVerb::Wait: Step(a.seconds); return 0;
        case ScriptVerb::Until: {
            const std::string wanted = NormalisedLabel(a.target);
            // Takes a new snapshot at each call, since every frame may change the texts.
            auto shown = [&] {
                for (const UiItem& t : TakeUiSnapshot(engine, &app.popups(), false).texts)
                    if (NormalisedLabel(t.label) == wanted) return true;
                return false;
            };
            if (Step(a.seconds, shown)) return 0;
            // A stopped game is not a missing text: Run reports it before the next action.
            if (session_.driver().Stopped()) return 0;
            char limit[32];
            // %g drops trailing zeros, so a limit of 60 reads "60" and 2.5 reads "2.5".
            std::snprintf(limit, sizeof limit, "%g", a.seconds);
            return Missing(a, "no text " + Quoted(a.target) + " within " + limit + " s" + onScreen());
        }
        case ScriptVerb::UntilScreen: {
            if (Step(a.seconds, [&] { return IsScreen(engine.screens().ActiveScreenName(), a.target); })) return 0;
            if (session_.driver().Stopped()) return 0;
            char limit[32];
            std::snprintf(limit, sizeof limit, "%g", a.seconds);
            return Missing(a, "screen " + Quoted(a.target) + " not shown within " + limit +
                                  " s; active: " + engine.screens().ActiveScreenName());
        }
        case ScriptVerb::Rounds: {
            // A lobby that has only just come back takes its first frames before the player taps.
            Step(kSettleSeconds);
            // Drops what Frame noted while settling, so that a later frame does not print a line
            // for a round seen before PlayRounds took over.
            roundOnScreen_ = false;
            return session_.PlayRounds(a.count);
        }
        case ScriptVerb::Dump:
            std::printf("%s\n", DumpLine().c_str());
            std::fflush(stdout);
            return 0;
        case ScriptVerb::Player:
            std::printf("%s\n", RunnerSession::PlayerLine().c_str());
            std::fflush(stdout);
            return 0;
        case ScriptVerb::Background: {
            // Away as on a phone: no frames while the device's clocks move on.
            engine::HeadlessDevice& device = app.device();
            device.GoToBackground();
            engine.PostFocus(false);
            engine.PostPause(true);
            // One frame between leaving and the clock's jump gives the game its turn to handle the
            // pause at the time it left, not after the time away.
            Frame();
            device.Advance(a.seconds);
            device.ReturnFromBackground();
            engine.PostPause(false);
            engine.PostFocus(true);
            Step(kSettleSeconds);
            return 0;
        }
        case ScriptVerb::Offline: {
            // The game plays on while the device reports no network; the watchdog sees it go and come.
            engine::HeadlessDevice& device = app.device();
            const engine::NetworkReachability was = device.Reachability();
            device.SetReachability(engine::NetworkReachability::NotReachable);
            Step(a.seconds);
            // If the device was offline to begin with, it comes back on the local network, so the
            // game does see a connection return. Otherwise the earlier kind is restored.
            device.SetReachability(was == engine::NetworkReachability::NotReachable
                                       ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                       : was);
            Step(kSettleSeconds);
            return 0;
        }
        case ScriptVerb::Shot: {
            std::string error;
            // Without pictures the error stays empty, which selects the "draws nothing" message
            // below.
            if (pictures_ && pictures_->Shot(a.target, error)) return 0;
            std::fprintf(stderr, "script: line %d: no picture written: %s\n", a.line,
                         error.empty() ? "this runner draws nothing" : error.c_str());
            return 1;
        }
    }
    return 0;
}
