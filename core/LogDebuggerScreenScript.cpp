/*
 * Runs the in-game log screen: it lists entries as rows, counts them by kind, filters them, and
 * copies, exports or clears them. Build creates the layout and wires the controls; Init then loads
 * the existing entries, and OnLogAdded takes new ones from that point. Rows and stored entries
 * grow together in AddRow and are emptied together by the clear button. The type toggles and the
 * search field both act by switching row objects on and off, while exports are made from the
 * stored entries.
 */
#include "core/LogDebuggerScreenScript.h"

#include <cctype>
#include <ctime>

#include "core/GameConfig.h"
#include "core/MasterDataSaver.h"
#include "platform/clipboard.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/share.h"

namespace {

using Kind = LogDebuggerRowScript::Kind;

using engine::formats::Lower;

using engine::formats::Trim;

// An empty search matches every message.
bool Matches(const std::string& message, const std::string& lowerSearch) {
    // Only the message is lowered here, so the caller must pass a search already in lower case:
    // "net" finds "Network lost", but "Net" would find nothing.
    return lowerSearch.empty() || Lower(message).find(lowerSearch) != std::string::npos;
}

// Prefers the device's clock and falls back to the system's local date when there is no device
// service.
engine::DateTime LocalToday() {
    if (auto* device = engine::Services::Get<engine::Device>()) return device->LocalNow();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C calendar counts years from 1900 and months from 0, so 124 and 2 become March 2024.
    auto date = engine::DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return date ? *date : engine::DateTime::FromUnixSeconds(static_cast<double>(now));
}

// Control listeners go through this helper, so an event that arrives after the screen is destroyed
// is dropped.
template <class T>
void CallOn(engine::Weak<LogDebuggerScreenScript> handle, T action) {
    if (auto* s = handle.get()) action(*s);
}

}  // namespace

// Sets the marks without notifying, so no filter handler runs over the rows at start-up.
void LogDebuggerScreenScript::Start() {
    for (engine::Toggle* t : {infoLogToggle, warningLogToggle, errorLogToggle})
        if (t) t->SetIsOnWithoutNotify(true);
}

// Adds the row, the stored entry and the count as one step, which keeps logRows and logsData in
// the same order. Without a parent or a row script it returns null and records nothing.
LogDebuggerRowScript* LogDebuggerScreenScript::AddRow(const engine::LogViewerEntry& entry) {
    if (!contentParent) return nullptr;
    engine::ScreenObject* o = contentParent->Instantiate(logRowTemplate, "LogRow");
    auto* row = o->GetComponent<LogDebuggerRowScript>();
    if (!row) {
        // The object was already placed in the list, so it is removed rather than left as a blank
        // row.
        o->Destroy();
        return nullptr;
    }
    // The size is read before the row is added: the first row sees 0 and is even, the second sees
    // 1 and is odd.
    row->Init(entry, logRows.size() % 2 == 1);
    engine::Weak<LogDebuggerScreenScript> self(this);
    row->SetOnClickedCallback(
        [self](LogDebuggerRowScript* clicked) { CallOn(self, [&](auto& s) { s.OnLogClicked(clicked); }); });
    logRows.push_back(row);
    logsData.push_back(entry);
    switch (LogDebuggerRowScript::KindOf(entry.logType)) {
        case Kind::Error: ++errorLogCount; break;
        case Kind::Warning: ++warningLogCount; break;
        case Kind::Info: ++infoLogCount; break;
    }
    return row;
}

// Appends the entries to whatever is listed and scrolls once at the end instead of once per row.
// The flag is set last, because OnLogAdded ignores entries until then.
void LogDebuggerScreenScript::Init(const std::vector<engine::LogViewerEntry>& entries) {
    for (const auto& entry : entries) AddRow(entry);
    ShowCounters();
    ScrollToBottom();
    init = true;
}

void LogDebuggerScreenScript::OnLogAdded(const engine::LogViewerEntry& entry) {
    if (!init) return;
    LogDebuggerRowScript* row = AddRow(entry);
    ShowCounters();
    if (!row) return;
    bool shown = TypeEnabled(entry.logType);
    std::string search = SearchText();
    // A search in progress replaces the type filter: with infos switched off and "net" in the
    // field, a new info "Network up" is still shown.
    if (!search.empty()) shown = Matches(entry.condition, search);
    row->object().SetActive(shown);
    // Position 0 is the bottom, so the list follows new entries only while the reader is within 2
    // percent of it; someone reading further up is not pulled away.
    if (!scrollRect || scrollRect->normalizedPosition.y < 0.02f) ScrollToBottom();
}

