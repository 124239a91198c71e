// Test control of the local backend: makes chosen requests fail for their next N calls, or always.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

enum class FailureKind {
    Http500,  // HTTP 500 with a short text body
    Drop,     // the connection is closed without any reply
    Null,     // HTTP 200 with the body "null"
    NotJson,  // HTTP 200 with a body that is not JSON
    Delay,    // the normal reply, after delayMs
    // The request is carried out (its change stored), then the connection is closed without a reply: a
    // reply lost on its way back.
    DropReply,
};

struct FailureRule {
    std::string name;  // request name ("player_score_update", "getServerTime", "game_data_fetch") or file name
    FailureKind kind = FailureKind::Http500;
    int count = -1;   // calls still to fail; -1 = always
    int delayMs = 0;  // Delay only
};

// Parses "NAME=KIND[:COUNT]" where KIND is 500, drop, dropreply, null, notjson or delayMS (e.g. delay250) and
// COUNT a positive number or "always" (the default). On a bad text returns nullopt and sets `error`.
std::optional<FailureRule> ParseFailureRule(const std::string& ruleText, std::string* error = nullptr);
// The inverse, for listings: "NAME=KIND:COUNT".
std::string FormatFailureRule(const FailureRule& rule);

class FailureControl {
  public:
    // A new rule for a name replaces the previous one.
    void Set(const FailureRule& rule);
    void Clear(const std::string& name);
    void ClearAll();
    // Consumes one call of the rule for `name`, if any; the rule goes when its count runs out.
    std::optional<FailureRule> Take(const std::string& name);
    std::vector<FailureRule> Rules() const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, FailureRule> rules_;
};

}  // namespace devserver
