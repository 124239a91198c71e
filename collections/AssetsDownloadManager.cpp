/*
 * Queues picture addresses, asks their sizes with HEAD requests, then fetches and saves them one
 * after another in tasks that pause while they wait. SplitAddress cuts an address into the parts
 * that give the file name at queueing and, later, decide whether a request may be sent. An address
 * of a refused kind can therefore enter the queue and is reported only when a task reaches it.
 * Both tasks walk the same list by index, because it may change during a wait. A size that cannot
 * be had is logged and passed over, while a failed download ends its task.
 */
#include "collections/AssetsDownloadManager.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "core/GlobalVars.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/tasks.h"

namespace {

struct AddressParts {
    std::string scheme;  // lower case
    std::string host;    // lower case, without brackets, user or port
    std::string path;    // without query or fragment
};

using engine::formats::Lower;

AddressParts SplitAddress(std::string_view url) {
    AddressParts parts;
    const std::size_t schemeEnd = url.find("://");
    // Without "://" the parts stay empty, so such an address has no file name and is not allowed
    // either.
    if (schemeEnd == std::string_view::npos) return parts;
    parts.scheme = Lower(url.substr(0, schemeEnd));
    std::string_view rest = url.substr(schemeEnd + 3);
    // Query and fragment go first, so that a slash or an @ inside them is not taken for the start
    // of the path or the end of the user part.
    rest = rest.substr(0, rest.find_first_of("?#"));
    const std::size_t pathStart = rest.find('/');
    std::string_view authority = rest.substr(0, pathStart);
    if (pathStart != std::string_view::npos) parts.path = std::string(rest.substr(pathStart));
    // The user part ends at the last @: for "localhost@other" the host is "other", which must not
    // pass as this device.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // An IPv6 host has colons of its own, so it ends at the bracket and not at the first colon:
    // "[::1]:8080" gives "::1".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        parts.host = Lower(authority.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    } else {
        parts.host = Lower(authority.substr(0, authority.find(':')));
    }
    return parts;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8 written as four decimal numbers.
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') ++dots;
        else if (c < '0' || c > '9') return false;
    }
    // The last test refuses "127.0.0.", which has three dots but no fourth number.
    return dots == 3 && host.back() != '.';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An escape needs two hex digits after the sign; a cut or malformed one is copied as it
        // stands, so "100%" stays "100%". A good one becomes one byte: "%41" gives 4 * 16 + 1 =
        // 65, the letter A.
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = HexValue(s[i + 1]);
            const int lo = HexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// A request whose result arrives through its callback while the task watches its progress. Dropping it
// (the task ends or is destroyed) cancels what is still in flight.
class WatchedRequest {
  public:
    struct State {
        bool done = false;
        engine::HttpResult result;
    };

    explicit WatchedRequest(engine::HttpRequest request) : http_(engine::Services::Get<engine::HttpClient>()) {
        // With no client the request counts as finished and failed from the start, so a loop
        // waiting on Done() ends at once.
        if (!http_) {
            state_->done = true;
            state_->result.result = engine::HttpResultKind::ConnectionError;
            state_->result.error = "no HTTP client";
            return;
        }
        // The callback owns a share of the state and does not capture this, so a reply that comes
        // after the object is gone still writes to live memory.
        std::shared_ptr<State> state = state_;
        id_ = http_->Send(std::move(request), [state](const engine::HttpResult& r) {
            state->result = r;
            state->done = true;
        });
    }
    ~WatchedRequest() {
        // http_ is a bare pointer, so it is used for cancelling only while the registered client
        // is still that same one.
        if (!state_->done && http_ && engine::Services::Get<engine::HttpClient>() == http_) http_->Cancel(id_);
    }
    WatchedRequest(const WatchedRequest&) = delete;
    WatchedRequest& operator=(const WatchedRequest&) = delete;

    bool Done() const { return state_->done; }
    // Falls back to 0 once the request is done, so ask Done() first.
    float Progress() const { return http_ && !state_->done ? http_->Progress(id_) : 0.0f; }
    engine::HttpResult& Result() { return state_->result; }

  private:
    engine::HttpClient* http_;
    engine::HttpRequestId id_ = 0;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

const char* kRefusedAddress = "address refused: only https, or http to this device";

}  // namespace

AssetsDownloadManager* AssetsDownloadManager::GetOrCreate() {
    if (AssetsDownloadManager* current = Instance()) return current;
    return engine::Engine::Current().CreateObject("AssetsDownloadManager")->AddComponent<AssetsDownloadManager>();
}

std::string AssetsDownloadManager::GetFilenameFromURL(const std::string& url) {
    std::string path = SplitAddress(url).path;
    const std::size_t slash = path.rfind('/');
    // The path is split before it is decoded, so "%2F" turns into a slash inside the name; the
    // name has to be checked after this step, as queueing does. A path ending in a slash gives an
    // empty name.
    return PercentDecode(slash == std::string::npos ? path : std::string_view(path).substr(slash + 1));
}

bool AssetsDownloadManager::IsSafeAssetFileName(const std::string& name) {
    return engine::IsSafeFileName(name) && name.front() != '.' && name.size() <= kMaxFileNameBytes;
}

bool AssetsDownloadManager::IsAllowedAddress(const std::string& url) {
    const AddressParts parts = SplitAddress(url);
    if (parts.host.empty()) return false;
    return parts.scheme == "https" || (parts.scheme == "http" && IsLoopbackHost(parts.host));
}

bool AssetsDownloadManager::AddSpriteDownloadToQueue(const std::string& url, FileCategory category) {
    const std::string fileName = GetFilenameFromURL(url);
    if (fileName.empty()) {
        engine::Log::Error("Error queueing download " + url + ": the address has no file name");
        return false;
    }
    if (!IsSafeAssetFileName(fileName)) {
        engine::Log::Error("Error queueing download " + url + ": unsafe file name");
        return false;
    }
    // Nothing looks for duplicates: an address added twice is queued and fetched twice.
    fileDownloadList.push_back({url, fileName, 0, category});
    return true;
}

