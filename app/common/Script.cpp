/*
 * Turns script text into a list of checked actions, or into one error and no actions.
 * ReadScriptFile fetches the text and passes it to ParseScript, which cuts it into pieces, strips
 * each piece's comment and splits the rest into a verb and its argument. ParseAction then fills in
 * one action by the rules of its verb, using the small helpers for numbers, quotes and time
 * limits. Errors travel as strings, where empty means good. Nothing is played here, so a mistake
 * in the last line is found before the first action is handed out.
 */
#include "app/common/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/files.h"
#include "platform/formats.h"
#include "platform/ui.h"

namespace {

using engine::formats::Trim;

// from_chars skips no leading space and stops at the first character that does not fit, so the
// test against the end rejects "5s" and "1 2". It also accepts "inf" and "nan", which is why the
// value must be finite. Zero passes. `out` may have been written even when the result is false:
// "-3" leaves -3 there.
bool ParseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out) && out >= 0;
}

// Whole numbers from 1 up: "2.5" stops at the point and fails the end test, and a number too large
// for an int comes back as an error code.
bool ParseCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= 1;
}

// A text argument: as written, or between double quotes (to keep spaces at its ends or a trailing number).
bool Unquote(std::string& text) {
    if (text.empty() || text.front() != '"') return true;
    // The size test catches a lone quote mark, whose first and last character are the same one.
    if (text.size() < 2 || text.back() != '"') return false;
    text = text.substr(1, text.size() - 2);
    return true;
}

// "TEXT [S]": a last word that is a number is the limit, unless it is all there is.
std::string SplitLimit(const std::string& rest, double& seconds, bool& hasLimit) {
    // `seconds` is written only when `hasLimit` ends up true, so the caller must look at the flag
    // first.
    hasLimit = false;
    if (!rest.empty() && rest.front() == '"') {
        const auto close = rest.find('"', 1);
        // The text goes back with its open quote, so that the caller's Unquote reports it.
        if (close == std::string::npos) return rest;
        const std::string after = Trim(rest.substr(close + 1));
        if (!after.empty()) {
            hasLimit = true;
            // Whatever follows the closing quote counts as a limit. One that is no number becomes
            // -1, which the caller's test for a positive limit turns into an error instead of
            // dropping the word.
            if (!ParseSeconds(after, seconds)) seconds = -1;
        }
        return rest.substr(0, close + 1);
    }
    // Unquoted, `Round over 30` gives the text "Round over" and 30 seconds, while `30` alone has
    // no space and stays a text.
    const auto space = rest.find_last_of(" \t");
    if (space == std::string::npos) return rest;
    double value = 0;
    if (!ParseSeconds(rest.substr(space + 1), value)) return rest;
    hasLimit = true;
    seconds = value;
    return Trim(rest.substr(0, space));
}

// The line without its comment: a '#' at its start or after a space, outside double quotes.
std::string WithoutComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        // Because a space must come before it, `tap Room#3` keeps its '#', while `tap Room #3` is
        // cut to `tap Room `.
        if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    }
    return line;
}

