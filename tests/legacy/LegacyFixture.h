// The earlier flow on the headless platform: an engine, stored settings in memory, a scripted HTTP
// client, a device on a manual clock, recording analytics and remote config, the global settings with
// the debug switch on and a player data store holding a first run's record.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "legacy/DailyChallenge.h"
#include "legacy/GameState.h"
#include "legacy/StoryManager.h"
#include "legacy/masterSdkClass.h"
#include "platform/frame.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessRemoteConfig.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/screens.h"
#include "platform/services.h"

class LegacyFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kBase = "http://backend.test/";

    // SetUp registers the services below by address, so they have to outlive their use by the
    // engine's components. TearDown clears the registrations before these members are destroyed.
    engine::Engine engine;
    engine::MemoryStoredSettings settings;
    engine::FakeHttpClient http;
    engine::HeadlessDevice device;
    engine::HeadlessAnalytics analytics;
    engine::HeadlessRemoteConfig remoteConfig;
    MasterDataSaver* store = nullptr;

    // The order matters: statics first, then the services and the configured values, and only then
    // the components that work from them. A derived SetUp calls this one before its own work.
    void SetUp() override {
        GameState::RestoreStartValues();
        StoryManager::Clear();
        DailyChallenge::DCHALLENGE.reset();
        masterSdkClass::configuredProbeAddress = "http://probe.test/";
        engine::Services::Set<engine::StoredSettings>(&settings);
        engine::Services::Set<engine::HttpClient>(&http);
        engine::Services::Set<engine::Device>(&device);
        engine::Services::Set<engine::Analytics>(&analytics);
        engine::Services::Set<engine::RemoteConfig>(&remoteConfig);
        // This is a Wednesday. Week counts and challenge dates in the tests are worked out from
        // it.
        SetNow(2026, 3, 4, 9, 0);
        GlobalVars::configured.DEBUG = true;
        GlobalVars::configured.devBaseURL = kBase;
        engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
        store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        store->baseUrl = kBase;
        Step();
        store->MarkPlayerDataApplied();
        // Drops what the set-up logged, so a test that searches the log finds only its own
        // messages.
        engine::Log::ClearRecent();
    }

    // The services, configured values and room lists live outside the fixture and would otherwise
    // leak into the next test.
    void TearDown() override {
        engine::Services::Clear();
        GlobalVars::configured = GlobalVarsConfig{};
        GameState::RestoreStartValues();
        StoryManager::Clear();
        DailyChallenge::DCHALLENGE.reset();
        masterSdkClass::configuredProbeAddress.clear();
    }

    // The device's clocks stand at this universal (and local) time.
    void SetNow(int year, int month, int day, int hour, int minute, int second = 0) {
        // The result is dereferenced unchecked, so the parts must form a real date; At has the
        // same precondition.
        device.UseManualClock(*engine::DateTime::FromParts(year, month, day, hour, minute, second));
    }
    static engine::DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return *engine::DateTime::FromParts(year, month, day, hour, minute, second);
    }

    void Step(float dt = kFrame) { engine.Step(dt); }
    // A started frame counts as a whole one: 0.04 seconds runs three frames, and 0 runs none.
    void StepSeconds(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) Step();
    }
    // The condition is tested before each step, so one already true costs no frame. It is called
    // again for the result and must bear repeated calls. The default of 1200 frames is 20 seconds.
    bool StepUntil(const std::function<bool()>& done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }
};
