// File storage in the app's folders: the persistent data folder, the temporary cache folder and the
// read-only data folder that ships with the app (writes to it are refused).
// Paths are never passed in whole: a call names a folder, an optional subfolder and a file name, each
// one plain name checked by IsSafeFileName, so outside input (a settings id, a picture name) cannot
// reach anywhere else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats.h"

namespace engine {

enum class Folder { PersistentData, TemporaryCache, ShippedData };

// One plain name: not empty, not "." or "..", no "/" or "\", no NUL or other control character.
bool IsSafeFileName(std::string_view name);

// Reads the file at `path` whole into `text`, but never more than `limit` bytes: a larger file, or a
// device that never ends (/dev/zero), is refused. Returns empty when read, else why not, in words that
// name the path and the limit.
std::string ReadFileUpTo(const std::string& path, std::size_t limit, std::string& text);

// A size for such a message: "1 MB", "64 KB" or "100 bytes".
std::string ByteCountText(std::size_t bytes);

struct FileInfo {
    std::string name;
    std::uint64_t size = 0;
    DateTime modified;  // UTC
};

class Files {
  public:
    virtual ~Files() = default;

    // The folder's absolute path (for logs and for handing a file to the share sheet).
    virtual std::string FolderPath(Folder folder) const = 0;
    // The absolute path of a file, empty when a name is unsafe.
    virtual std::string PathOf(Folder folder, const std::string& subfolder, const std::string& name) const = 0;

    // In every call `subfolder` may be empty (the folder itself); unsafe names make the call fail.
    virtual std::optional<std::string> Read(Folder folder, const std::string& subfolder,
                                            const std::string& name) const = 0;
    // Writes the whole file through a temporary file and a rename, so a reader never sees half a file.
    // Creates the subfolder when missing. Refused in the shipped-data folder, as are Delete and CreateFolder.
    virtual bool Write(Folder folder, const std::string& subfolder, const std::string& name,
                       const std::string& contents) = 0;
    // Adds `contents` at the end of the file, creating it (and the subfolder) when missing; for logs and
    // tables that grow line by line. Refused in the shipped-data folder.
    virtual bool Append(Folder folder, const std::string& subfolder, const std::string& name,
                        const std::string& contents) = 0;
    virtual bool Exists(Folder folder, const std::string& subfolder, const std::string& name) const = 0;
    virtual bool Delete(Folder folder, const std::string& subfolder, const std::string& name) = 0;
    virtual bool CreateFolder(Folder folder, const std::string& subfolder) = 0;
    virtual bool FolderExists(Folder folder, const std::string& subfolder) const = 0;
    // The regular files of a folder, sorted by name.
    virtual std::vector<FileInfo> List(Folder folder, const std::string& subfolder) const = 0;
};

}  // namespace engine
