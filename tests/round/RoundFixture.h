// A round's neighbours as fakes: a player record, recorded saves, events and feature calls, and the
// round's class-wide state reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerDataFields.h"
#include "core/SettingsRecords.h"
#include "platform/engine.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/log.h"
#include "platform/random.h"
#include "round/GameplayParamsManager.h"
#include "round/RoundNeighbours.h"
#include "round/RoundState.h"

class RoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(7);
        engine::Log::ClearRecent();
        engine::Services::Set<engine::StoredSettings>(&stored);
        RoundState::ResetForNewRun();
        RoundNeighbours::Reset();
        player.roundsPlayed = 5;
        player.selectedRoom = "regular";
        RoundNeighbours::playerRecord = [this] { return &player; };
        RoundNeighbours::saveDataToStoredSettings = [this] {
            ++saves;
            calls.push_back("save");
        };
        RoundNeighbours::settingsRecords = [this] { return &records; };
        RoundNeighbours::dataLoadCompleted = [] { return true; };
        RoundNeighbours::logEvent = [this](const std::string& name, const std::vector<RoundEventParameter>& p) {
            events.push_back(name);
            eventParameters.push_back(p);
        };
    }
    void TearDown() override {
        RoundNeighbours::Reset();
        RoundState::ResetForNewRun();
        engine::Services::Clear();
    }

    GameplayParamsManager* Params(int cards, int bet) {
        auto* params = engine.CreateObject("GameplayParamsManager")->AddComponent<GameplayParamsManager>();
        params->selectedCardsAmount(cards);
        params->selectedBet(bet);
        return params;
    }

    engine::Engine engine;
    engine::MemoryStoredSettings stored;
    PlayerDataFields player;
    SettingsRecords records;
    int saves = 0;
    std::vector<std::string> calls;
    std::vector<std::string> events;
    std::vector<std::vector<RoundEventParameter>> eventParameters;
};
