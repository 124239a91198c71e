// Downloads collection pictures from the addresses of the gameplay settings into the app's persistent
// folder, one category folder per kind of picture. Files are queued first; a size task asks every file's
// size, a download task fetches them in order with progress. One instance, kept across screens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "collections/CollectionsSpritesManager.h"
#include "core/BaseManager.h"

class AssetsDownloadManager : public BaseManager<AssetsDownloadManager> {
  public:
    using FileCategory = CollectionsSpritesManager::FileCategory;

    struct FileData {
        std::string downloadUrl;
        std::string fileName;
        std::int64_t fileSize = 0;  // bytes, once the size task has asked
        FileCategory fileCategory = FileCategory::CollectionCard;
    };

    // Never emptied: each task walks the whole queue.
    std::vector<FileData> fileDownloadList;
    float currentTaskProgress = 0;
    std::function<void(float)> progressCallback;
    std::function<void()> errorCallback;
    std::function<void()> downloadFinishedCallback;

    // A larger download fails: pictures are small, and a body is held in memory whole.
    static constexpr std::size_t kMaxAssetBytes = 8 * 1024 * 1024;
    static constexpr std::size_t kMaxFileNameBytes = 100;

    // The instance, made on an object of its own when there is none yet.
    static AssetsDownloadManager* GetOrCreate();

    // Queues the address under its file name; false (logged) when the address has no usable file name.
    bool AddSpriteDownloadToQueue(const std::string& url, FileCategory category);
    // The last segment of the address's path, percent-escapes decoded; empty when the path has none.
    static std::string GetFilenameFromURL(const std::string& url);
    // One plain file name (no separators, not hidden, at most kMaxFileNameBytes).
    static bool IsSafeAssetFileName(const std::string& name);
    // https anywhere, or http to this device (the local backend); nothing else is ever requested.
    static bool IsAllowedAddress(const std::string& url);

    // Asks the size of every queued file, then calls back with the total in bytes.
    void FetchDownloadData(std::function<void(float)> callback);
    // Downloads every queued file in order and saves it; the first failure ends the task.
    void StartDownload();
    void SetDownloadProgressListener(std::function<void(float)> callback) { progressCallback = std::move(callback); }
    void SetOnErrorCallback(std::function<void()> callback) { errorCallback = std::move(callback); }
    void SetOnDownloadFinishedCallback(std::function<void()> callback) {
        downloadFinishedCallback = std::move(callback);
    }

    // Writes the bytes to <persistent data>/<category folder>/<file name>, replacing an earlier file; a
    // category without a folder writes nothing. False when the write failed.
    bool SaveAssetToLocalData(const std::string& bytes, const FileData& file);
    bool IsAssetDownloaded(const std::string& collectionId, FileCategory category) const;

  private:
    engine::Task SizeTask(std::function<void(float)> callback);
    engine::Task DownloadTask();
    void ReportProgress(float progress);
};
