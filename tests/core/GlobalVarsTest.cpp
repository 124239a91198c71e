/*
 * Checks the base class that keeps one instance per manager type, and the GlobalVars component
 * with its helpers. The static configured value is read when a GlobalVars component is created, so
 * tests set it first and reset it where they changed it. The remaining tests cover the log line
 * format, the stored last-modified stamp, and the sorting of devices by screen size and shape.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/BaseManager.h"
#include "core/GlobalVars.h"
#include "platform/frame.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

using namespace engine;

namespace {

// An empty manager, so the base class is tested without the behaviour of a real one.
class Counter : public BaseManager<Counter> {};

TEST(BaseManager, SecondCopyRemovesItselfUntilTheFirstIsGone) {
    Engine engine;
    ScreenObject* first = engine.CreateObject("first");
    auto* a = first->AddComponent<Counter>();
    ScreenObject* second = engine.CreateObject("second");
    second->AddComponent<Counter>();
    EXPECT_EQ(Counter::Instance(), a);
    // The extra copy marks its whole object for destruction as soon as it is added, before a frame
    // has run.
    EXPECT_TRUE(second->IsDestroyPending());
    EXPECT_TRUE(first->IsPersistent());
    engine.Step(0.016f);
    first->Destroy();
    // A destroyed instance counts as none even before the end of the frame.
    EXPECT_EQ(Counter::Instance(), nullptr);
    ScreenObject* third = engine.CreateObject("third");
    auto* c = third->AddComponent<Counter>();
    EXPECT_EQ(Counter::Instance(), c);
    // The first object is removed during this step, well after the third has taken its place. That
    // late removal must not clear the new instance.
    engine.Step(0.016f);
    EXPECT_EQ(Counter::Instance(), c);
}

TEST(GlobalVars, ShowLogPadsThePrefixAndIsGatedByDebug) {
    // The prefix is padded to 60 characters: "[A:B]" has 5, so 55 spaces follow.
    EXPECT_EQ(GlobalVars::FormatLog("A", "B", "m"), "[A:B]" + std::string(55, ' ') + ": m");
    // With the brackets, colon and method name this prefix has 74 characters, so it gets no
    // padding and is not cut.
    std::string longName(70, 'x');
    EXPECT_EQ(GlobalVars::FormatLog(longName, "M", "m"), "[" + longName + ":M]: m");

    Engine engine;
    GlobalVars::configured = GlobalVarsConfig{};
    auto* g = engine.CreateObject("Globals")->AddComponent<GlobalVars>();
    Log::ClearRecent();
    // DEBUG is still off under the default configuration, so this line must not be logged.
    GlobalVars::ShowLog("hidden line");
    g->DEBUG = true;
    GlobalVars::ShowLog("Cls", "Method", "shown line");
    EXPECT_FALSE(Log::Contains("hidden line"));
    EXPECT_TRUE(Log::Contains("[Cls:Method]"));
}

TEST(GlobalVars, EnvironmentPicksTheBaseAddressAndLaterCopiesStayValid) {
    Engine engine;
    GlobalVars::configured =
        GlobalVarsConfig{BingoGameEnv::live, false, "http://dev/", "https://live/", false, {}, {}, {}};
    auto* first = engine.CreateObject("Globals")->AddComponent<GlobalVars>();
    EXPECT_EQ(first->currentEnvironmentBaseURL, "https://live/");
    // Affects only components created from now on; the one made by the splash screen picks the dev
    // address.
    GlobalVars::configured.bingoGameEnv = BingoGameEnv::dev;
    engine.screens().Register("splash", [](Screen& s) { s.CreateRoot("Globals2")->AddComponent<GlobalVars>(); });
    engine.screens().Register("lobby", [](Screen& s) { s.CreateRoot("Lobby"); });
    engine.screens().LoadScreen("splash");
    engine.Step(0.016f);
    GlobalVars* second = GlobalVars::Instance();
    // Here the newest copy becomes the instance, unlike the BaseManager test above, where the
    // first one stays.
    ASSERT_NE(second, first);
    EXPECT_EQ(second->currentEnvironmentBaseURL, "http://dev/");
    engine.screens().LoadScreen("lobby");
    engine.Step(0.016f);
    EXPECT_EQ(GlobalVars::Instance(), second);  // not taken away with the splash screen
    // Static, so the next test would otherwise start with these addresses.
    GlobalVars::configured = GlobalVarsConfig{};
}

TEST(GlobalVars, LastModifiedIgnoresBlankStampsAndWarnsWhenUnset) {
    Engine engine;
    MemoryStoredSettings settings;
    Services::Set<StoredSettings>(&settings);
    auto* g = engine.CreateObject("Globals")->AddComponent<GlobalVars>();
    Log::ClearRecent();
    EXPECT_EQ(g->GetLastModified(), "");
    EXPECT_TRUE(Log::Contains(":: WARNING, LAST MODIFIED NOT SET!"));
    // A stamp of only spaces is ignored: it stores no key and causes no save, so the single save
    // counted below comes from the real stamp.
    g->SetLastModified("   ");
    EXPECT_FALSE(settings.HasKey("lastModified"));
    EXPECT_EQ(settings.saves, 0);
    g->SetLastModified("2024-01-02 03:04:05");
    EXPECT_EQ(g->GetLastModified(), "2024-01-02 03:04:05");
    EXPECT_EQ(settings.saves, 1);
    // The settings object is local to this test, so the service must let go of it before it is
    // destroyed.
    Services::Set<StoredSettings>(nullptr);
}

TEST(GlobalVars, DeviceClassification) {
    struct Row {
        int w, h;
        float dpi;
        DevicModel model;
        AspectGroup group;
    };
    // The diagonal in inches separates phone from tablet. For 2400 x 1080 it is about 2632 pixels,
    // which is 6.58 inches at density 400 and 6.27 at 420, so the limit lies between those. Long
    // side over short side then picks the group, with different ranges for each model: 1.8 and 2.1
    // are both group2 on a phone, 1.4 and 1.6 both group2 on a tablet, and 1.3 on a tablet falls
    // to group1.
    const Row rows[] = {
        {2400, 1080, 400, DevicModel::tablet, AspectGroup::group3},  // about 6.58 inches
        {2400, 1080, 420, DevicModel::phone, AspectGroup::group3},   // about 6.27 inches
        {1800, 1000, 480, DevicModel::phone, AspectGroup::group2},   // rates exactly 1.8
        {2100, 1000, 480, DevicModel::phone, AspectGroup::group2},   // rates exactly 2.1
        {1400, 1000, 100, DevicModel::tablet, AspectGroup::group2},  // tablet at exactly 1.4
        {1600, 1000, 100, DevicModel::tablet, AspectGroup::group2},  // tablet at exactly 1.6
        {1300, 1000, 100, DevicModel::tablet, AspectGroup::group1},
        {2400, 1080, 0, DevicModel::phone, AspectGroup::group3},  // no density: a phone, no division by 0
    };
    for (const Row& r : rows) {
        DeviceInfo info;
        GlobalVars::ClassifyDevice(info, r.w, r.h, r.dpi);
        EXPECT_EQ(info.devicModel, r.model) << r.w << "x" << r.h << "@" << r.dpi;
        EXPECT_EQ(info.aspectGroup, r.group) << r.w << "x" << r.h << "@" << r.dpi;
    }
}

}  // namespace
