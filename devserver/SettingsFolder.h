// The settings files the local backend serves, and the settings index that points at them.
#pragma once

#include <optional>
#include <string>

#include "platform/json.h"

namespace devserver {

class SettingsFolder {
  public:
    explicit SettingsFolder(std::string dir) : dir_(std::move(dir)) {}

    const std::string& Dir() const { return dir_; }

    // The index reply (envelope with one {path, lastSaveDate} entry per settings id). Entries come from
    // "index.json" (or "game_data_fetch.json") in the folder when present, else from the folder's *.json
    // files. Every non-empty path ends up on this server: the placeholder "{base}" becomes `baseUrl`,
    // any other address becomes `baseUrl` + "settings/" + its file name. A missing date is the file's
    // modification time.
    engine::Json Index(const std::string& baseUrl) const;

    // The text of a file of the folder with every "{base}" replaced by `baseUrl`; nullopt for unsafe
    // names or anything that is not a regular file.
    std::optional<std::string> Serve(const std::string& name, const std::string& baseUrl) const;

    // The text of a file of the folder as stored; nullopt as for Serve.
    std::optional<std::string> ReadFile(const std::string& name) const;

    // A plain file name: letters, digits, '_', '-', '.', not starting with '.', no separators.
    static bool IsSafeName(const std::string& name);

  private:
    std::optional<std::string> FileStamp(const std::string& name) const;
    std::string dir_;
};

}  // namespace devserver
