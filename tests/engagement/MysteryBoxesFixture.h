// The mystery boxes on a server clock set by hand: the gameplay record's week, the box tables, a wallet
// with a display that records the icons it is asked to fly, and analytics as the live environment sends.
#pragma once

#include <string>
#include <vector>

#include "collections/CollectionsFixture.h"
#include "core/CurrenciesDisplay.h"
#include "core/CurrenciesManager.h"
#include "core/ServerDataDownloader.h"
#include "core/ServerTimeManager.h"
#include "engagement/MysteryBoxesManager.h"
#include "platform/frame.h"

class RecordingCurrenciesDisplay : public CurrenciesDisplay {
  public:
    struct Flight {
        std::string kind;
        int amount;
        int icons;
        double at;
    };
    std::vector<Flight> flights;
    void AddTickets(int amount, int icons, engine::Vec2) override { Note("tickets", amount, icons); }
    void AddCoins(int amount, int icons, engine::Vec2) override { Note("coins", amount, icons); }
    void AddGems(int amount, int icons, engine::Vec2) override { Note("gems", amount, icons); }
    void AddXP(int, int, engine::Vec2) override {}
    void UpdateTicketsHud(bool) override {}
    void UpdateCoinsHud() override {}
    void UpdateGemsHud() override {}

  private:
    void Note(const char* kind, int amount, int icons) {
        flights.push_back({kind, amount, icons, engine::Engine::Current().unscaledTime()});
    }
};

class MysteryBoxesFixture : public CollectionsFixture {
  protected:
    ServerTimeManager* clock = nullptr;
    ServerDataDownloader* downloader = nullptr;
    CurrenciesManager* wallet = nullptr;
    RecordingCurrenciesDisplay* display = nullptr;
    MysteryBoxesManager* boxes = nullptr;

    static engine::DateTime At(const char* text) {
        auto t = engine::formats::ParseDateTime(text, engine::formats::kDashed);
        EXPECT_TRUE(t) << text;
        return t.value_or(engine::DateTime{});
    }
    static std::string Text(engine::DateTime t) { return engine::formats::FormatDateTime(t, engine::formats::kDashed); }

    void SetUp() override {
        CollectionsFixture::SetUp();
        clock = Add<ServerTimeManager>("ServerTimeManager");
        downloader = Add<ServerDataDownloader>("ServerDataDownloader");
        wallet = Add<CurrenciesManager>("CurrenciesManager");
        display = Add<RecordingCurrenciesDisplay>("Hud");
        engine.Step(0.016f);
        wallet->SetCurrenciesHud(display);
        downloader->dataLoadCompleted = true;
        gameplay.mystery_boxes_reset_day = "monday";
        gameplay.mystery_boxes_reset_time = "10:00:00";
        SetRows({{1, 500}, {2, 10}, {1, 1000}, {3, 5}, {2, 25}, {1, 2500}, {3, 15}});
    }
    // The box table: one row per (reward type, quantity); types 1 coins, 2 tickets, 3 gems.
    void SetRows(const std::vector<std::pair<int, int>>& rows) {
        MysteryBoxesData table;
        int id = 1;
        for (auto [type, quantity] : rows) table.mistery_boxes.push_back({id, id, type, quantity}), ++id;
        downloader->mysteryBoxesData = table;
        downloader->rewardsTypeData = MysteryBoxesRewardsData{{{1, "Coins"}, {2, "Tickets"}, {3, "Gems"}}};
    }
    // A new manager's start at that server time; the one before (a run of the app) is gone.
    void StartAt(const char* now) {
        if (boxes) {
            boxes->object().Destroy();
            engine.Step(0);
        }
        config->SetGameConfig(gameplay);
        clock->serverTime = At(now);
        boxes = Add<MysteryBoxesManager>("MysteryBoxesManager");
        boxes->boxRewardSprites = {{"coins", "coins_icon"}, {"gems", "gems_icon"}};
        for (int i = 0; i < 4 && !boxes->isReady; ++i) engine.Step(0);
        ASSERT_TRUE(boxes->isReady);
    }
    // Frames of `dt` seconds for `seconds`; the server clock moves on with them.
    void Run(double seconds, float dt = 0.5f) {
        for (double t = 0; t < seconds - 1e-9; t += dt) engine.Step(dt);
    }
    int& Keys() { return store->dailyMissionsData.dailyMissionsKeys; }
};
