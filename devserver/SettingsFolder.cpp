#include "devserver/SettingsFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace devserver {

namespace fs = std::filesystem;

namespace {

const char* const kIndexNames[] = {"game_data_fetch.json", "index.json"};

bool IsIndexName(const std::string& name) {
    return std::find(std::begin(kIndexNames), std::end(kIndexNames), name) != std::end(kIndexNames);
}

// Stamps of the form "yyyy-MM-dd HH:mm:ss" compare as text.
bool IsSortableStamp(const std::string& text) {
    static const std::regex form(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
    return std::regex_match(text, form);
}

}  // namespace

bool SettingsFolder::IsSafeName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    }) && name.find("..") == std::string::npos;
}

std::optional<std::string> SettingsFolder::ReadFile(const std::string& name) const {
    if (!IsSafeName(name)) return std::nullopt;
    std::error_code ec;
    fs::path path = fs::path(dir_) / name;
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
    localtime_r(&mtime, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(buffer);
}

engine::Json SettingsFolder::Index(const std::string& fileBaseUrl) const {
    engine::Json listed = engine::Json::object();
    for (const char* indexName : kIndexNames) {
        auto text = ReadFile(indexName);
        if (!text) continue;
        auto parsed = engine::json::Parse(*text);
        if (!parsed || !parsed->is_object()) continue;
        if (parsed->contains("info") && (*parsed)["info"].is_object()) listed = (*parsed)["info"];
        else listed = *parsed;
        break;
    }
    if (listed.empty()) {
        std::error_code ec;
        for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (it->path().extension() != ".json" || IsIndexName(name) || !IsSafeName(name)) continue;
            listed[it->path().stem().string()] = engine::Json::object();
        }
    }

    engine::Json info = engine::Json::object();
    for (auto& [id, entry] : listed.items()) {
        std::string file = id + ".json";
        // An index may name its file differently; its path's last part is taken when that file is here.
        if (!FileStamp(file) && entry.is_object() && entry.contains("path") && entry["path"].is_string()) {
            std::string path = entry["path"].get<std::string>();
            std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
            if (FileStamp(base)) file = base;
        }
        std::string date;
        if (entry.is_object() && entry.contains("lastSaveDate") && entry["lastSaveDate"].is_string())
            date = entry["lastSaveDate"].get<std::string>();
        if (auto stamp = FileStamp(file)) {
            if (date.empty() || (IsSortableStamp(date) && *stamp > date)) date = *stamp;
        }
        info[id] = {{"path", fileBaseUrl + file}, {"lastSaveDate", date}};
    }
    return {{"status", 200}, {"message", "game data"}, {"info", info}};
}

}  // namespace devserver
