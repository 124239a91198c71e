/*
 * Drives the engine one Step at a time and fixes the rules of a frame: the order of lifecycle
 * calls, what a change made in mid-frame affects, and how screens load, rectangles are laid out
 * and touches find their target. Recorder components report through Note into the running test's
 * call list, and comparing the whole list checks the order and the absence of calls together.
 * Actor adds hooks that change the scene from inside Start or Update. Screen loads, taps and the
 * final removal of destroyed objects are carried out by a Step, so those tests step between acting
 * and checking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

using namespace engine;

namespace {

// Points at the call list of the running fixture, and is null outside SetUp and TearDown.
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
    // Awake and OnEnable run inside AddComponent, while Start waits for the next Step.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Step(0.016f);
    engine.Step(0.016f);
    o->SetActive(false);
    o->SetActive(true);
    o->Destroy();
    EXPECT_TRUE(o->IsDestroyPending());
    engine.Step(0.016f);
    // Start appears once although the object was hidden and shown again, and hiding and showing do
    // not repeat Awake. The third Step brings no Update, because the object was already marked for
    // destruction.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                               "a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(EngineTest, InactiveObjectAwakesOnFirstActivation) {
    ScreenObject* parent = engine.CreateObject("p");
    parent->SetActive(false);
    ScreenObject* child = parent->AddChild("c");
    // Under a hidden parent even Awake is held back. It comes with the first activation, followed
    // by the rest of the usual order.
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
    // Destroy only marks the object, and the Step carries it out. After that the plain pointer r
    // must not be used, while the handle answers null.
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
    // A name with slashes is followed as a path, while a bare name matches at any depth. Find
    // passes over hidden objects, here B through its parent A; FindAny returns them too.
    EXPECT_EQ(engine.Find("Root/A/B"), b);
    EXPECT_EQ(engine.Find("B"), b);
    EXPECT_EQ(root->Find("A/B"), b);
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), r);
    a->SetActive(false);
    EXPECT_EQ(engine.Find("B"), nullptr);
    EXPECT_EQ(engine.FindAny("B"), b);
}

TEST_F(EngineTest, ScreenLoadReplacesAndPersistentObjectsStay) {
    // Registering only stores the function that builds the screen. The objects are there after the
    // Step that follows LoadScreen.
    engine.screens().Register("one", [](Screen& s) { s.CreateRoot("OneRoot")->AddComponent<Recorder>("one"); });
    engine.screens().Register("two", [](Screen& s) { s.CreateRoot("TwoRoot"); });
    std::vector<std::string> loaded;
    engine.screens().AddLoadedListener([&](const std::string& n) { loaded.push_back(n); });
    engine.screens().LoadScreen("one");
    engine.Step(0.016f);
    ASSERT_NE(engine.Find("OneRoot"), nullptr);
    // Without DontDestroyOnLoad the next load would take Keeper away together with the objects of
    // the first screen.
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
    // One screen is registered by path and loaded by its bare name, the other the opposite way
    // round, so the match on the last segment has to work in both directions.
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
    // Compared by its last segment, so the test does not depend on which of the two forms the
    // manager keeps.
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
    // Three lines of 24 make 72 units, more than the box height of 50. At size 10 the same text
    // needs only 24 units and fits.
    EXPECT_TRUE(text->Overflows());
    EXPECT_FALSE(text->Overflows(10));  // 20 to a line: two lines of 12
    text->text = "<b>ab</b>\ncd";       // tags take no room; a line break starts a line
    EXPECT_EQ(text->LayoutSize(20), (Vec2{20, 48}));
    root->rect.localScale = {2, 2};
    EXPECT_EQ(text->BoxSize(), (Vec2{100, 50}));  // its own units, whatever the scale above
}

TEST_F(EngineTest, BackgroundLoadHoldsAtNinetyPercentUntilReleased) {
    engine.screens().Register("lobby", [](Screen& s) { s.CreateRoot("Lobby"); });
    auto op = engine.screens().LoadScreenAsync("lobby");
    // With activation held back, progress stops at 0.9 however many frames pass, and the screen's
    // root cannot be found yet. Once released, a single Step finishes the load.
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
    // The buttons share their centre, so a tap on one lies inside the other as well, and the
    // sorting order of the canvases decides which gets it.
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
    // Hiding differs from disabling: a hidden button no longer blocks, so the same spot now
    // reaches the button below.
    over->object().SetActive(false);
    engine.PostTap(&under->object());
    engine.Step(0.016f);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(EngineTest, RectFollowsAnchorsPivotAndScale) {
    ScreenObject* root = engine.CreateObject("Root");
    root->rect.Stretch();
    ScreenObject* box = root->AddChild("Box");
    // With anchors and pivot at the corner, the position is the rectangle's minimum: 10 + 100
    // gives 110. Scaling works from the pivot, so the minimum stays in place and the maximum
    // becomes 10 + 200 = 210 and 20 + 100 = 120.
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
        // Starts at a value no frame delta has, so an Update that never ran cannot pass for one
        // with a delta of 0.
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
    // The first frame after a resume reports no elapsed time, whatever was passed to Step, so time
    // spent away does not push animations forward. The next frame is back to normal.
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
    // Only the address of this variable matters: it is the key under which the three requests
    // count as one.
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
    // The scale of 2 is what makes this case hard. The row's 500 by 100 units cover 1000 by 200 on
    // screen, and under the unscaled list it can keep that size only by taking on the scale
    // itself.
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
    // A small tolerance, because the local values are worked out anew in floating point.
    EXPECT_NEAR(after.min.x, before.min.x, 1e-3);
    EXPECT_NEAR(after.min.y, before.min.y, 1e-3);
    EXPECT_NEAR(after.max.x, before.max.x, 1e-3);
    EXPECT_NEAR(after.max.y, before.max.y, 1e-3);
    EXPECT_FLOAT_EQ(row->rect.localScale.x, 2);

    // The plain form keeps the local values instead.
    const Vec2 local = row->rect.anchoredPosition;
    // The same local position under a scaled parent may be another place on screen; only the local
    // value is promised here.
    row->SetParent(content);
    EXPECT_EQ(row->rect.anchoredPosition, local);
}

// A recorder whose Start and Update can act on the scene.
class Actor : public Recorder {
  public:
    using Recorder::Recorder;
    // Optional hooks, run after the call has been noted, so whatever they cause is listed behind
    // the Start or Update that caused it.
    std::function<void()> onStart, onUpdate;
    int updates = 0;
    void Start() override {
        Recorder::Start();
        if (onStart) onStart();
    }
    void Update(float dt) override {
        Recorder::Update(dt);
        ++updates;
        if (onUpdate) onUpdate();
    }
};

TEST_F(EngineTest, UpdatesKeepTheirOrderThroughChangesInTheFrame) {
    // Registration order a..e; p is e's parent.
    auto* a = engine.CreateObject("a")->AddComponent<Actor>("a");
    auto* b = engine.CreateObject("b")->AddComponent<Actor>("b");
    auto* c = engine.CreateObject("c")->AddComponent<Actor>("c");
    auto* d = engine.CreateObject("d")->AddComponent<Actor>("d");
    ScreenObject* p = engine.CreateObject("p");
    p->AddChild("e")->AddComponent<Actor>("e");
    // Gets the Start calls over with, so that the lists below hold only what the changes cause.
    engine.Step(0.016f);
    c->SetEnabled(false);
    p->SetActive(false);
    calls.clear();

    Actor* f = nullptr;
    b->onUpdate = [&] {
        d->SetEnabled(false);  // later: skipped this frame
        c->SetEnabled(true);   // later: updated this frame
        a->object().SetActive(false);
        a->object().SetActive(true);                             // earlier: not updated twice
        p->SetActive(true);                                      // later, through its parent: updated this frame
        f = engine.CreateObject("f")->AddComponent<Actor>("f");  // new: starts next frame
        // Kept as the last statement, because it replaces the very function that is running and
        // its captures must not be used afterwards.
        b->onUpdate = nullptr;
    };
    engine.Step(0.016f);
    // Notes from d.OnDisable to f.OnEnable come from inside b's Update, as enabling and disabling
    // take effect at once. The pass then goes on to c and e in their old places, while f has been
    // awoken but must wait for its Start.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Update", "b.Update", "d.OnDisable", "c.OnEnable", "a.OnDisable",
                                        "a.OnEnable", "e.OnEnable", "f.Awake", "f.OnEnable", "c.Update", "e.Update"}));
    calls.clear();
    engine.Step(0.016f);
    // The new behaviour's Start comes ahead of all Updates. a was hidden and shown again but still
    // runs first, so it kept its place in the order.
    EXPECT_EQ(calls, (std::vector<std::string>{"f.Start", "a.Update", "b.Update", "c.Update", "e.Update", "f.Update"}));
    ASSERT_NE(f, nullptr);
}

// Plain recorders and actors do not note a late pass, so only behaviours of this type show up
// there.
class LateActor : public Recorder {
  public:
    using Recorder::Recorder;
    void LateUpdate(float) override { Note(name + ".LateUpdate"); }
};

TEST_F(EngineTest, TheLatePassFollowsEveryUpdateOfTheFrame) {
    engine.CreateObject("a")->AddComponent<LateActor>("a");
    auto* b = engine.CreateObject("b")->AddComponent<LateActor>("b");
    engine.CreateObject("c")->AddComponent<Actor>("c");
    calls.clear();
    engine.Step(0.016f);
    // Three full passes over the behaviours: each Start, then each Update, then each LateUpdate.
    // c, an Actor, adds nothing to the last one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update",
                                               "a.LateUpdate", "b.LateUpdate"}));
    calls.clear();
    b->SetEnabled(false);
    engine.Step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.OnDisable", "a.Update", "c.Update", "a.LateUpdate"}));
    calls.clear();
    b->SetEnabled(true);
    engine.Step(0.016f);
    // Enabled again, b returns between a and c in the Update pass rather than going to the end.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.OnEnable", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(EngineTest, DestroyedBehavioursStopAtOnceAndLeaveAtTheEndOfTheFrame) {
    auto* a = engine.CreateObject("a")->AddComponent<Actor>("a");
    auto* b = engine.CreateObject("b")->AddComponent<Actor>("b");
    ScreenObject* holder = engine.CreateObject("holder");
    auto* c = holder->AddComponent<Actor>("c");
    holder->AddComponent<Actor>("d");
    engine.Step(0.016f);
    calls.clear();
    a->onUpdate = [&] {
        b->object().Destroy();  // later in this frame: no more Update
        c->DestroyComponent();  // one component of an object, the other stays
        a->onUpdate = nullptr;
    };
    engine.Step(0.016f);
    // The Update of d shows that the pass went on past the destroyed ones. OnDisable and OnDestroy
    // follow after the last Update, here with the single component c ahead of the object b,
    // although b was destroyed first.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "d.Update", "c.OnDisable", "c.OnDestroy", "b.OnDisable",
                                               "b.OnDestroy"}));
    calls.clear();
    engine.Step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "d.Update"}));
}

TEST_F(EngineTest, StartComesOnceInTheFrameABehaviourFirstRuns) {
    // x and z are registered (awoken) and then hidden before their first frame; y shows both from its
    // Start: z, later in the order, starts in the same pass; x, earlier, in the next frame.
    ScreenObject* xo = engine.CreateObject("x");
    auto* x = xo->AddComponent<Actor>("x");
    auto* y = engine.CreateObject("y")->AddComponent<Actor>("y");
    ScreenObject* zo = engine.CreateObject("z");
    zo->AddComponent<Actor>("z");
    xo->SetActive(false);
    zo->SetActive(false);
    calls.clear();
    y->onStart = [&] {
        xo->SetActive(true);
        zo->SetActive(true);
    };
    engine.Step(0.016f);
    // The pass over Start had already gone by x when y showed it. Having no Start yet, x gets no
    // Update in this frame either, which is why its count is 1 after two frames.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"y.Start", "x.OnEnable", "z.OnEnable", "z.Start", "y.Update", "z.Update"}));
    calls.clear();
    engine.Step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Start", "x.Update", "y.Update", "z.Update"}));
    EXPECT_EQ(x->updates, 1);
}

TEST_F(EngineTest, ActiveInHierarchyFollowsActivationAndParents) {
    ScreenObject* shown = engine.CreateObject("shown");
    ScreenObject* hidden = engine.CreateObject("hidden");
    hidden->SetActive(false);
    ScreenObject* c = shown->AddChild("c");
    ScreenObject* d = c->AddChild("d");
    auto* actor = d->AddComponent<Actor>("d");
    // One change and the activity expected of c and d after it. The cases build on one another:
    // each starts from the state the one before left behind, so their order cannot be changed.
    struct Case {
        const char* what;
        std::function<void()> act;
        bool c, d;
    };
    const std::vector<Case> cases = {
        {"under a hidden parent", [&] { c->SetParent(hidden); }, false, false},
        {"the parent shown", [&] { hidden->SetActive(true); }, true, true},
        {"hidden itself", [&] { c->SetActive(false); }, false, false},
        {"moved to a root, still hidden", [&] { c->SetParent(nullptr); }, false, false},
        {"shown as a root", [&] { c->SetActive(true); }, true, true},
        {"child hidden alone", [&] { d->SetActive(false); }, true, false},
        {"back under the first parent", [&] { c->SetParent(shown); }, true, false},
        {"child shown", [&] { d->SetActive(true); }, true, true},
        {"first parent hidden", [&] { shown->SetActive(false); }, false, false},
    };
    for (const Case& k : cases) {
        k.act();
        EXPECT_EQ(c->activeInHierarchy(), k.c) << k.what;
        EXPECT_EQ(d->activeInHierarchy(), k.d) << k.what;
        const int before = actor->updates;
        // Beyond the flag, a real frame must agree with it: d's actor gets exactly one Update
        // while d is active in the hierarchy and none otherwise.
        engine.Step(0.016f);
        EXPECT_EQ(actor->updates - before, k.d ? 1 : 0) << k.what;
    }
}

TEST_F(EngineTest, TheActiveCanvasesAreKnownWithoutASearch) {
    ScreenObject* root = engine.CreateObject("Root");
    ScreenObject* shown = root->AddChild("Shown");
    ScreenObject* hidden = root->AddChild("Hidden");
    ScreenObject* going = root->AddChild("Going");
    auto* a = shown->AddComponent<Canvas>();
    hidden->AddComponent<Canvas>();
    going->AddComponent<Canvas>();
    hidden->SetActive(false);
    engine.Step(0.016f);
    // No Step follows before the first visit, so a canvas that is only marked for destruction must
    // already be left out.
    going->Destroy();
    auto visited = [this] {
        std::vector<std::string> names;
        engine.ForEachActiveCanvas([&](Canvas& c) { names.push_back(c.object().name); });
        return names;
    };
    // The count is taken here and compared at the end, so neither visiting the canvases nor
    // changing them in between may fall back on searching the object tree.
    const std::uint64_t searches = engine.treeSearches();
    EXPECT_EQ(visited(), (std::vector<std::string>{"Shown"}));
    hidden->SetActive(true);
    // Showing the object is enough; the canvas is listed again without a Step.
    EXPECT_EQ(visited(), (std::vector<std::string>{"Shown", "Hidden"}));
    a->DestroyComponent();
    engine.Step(0.016f);
    EXPECT_EQ(visited(), (std::vector<std::string>{"Hidden"}));
    EXPECT_EQ(engine.treeSearches(), searches);
}

TEST_F(EngineTest, TapsFindTheTopmostTargetThatTakesThem) {
    // Canvas layout: everything centred on the 1080x1920 canvas, so (540, 960) is the middle.
    ScreenObject* root = engine.CreateObject("Root");
    root->rect.Stretch();
    root->AddComponent<Canvas>();
    Button* bottom = MakeButton(root, "Bottom", {0, 0}, {800, 800}, "");
    Button* top = MakeButton(root, "Top", {-200, 0}, {200, 200}, "");  // later sibling: drawn over Bottom
    // A masked panel on the right whose button sticks out beyond the mask.
    ScreenObject* masked = MakeObject(root, "Masked", {250, 0}, {100, 100});
    // The mask spans 200 to 300 across and -50 to 50 up from the middle, while the button inside
    // spans 100 to 400 and -150 to 150. So (250, 0) hits the button, but (250, 120) lies outside
    // the mask and falls through to Bottom.
    masked->AddComponent<Mask>();
    MakeButton(masked, "Clipped", {0, 0}, {300, 300}, "");
    // A group that lets touches through, over the bottom one.
    ScreenObject* ghost = MakeObject(root, "Ghost", {0, 300}, {200, 200});
    // The setting covers the whole group, so the button inside it lets touches through as well.
    ghost->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    MakeButton(ghost, "GhostButton", {0, 0}, {200, 200}, "");
    // A decoration that takes no touches, and a hidden overlay.
    MakeImage(root, "Decoration", {0, -300}, {200, 200})->raycastTarget = false;
    MakeButton(root, "Hidden", {200, -300}, {200, 200}, "")->object().SetActive(false);
    // A higher canvas wins over drawing order; a disabled one takes nothing.
    ScreenObject* popup = MakeObject(root, "Popup", {-300, -300}, {100, 100});
    auto* popupCanvas = popup->AddComponent<Canvas>();
    // Gives the nested canvas an order of its own. With 3 it beats the root canvas, which is left
    // at its default, and so also AbovePopup, which is drawn later at the same spot.
    popupCanvas->overrideSorting = true;
    popupCanvas->sortingOrder = 3;
    Button* popupButton = MakeButton(popup, "PopupButton", {0, 0}, {100, 100}, "");
    MakeButton(root, "AbovePopup", {-300, -300}, {100, 100}, "");
    ScreenObject* off = MakeObject(root, "Off", {300, 300}, {100, 100});
    // The object itself stays active; disabling the canvas alone is enough to keep its button from
    // taking touches.
    off->AddComponent<Canvas>()->SetEnabled(false);
    MakeButton(off, "OffButton", {0, 0}, {100, 100}, "");

    auto hitAt = [&](Vec2 p) -> std::string {
        Graphic* g = engine.events().Raycast(p);
        return g ? g->object().name : std::string("none");
    };
    // The points below are offsets from this one. Bottom reaches 400 units each way, so (450, 0)
    // misses everything, and Top spans -300 to -100 across, so (0, 0) misses Top and hits Bottom.
    const Vec2 mid{540, 960};
    struct Case {
        Vec2 at;
        std::string hit;
    } cases[] = {
        {{-200, 0}, "Top"},
        {{0, 0}, "Bottom"},
        {{250, 0}, "Clipped"},          // inside the mask
        {{250, 120}, "Bottom"},         // the button's part outside the mask
        {{0, 300}, "Bottom"},           // through the group
        {{0, -300}, "Bottom"},          // through the decoration
        {{200, -300}, "Bottom"},        // the hidden overlay
        {{-300, -300}, "PopupButton"},  // the higher canvas, though drawn earlier
        {{300, 300}, "Bottom"},         // the disabled canvas
        {{450, 0}, "none"},             // outside everything
    };
    for (const Case& k : cases) EXPECT_EQ(hitAt(mid + k.at), k.hit) << k.at.x << "," << k.at.y;

    // Each tap reaches what the raycast finds.
    int topClicks = 0, popupClicks = 0, bottomClicks = 0;
    top->onClick.AddListener([&] { ++topClicks; });
    popupButton->onClick.AddListener([&] { ++popupClicks; });
    bottom->onClick.AddListener([&] { ++bottomClicks; });
    // Three taps are posted before one Step, so a single frame must deliver each of them to its
    // own target. The last goes through the ghost group to Bottom.
    engine.PostTap(mid + Vec2{-200, 0});
    engine.PostTap(mid + Vec2{-300, -300});
    engine.PostTap(mid + Vec2{0, 300});
    engine.Step(0.016f);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(bottomClicks, 1);
}

}  // namespace
