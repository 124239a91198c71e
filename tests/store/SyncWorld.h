// A frame engine with the scripted HTTP client, the global settings (debug lines on), a logged-in player
// data store holding a first run's record and the managers whose flags the sync reads. Every backend
// request of the sync is answered as accepted unless a test scripts otherwise.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "collections/ChestsCollectedManager.h"
#include "collections/CollectionsSyncParticipant.h"
#include "core/GameSettingsManager.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/EngagementSyncParticipant.h"
#include "engagement/MysteryBoxesManager.h"
#include "engagement/RateUsManager.h"
#include "platform/frame.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/log.h"
#include "platform/services.h"
#include "store/RewardedVideosManager.h"
#include "store/SpecialSalesManager.h"
#include "store/StoreSyncParticipant.h"
#include "support/Fakes.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/TournamentsSyncParticipant.h"

// Sets up everything a sync touches, then lets a test drive it frame by frame. The constructor
// registers the fakes as services, joins the five participants, creates the store and the
// managers, runs one frame and only then writes the login and the accepted replies. From there a
// test raises flags on the managers or on `roundSync`, steps until the sync rests or a request is
// out, and reads what `http` recorded. The services keep addresses of this object's members, so it
// has to stay where it is until its destructor clears them.
struct SyncWorld {
    // One hour and one second later than the `lastModified` the constructor stores, so a stamp
    // taken from a reply can be told from the stored one.
    static constexpr const char* kModified = "2026-12-26 10:00:01";

    engine::Engine engine;
    engine::MemoryStoredSettings settings;
    engine::FakeHttpClient http;
    engine::HeadlessDevice device;
    MasterDataSaver* store = nullptr;
    ChestsCollectedManager* chests = nullptr;
    DailyMissionsManager* missions = nullptr;
    MysteryBoxesManager* boxes = nullptr;
    RateUsManager* rateUs = nullptr;
    RewardedVideosManager* videos = nullptr;
    SpecialSalesManager* sales = nullptr;
    GameSettingsManager* switches = nullptr;
    // Not registered by the constructor: a test that needs an answer calls Install(true) or
    // Install(false) on it.
    FakeNotificationPermission notifications;
    DailyTournamentsManager* tournaments = nullptr;

    // The round's part of the sync as a test sets it: its flags, lists and last round's length.
    struct RoundSync : SyncParticipant {
        // A raised flag adds its fields and is handed to Carry in the same branch, so here no flag
        // travels without its fields.
        SubmitPendingFlag guaranteedDaubs{PendingFlagNames::GUARANTEED_DAUBS};
        SubmitPendingFlag daubSpeed{PendingFlagNames::DAUB_SPEED};
        SubmitPendingFlag selectedPowerUps{PendingFlagNames::SELECTED_POWERUPS};
        SubmitPendingFlag unlockedPowerUps{PendingFlagNames::UNLOCKED_POWERUPS};
        std::optional<std::pair<std::string, std::string>> lists;
        std::optional<float> duration;

        void AddPlayerUpdateFields(const PlayerDataFields&, SyncContribution& update) override {
            if (guaranteedDaubs) {
                update.Field("roundsWithoutBingoCount", "0");
                update.Field("activeInstanceId", "");
                update.Field("guaranteedDaubsRoundsCount", "0");
                update.Carry(guaranteedDaubs);
            }
            if (daubSpeed) {
                update.Field("roundsPlayedWith4Cards", "0");
                update.Carry(daubSpeed);
            }
            if (selectedPowerUps) {
                update.Field("selectedPowerups", lists ? lists->first : std::string());
                update.Carry(selectedPowerUps);
            }
            if (unlockedPowerUps) {
                update.Field("unlockedPowerups", lists ? lists->second : std::string());
                update.Carry(unlockedPowerUps);
            }
        }
        std::optional<float> LastRoundDuration() override { return duration; }
    };
    TournamentsSyncParticipant tournamentsSync;
    CollectionsSyncParticipant collectionsSync;
    EngagementSyncParticipant engagementSync;
    StoreSyncParticipant storeSync;
    RoundSync roundSync;
    // Declared after the participants it is given pointers to, so it is destroyed before them.
    SyncParticipants participants;

