/*
 * Runs the new-player panel against an in-memory store and a headless device, once with the stored
 * switch on and once with it off. Each round seeds the store, builds the panel, steps the engine
 * so the component picks up the switch, then triggers the reset and checks what is left. The
 * service registry is shared state, so a round fills it before building the panel.
 */
#include <gtest/gtest.h>

#include "core/newplayer.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/ui.h"

using namespace engine;

namespace {

TEST(NewPlayerSwitchTest, ResetWipesTheStoreKeepsTheSwitchAndQuits) {
    struct Case {
        bool toggleOn;
        int expected;
        bool logsAaa;
    } cases[] = {{true, 11, false}, {false, 0, true}};
    for (const Case& c : cases) {
        Engine engine;
        engine::MemoryStoredSettings settings;
        HeadlessDevice device;
        Services::Set<StoredSettings>(&settings);
        Services::Set<Device>(&device);
        settings.values["ISNEWPLAYER"] = c.toggleOn ? 11 : 0;
        settings.values["NewPlayerID"] = std::string("ABC");

        ScreenObject* panel = engine.CreateObject("newplayer");
        // The panel stays inactive until the toggle and button are assigned, so the component
        // cannot start without them.
        panel->SetActive(false);
        auto* sw = panel->AddComponent<newplayer>();
        auto* toggle = MakeObject(panel, "Toggle", {}, {100, 50})->AddComponent<Toggle>();
        Button* reset = MakeButton(panel, "Reset", {}, {100, 50}, "Reset");
        sw->newPlayerToggle = Weak(toggle);
        sw->resetBtn = Weak(reset);
        panel->SetActive(true);
        engine.Step(0.016f);
        EXPECT_EQ(toggle->isOn(), c.toggleOn);
        EXPECT_EQ(reset->object().activeSelf(), c.toggleOn);  // shown only while the switch is on

        Log::ClearRecent();
        sw->isnewplayer();
        EXPECT_EQ(settings.GetInt("ISNEWPLAYER", -1), c.expected);
        EXPECT_FALSE(settings.HasKey("NewPlayerID"));
        EXPECT_EQ(device.DownloadCacheClears(), 1);
        EXPECT_GE(settings.saves, 1);
        EXPECT_TRUE(device.QuitRequested());
        EXPECT_EQ(Log::Contains("aaa"), c.logsAaa);
        // The registry holds pointers to this round's local settings and device, so it must be
        // emptied before they go out of scope.
        Services::Clear();
    }
}

}  // namespace