// One action; returns the reason it is malformed, empty when it is good.
std::string ParseAction(const std::string& verb, const std::string& rest, const ScriptOptions& options,
                        ScriptAction& a) {
    auto noArgument = [&]() -> std::string { return rest.empty() ? std::string() : verb + " takes no argument"; };
    auto seconds = [&](const char* what) -> std::string {
        if (rest.empty()) return verb + " needs " + what;
        if (!ParseSeconds(rest, a.seconds)) return "\"" + rest + "\" is not a number of seconds";
        return {};
    };
    if (verb == "tap") {
        if (rest.empty()) return "tap needs a label or an @path";
        a.target = rest;
        a.verb = ScriptVerb::Tap;
        // The '@' is looked for before the quotes come off, so `tap "@home"` is a label that
        // begins with '@' and `tap @"a b"` is a path with a space in it.
        if (a.target.front() == '@') {
            a.verb = ScriptVerb::TapPath;
            a.target = Trim(a.target.substr(1));
        }
        if (!Unquote(a.target)) return "a quote is not closed";
        if (a.target.empty()) return "tap needs a label or an @path";
        return {};
    }
    if (verb == "type") {
        if (rest.empty() || rest.front() != '@') return "type needs an @path and a text";
        std::string path;
        std::string text;
        // In `@"a b" hello` the path starts at index 2 and its closing quote is at 5, so 5 - 2 = 3
        // characters are taken.
        if (rest.size() > 1 && rest[1] == '"') {
            const auto close = rest.find('"', 2);
            if (close == std::string::npos) return "a quote is not closed";
            path = rest.substr(2, close - 2);
            text = rest.substr(close + 1);
        } else {
            const auto space = rest.find_first_of(" \t");
            path = rest.substr(1, space == std::string::npos ? std::string::npos : space - 1);
            text = space == std::string::npos ? std::string() : rest.substr(space + 1);
        }
        text = Trim(text);
        // Tested while the quotes are still on: `""` is two characters long and passes, then
        // becomes an empty text, whereas a text left out altogether is an error.
        if (path.empty() || text.empty()) return "type needs an @path and a text (\"\" types nothing)";
        if (!Unquote(text)) return "a quote is not closed";
        a.verb = ScriptVerb::Type;
        a.target = path;
        a.text = text;
        return {};
    }
    if (verb == "back") {
        a.verb = ScriptVerb::Back;
        return noArgument();
    }
    if (verb == "dump") {
        a.verb = ScriptVerb::Dump;
        return noArgument();
    }
    if (verb == "player") {
        a.verb = ScriptVerb::Player;
        return noArgument();
    }
    if (verb == "wait") {
        a.verb = ScriptVerb::Wait;
        if (std::string why = seconds("a number of seconds"); !why.empty()) return why;
        // Only `wait` has an upper bound here; `background` and `offline` take any finite number
        // of seconds.
        if (a.seconds > kMaxWaitSeconds) return "wait is at most a day (86400 seconds), not " + rest;
        return {};
    }
    if (verb == "background") {
        a.verb = ScriptVerb::Background;
        return seconds("a number of seconds");
    }
    if (verb == "offline") {
        a.verb = ScriptVerb::Offline;
        return seconds("a number of seconds");
    }
    if (verb == "rounds") {
        a.verb = ScriptVerb::Rounds;
        if (rest.empty()) return "rounds needs a number of rounds";
        if (!ParseCount(rest, a.count)) return "\"" + rest + "\" is not a number of rounds of 1 or more";
        return {};
    }
    if (verb == "until" || verb == "until-screen") {
        a.verb = verb == "until" ? ScriptVerb::Until : ScriptVerb::UntilScreen;
        a.seconds = options.defaultUntilSeconds;
        bool hasLimit = false;
        double limit = 0;
        a.target = SplitLimit(rest, limit, hasLimit);
        if (hasLimit) {
            // Catches both a written 0, which ParseSeconds accepts, and the -1 that marks an
            // unreadable limit.
            if (limit <= 0) return "the limit of " + verb + " must be a positive number of seconds";
            a.seconds = limit;
        }
        if (!Unquote(a.target)) return "a quote is not closed";
        if (a.target.empty()) return verb + (verb == "until" ? " needs a text" : " needs a screen name");
        return {};
    }
    if (verb == "shot") {
        a.verb = ScriptVerb::Shot;
        // Refused while parsing, so a runner that cannot draw rejects the whole script instead of
        // stopping halfway through it.
        if (!options.pictures) return "shot needs the desktop runner (bingo-desktop): this runner draws nothing";
        a.target = rest;
        if (!Unquote(a.target)) return "a quote is not closed";
        if (a.target.empty()) return "shot needs a file name";
        return {};
    }
    return "unknown action \"" + verb + "\"";
}

}  // namespace

