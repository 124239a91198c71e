// The log screen the in-game log viewer opens: one row per collected entry with counters and type filters,
// a text search, the detail of a tapped entry, copy, copy all, clear, and export of the list to a file
// that is shared by e-mail.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/LogDebuggerRowScript.h"
#include "platform/formats.h"
#include "platform/log_viewer.h"
#include "platform/object.h"
#include "platform/ui.h"

class LogDebuggerScreenScript : public engine::Behaviour, public engine::LogScreen {
  public:
    engine::Prefab logRowTemplate;
    engine::ScreenObject* contentParent = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::Text* infoLogCountText = nullptr;
    engine::Text* warningLogCountText = nullptr;
    engine::Text* errorLogCountText = nullptr;
    engine::Text* detailText = nullptr;
    engine::Toggle* infoLogToggle = nullptr;
    engine::Toggle* warningLogToggle = nullptr;
    engine::Toggle* errorLogToggle = nullptr;
    engine::InputField* searchInputField = nullptr;
    std::vector<engine::LogViewerEntry> logsData;
    std::vector<LogDebuggerRowScript*> logRows;
    engine::Color activeToggleColor{1, 1, 1, 0.65f};
    engine::Color inactiveToggleColor{1, 1, 1, 0.35f};
    std::function<void()> exitCallback;
    std::function<void()> clearCallback;
    int infoLogCount = 0;
    int warningLogCount = 0;
    int errorLogCount = 0;
    bool infoLogsEnabled = true;
    bool warningLogsEnabled = true;
    bool errorLogsEnabled = true;
    bool init = false;
    LogDebuggerRowScript* lastClickedRowScript = nullptr;

    void Start() override;

    // Called by the log viewer.
    void Init(const std::vector<engine::LogViewerEntry>& entries) override;
    void SetOnExitCallback(std::function<void()> callback) override { exitCallback = std::move(callback); }
    void SetOnClearCallback(std::function<void()> callback) override { clearCallback = std::move(callback); }
    void OnLogAdded(const engine::LogViewerEntry& entry) override;

    // Buttons and fields.
    void OnExitButtonClicked();
    void OnClearButtonClicked();
    void OnCopyButtonClicked();
    void OnCopyAllButtonClicked();
    void OnSendButtonClicked();
    void OnInfoLogToggleClicked(bool isOn);
    void OnWarningLogToggleClicked(bool isOn);
    void OnErrorLogToggleClicked(bool isOn);
    void OnSearchTextChanged(const std::string& text);
    void OnLogClicked(LogDebuggerRowScript* row);

    // The export text of copy all and send: the entries the filters and the search let through.
    std::string LogToString() const;
    // "log_file_" + MMddyyyy + ".log" of the given local date.
    static std::string ExportFileName(engine::DateTime localDate);

    // Builds the screen's design under `root` and answers its script.
    static LogDebuggerScreenScript* Build(engine::ScreenObject& root);
    // The template the log viewer makes its screen from.
    static engine::LogScreenTemplate Template();

  private:
    LogDebuggerRowScript* AddRow(const engine::LogViewerEntry& entry);
    void ShowCounters();
    void ScrollToBottom();
    bool TypeEnabled(engine::LogType type) const;
    void OnTypeToggleClicked(engine::Toggle* toggle, bool isOn, bool& flag);
    // The search field's text, trimmed and in lower case.
    std::string SearchText() const;
};
