// A frame engine, in-memory stored settings and a player data store holding a first run's record.
#pragma once

#include <gtest/gtest.h>

#include "core/MasterDataSaver.h"
#include "platform/frame.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/services.h"

class StoreFixture : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::MemoryStoredSettings settings;
    MasterDataSaver* store = nullptr;
    void SetUp() override {
        engine::Services::Set<engine::StoredSettings>(&settings);
        InstallServices();
        store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        engine.Step(0.016f);
        store->MarkPlayerDataApplied();  // as the fetch does once the server has answered
    }
    void TearDown() override { engine::Services::Clear(); }
    // Where a program that links app/ installs the services app/ gives the earlier folders, before the
    // store starts as in a run.
    virtual void InstallServices() {}

    template <class T>
    T* Add(const char* name) {
        return engine.CreateObject(name)->AddComponent<T>();
    }
};
