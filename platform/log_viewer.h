// The in-game log viewer: it collects the engine log's entries (type, message, stack trace) and shows them
// on a log screen that the game supplies as a template. While the screen is open the viewer passes every
// new entry to it; the screen calls back to be closed or to have the viewer's own list emptied.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/log.h"

namespace engine {

class ScreenObject;

// One collected entry, in order of arrival.
struct LogViewerEntry {
    int count = 1;
    LogType logType = LogType::Log;
    std::string condition;  // the message
    std::string stacktrace;
    int sampleId = 0;
};

// What the viewer calls on the screen it shows.
class LogScreen {
  public:
    virtual ~LogScreen() = default;
    virtual void Init(const std::vector<LogViewerEntry>& entries) = 0;
    // The viewer then hides and removes the screen.
    virtual void SetOnExitCallback(std::function<void()> callback) = 0;
    // The viewer then empties its own list.
    virtual void SetOnClearCallback(std::function<void()> callback) = 0;
    virtual void OnLogAdded(const LogViewerEntry& entry) = 0;
};

// Fills a new root object with the log screen and answers the screen (nullptr when it cannot be made).
using LogScreenTemplate = std::function<LogScreen*(ScreenObject& root)>;

class LogViewer {
  public:
    virtual ~LogViewer() = default;
    virtual void SetScreenTemplate(LogScreenTemplate screenTemplate) = 0;
    // Every entry collected and not cleared, oldest first.
    virtual std::vector<LogViewerEntry> Entries() const = 0;
    virtual void ClearEntries() = 0;
    // Makes the screen from the template and shows the collected entries; false when the viewer is off
    // or has no template. A second Open while the screen is shown keeps that screen.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

}  // namespace engine