void LogDebuggerScreenScript::ShowCounters() {
    if (infoLogCountText) infoLogCountText->text = engine::formats::FormatInt(infoLogCount);
    if (warningLogCountText) warningLogCountText->text = engine::formats::FormatInt(warningLogCount);
    if (errorLogCountText) errorLogCountText->text = engine::formats::FormatInt(errorLogCount);
}

// The rows are arranged before the position is set, so that the bottom is that of the current
// content. The horizontal position is kept.
void LogDebuggerScreenScript::ScrollToBottom() {
    if (contentParent)
        if (auto* layout = contentParent->GetComponent<engine::LayoutGroup>()) layout->Arrange();
    if (scrollRect) scrollRect->SetNormalizedPosition({scrollRect->normalizedPosition.x, 0});
}

// Goes through KindOf, so exceptions and asserts follow the error toggle.
bool LogDebuggerScreenScript::TypeEnabled(engine::LogType type) const {
    switch (LogDebuggerRowScript::KindOf(type)) {
        case Kind::Error: return errorLogsEnabled;
        case Kind::Warning: return warningLogsEnabled;
        case Kind::Info: break;
    }
    return infoLogsEnabled;
}

std::string LogDebuggerScreenScript::SearchText() const {
    return searchInputField ? Lower(Trim(searchInputField->text())) : std::string();
}

// Shared by the type toggles; the flag comes by reference so that each handler updates its own. It
// must be stored before the loop, since TypeEnabled reads it. The loop looks at types alone and
// overrides what a search had hidden.
void LogDebuggerScreenScript::OnTypeToggleClicked(engine::Toggle* toggle, bool isOn, bool& flag) {
    flag = isOn;
    if (toggle)
        if (auto* image = toggle->object().GetComponent<engine::Image>())
            image->color = isOn ? activeToggleColor : inactiveToggleColor;
    for (LogDebuggerRowScript* row : logRows) row->object().SetActive(TypeEnabled(row->logData.logType));
}

void LogDebuggerScreenScript::OnInfoLogToggleClicked(bool isOn) {
    OnTypeToggleClicked(infoLogToggle, isOn, infoLogsEnabled);
}
void LogDebuggerScreenScript::OnWarningLogToggleClicked(bool isOn) {
    OnTypeToggleClicked(warningLogToggle, isOn, warningLogsEnabled);
}
void LogDebuggerScreenScript::OnErrorLogToggleClicked(bool isOn) {
    OnTypeToggleClicked(errorLogToggle, isOn, errorLogsEnabled);
}

void LogDebuggerScreenScript::OnSearchTextChanged(const std::string& text) {
    // The last filter action decides: the search shows its matches whatever the type filters say.
    std::string search = Lower(Trim(text));
    // An empty search matches everything, so clearing the field also brings back rows of a type
    // that is switched off.
    for (LogDebuggerRowScript* row : logRows) row->object().SetActive(Matches(row->logData.condition, search));
}

void LogDebuggerScreenScript::OnLogClicked(LogDebuggerRowScript* row) {
    if (!row) return;
    // The old highlight goes off before the new one comes on, so tapping the same row twice leaves
    // it lit.
    if (lastClickedRowScript) lastClickedRowScript->SetRowClicked(false);
    row->SetRowClicked(true);
    if (detailText) detailText->text = "<b>" + row->logData.condition + "</b>     " + row->logData.stacktrace;
    lastClickedRowScript = row;
}

// Copies the tapped entry with its stack trace; with no row tapped, the clipboard is left alone.
void LogDebuggerScreenScript::OnCopyButtonClicked() {
    if (!lastClickedRowScript) return;
    const engine::LogViewerEntry& e = lastClickedRowScript->logData;
    std::string label;
    switch (LogDebuggerRowScript::KindOf(e.logType)) {
        case Kind::Error: label = "Error"; break;
        case Kind::Warning: label = "Warning"; break;
        case Kind::Info: label = "Info"; break;
    }
    std::string text = "Log type: " + label + "\n" + "Log message: " + e.condition + "\nStacktrace: " + e.stacktrace;
    if (auto* clipboard = engine::Services::Get<engine::Clipboard>()) clipboard->SetText(text);
}

