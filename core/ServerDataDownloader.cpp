#include "core/ServerDataDownloader.h"

#include <algorithm>
#include <utility>

#include "core/AnalyticsManager.h"
#include "core/CollectionsData.h"
#include "core/EventStringConstants.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/StartupStepNotice.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

void DownloadDebug(const std::string& message) { GlobalVars::ShowLog(message); }

void TellListener(const std::string& state) {
    if (auto* store = MasterDataSaver::Instance(); store && store->LoadingStateListener)
        store->LoadingStateListener(state);
}

using engine::Stored;
engine::Files* FilesService() { return engine::Services::Get<engine::Files>(); }

constexpr engine::Folder kCacheFolder = engine::Folder::PersistentData;

// Whether the server saved the file later than the cached copy. Dates are compared as points in time;
// texts that are not both date-times are compared as they are, a change meaning a newer file.
bool ServerCopyIsNewer(const std::string& serverDate, const std::string& storedDate) {
    const auto server = engine::formats::ParseDateTimeGeneral(serverDate);
    const auto stored = engine::formats::ParseDateTimeGeneral(storedDate);
    if (server && stored) return *server > *stored;
    return serverDate != storedDate;
}

}  // namespace

bool ServerDataDownloader::SettingsAddressAllowed(const std::string& indexUrl, const std::string& fileUrl) {
    if (fileUrl.rfind("https://", 0) == 0) return true;
    return fileUrl.rfind("http://", 0) == 0 && indexUrl.rfind("http://", 0) == 0;
}

void ServerDataDownloader::Start() {
    if (!IsInstance()) return;
    GetEndpointData();
}

void ServerDataDownloader::GetEndpointData() {
    TellListener("Loading config values");
    StartTask(GetEndpointDataIEnum());
}

engine::Task ServerDataDownloader::GetEndpointDataIEnum() {
    const std::string url = MasterDataSaver::GenerateApi2URL(gameDataEndpoint);
    engine::HttpResult reply = co_await engine::Get(url);
    if (!reply.Succeeded()) {
        DownloadDebug("DATA NOT DOWNLOADED");
        ReportStepFailed(StartupStepNotice::STEP_SETTINGS_INDEX);
        co_return;
    }
    if (MasterDataSaver::IsNoDataReply(reply.text)) {
        DownloadDebug("error downloading base data");
        ReportStepFailed(StartupStepNotice::STEP_SETTINGS_INDEX);
        co_return;
    }
    ServerEndpointsData index;
    if (!engine::json::FromText(reply.text, index)) {
        // Without an index nothing can be checked; the cache stays as it is.
        DownloadDebug("error downloading base data");
        engine::Log::Warning("settings index is not JSON");
        ReportStepFailed(StartupStepNotice::STEP_SETTINGS_INDEX);
        co_return;
    }
    endpointsData = index;
    startupStepFailed.clear();
    CheckForUpdates();
    StartTask(LoadJsonDataIEnum());
}

void ServerDataDownloader::CheckForUpdates() {
    const std::string indexUrl = MasterDataSaver::GenerateApi2URL(gameDataEndpoint);
    auto* settings = Stored();
    auto* files = FilesService();
    for (const std::string& id : SettingsIds::CheckOrder()) {
        const ServerEndpointsData::EndpointData* entry = endpointsData.info.Find(id);
        const bool cached = settings && files && settings->HasKey(DateKey(id)) &&
                            files->FolderExists(kCacheFolder, GAME_SETTINGS_FOLDER) &&
                            files->Exists(kCacheFolder, GAME_SETTINGS_FOLDER, FileName(id));
        if (cached && !ServerCopyIsNewer(entry->lastSaveDate, settings->GetString(DateKey(id)))) continue;
        if (entry->path.empty()) {
            // The index does not say where this file is: the cached copy (if any) has to do.
            engine::Log::Warning("settings index has no address for " + id);
            continue;
        }
        if (!SettingsAddressAllowed(indexUrl, entry->path)) {
            engine::Log::Warning("settings index points " + id +
                                 " at an address that is neither https nor the index's own "
                                 "scheme; the cached copy (if any) has to do");
            continue;
        }
        StartDownload(id, *entry);
    }
    if (!downloadList.empty())
        DownloadDebug("starting download " + std::to_string(downloadList.size()) + " updated endpoints!");
}

void ServerDataDownloader::StartDownload(const std::string& id, const ServerEndpointsData::EndpointData& entry) {
    if (!pendingDownloads) {
        pendingDownloads = true;
        TellListener("Updating config values");
    }
    if (id == "xp_variables") xpVariablesUpdated = true;
    downloadList.push_back(id);
    DownloadDebug("adding json to download list: " + id);
    StartTask(DownloadJsonIEnum(id, entry));
}

bool ServerDataDownloader::ParsesAsRecord(const std::string& id, const std::string& downloadedText) {
    if (id == "collections")
        return ParseSettingsRecord<CollectionsData>(SettingsIds::CacheText(id, downloadedText)).has_value();
    SettingsRecords scratch;
    return scratch.LoadDownloaded(id, downloadedText);
}

