/*
 * Reads, writes and lists files below three root folders on disk. Callers give a folder kind, a
 * subfolder that may be empty and a file name; File builds the path through Dir and Root and
 * refuses names that IsSafeFileName rejects. Calls that change the disk ask Writable first, which
 * turns down the shipped data folder. Disk errors are taken as error codes and reach the caller as
 * false or an empty optional. Write goes through a temporary file, and List hides such files.
 */
#include "platform/headless/DiskFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>

#include "platform/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTempSuffix = ".partial~";
// The largest file the game reads: a cached settings file, a picture, a log. Replies are capped at
// 16 MB; pictures of 4096 pixels a side stay well below this.
constexpr std::size_t kMaxReadBytes = 64 * 1024 * 1024;

// The name must be longer than the suffix: "a.json.812-0.partial~" counts as temporary, a bare
// ".partial~" does not.
bool IsTempName(const std::string& name) {
    return name.size() > kTempSuffix.size() &&
           name.compare(name.size() - kTempSuffix.size(), kTempSuffix.size(), kTempSuffix) == 0;
}

// write may take fewer bytes than asked, so the loop moves on by what was taken: of 10 bytes, a
// result of 4 leaves 6 to go. An interrupted call is repeated from the same place. Empty contents
// skip the loop but still create the file, and empty it unless appending.
bool WriteAllAndSync(const fs::path& path, const std::string& contents, bool append = false) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
    if (fd < 0) return false;
    const char* p = contents.data();
    std::size_t left = contents.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    // Some file systems report a failed write only on close, so its result counts too.
    if (::close(fd) != 0) ok = false;
    return ok;
}

DateTime ToDateTime(fs::file_time_type t) {
    const auto sys = std::chrono::file_clock::to_sys(t);
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(sys.time_since_epoch()).count();
    // TimeSpan is given 10 units for each microsecond, so one second, 1000000 microseconds,
    // becomes 10000000.
    return DateTime::FromUnixSeconds(0) + TimeSpan{us * 10};
}

}  // namespace

// Errors are ignored here: Write, Append and CreateFolder create the folders they need again and
// report failure themselves. The shipped folder is not created.
DiskFiles::DiskFiles(fs::path persistentDataFolder, fs::path temporaryCacheFolder, fs::path shippedDataFolder)
    : persistent_(std::move(persistentDataFolder)),
      cache_(std::move(temporaryCacheFolder)),
      shipped_(std::move(shippedDataFolder)) {
    std::error_code ec;
    fs::create_directories(persistent_, ec);
    fs::create_directories(cache_, ec);
}

const fs::path& DiskFiles::Root(Folder folder) const {
    switch (folder) {
        case Folder::PersistentData: return persistent_;
        case Folder::TemporaryCache: return cache_;
        case Folder::ShippedData: return shipped_;
    }
    // Reached only by a value outside the three cases.
    return persistent_;
}

bool DiskFiles::Writable(Folder folder) const {
    if (folder != Folder::ShippedData) return true;
    Log::Warning("Files: the shipped data folder is read-only");
    return false;
}

std::string DiskFiles::FolderPath(Folder folder) const { return Root(folder).string(); }

std::optional<fs::path> DiskFiles::Dir(Folder folder, const std::string& subfolder) const {
    const fs::path& base = Root(folder);
    // Without this check an empty root would give a relative path, and the file would be looked up
    // in the working directory.
    if (base.empty()) return std::nullopt;
    if (subfolder.empty()) return base;
    if (!IsSafeFileName(subfolder)) {
        Log::Warning("Files: refused unsafe folder name \"" + subfolder + "\"");
        return std::nullopt;
    }
    return base / subfolder;
}

std::optional<fs::path> DiskFiles::File(Folder folder, const std::string& subfolder, const std::string& name) const {
    auto dir = Dir(folder, subfolder);
    if (!dir) return std::nullopt;
    if (!IsSafeFileName(name)) {
        Log::Warning("Files: refused unsafe file name \"" + name + "\"");
        return std::nullopt;
    }
    return *dir / name;
}