    // `storedPlayerWithoutCopy`: the device holds a player id but no readable copy, so the store waits
    // for the server's copy.
    explicit SyncWorld(bool storedPlayerWithoutCopy = false) {
        // Registered before any component exists, so one that looks a service up on creation or in
        // its first frame finds the fake.
        engine::Services::Set<engine::StoredSettings>(&settings);
        engine::Services::Set<engine::HttpClient>(&http);
        engine::Services::Set<engine::Device>(&device);
        // The list's type is spelled out because the five pointers have different types, from
        // which a bare braced list could not deduce one.
        for (SyncParticipant* p : std::initializer_list<SyncParticipant*>{&tournamentsSync, &collectionsSync,
                                                                          &engagementSync, &storeSync, &roundSync})
            participants.Add(p);
        engine::Services::Set<SyncParticipants>(&participants);
        if (storedPlayerWithoutCopy) settings.values["NewPlayerID"] = std::string("P1");
        settings.values["lastModified"] = std::string("2026-12-26 09:00:00");
        GlobalVars::configured.DEBUG = true;
        GlobalVars::configured.devBaseURL = "http://backend.test/";
        engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
        store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        chests = Add<ChestsCollectedManager>();
        missions = Add<DailyMissionsManager>();
        boxes = Add<MysteryBoxesManager>();
        rateUs = Add<RateUsManager>();
        videos = Add<RewardedVideosManager>();
        sales = Add<SpecialSalesManager>();
        switches = Add<GameSettingsManager>();
        tournaments = Add<DailyTournamentsManager>();
        // The sync's tests set the tournament's state themselves: its own start-up chain stays off.
        tournaments->SetEnabled(false);
        // The managers' first frame comes before the login values below, so nothing it does can
        // overwrite them.
        engine.Step(0.016f);
        // As the fetch does once the server's copy is in place.
        if (!storedPlayerWithoutCopy) store->MarkPlayerDataApplied();
        store->isPlayerLoggedIn = true;
        store->playerID = "P1";
        ScriptAccepted();
        // Drops the lines logged during set-up, leaving a test only those of its own steps.
        engine::Log::ClearRecent();
    }
    ~SyncWorld() {
        engine::Services::Clear();
        GlobalVars::configured = {};
    }

    template <class T>
    T* Add() {
        return engine.CreateObject("manager")->template AddComponent<T>();
    }

    // The id is pasted in unescaped, so it must hold no quote or backslash. The defaults give
    // {"status":200,"message":"","info":{"playerID":"P1","modified":"2026-12-26
    // 10:00:01","payer":true}}; `status` is the one inside the body.
    static std::string PlayerReply(int status = 200, const std::string& playerId = "P1") {
        return R"({"status":)" + std::to_string(status) + R"(,"message":"","info":{"playerID":")" + playerId +
               R"(","modified":")" + kModified + R"(","payer":true}})";
    }
    static std::string UpdateReply(int status = 200) {
        return R"({"status":)" + std::to_string(status) + R"(,"message":"","info":{"modified":")" + kModified +
               R"("}})";
    }
    void ScriptAccepted() {
        http.Script("player_request_update", engine::FakeReply::Text(PlayerReply()));
        http.Script("player_score_update", engine::FakeReply::Text(PlayerReply()));
        http.Script("player_dailymissions_mystery_update", engine::FakeReply::Text(PlayerReply()));
        // These four are answered with the stamp alone, without a player id or payer flag.
        for (const char* name : {"player_collections_update", "player_materials_update", "player_tournament_update",
                                 "player_tournament_claim_update"})
            http.Script(name, engine::FakeReply::Text(UpdateReply()));
    }
    void MakeTournamentAvailable() {
        tournaments->isReady = true;
        tournaments->tournamentsAvailable = true;
        tournaments->tournamentActive = true;
        tournaments->tournamentLeaderboardData.info.tournament_status = DailyTournamentsManager::STATUS_LIVE;
        tournaments->currentTournamentId = "T7";
    }

    // Ids pile up without a check for duplicates: queueing 3 twice adds two entries and leaves the
    // flag raised.
    void QueueClaim(int rewardId) {
        tournaments->resultClaimPendingRewardsList.push_back(rewardId);
        tournaments->resultClaimSubmitPending = true;
    }

    void Step(float dt = 0.1f) { engine.Step(dt); }
    // Frames until no sync runs and no request is in flight.
    void RunIdle(int maxFrames = 300) {
        // Steps before it looks, so at least one frame runs and a sync that was only just asked
        // for can begin. The default 300 frames of 0.1 s make 30 s of game time.
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            if (!store->syncRunning && http.Pending() == 0) return;
        }
        ADD_FAILURE() << "the sync did not come to rest";
    }
    // Frames until a request of that name is in flight.
    void StepUntilInFlight(const std::string& name, int maxFrames = 100) {
        // Looks before it steps, so a request already out costs no frame. Only the newest
        // request's name is compared: an older one still in flight behind it is not found.
        for (int i = 0; i < maxFrames; ++i) {
            if (http.Pending() > 0 && !http.Sent().empty() && http.Sent().back().name == name) return;
            Step();
        }
        ADD_FAILURE() << name << " never went out";
    }
    int Sent(const std::string& name) const { return http.CountSent(name); }
    // Gives a default-made request when none of that name was sent; Sent(name) tells the two cases
    // apart.
    engine::SentRequest Last(const std::string& name) const {
        auto all = http.SentNamed(name);
        return all.empty() ? engine::SentRequest{} : all.back();
    }
};
