// A round's neighbours as fakes: a player record, recorded saves, events and feature calls, and the
// round's class-wide state reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerDataFields.h"
#include "core/SettingsRecords.h"
#include "platform/frame.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/services.h"
#include "round/GameplayParamsManager.h"
#include "round/RoundServices.h"
#include "round/RoundState.h"
#include "tests/round/FakeRoundServices.h"

// Over the round's services of `Base`: core's, or app/'s GameRoundServices where a program links app/.
template <class Base>
class RoundFixtureOver : public ::testing::Test {
  protected:
    using Services = FakeRoundServicesOver<Base>;

    // Derived fixtures call this before adding their own objects, so that those start from the
    // reset state and find the services in place.
    void SetUp() override {
        engine::Random::InitState(7);
        engine::Log::ClearRecent();
        engine::Services::Set<engine::StoredSettings>(&stored);
        engine::Services::Set<RoundServices>(&roundServices);
        RoundState::ResetForNewRun();
        // Assigning a new object drops earlier functions but keeps the address registered above.
        // It has to come before the assignments below, or it would wipe them.
        roundServices = Services();
        player.roundsPlayed = 5;
        player.selectedRoom = "regular";
        roundServices.playerRecord = [this] { return &player; };
        roundServices.saveDataToStoredSettings = [this] {
            ++saves;
            calls.push_back("save");
        };
        roundServices.settingsRecords = [this] { return &records; };
        roundServices.dataLoadCompleted = [] { return true; };
        roundServices.logEvent = [this](const std::string& name, const std::vector<RoundEventParameter>& p) {
            events.push_back(name);
            eventParameters.push_back(p);
        };
    }
    void TearDown() override {
        // The functions captured this fixture and the services point to its members, so both are
        // let go before the members are destroyed.
        roundServices = Services();
        RoundState::ResetForNewRun();
        engine::Services::Clear();
    }

    // Cards come first, then the bet. Each call adds another manager object to the engine.
    GameplayParamsManager* Params(int cards, int bet) {
        auto* params = engine.CreateObject("GameplayParamsManager")->AddComponent<GameplayParamsManager>();
        params->selectedCardsAmount(cards);
        params->selectedBet(bet);
        return params;
    }

    // Being declared first, the engine is destroyed last, after the player, the records and the
    // services below it.
    engine::Engine engine;
    engine::MemoryStoredSettings stored;
    Services roundServices;
    PlayerDataFields player;
    SettingsRecords records;
    int saves = 0;
    std::vector<std::string> calls;
    std::vector<std::string> events;
    // Grows in step with events: entry i holds the parameters of event i.
    std::vector<std::vector<RoundEventParameter>> eventParameters;
};

using RoundFixture = RoundFixtureOver<CoreRoundServices>;
