/*
 * Reads settings files from one folder and builds the index that tells a client where to fetch
 * each of them. File access by name goes through IsSafeName first, which keeps requests inside the
 * folder. The index takes its entries from an index file or, failing that, from a folder scan,
 * then rewrites each path and fills in missing dates from the files. Nothing is cached, so an
 * edited file shows up on the next call.
 */
#include "devserver/SettingsFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace devserver {

namespace fs = std::filesystem;

namespace {

// Tried in this order: the first that holds a JSON object wins. The folder scan leaves both out,
// so an index is not listed as a settings file.
const char* const kIndexNames[] = {"index.json", "game_data_fetch.json"};

bool IsIndexName(const std::string& name) {
    return std::find(std::begin(kIndexNames), std::end(kIndexNames), name) != std::end(kIndexNames);
}

// The sample files write the backend's own address as "{base}".
std::string ReplaceBase(std::string text, const std::string& baseUrl) {
    static const std::string placeholder = "{base}";
    // The search resumes after the inserted address, so inserted text is not scanned again and the
    // loop ends even if `baseUrl` held the placeholder.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + baseUrl.size()))
        text.replace(at, placeholder.size(), baseUrl);
    return text;
}

}  // namespace

// Explicit ASCII ranges keep the check independent of the locale. Separators fall outside them,
// and ".." is refused anywhere, even in "a..b".
bool SettingsFolder::IsSafeName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                  c == '_' || c == '-' || c == '.';
                       }) &&
           name.find("..") == std::string::npos;
}

std::optional<std::string> SettingsFolder::ReadFile(const std::string& name) const {
    if (!IsSafeName(name)) return std::nullopt;
    std::error_code ec;
    fs::path path = fs::path(dir_) / name;
    // symlink_status does not follow links, so a symbolic link is refused even when it points at a
    // regular file.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> SettingsFolder::FileStamp(const std::string& name) const {
    if (!IsSafeName(name)) return std::nullopt;
    struct stat info {};
    if (::stat((fs::path(dir_) / name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::tm local{};
    time_t mtime = info.st_mtime;
    // The stamp is in the machine's local time and carries no zone.
    localtime_r(&mtime, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(buffer);
}

std::optional<std::string> SettingsFolder::Serve(const std::string& name, const std::string& baseUrl) const {
    auto text = ReadFile(name);
    if (!text) return std::nullopt;
    return ReplaceBase(*text, baseUrl);
}

engine::Json SettingsFolder::Index(const std::string& baseUrl) const {
    // `baseUrl` must end in '/', since "settings/" is appended directly.
    const std::string fileBaseUrl = baseUrl + "settings/";
    engine::Json listed = engine::Json::object();
    for (const char* indexName : kIndexNames) {
        auto text = ReadFile(indexName);
        if (!text) continue;
        auto parsed = engine::json::Parse(*text);
        if (!parsed || !parsed->is_object()) continue;
        // Accepts both a full reply with its entries under "info" and a bare object of entries.
        if (parsed->contains("info") && (*parsed)["info"].is_object()) listed = (*parsed)["info"];
        else listed = *parsed;
        break;
    }
    // Also reached when an index file was read but lists nothing.
    if (listed.empty()) {
        std::error_code ec;
        // The error_code forms do not throw on file system errors: a missing folder gives an empty
        // index.
        for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (it->path().extension() != ".json" || IsIndexName(name) || !IsSafeName(name)) continue;
            listed[it->path().stem().string()] = {{"path", fileBaseUrl + name}};
        }
    }

    engine::Json info = engine::Json::object();
    for (auto& [id, entry] : listed.items()) {
        // An entry without a usable path falls back to its id, so "shop" becomes
        // "settings/shop.json" on this server.
        std::string path = entry.is_object() && entry.contains("path") && entry["path"].is_string()
                               ? entry["path"].get<std::string>()
                               : fileBaseUrl + id + ".json";
        // Keeps what follows the last '/': "x/y/shop.json" gives "shop.json", and a path without
        // '/' is kept whole.
        std::string file = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
        // A "{base}" path keeps its own folders. Any other is pointed at settings/: for id "store"
        // and path "x/shop.json" that is shop.json if the folder has it, otherwise store.json. An
        // empty path stays empty.
        if (path.find("{base}") != std::string::npos) path = ReplaceBase(path, baseUrl);
        else if (!path.empty()) path = fileBaseUrl + (IsSafeName(file) && FileStamp(file) ? file : id + ".json");
        std::string date;
        if (entry.is_object() && entry.contains("lastSaveDate") && entry["lastSaveDate"].is_string())
            date = entry["lastSaveDate"].get<std::string>();
        // A date given in the index wins over the file's own; with neither, the entry carries an
        // empty string.
        if (date.empty()) date = FileStamp(file).value_or("");
        info[id] = {{"path", path}, {"lastSaveDate", date}};
    }
    return {{"status", 200}, {"message", "OK"}, {"info", info}};
}

}  // namespace devserver