void AssetsDownloadManager::FetchDownloadData(std::function<void(float)> callback) {
    StartTask(SizeTask(std::move(callback)));
}

engine::Task AssetsDownloadManager::SizeTask(std::function<void(float)> callback) {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < fileDownloadList.size(); ++i) {
        // A copy, because files appended during the wait below may reallocate the list and leave a
        // reference dangling.
        const std::string url = fileDownloadList[i].downloadUrl;
        if (!IsAllowedAddress(url)) {
            engine::Log::Error("Error getting file size " + url + ": " + kRefusedAddress);
            continue;
        }
        engine::HttpRequest request;
        request.method = engine::HttpMethod::Head;
        request.url = url;
        engine::HttpResult reply = co_await engine::SendRequest(std::move(request));
        if (!reply.Succeeded()) {
            engine::Log::Error("Error getting file size " + url + ": " + reply.error);
            // One failed reply does not stop the task; the file is just missing from the total.
            continue;
        }
        // The list may have changed while we waited: appended files keep this index, a cleared list ends it.
        if (i >= fileDownloadList.size()) break;
        // Safe to take as a reference only here, after the wait and the range check.
        FileData& file = fileDownloadList[i];
        const std::optional<std::string> length = reply.Header("Content-Length");
        const std::optional<std::int64_t> size = length ? engine::formats::ParseInt64(*length) : std::nullopt;
        if (!size || *size < 0) {
            engine::Log::Error("File size of " + url + " unknown (no usable Content-Length), counted as 0 bytes");
            file.fileSize = 0;
        } else {
            file.fileSize = *size;
        }
        total += file.fileSize;
        GlobalVars::ShowLog("File size " + file.fileName + ": " + engine::formats::FormatInt(file.fileSize) + " bytes");
    }
    // Called even when sizes failed. A float holds whole numbers exactly up to 16,777,216, so a
    // larger total may be rounded.
    if (callback) callback(static_cast<float>(total));
}

void AssetsDownloadManager::StartDownload() { StartTask(DownloadTask()); }

// Compares with the last value reported, not the last one measured, so small steps add up: after
// 0.20, 0.205 stays silent and 0.212 is passed on. A drop counts too, as when the queue grows
// during a download.
void AssetsDownloadManager::ReportProgress(float progress) {
    const float change = progress - currentTaskProgress;
    if (change > 0.01f || change < -0.01f) {
        currentTaskProgress = progress;
        if (progressCallback) progressCallback(progress);
    }
}

engine::Task AssetsDownloadManager::DownloadTask() {
    int completed = 0;
    for (std::size_t i = 0; i < fileDownloadList.size(); ++i) {
        // Copied for the same reason as in SizeTask: the list may reallocate while this task
        // waits.
        const FileData file = fileDownloadList[i];
        std::string error;
        if (!IsAllowedAddress(file.downloadUrl)) {
            error = kRefusedAddress;
        } else {
            engine::HttpRequest request;
            request.method = engine::HttpMethod::Get;
            request.url = file.downloadUrl;
            WatchedRequest download(std::move(request));
            while (!download.Done()) {
                co_await engine::NextFrame();
                // The reply may arrive during that frame, and Progress() would then return 0 and
                // make the reported value jump back.
                if (download.Done()) break;
                // At least 1, so a list cleared during the wait does not cause a division by zero.
                // With one of four files done and the second half way, the progress is (0.5 + 1) /
                // 4 = 0.375.
                const float count = static_cast<float>(std::max<std::size_t>(1, fileDownloadList.size()));
                ReportProgress((download.Progress() + static_cast<float>(completed)) / count);
            }
            engine::HttpResult& reply = download.Result();
            if (!reply.Succeeded()) {
                error = reply.error;
            } else if (reply.text.size() > kMaxAssetBytes) {
                error = "download larger than " + std::to_string(kMaxAssetBytes) + " bytes";
            } else {
                ++completed;
                // A file that cannot be written is not downloaded: the task must not report it finished.
                if (!SaveAssetToLocalData(reply.text, file)) error = "cannot save " + file.fileName;
            }
        }
        // Refused address, failed request, oversized body and failed write all end here. Files
        // saved earlier stay on disk, later ones are not requested, and the finished callback is
        // not called.
        if (!error.empty()) {
            engine::Log::Error("Error downloading sprite from url " + file.downloadUrl + ": " + error);
            if (errorCallback) errorCallback();
            co_return;
        }
    }
    // An empty queue gets here at once and counts as finished.
    if (downloadFinishedCallback) downloadFinishedCallback();
}

bool AssetsDownloadManager::SaveAssetToLocalData(const std::string& bytes, const FileData& file) {
    const std::string folder = CollectionsSpritesManager::FolderOf(file.fileCategory);
    if (folder.empty()) return true;  // no folder for that category: nothing is written
    auto* files = engine::Services::Get<engine::Files>();
    // Checked again although queueing did so, because this method is public and may be given a
    // FileData built elsewhere.
    if (!files || !IsSafeAssetFileName(file.fileName)) return false;
    if (!files->CreateFolder(engine::Folder::PersistentData, folder)) return false;
    if (!files->Write(engine::Folder::PersistentData, folder, file.fileName, bytes)) return false;
    GlobalVars::ShowLog("File saved in " + files->PathOf(engine::Folder::PersistentData, folder, file.fileName));
    return true;
}

bool AssetsDownloadManager::IsAssetDownloaded(const std::string&, FileCategory) const { return false; }
