// A frame engine, in-memory stored settings and a player data store holding a first run's record.
#pragma once

#include <gtest/gtest.h>

#include "app/common/GameFeatureServices.h"
#include "core/MasterDataSaver.h"
#include "platform/frame.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/services.h"

class StoreFixture : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::MemoryStoredSettings settings;
    MasterDataSaver* store = nullptr;
    // The later features as the app gives them to core.
    GameFeatureServices features;

    void SetUp() override {
        engine::Services::Set<engine::StoredSettings>(&settings);
        features.Install();
        store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        engine.Step(0.016f);
        store->MarkPlayerDataApplied();  // as the fetch does once the server has answered
    }
    void TearDown() override { engine::Services::Clear(); }

    template <class T>
    T* Add(const char* name) {
        return engine.CreateObject(name)->AddComponent<T>();
    }
};