std::string DiskFiles::PathOf(Folder folder, const std::string& subfolder, const std::string& name) const {
    auto path = File(folder, subfolder, name);
    return path ? path->string() : std::string();
}

std::optional<std::string> DiskFiles::Read(Folder folder, const std::string& subfolder, const std::string& name) const {
    auto path = File(folder, subfolder, name);
    if (!path) return std::nullopt;
    std::error_code ec;
    // A missing file gives an empty optional without a warning; a reason returned by ReadFileUpTo
    // is logged.
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    std::string text;
    if (std::string why = ReadFileUpTo(path->string(), kMaxReadBytes, text); !why.empty()) {
        Log::Warning("Files: " + why);
        return std::nullopt;
    }
    return text;
}

// The new contents go to a temporary file in the same folder, are synced, and then take the final
// name by rename. Readers therefore see the old file or the complete new one, and a failure before
// the rename leaves the old one as it was.
bool DiskFiles::Write(Folder folder, const std::string& subfolder, const std::string& name,
                      const std::string& contents) {
    if (!Writable(folder)) return false;
    auto path = File(folder, subfolder, name);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(path->parent_path(), ec);
    if (ec) return false;
    // Process id and counter keep temporary names apart between processes and between threads, as
    // in "a.json.812-0.partial~" followed by "a.json.812-1.partial~".
    static std::atomic<unsigned> counter{0};
    fs::path temp = *path;
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + std::string(kTempSuffix);
    if (!WriteAllAndSync(temp, contents)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, *path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

// Adds to the file in place, creating it when absent. There is no temporary file as in Write, so a
// failure midway can leave part of the contents behind.
bool DiskFiles::Append(Folder folder, const std::string& subfolder, const std::string& name,
                       const std::string& contents) {
    if (!Writable(folder)) return false;
    auto path = File(folder, subfolder, name);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(path->parent_path(), ec);
    if (ec) return false;
    return WriteAllAndSync(*path, contents, true);
}

bool DiskFiles::Exists(Folder folder, const std::string& subfolder, const std::string& name) const {
    auto path = File(folder, subfolder, name);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

bool DiskFiles::Delete(Folder folder, const std::string& subfolder, const std::string& name) {
    if (!Writable(folder)) return false;
    auto path = File(folder, subfolder, name);
    std::error_code ec;
    // True only when a regular file was there and has been removed. The type check matters because
    // fs::remove would also take an empty folder.
    return path && fs::is_regular_file(*path, ec) && fs::remove(*path, ec);
}

bool DiskFiles::CreateFolder(Folder folder, const std::string& subfolder) {
    if (!Writable(folder)) return false;
    auto dir = Dir(folder, subfolder);
    if (!dir) return false;
    std::error_code ec;
    fs::create_directories(*dir, ec);
    // create_directories returns false for a folder that already exists, so the result is asked
    // for separately and an existing folder counts as success.
    return fs::is_directory(*dir, ec);
}

bool DiskFiles::FolderExists(Folder folder, const std::string& subfolder) const {
    auto dir = Dir(folder, subfolder);
    std::error_code ec;
    return dir && fs::is_directory(*dir, ec);
}

std::vector<FileInfo> DiskFiles::List(Folder folder, const std::string& subfolder) const {
    std::vector<FileInfo> files;
    auto dir = Dir(folder, subfolder);
    if (!dir) return files;
    std::error_code ec;
    for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, which ends the loop: trouble with one entry must not cut the listing
        // short.
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        std::string name = it->path().filename().string();
        // A Write still running, or one that was interrupted, can leave such a file in the folder.
        if (IsTempName(name)) continue;
        FileInfo info;
        info.name = std::move(name);
        info.size = it->file_size(entryError);
        info.modified = ToDateTime(it->last_write_time(entryError));
        files.push_back(std::move(info));
    }
    // Directory iteration has no defined order. Names compare by byte, so "B" comes before "a".
    std::sort(files.begin(), files.end(), [](const FileInfo& a, const FileInfo& b) { return a.name < b.name; });
    return files;
}

}  // namespace engine
