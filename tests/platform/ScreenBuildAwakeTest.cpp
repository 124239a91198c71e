#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/screens.h"

using namespace engine;

namespace {

std::vector<std::string>* started = nullptr;

class KeptAcrossScreens : public Behaviour {
  public:
    void Awake() override { object().DontDestroyOnLoad(); }
    void Start() override { started->push_back(object().name); }
};

// Roots that move themselves to the persistent screen in Awake must not make the build skip the next one.
TEST(ScreenBuildAwakeTest, EveryRootAwakesWhenEarlierOnesLeaveTheScreen) {
    Engine engine;
    std::vector<std::string> names;
    started = &names;
    engine.screens().Register("s", [](Screen& screen) {
        for (const char* n : {"a", "b", "c", "d"}) screen.CreateRoot(n)->AddComponent<KeptAcrossScreens>();
    });
    engine.screens().LoadScreen("s");
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
    started = nullptr;
}

// The screen-loaded notice comes after the screen's wake steps: an object that starts listening when it
// wakes hears of the screen it woke on, and of every later one.
class ListensWhenAwake : public Behaviour {
  public:
    std::vector<std::string>* heard = nullptr;
    void Awake() override {
        object().DontDestroyOnLoad();
        auto* list = heard;
        Engine::Current().screens().AddLoadedListener([list](const std::string& name) { list->push_back(name); });
    }
};

TEST(ScreenBuildAwakeTest, TheLoadedNoticeFollowsTheWakeSteps) {
    Engine engine;
    std::vector<std::string> heard;
    engine.screens().Register("first", [&heard](Screen& screen) {
        screen.CreateRoot("listener")->AddComponent<ListensWhenAwake>()->heard = &heard;
    });
    engine.screens().Register("second", [](Screen&) {});
    engine.screens().LoadScreen("first");
    engine.Step(0.016f);
    engine.screens().LoadScreen("second");
    engine.Step(0.016f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
