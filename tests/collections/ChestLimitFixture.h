// The daily chest limit on a stepped server clock: the server clock, the downloaded settings and the
// player's level ready, the limit started at a given server time.
#pragma once

#include <string>

#include "collections/ChestsCollectedManager.h"
#include "collections/CollectionsFixture.h"
#include "core/PlayerLevelManager.h"
#include "core/ServerDataDownloader.h"
#include "core/ServerTimeManager.h"
#include "platform/formats.h"

inline engine::DateTime At(const char* text) {
    auto t = engine::formats::ParseDateTime(text, engine::formats::kServerTime);
    EXPECT_TRUE(t) << text;
    return t.value_or(engine::DateTime{});
}
inline std::string Text(engine::DateTime t) { return engine::formats::FormatDateTime(t, engine::formats::kServerTime); }

class ChestLimitFixture : public CollectionsFixture {
  protected:
    ServerTimeManager* clock = nullptr;
    ChestsCollectedManager* chests = nullptr;

    void SetUp() override {
        CollectionsFixture::SetUp();
        clock = Add<ServerTimeManager>("ServerTimeManager");
        auto* downloader = Add<ServerDataDownloader>("ServerDataDownloader");
        auto* levels = Add<PlayerLevelManager>("PlayerLevelManager");
        engine.Step(0.016f);
        downloader->dataLoadCompleted = true;
        levels->isReady = true;
        gameplay.chests_per_day = 10;
        gameplay.chest_collected_reset_time = "00:00:00";
    }
    // The limit's start at that server time.
    void StartAt(const char* now) {
        config->SetGameConfig(gameplay);
        clock->serverTime = At(now);
        chests = Add<ChestsCollectedManager>("ChestsCollectedManager");
        for (int i = 0; i < 4 && !chests->isReady; ++i) Frame(0);
        ASSERT_TRUE(chests->isReady) << "downloader " << (ServerDataDownloader::Instance() != nullptr) << " loaded "
                                     << (ServerDataDownloader::Instance() &&
                                         ServerDataDownloader::Instance()->dataLoadCompleted)
                                     << " levels "
                                     << (PlayerLevelManager::Instance() && PlayerLevelManager::Instance()->isReady);
    }
    // One frame; the server clock moves on by its length.
    void Frame(float seconds) { engine.Step(seconds); }
    std::string Start() const { return Text(chests->startTime); }
    std::string Reset() const { return Text(chests->nextResetTime); }
};
