/*
 * Turns rule texts into failure rules and back, and keeps the current rules in a map keyed by
 * request name. A text is cut at its first '=' and then at the first ':' after it; the name is
 * taken as it stands, while the kind and count are checked. The map is read and written under one
 * mutex, so rules can be changed from one thread while another consumes them, and callers receive
 * copies rather than references into the map.
 */
#include "devserver/FailureControl.h"

#include <charconv>

namespace devserver {

namespace {

// Zero passes, so "delay0" is valid and the COUNT caller has to refuse 0 itself. The number must
// use up the whole text: "12x", "+5" and values too large for int fail, and `out` then keeps its
// old value.
bool ParsePositive(const std::string& text, int& out) {
    if (text.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return false;
    out = value;
    return true;
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool ParseKind(const std::string& text, FailureRule& rule, std::string* error) {
    if (text == "500") rule.kind = FailureKind::Http500;
    else if (text == "drop") rule.kind = FailureKind::Drop;
    else if (text == "dropreply") rule.kind = FailureKind::DropReply;
    else if (text == "null") rule.kind = FailureKind::Null;
    else if (text == "notjson") rule.kind = FailureKind::NotJson;
    else if (text.rfind("delay", 0) == 0) {
        // Skipping the five letters of "delay" leaves "250" of "delay250"; a bare "delay" leaves
        // an empty text, which is refused.
        rule.kind = FailureKind::Delay;
        if (!ParsePositive(text.substr(5), rule.delayMs)) return Fail(error, "delay needs milliseconds, e.g. delay250");
    } else {
        return Fail(error, "unknown failure kind '" + text + "' (500, drop, dropreply, null, notjson, delayMS)");
    }
    return true;
}

}  // namespace

std::optional<FailureRule> ParseFailureRule(const std::string& ruleText, std::string* error) {
    auto eq = ruleText.find('=');
    if (eq == std::string::npos || eq == 0) {
        Fail(error, "expected NAME=KIND[:COUNT], got '" + ruleText + "'");
        return std::nullopt;
    }
    // Without a ':' the count keeps its default of -1, so "getServerTime=500" fails on every call,
    // while "getServerTime=delay250:3" gives delayMs 250 and count 3.
    FailureRule rule;
    rule.name = ruleText.substr(0, eq);
    std::string rest = ruleText.substr(eq + 1);
    std::string kind = rest;
    auto colon = rest.find(':');
    if (colon != std::string::npos) {
        kind = rest.substr(0, colon);
        std::string count = rest.substr(colon + 1);
        if (count == "always") {
            rule.count = -1;
        } else if (!ParsePositive(count, rule.count) || rule.count == 0) {
            Fail(error, "count must be a positive number or 'always', got '" + count + "'");
            return std::nullopt;
        }
    }
    if (!ParseKind(kind, rule, error)) return std::nullopt;
    return rule;
}

std::string FormatFailureRule(const FailureRule& rule) {
    std::string kind;
    switch (rule.kind) {
        case FailureKind::Http500: kind = "500"; break;
        case FailureKind::Drop: kind = "drop"; break;
        case FailureKind::DropReply: kind = "dropreply"; break;
        case FailureKind::Null: kind = "null"; break;
        case FailureKind::NotJson: kind = "notjson"; break;
        case FailureKind::Delay: kind = "delay" + std::to_string(rule.delayMs); break;
    }
    return rule.name + "=" + kind + ":" + (rule.count < 0 ? std::string("always") : std::to_string(rule.count));
}

void FailureControl::Set(const FailureRule& rule) {
    std::lock_guard lock(mutex_);
    // A stored count of 0 would never run out, because Take only counts down from positive values;
    // setting 0 therefore removes the rule.
    if (rule.count == 0) rules_.erase(rule.name);
    else rules_[rule.name] = rule;
}

void FailureControl::Clear(const std::string& name) {
    std::lock_guard lock(mutex_);
    rules_.erase(name);
}

void FailureControl::ClearAll() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

std::optional<FailureRule> FailureControl::Take(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = rules_.find(name);
    if (it == rules_.end()) return std::nullopt;
    // Copied before the countdown, since the erase below destroys the entry. The copy shows the
    // count before this call: a rule with count 2 is returned with 2, then with 1, and is then
    // gone. A count of -1 is never lowered.
    FailureRule taken = it->second;
    if (it->second.count > 0 && --it->second.count == 0) rules_.erase(it);
    return taken;
}

std::vector<FailureRule> FailureControl::Rules() const {
    std::lock_guard lock(mutex_);
    std::vector<FailureRule> out;
    for (const auto& [name, rule] : rules_) out.push_back(rule);
    return out;
}

}  // namespace devserver