// The markup goes first, so that spaces it enclosed are trimmed too. Lower-casing works byte by
// byte, and the cast is needed because tolower is undefined for negative char values.
std::string NormalisedLabel(const std::string& text) {
    std::string out = Trim(engine::StripRichText(text));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

ParsedScript ParseScript(const std::string& text, const ScriptOptions& options, char separator) {
    ParsedScript result;
    // Split at the separator outside double quotes, so that a quoted text may hold a ';'.
    std::vector<std::string> lines(1);
    bool quoted = false;
    for (char c : text) {
        // A quote left open ends with its line, so it cannot hide the separators of the lines
        // below.
        if (c == '\n') quoted = false;
        if (c == '"') quoted = !quoted;
        // With ';' as separator, `wait 1; tap "a;b"` gives two pieces, the second keeping its ';'.
        if (c == separator && !(quoted && separator != '\n')) {
            lines.emplace_back();
            quoted = false;
        } else {
            lines.back().push_back(c);
        }
    }
    int number = 0;
    for (const std::string& raw : lines) {
        // Counted before blank pieces are skipped, so the number matches the line in a file. With
        // ';' it is the piece's position: in `wait 1;;back` the last action is number 3.
        ++number;
        const std::string line = Trim(WithoutComment(raw));
        if (line.empty()) continue;
        const auto space = line.find_first_of(" \t");
        const std::string verb = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
        ScriptAction action;
        action.line = number;
        if (std::string why = ParseAction(verb, rest, options, action); !why.empty()) {
            result.error = "line " + std::to_string(number) + ": " + why;
            // Actions already parsed are dropped, so a result with an error never carries half a
            // script.
            result.actions.clear();
            return result;
        }
        result.actions.push_back(std::move(action));
    }
    return result;
}

ParsedScript ReadScriptFile(const std::string& path, const ScriptOptions& options) {
    std::string text;
    // A read failure is passed on as it is, without a line number.
    if (std::string why = engine::ReadFileUpTo(path, kMaxScriptBytes, text); !why.empty()) {
        ParsedScript failed;
        failed.error = why;
        return failed;
    }
    return ParseScript(text, options);
}

// The verbs and the limits, such as 86400 and the default of 60, are written out by hand here, so
// a change to ParseAction or to the options' defaults must be repeated in this text.
std::string ScriptUsage() {
    return "script actions (--script FILE: one a line, # starts a comment; --do \"A; B; ...\"), run after "
           "the\n"
           "lobby is reached and the --rounds are played:\n"
           "  tap TEXT                 tap the visible interactable button (or toggle) labelled TEXT\n"
           "                           (rich text, case and surrounding spaces ignored; the topmost wins)\n"
           "  tap @PATH                tap the object at the hierarchy path PATH (* matches one step)\n"
           "                           A tap lands in the middle of the target's visible part, on what is\n"
           "                           drawn on top there, as a finger's would: a target under another\n"
           "                           control (a popup, an overlay, a panel) fails with \"covered by PATH\"\n"
           "  type @PATH TEXT          type TEXT into the input field at PATH and end the edit\n"
           "  back                     the back key\n"
           "  wait S                   step S seconds of game time (at most 86400, a day)\n"
           "  until TEXT [S]           step until a visible text reads TEXT (at most S seconds, default 60)\n"
           "  until-screen NAME [S]    step until the screen NAME is the active one\n"
           "  rounds N                 play N rounds from the lobby, as --rounds does\n"
           "  dump                     print 'ui: {json}': the screen, open popups, visible texts and "
           "buttons,\n"
           "                           and the sounds (headless) and haptics since the previous dump\n"
           "  player                   print the 'player: {json}' line\n"
           "  background S             send the game to the background for S seconds, then back\n"
           "  offline S                the device has no network for S seconds of play, then it is back\n"
           "  shot FILE                desktop runner: write the current frame as a PNG\n"
           "  Quote a TEXT that ends in a number (until \"Level 2\" 30). A missing target or an until that\n"
           "  runs out exits 3 after a dump; a malformed script exits 2 before anything runs.\n";
}