engine::Task ServerDataDownloader::DownloadJsonIEnum(std::string id, ServerEndpointsData::EndpointData entry) {
    engine::HttpResult reply = co_await engine::Get(entry.path);
    if (!reply.Succeeded()) {
        DownloadFailed(id);
        co_return;
    }
    if (MasterDataSaver::IsNoDataReply(reply.text)) {
        DownloadDebug("error downloading " + id);
        DownloadFailed(id);
        co_return;
    }
    if (!ParsesAsRecord(id, reply.text)) {
        // A broken reply never replaces a cached file that worked.
        engine::Log::Warning("settings file " + id + " is not a valid record; the cached copy is kept");
        DownloadFailed(id);
        co_return;
    }
    auto* files = FilesService();
    if (!files ||
        !files->Write(kCacheFolder, GAME_SETTINGS_FOLDER, FileName(id), SettingsIds::CacheText(id, reply.text))) {
        engine::Log::Warning("settings file " + id + " could not be cached");
        DownloadFailed(id);
        co_return;
    }
    // The date only after the file: a stored date always belongs to a whole cached file. The dates of
    // the files that arrive in one frame reach the disk in one save, at the start of the next frame; a
    // kill before it leaves a cached file without its date, which the next start-up downloads again.
    if (auto* settings = Stored()) {
        settings->SetString(DateKey(id), entry.lastSaveDate);
        static const char kDatesSave = 0;
        engine::Engine::Current().RunNextFrame(&kDatesSave, [] {
            if (auto* stored = Stored()) stored->Save();
        });
    }
    if (id == "gameplay") LoadDownloaded(id, reply.text);
    DownloadDebug("Json data downloaded: " + id);
    if (auto it = std::find(downloadList.begin(), downloadList.end(), id); it != downloadList.end())
        downloadList.erase(it);
    std::erase(failedDownloads, id);
}

void ServerDataDownloader::DownloadFailed(const std::string& id) {
    if (std::find(failedDownloads.begin(), failedDownloads.end(), id) == failedDownloads.end())
        failedDownloads.push_back(id);
    // One notice for the failures of a start-up; its retry takes every download failed by then.
    if (startupStepFailed.empty()) ReportStepFailed(StartupStepNotice::STEP_SETTINGS_DOWNLOAD);
}

void ServerDataDownloader::ReportStepFailed(const std::string& step) {
    startupStepFailed = step;
    engine::Weak<ServerDataDownloader> self(this);
    StartupStepNotice::Show(step, [self] {
        if (auto* downloader = self.get()) downloader->RetryFailedStep();
    });
}

void ServerDataDownloader::RetryFailedStep() {
    const std::string step = startupStepFailed;
    if (step.empty()) return;
    startupStepFailed.clear();
    if (step == StartupStepNotice::STEP_SETTINGS_DOWNLOAD) {
        const std::vector<std::string> ids = std::exchange(failedDownloads, {});
        for (const std::string& id : ids) {
            if (const auto* entry = endpointsData.info.Find(id)) {
                std::erase(downloadList, id);
                StartDownload(id, *entry);
            }
        }
        return;
    }
    // The index, or a load that found no usable gameplay record (whose date is gone by now, so the
    // index run downloads it again).
    pendingDownloads = false;
    downloadList.clear();
    failedDownloads.clear();
    GetEndpointData();
}

engine::Task ServerDataDownloader::LoadJsonDataIEnum() {
    if (pendingDownloads) co_await engine::Until([this] { return downloadList.empty(); });
    DownloadDebug("::::: starting json load");

    auto* files = FilesService();
    auto* settings = Stored();
    for (const std::string& id : SettingsIds::LoadingOrder()) {
        std::optional<std::string> text;
        if (files) text = files->Read(kCacheFolder, GAME_SETTINGS_FOLDER, FileName(id));
        if (text && Load(id, *text)) continue;
        Load(id, "");  // leaves the record empty
        DownloadDebug("error loading " + id);
        if (text) DownloadDebug(MasterDataSaver::ReplyForLog(*text));
        engine::Log::Warning("settings file " + id + " could not be loaded; it is downloaded again next time");
        // Without its date the next start-up fetches the file again instead of keeping a bad copy.
        if (settings) settings->DeleteKey(DateKey(id));
    }
    if (settings) settings->Save();

    if (xpVariablesUpdated && xpLevelVariablesData) xpLevelVariablesData->updatedToday = true;

    if (!gameplayData) {
        engine::Log::Warning("no gameplay settings: the start-up cannot go on");
        ReportStepFailed(StartupStepNotice::STEP_SETTINGS_LOAD);
        co_return;
    }
    if (auto* config = GameConfig::Instance()) config->SetGameConfig(*gameplayData);
    else engine::Log::Warning("no game configuration store: the gameplay settings are not handed over");
    AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_SessionStartFunnel_S3ConfigObtained);
    dataLoadCompleted = true;
}
