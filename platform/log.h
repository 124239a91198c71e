// The engine's log: plain, warning and error lines (and exceptions and asserts for the log viewer).
// Every line goes to the listeners; the last lines are kept so that tests and the log viewer can read them.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogType { Log = 0, Warning = 1, Error = 2, Exception = 3, Assert = 4 };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;
};

class Log {
  public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Exception(const std::string& message, const std::string& stackTrace = {});
    static void Write(LogType type, const std::string& message, const std::string& stackTrace = {});

    // Listeners hear every line; the returned id removes one again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // The last `kKeep` lines, oldest first.
    static std::vector<LogEntry> Recent();
    static bool Contains(const std::string& fragment);
    static void ClearRecent();

    // Copy every line to standard error (the runners turn this on with a switch).
    static void SetEcho(bool echo);

    static constexpr std::size_t kKeep = 4000;
};

}  // namespace engine
