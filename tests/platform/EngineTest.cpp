#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

using namespace engine;

namespace {

std::vector<std::string>* g_calls = nullptr;

// Engine teardown destroys objects after the test body: notes outside a test are dropped.
void Note(const std::string& call) {
    if (g_calls) g_calls->push_back(call);
}

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void Awake() override { Note(name + ".Awake"); }
    void OnEnable() override { Note(name + ".OnEnable"); }
    void Start() override { Note(name + ".Start"); }
    void Update(float) override { Note(name + ".Update"); }
    void OnDisable() override { Note(name + ".OnDisable"); }
    void OnDestroy() override { Note(name + ".OnDestroy"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    Engine engine;
};

TEST_F(EngineTest, LifecycleOrder) {
    ScreenObject* o = engine.CreateObject("o");
    o->AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Step(0.016f);
    engine.Step(0.016f);
    o->SetActive(false);
    o->SetActive(true);
    o->Destroy();
    EXPECT_TRUE(o->IsDestroyPending());
    engine.Step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                               "a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(EngineTest, InactiveObjectAwakesOnFirstActivation) {
    ScreenObject* parent = engine.CreateObject("p");
    parent->SetActive(false);
    ScreenObject* child = parent->AddChild("c");
    child->AddComponent<Recorder>("c");
    engine.Step(0.016f);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    engine.Step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(EngineTest, WeakHandleSeesDestruction) {
    ScreenObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>("r");
    Weak<Recorder> handle(r);
    EXPECT_EQ(handle.get(), r);
    o->Destroy();
    engine.Step(0.016f);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(EngineTest, FindByNameAndPathAndComponentInParent) {
    ScreenObject* root = engine.CreateObject("Root");
    ScreenObject* a = root->AddChild("A");
    ScreenObject* b = a->AddChild("B");
    auto* r = root->AddComponent<Recorder>("root");
    EXPECT_EQ(engine.Find("Root/A/B"), b);
    EXPECT_EQ(engine.Find("B"), b);
    EXPECT_EQ(root->Find("A/B"), b);
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), r);
    a->SetActive(false);
    EXPECT_EQ(engine.Find("B"), nullptr);
    EXPECT_EQ(engine.FindAny("B"), b);
}

TEST_F(EngineTest, ScreenLoadReplacesAndPersistentObjectsStay) {
    engine.screens().Register("one", [](Screen& s) { s.CreateRoot("OneRoot")->AddComponent<Recorder>("one"); });
    engine.screens().Register("two", [](Screen& s) { s.CreateRoot("TwoRoot"); });
    std::vector<std::string> loaded;
    engine.screens().AddLoadedListener([&](const std::string& n) { loaded.push_back(n); });
    engine.screens().LoadScreen("one");
    engine.Step(0.016f);
    ASSERT_NE(engine.Find("OneRoot"), nullptr);
    engine.CreateObject("Keeper")->DontDestroyOnLoad();
    engine.screens().LoadScreen("two");
    engine.Step(0.016f);
    EXPECT_EQ(engine.Find("OneRoot"), nullptr);
    EXPECT_NE(engine.Find("TwoRoot"), nullptr);
    EXPECT_NE(engine.Find("Keeper"), nullptr);
    EXPECT_EQ(engine.screens().ActiveScreenName(), "two");
    EXPECT_EQ(loaded, (std::vector<std::string>{"one", "two"}));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "one.OnDestroy"), calls.end());
}

TEST_F(EngineTest, AScreenAnswersToItsPathAndToItsLastSegment) {
    engine.screens().Register("Game Assets/Scenes/one", [](Screen& s) { s.CreateRoot("OneRoot"); });
    engine.screens().Register("two", [](Screen& s) { s.CreateRoot("TwoRoot"); });
    EXPECT_TRUE(engine.screens().IsRegistered("one"));
    EXPECT_TRUE(engine.screens().IsRegistered("Game Assets/Scenes/two"));
    EXPECT_FALSE(engine.screens().IsRegistered("three"));
    engine.screens().LoadScreen("one");
    engine.Step(0.016f);
    EXPECT_NE(engine.Find("OneRoot"), nullptr);
    engine.screens().LoadScreen("Game Assets/Scenes/two");
    engine.Step(0.016f);
    EXPECT_NE(engine.Find("TwoRoot"), nullptr);
    EXPECT_EQ(ScreenManager::LastSegment(engine.screens().ActiveScreenName()), "two");
}

// Headless text is laid out at half the font size per character and 1.2 font sizes per line.
TEST_F(EngineTest, TextLayoutWrapsAtItsBoxAndTellsAnOverflow) {
    ScreenObject* root = engine.CreateObject("Root");
    root->rect.Stretch();
    auto* text = MakeText(root, "Label", {0, 0}, {100, 50}, "abcd", 20);  // 10 units a character, 24 a line
    EXPECT_EQ(text->BoxSize(), (Vec2{100, 50}));
    EXPECT_EQ(text->LayoutSize(20), (Vec2{40, 24}));
    EXPECT_FALSE(text->Overflows());
    text->text = "abcdefghijklmnopqrstu";  // 21 characters: three lines of ten at most
    EXPECT_EQ(text->LayoutSize(20), (Vec2{100, 72}));
    EXPECT_TRUE(text->Overflows());
    EXPECT_FALSE(text->Overflows(10));  // 20 to a line: two lines of 12
    text->text = "<b>ab</b>\ncd";  // tags take no room; a line break starts a line
    EXPECT_EQ(text->LayoutSize(20), (Vec2{20, 48}));
    root->rect.localScale = {2, 2};
    EXPECT_EQ(text->BoxSize(), (Vec2{100, 50}));  // its own units, whatever the scale above
}