// Builds the text for Copy All and Send from the stored entries, not from row visibility. An entry
// has to pass both the search and its type toggle, whereas on the screen the last filter used
// decides. Stack traces are left out; a warning becomes a line such as "[W]: Low memory".
std::string LogDebuggerScreenScript::LogToString() const {
    std::string search = SearchText();
    bool allTypes = infoLogsEnabled && warningLogsEnabled && errorLogsEnabled;
    std::string out;
    for (const auto& e : logsData) {
        if (!Matches(e.condition, search)) continue;
        if (!allTypes && !TypeEnabled(e.logType)) continue;
        switch (LogDebuggerRowScript::KindOf(e.logType)) {
            case Kind::Error: out += "[E]: "; break;
            case Kind::Warning: out += "[W]: "; break;
            case Kind::Info: out += "[I]: "; break;
        }
        out += e.condition + "\n";
    }
    return out;
}

void LogDebuggerScreenScript::OnCopyAllButtonClicked() {
    if (auto* clipboard = engine::Services::Get<engine::Clipboard>()) clipboard->SetText(LogToString());
}

// For 5 March 2024 this gives log_file_03052024.log; exports made on the same day share a name.
std::string LogDebuggerScreenScript::ExportFileName(engine::DateTime localDate) {
    return "log_file_" + engine::formats::FormatDateTime(localDate, "MMddyyyy") + ".log";
}

// Writes the filtered log to the temporary cache, then offers that file for sharing. The order
// matters: the share request carries a path, so a failed write ends here. Name, id and recipient
// stay empty if their source is absent, and the share still goes ahead.
void LogDebuggerScreenScript::OnSendButtonClicked() {
    std::string name = ExportFileName(LocalToday());
    auto* files = engine::Services::Get<engine::Files>();
    if (!files) {
        engine::Log::Error("Error exporting log file: no file storage");
        return;
    }
    // Fetched before the write so that the failure message can name the path as well.
    std::string path = files->PathOf(engine::Folder::TemporaryCache, "", name);
    if (!files->Write(engine::Folder::TemporaryCache, "", name, LogToString())) {
        engine::Log::Error("Error exporting log file: could not write " + path);
        return;
    }
    engine::Log::Info("Log file exported to " + path);

    std::string username, playerID, recipient;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        username = store->playerUsername;
        playerID = store->playerID;
    }
    if (GameConfig* config = GameConfig::Instance())
        if (const GameplayData* gameplay = config->GameplayData()) recipient = gameplay->log_submit_email_address;

    auto* share = engine::Services::Get<engine::ShareSheet>();
    if (!share) {
        engine::Log::Warning("Log file not shared: no share sheet");
        return;
    }
    engine::ShareRequest request;
    request.subject = "Bug Report - " + username;
    request.text = "Player Username: " + username + "\nPlayer ID: " + playerID + " log dump";
    request.emailRecipient = recipient;
    request.files.push_back(path);
    // The answer may come after the screen is gone; it only logs.
    share->Share(request, [](engine::ShareResult result, const std::string& app) {
        engine::Log::Info(std::string("Share result: ") + engine::ShareResultName(result) + ", selected app: " + app);
    });
}

// Empties the rows, entries, counters and details together, and tells the owner last, when the
// screen is already blank.
void LogDebuggerScreenScript::OnClearButtonClicked() {
    for (LogDebuggerRowScript* row : logRows) row->object().Destroy();
    logRows.clear();
    infoLogCount = warningLogCount = errorLogCount = 0;
    ShowCounters();
    // It pointed at a row that has just been destroyed; left set, the next tap or Copy would use
    // it.
    lastClickedRowScript = nullptr;
    if (detailText) detailText->text.clear();
    logsData.clear();
    if (clearCallback) clearCallback();
}

void LogDebuggerScreenScript::OnExitButtonClicked() {
    if (exitCallback) exitCallback();
}

