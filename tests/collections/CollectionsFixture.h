// A player data store with the game configuration of given collection definitions, the collections
// managers, analytics recorded as the live environment sends them, and debug lines on.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/StoreFixture.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/log.h"
#include "platform/services.h"

// One definition: its id and the entry ids of its `piece` list, each of difficulty `difficulty`.
struct DefinitionSketch {
    std::string id;
    // Entry ids, not amounts: `Definition` turns each into one reward in the order given,
    // duplicates included.
    std::vector<int> entries;
    int difficulty = 1;
};

// Each entry pays coins in step with its id, so entry 3 pays 300 and a wrong entry shows up as a
// wrong amount. The definition also names a power-up, which the gold star tooltips rely on.
inline CollectionData Definition(const DefinitionSketch& d) {
    CollectionData c;
    c.collection_id = d.id;
    c.name_us = "Name of " + d.id;
    c.powerup_Id = "bees_powerup";
    c.background_color = {10, 20, 30};
    for (int e : d.entries) c.piece.push_back(MilestoneReward{e, "coins", 100 * e, d.difficulty});
    return c;
}

class CollectionsFixture : public StoreFixture {
  protected:
    engine::HeadlessAnalytics analytics;
    GameplayData gameplay;
    GameConfig* config = nullptr;
    CollectionsDataManager* data = nullptr;
    CollectionsProgressManager* progress = nullptr;

    void SetUp() override {
        engine::Log::ClearRecent();
        // The configuration is static and shared between tests, so it starts from defaults here
        // and `TearDown` resets it again. The values are set before `GlobalVars` is added.
        GlobalVars::configured = GlobalVarsConfig{};
        GlobalVars::configured.bingoGameEnv = BingoGameEnv::live;
        GlobalVars::configured.DEBUG = true;
        // Registered ahead of the base set-up, so the recorder is in place before the store and
        // managers exist.
        engine::Services::Set<engine::Analytics>(&analytics);
        StoreFixture::SetUp();
        Add<GlobalVars>("GlobalVars");
        config = Add<GameConfig>("GameConfig");
        engine.Step(0.016f);
    }
    void TearDown() override {
        GlobalVars::configured = GlobalVarsConfig{};
        StoreFixture::TearDown();
    }

    // The gameplay record with these definitions; the definitions and progress managers started.
    void Define(const std::vector<DefinitionSketch>& definitions) {
        // A second call replaces the earlier definitions instead of adding to them.
        gameplay.final_collection_milestones_rewards.collections.clear();
        for (const auto& d : definitions)
            gameplay.final_collection_milestones_rewards.collections.push_back(Definition(d));
        config->SetGameConfig(gameplay);
        // The managers are created once per test. Later calls keep them and hand over the new
        // definitions through `SetGameConfig` and another `Init`.
        if (!data) data = Add<CollectionsDataManager>("CollectionsDataManager");
        if (!progress) progress = Add<CollectionsProgressManager>("CollectionsProgressManager");
        engine.Step(0.016f);
        data->Init();
    }
    // Collections 1 to `count`, each listing the entries its start bonus leaves.
    void DefineCollections(int count, int difficulty = 1) {
        std::vector<DefinitionSketch> list;
        for (int n = 1; n <= count; ++n) {
            DefinitionSketch d{"collection_" + std::to_string(n), {}, difficulty};
            // At three milestones a level, collection 1 has one level left, collection 2 has two
            // and later ones have three.
            const int entries = n == 1 ? 3 : n == 2 ? 6 : 9;
            for (int e = 1; e <= entries; ++e) d.entries.push_back(e);
            list.push_back(d);
        }
        Define(list);
    }

    static CollectionsProgress Stored(const std::string& id, std::vector<int> pieces) {
        CollectionsProgress p{id, {}};
        for (int piece : pieces) p.crafted_pieces_index.push_back({piece, ""});
        return p;
    }
    // Copies in recording order. The list is not emptied between the rounds of a test, so counts
    // accumulate.
    std::vector<engine::HeadlessAnalytics::Event> EventsNamed(const std::string& name) const {
        std::vector<engine::HeadlessAnalytics::Event> found;
        for (const auto& e : analytics.events)
            if (e.name == name) found.push_back(e);
        return found;
    }
    // Counts lines, not occurrences, since the last `ClearRecent`.
    static int LogLinesContaining(const std::string& part) {
        int n = 0;
        for (const auto& entry : engine::Log::Recent())
            if (entry.message.find(part) != std::string::npos) ++n;
        return n;
    }
};
