// A script of player actions for the runners (`--script FILE`, `--do "A; B"`): parsed whole before the
// game starts, so a malformed line stops the run before anything is touched.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class ScriptVerb {
    Tap,
    TapPath,
    Type,
    Back,
    Wait,
    Until,
    UntilScreen,
    Rounds,
    Dump,
    Player,
    Background,
    Offline,
    Shot
};

struct ScriptAction {
    ScriptVerb verb = ScriptVerb::Dump;
    int line = 0;        // line of the file, or place in the --do list, from 1
    std::string target;  // the label, path (without '@'), awaited text, screen name or picture file
    std::string text;    // type: what is typed
    double seconds = 0;  // wait, background, offline; until: the limit
    int count = 0;       // rounds
};

struct ParsedScript {
    std::vector<ScriptAction> actions;
    std::string error;  // "line N: why"; empty when the script is good
    bool ok() const { return error.empty(); }
};

struct ScriptOptions {
    bool pictures = false;  // `shot` is refused unless the runner can draw
    double defaultUntilSeconds = 60;
};

// One action a line; `separator` ';' reads a --do list instead. A '#' at the start of a line or after
// a space starts a comment (not inside double quotes); blank lines are skipped.
ParsedScript ParseScript(const std::string& text, const ScriptOptions& options, char separator = '\n');
// A script is a short text: a file larger than this is refused before anything runs.
constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
// The longest `wait`: a day of game time; more is taken for a typing error rather than stepped through.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;
// Reads and parses a script file; an unreadable or too large file is an error naming the file and the
// reason.
ParsedScript ReadScriptFile(const std::string& path, const ScriptOptions& options);
// The actions, for --help.
std::string ScriptUsage();
// The awaited or tapped text compared as a player reads it: rich-text tags dropped, case and the
// surrounding spaces ignored.
std::string NormalisedLabel(const std::string& text);