// Creates the whole screen under the given root and returns the script, which lives on that root
// as a component.
LogDebuggerScreenScript* LogDebuggerScreenScript::Build(engine::ScreenObject& root) {
    using engine::Vec2;
    // Built inactive so that the script's fields are set before it wakes.
    bool wasActive = root.activeSelf();
    root.SetActive(false);
    root.rect.Stretch();
    root.AddComponent<engine::Canvas>()->sortingOrder = 1000;
    engine::MakeImage(&root, "Background", {0, 0}, {0, 0}, {0, 0, 0, 0.85f})->object().rect.Stretch();

    auto* script = root.AddComponent<LogDebuggerScreenScript>();
    engine::Weak<LogDebuggerScreenScript> self(script);
    // Takes the handler as a member pointer, so the buttons share one listener body and differ
    // only in name, position, label and method.
    auto button = [&](const char* name, float x, const char* label, void (LogDebuggerScreenScript::*handler)()) {
        engine::MakeButton(&root, name, {x, 880}, {200, 100}, label)->onClick.AddListener([self, handler] {
            CallOn(self, [&](auto& s) { (s.*handler)(); });
        });
    };
    button("ExitButton", -430, "Exit", &LogDebuggerScreenScript::OnExitButtonClicked);
    button("ClearButton", -215, "Clear", &LogDebuggerScreenScript::OnClearButtonClicked);
    button("CopyButton", 0, "Copy", &LogDebuggerScreenScript::OnCopyButtonClicked);
    button("CopyAllButton", 215, "Copy All", &LogDebuggerScreenScript::OnCopyAllButtonClicked);
    button("SendButton", 430, "Send", &LogDebuggerScreenScript::OnSendButtonClicked);

    using ToggleHandler = void (LogDebuggerScreenScript::*)(bool);
    // The counter is a reference to the script's own text field, so creating the label also wires
    // it for ShowCounters.
    auto toggle = [&](const char* name, float x, engine::Text*& counter, ToggleHandler handler) {
        engine::ScreenObject* o = engine::MakeObject(&root, name, {x, 760}, {300, 90});
        o->AddComponent<engine::Image>()->color = script->activeToggleColor;
        auto* t = o->AddComponent<engine::Toggle>();
        t->SetIsOnWithoutNotify(true);
        counter = engine::MakeText(o, "Count", {0, 0}, {300, 90}, "0");
        t->onValueChanged.AddListener([self, handler](bool on) { CallOn(self, [&](auto& s) { (s.*handler)(on); }); });
        return t;
    };
    script->infoLogToggle =
        toggle("InfoLogToggle", -360, script->infoLogCountText, &LogDebuggerScreenScript::OnInfoLogToggleClicked);
    script->warningLogToggle =
        toggle("WarningLogToggle", 0, script->warningLogCountText, &LogDebuggerScreenScript::OnWarningLogToggleClicked);
    script->errorLogToggle =
        toggle("ErrorLogToggle", 360, script->errorLogCountText, &LogDebuggerScreenScript::OnErrorLogToggleClicked);

    engine::ScreenObject* search = engine::MakeObject(&root, "SearchInputField", {0, 650}, {1000, 80});
    search->AddComponent<engine::Image>();
    script->searchInputField = search->AddComponent<engine::InputField>();
    script->searchInputField->onValueChanged.AddListener(
        [self](const std::string& text) { CallOn(self, [&](auto& s) { s.OnSearchTextChanged(text); }); });

    engine::ScreenObject* scroll = engine::MakeObject(&root, "ScrollView", {0, 40}, {1040, 1140});
    scroll->AddComponent<engine::Image>()->raycastTarget = false;
    // The mask takes its shape from the image, which itself is not drawn.
    scroll->AddComponent<engine::Mask>()->showMaskGraphic = false;
    script->scrollRect = scroll->AddComponent<engine::ScrollRect>();
    script->scrollRect->horizontal = false;
    engine::ScreenObject* content = scroll->AddChild("Content");
    // Anchored across the top edge with the pivot at the top, the content keeps the viewport's
    // width and grows downwards as rows are added.
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    content->rect.sizeDelta = {0, 1140};
    content->AddComponent<engine::LayoutGroup>()->kind = engine::LayoutGroup::Kind::Vertical;
    script->scrollRect->content = content;
    script->contentParent = content;
    script->logRowTemplate = LogDebuggerRowScript::Template();

    script->detailText = engine::MakeText(&root, "DetailText", {0, -750}, {1040, 320}, "", 28);
    // Needed for the bold tags that OnLogClicked puts around the message.
    script->detailText->richText = true;
    script->detailText->alignment = engine::TextAnchor::UpperLeft;

    // Only now may the script wake, with its toggles and texts in place; a root that came in
    // inactive stays so.
    root.SetActive(wasActive);
    return script;
}

engine::LogScreenTemplate LogDebuggerScreenScript::Template() {
    // The return type is spelled out so that the lambda yields the LogScreen base pointer rather
    // than the derived type Build returns.
    return [](engine::ScreenObject& root) -> engine::LogScreen* { return Build(root); };
}
