// The settings download: at every start-up the index tells which settings files the server has and
// when it saved each; a file missing from the cache, or saved later on the server, is downloaded and
// cached in "GameSettings" (list-shaped files wrapped under their id); then every file is loaded into
// its record, the gameplay record goes to the configuration store (which starts the login), and
// `dataLoadCompleted` is raised.
//
// A reply is cached only when it parses as its record, and the file is written whole before its date is
// stored. A cached file that does not parse loses its date, so the next start-up fetches it again. A
// failed step tells the splash status line and offers a retry through the no-internet popup.
#pragma once

#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/ServerEndpointsData.h"
#include "core/SettingsRecords.h"

class ServerDataDownloader : public BaseManager<ServerDataDownloader>, public SettingsRecords {
  public:
    static constexpr const char* gameDataEndpoint = "/game_data_fetch";
    static constexpr const char* PREF_KEY = "_endpoint_exported_date";
    static constexpr const char* GAME_SETTINGS_FOLDER = "GameSettings";

    ServerEndpointsData endpointsData;
    bool xpVariablesUpdated = false;
    std::vector<std::string> downloadList;
    bool pendingDownloads = false;
    bool dataLoadCompleted = false;

    // The start-up step that failed and waits for a retry, empty when none.
    std::string startupStepFailed;
    // Downloads of this start-up that failed (their ids stay in `downloadList`).
    std::vector<std::string> failedDownloads;

    void Start() override;

    void GetEndpointData();
    bool IsDataLoaded() const { return dataLoadCompleted; }
    // The running downloader has every settings record: what the start-ups of later managers wait for.
    static bool SettingsLoaded() {
        const ServerDataDownloader* downloader = Instance();
        return downloader && downloader->dataLoadCompleted;
    }
    bool DownloadsCompleted() const { return downloadList.empty(); }
    // Runs the failed step again: the index (and everything after it), or the failed downloads.
    void RetryFailedStep();

    // The stored-settings key of a cached file's date.
    static std::string DateKey(const std::string& id) { return id + PREF_KEY; }
    // A settings file comes over https, or over the index's own scheme: an index fetched over https
    // that sent the client to http would let anyone on the way rewrite the game's costs and rewards.
    static bool SettingsAddressAllowed(const std::string& indexUrl, const std::string& fileUrl);
    static std::string FileName(const std::string& id) { return id + ".json"; }

  private:
    engine::Task GetEndpointDataIEnum();
    engine::Task DownloadJsonIEnum(std::string id, ServerEndpointsData::EndpointData entry);
    engine::Task LoadJsonDataIEnum();
    void CheckForUpdates();
    void StartDownload(const std::string& id, const ServerEndpointsData::EndpointData& entry);
    void DownloadFailed(const std::string& id);
    void ReportStepFailed(const std::string& step);
    // Whether a downloaded text parses as the record of its id.
    static bool ParsesAsRecord(const std::string& id, const std::string& downloadedText);
};
