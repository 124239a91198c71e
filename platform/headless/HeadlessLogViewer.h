// The log viewer of a headless run: a behaviour on the viewer's screen object. While the object is active
// it collects every engine log entry and, when opened, shows them on a root object made from the game's
// screen template; switching the object off stops the collecting and closes the screen. Opening is asked
// for by the runner or a test (a device build opens it on a gesture).
#pragma once

#include <vector>

#include "platform/log_viewer.h"
#include "platform/object.h"

namespace engine {

class HeadlessLogViewer : public Behaviour, public LogViewer {
  public:
    static constexpr const char* kScreenObjectName = "LogViewerScreen";

    void SetScreenTemplate(LogScreenTemplate screenTemplate) override { template_ = std::move(screenTemplate); }
    std::vector<LogViewerEntry> Entries() const override { return entries_; }
    void ClearEntries() override;
    bool Open() override;
    void Close() override;
    bool IsOpen() const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Calls, for tests.
    int opens = 0;
    int closes = 0;
    int clears = 0;

  private:
    void Collect(const LogEntry& entry);

    LogScreenTemplate template_;
    std::vector<LogViewerEntry> entries_;
    int listener_ = 0;
    int nextSampleId_ = 1;
    ScreenObject* screenRoot_ = nullptr;
    WeakToken screenAlive_;
    LogScreen* screen_ = nullptr;
};

}  // namespace engine
