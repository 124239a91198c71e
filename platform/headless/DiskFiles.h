// Files over std::filesystem: real file I/O under root folders given by the run's settings.
#pragma once

#include <filesystem>
#include <string>

#include "platform/files.h"

namespace engine {

// The folder kind picks a root, and names are checked before they are joined to it. The object
// keeps paths only, no open files, so each call looks at the disk afresh.
class DiskFiles : public Files {
  public:
    // The shipped-data folder is only read (empty: there is none, every read fails).
    DiskFiles(std::filesystem::path persistentDataFolder, std::filesystem::path temporaryCacheFolder,
              std::filesystem::path shippedDataFolder = {});

    std::string FolderPath(Folder folder) const override;
    // Empty when a name is refused or the root is empty; the file itself need not exist.
    std::string PathOf(Folder folder, const std::string& subfolder, const std::string& name) const override;
    std::optional<std::string> Read(Folder folder, const std::string& subfolder,
                                    const std::string& name) const override;
    // Replaces the whole file and creates missing folders on the way. True means the new contents
    // are in place under the final name.
    bool Write(Folder folder, const std::string& subfolder, const std::string& name,
               const std::string& contents) override;
    bool Append(Folder folder, const std::string& subfolder, const std::string& name,
                const std::string& contents) override;
    bool Exists(Folder folder, const std::string& subfolder, const std::string& name) const override;
    bool Delete(Folder folder, const std::string& subfolder, const std::string& name) override;
    bool CreateFolder(Folder folder, const std::string& subfolder) override;
    bool FolderExists(Folder folder, const std::string& subfolder) const override;
    // Regular files directly in the folder, sorted by name; a folder that cannot be opened gives
    // an empty list.
    std::vector<FileInfo> List(Folder folder, const std::string& subfolder) const override;

  private:
    // The reference points at one of the members below and lives as long as this object.
    const std::filesystem::path& Root(Folder folder) const;
    bool Writable(Folder folder) const;
    // An empty subfolder means the root itself.
    std::optional<std::filesystem::path> Dir(Folder folder, const std::string& subfolder) const;
    std::optional<std::filesystem::path> File(Folder folder, const std::string& subfolder,
                                              const std::string& name) const;

    std::filesystem::path persistent_;
    std::filesystem::path cache_;
    std::filesystem::path shipped_;
};

}  // namespace engine
