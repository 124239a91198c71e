// The daily missions on a server clock set by hand: the gameplay record's day, a catalogue given per
// test, the mystery boxes for the key and a wallet whose display records the tickets it is asked to fly.
#pragma once

#include <string>
#include <vector>

#include "engagement/DailyMissionsManager.h"
#include "engagement/MysteryBoxesFixture.h"

class DailyMissionsFixture : public MysteryBoxesFixture {
  protected:
    DailyMissionsManager* missions = nullptr;
    using Entry = DailyMissionsData::MissionData;

    void SetUp() override {
        MysteryBoxesFixture::SetUp();
        gameplay.daily_mission_reset_time = "09:00:00";
        gameplay.daily_mission_refresh_time_devonly = 5;
        // Each entry usable in one slot only: every build draws the same three.
        SetCatalogue({{1, "Play rounds", "daily_mission_1", 3, 0, 0, 5, 0, 0},
                      {2, "Get bingos", "daily_mission_2", 0, 4, 0, 0, 10, 0},
                      {3, "Daub cells", "daily_mission_3", 0, 0, 40, 0, 0, 15}});
        StartBoxesAt("2026-12-23 12:00:00");
    }
    void SetCatalogue(std::vector<Entry> entries) {
        DailyMissionsData catalogue;
        catalogue.daily_missions = std::move(entries);
        downloader->dailyMissionsData = catalogue;
    }
    void StartBoxesAt(const char* now) { StartAt(now); }
    // A new missions manager's start at that server time; the one before (a run of the app) is gone.
    void StartMissionsAt(const char* now) {
        if (missions) {
            missions->object().Destroy();
            engine.Step(0);
        }
        config->SetGameConfig(gameplay);
        clock->serverTime = At(now);
        missions = Add<DailyMissionsManager>("DailyMissionsManager");
        for (int i = 0; i < 4 && !missions->isReady; ++i) engine.Step(0);
        ASSERT_TRUE(missions->isReady);
    }
    UserRequest::DailyMissionsData& Day() { return store->dailyMissionsData; }
    // A record of these three slot ids, with no counters or claims.
    void SetSlots(int slot1, int slot2, int slot3) {
        Day() = {};
        Day().activeDailyMission1 = slot1;
        Day().activeDailyMission2 = slot2;
        Day().activeDailyMission3 = slot3;
    }
    std::vector<int> ActiveIds() const {
        std::vector<int> ids;
        for (const ActiveMissionData& m : missions->GetActiveMissions()) ids.push_back(m.missionId);
        return ids;
    }
    const ActiveMissionData& Mission(int id) const {
        for (const ActiveMissionData& m : missions->GetActiveMissions())
            if (m.missionId == id) return m;
        ADD_FAILURE() << "no active mission " << id;
        static const ActiveMissionData none;
        return none;
    }
};
