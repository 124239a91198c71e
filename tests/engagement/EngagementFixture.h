// An Android device on a clock set by hand, the game's configuration and switches, a server clock a test
// sets, analytics as the live environment sends them and debug lines on: where the notifications and the
// rate-us prompt run.
#pragma once

#include "collections/CollectionsFixture.h"
#include "core/AnalyticsPlatformManager.h"
#include "core/GameSettingsManager.h"
#include "core/ServerTimeManager.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessNotifications.h"
#include "platform/services.h"

class EngagementFixture : public CollectionsFixture {
  protected:
    engine::HeadlessDevice device{[] {
        engine::HeadlessDeviceSettings s;
        s.platform = "Android";
        s.manualClock = true;
        return s;
    }()};
    engine::HeadlessNotifications notifications;
    ServerTimeManager* clock = nullptr;
    GameSettingsManager* switches = nullptr;
    AnalyticsPlatformManager* messaging = nullptr;

    void SetUp() override {
        engine::Services::Set<engine::Device>(&device);
        engine::Services::Set<engine::Notifications>(&notifications);
        CollectionsFixture::SetUp();
        clock = Add<ServerTimeManager>("ServerTimeManager");
        switches = Add<GameSettingsManager>("GameSettingsManager");
        messaging = Add<AnalyticsPlatformManager>("AnalyticsPlatformManager");
        engine.Step(0);
        config->SetGameConfig(gameplay);
    }

    static engine::DateTime At(const char* text) {
        auto t = engine::formats::ParseDateTime(text, engine::formats::kDashed);
        EXPECT_TRUE(t) << text;
        return t.value_or(engine::DateTime{});
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(0);
    }
    // The log lines since the last clear that contain `fragment`.
    static std::vector<std::string> LogLines(const std::string& fragment) {
        std::vector<std::string> found;
        for (const engine::LogEntry& e : engine::Log::Recent())
            if (e.message.find(fragment) != std::string::npos) found.push_back(e.message);
        return found;
    }
};
