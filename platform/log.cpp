/*
 * Keeps one log for the whole process, with its entries, listeners and echo switch guarded by a
 * single mutex. The level methods all go through Write, which stores and echoes an entry under the
 * lock, then calls copies of the listeners after releasing it.
 */
#include "platform/log.h"

#include <cstdio>
#include <deque>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> recent;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = false;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* TypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "log";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
        case LogType::Assert: return "assert";
    }
    // Reached only by a value outside the enum, so the echo still has a text to print.
    return "log";
}

}  // namespace

void Log::Write(LogType type, const std::string& message, const std::string& stackTrace) {
    LogEntry entry{type, message, stackTrace};
    std::vector<Listener> listeners;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        s.recent.push_back(entry);
        // Each call adds one entry, so dropping one is enough to hold the limit.
        if (s.recent.size() > kKeep) s.recent.pop_front();
        if (s.echo) std::fprintf(stderr, "[%s] %s\n", TypeName(type), message.c_str());
        listeners.reserve(s.listeners.size());
        // Copied in the order they were added. A listener removed after this point still receives
        // this entry, so what it captures must outlive such a call.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    // Outside the lock: a listener may log or remove itself.
    for (auto& l : listeners) l(entry);
}

void Log::Info(const std::string& message) { Write(LogType::Log, message); }
void Log::Warning(const std::string& message) { Write(LogType::Warning, message); }
void Log::Error(const std::string& message) { Write(LogType::Error, message); }
void Log::Exception(const std::string& message, const std::string& stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // An unknown or already removed id matches nothing and is harmless, since ids are not reused.
    std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

std::vector<LogEntry> Log::Recent() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return {s.recent.begin(), s.recent.end()};
}

// Searches messages only, with case, and not stack traces; entries already dropped from the kept
// lines are not found.
bool Log::Contains(const std::string& fragment) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& e : s.recent)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::ClearRecent() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
