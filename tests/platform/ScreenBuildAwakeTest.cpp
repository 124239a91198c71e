#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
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

}  // namespace