TEST_F(EngineTest, BackgroundLoadHoldsAtNinetyPercentUntilReleased) {
    engine.screens().Register("lobby", [](Screen& s) { s.CreateRoot("Lobby"); });
    auto op = engine.screens().LoadScreenAsync("lobby");
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) engine.Step(0.016f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.Find("Lobby"), nullptr);
    op->allowSceneActivation = true;
    engine.Step(0.016f);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine.Find("Lobby"), nullptr);
}

TEST_F(EngineTest, TapReachesTopmostButtonOnly) {
    ScreenObject* back = engine.CreateObject("Back");
    back->AddComponent<Canvas>()->sortingOrder = 0;
    Button* under = MakeButton(back, "Under", {0, 0}, {200, 200}, "under");
    ScreenObject* front = engine.CreateObject("Front");
    front->AddComponent<Canvas>()->sortingOrder = 5;
    Button* over = MakeButton(front, "Over", {0, 0}, {100, 100}, "over");
    int underClicks = 0, overClicks = 0;
    under->onClick.AddListener([&] { ++underClicks; });
    over->onClick.AddListener([&] { ++overClicks; });
    engine.PostTap(&over->object());
    engine.Step(0.016f);
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    over->interactable = false;
    engine.PostTap(&over->object());
    engine.Step(0.016f);
    EXPECT_EQ(overClicks, 1);  // a disabled button still blocks what is under it
    EXPECT_EQ(underClicks, 0);
    over->object().SetActive(false);
    engine.PostTap(&under->object());
    engine.Step(0.016f);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(EngineTest, RectFollowsAnchorsPivotAndScale) {
    ScreenObject* root = engine.CreateObject("Root");
    root->rect.Stretch();
    ScreenObject* box = root->AddChild("Box");
    box->rect.anchorMin = box->rect.anchorMax = {0, 0};
    box->rect.pivot = {0, 0};
    box->rect.anchoredPosition = {10, 20};
    box->rect.sizeDelta = {100, 50};
    Rect r = engine.WorldRect(*box);
    EXPECT_FLOAT_EQ(r.min.x, 10);
    EXPECT_FLOAT_EQ(r.min.y, 20);
    EXPECT_FLOAT_EQ(r.max.x, 110);
    box->rect.localScale = {2, 2};
    r = engine.WorldRect(*box);
    EXPECT_FLOAT_EQ(r.max.x, 210);
    EXPECT_FLOAT_EQ(r.max.y, 120);
}

TEST_F(EngineTest, ResumeGivesZeroDeltaAndPauseReachesBehaviours) {
    struct PauseSpy : Behaviour {
        std::vector<bool> pauses;
        float lastDt = -1;
        void OnApplicationPause(bool p) override { pauses.push_back(p); }
        void Update(float dt) override { lastDt = dt; }
    };
    auto* spy = engine.CreateObject("spy")->AddComponent<PauseSpy>();
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(spy->lastDt, 0.5f);
    engine.PostPause(true);
    engine.Step(0.5f);
    engine.PostPause(false);
    engine.Step(0.5f);
    EXPECT_EQ(spy->pauses, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(spy->lastDt, 0.0f);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(spy->lastDt, 0.5f);
}

TEST_F(EngineTest, GlobalTimeScaleScalesDeltaTime) {
    engine.SetTimeScale(0.5f);
    engine.Step(1.0f);
    EXPECT_DOUBLE_EQ(engine.time(), 0.5);
    EXPECT_DOUBLE_EQ(engine.unscaledTime(), 1.0);
}

TEST_F(EngineTest, RunNextFrameRunsOncePerKey) {
    int runs = 0;
    int key = 0;
    for (int i = 0; i < 3; ++i) engine.RunNextFrame(&key, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    engine.Step(0.016f);
    EXPECT_EQ(runs, 1);
    engine.Step(0.016f);
    EXPECT_EQ(runs, 1);
}

TEST_F(EngineTest, ReparentingCanKeepThePlaceOnScreen) {
    ScreenObject* list = engine.CreateObject("list");
    list->rect.sizeDelta = {600, 800};
    list->rect.anchoredPosition = {40, -30};
    ScreenObject* content = list->AddChild("content");
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    content->rect.sizeDelta = {0, 3000};
    content->rect.anchoredPosition = {0, 450};
    content->rect.localScale = {2, 2};
    ScreenObject* row = content->AddChild("row");
    row->rect.anchorMin = row->rect.anchorMax = {0.5f, 1};
    row->rect.pivot = {0.5f, 1};
    row->rect.sizeDelta = {500, 100};
    row->rect.anchoredPosition = {0, -700};
    const Rect before = engine.WorldRect(*row);

    row->SetParent(list, true);
    ASSERT_EQ(row->parent(), list);
    const Rect after = engine.WorldRect(*row);
    EXPECT_NEAR(after.min.x, before.min.x, 1e-3);
    EXPECT_NEAR(after.min.y, before.min.y, 1e-3);
    EXPECT_NEAR(after.max.x, before.max.x, 1e-3);
    EXPECT_NEAR(after.max.y, before.max.y, 1e-3);
    EXPECT_FLOAT_EQ(row->rect.localScale.x, 2);

    // The plain form keeps the local values instead.
    const Vec2 local = row->rect.anchoredPosition;
    row->SetParent(content);
    EXPECT_EQ(row->rect.anchoredPosition, local);
}

}  // namespace
