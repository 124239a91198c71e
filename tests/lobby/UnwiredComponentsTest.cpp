// The small components that only a screen layout would carry: what each does on its own frames and
// when a layout's button calls it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameSettingsManager.h"
#include "core/StoreFixture.h"
#include "lobby/CollectionEffect.h"
#include "lobby/FadeIn.h"
#include "lobby/FadeOut.h"
#include "lobby/LevelProgressController.h"
#include "lobby/Movement.h"
#include "lobby/RewardScreenAnim.h"
#include "lobby/SetRendererLayer.h"
#include "lobby/ShowHideObject.h"
#include "lobby/SoundManager.h"
#include "lobby/StatusLogUI.h"
#include "lobby/ZoomIn.h"
#include "lobby/ZoomOut.h"
#include "lobby/popUpManagement.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "round/ScreenPoints.h"

namespace {

using engine::Vec2;

class UnwiredComponentsTest : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::Services::Set<engine::Audio>(&audio);
        popUpManagement::popupActiveAudio.clear();
    }
    void TearDown() override {
        popUpManagement::popupActiveAudio.clear();
        StoreFixture::TearDown();
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    void RunFor(double seconds, float dt = 0.01f) {
        const double end = engine.time() + seconds;
        while (engine.time() < end - 1e-9) engine.Step(dt);
    }
    engine::ScreenObject* Picture(const char* name, float alpha) {
        engine::ScreenObject* o = engine.CreateObject(name);
        o->AddComponent<engine::Image>()->color.a = alpha;
        return o;
    }

    engine::HeadlessAudio audio;
};

// The per-frame fades and zooms, all stepped together at 0.1 s a frame: the frame in which each switches
// itself off, and where it ends; one never switched on changes nothing.
TEST_F(UnwiredComponentsTest, FadesAndZoomsStepEachFrameAndSwitchThemselvesOff) {
    auto alphaOf = [](engine::ScreenObject* o) { return [o] { return o->GetComponent<engine::Image>()->color.a; }; };
    auto scaleOf = [](engine::ScreenObject* o) { return [o] { return o->rect.localScale.x; }; };
    engine::ScreenObject* fadingIn = Picture("fade in", 0);
    auto* fadeIn = fadingIn->AddComponent<FadeIn>();
    fadeIn->SetInfo();
    engine::ScreenObject* fadingOut = Picture("fade out", 0.5f);
    auto* fadeOut = fadingOut->AddComponent<FadeOut>();
    fadeOut->SetInfo();
    engine::ScreenObject* resting = Picture("resting", 0.2f);
    auto* idle = resting->AddComponent<FadeIn>();
    engine::ScreenObject* growing = engine.CreateObject("zoom in");
    auto* zoomIn = growing->AddComponent<ZoomIn>();
    zoomIn->SetInfo(3);
    engine::ScreenObject* shrinking = engine.CreateObject("zoom out");
    shrinking->rect.localScale = {3, 3};
    auto* zoomOut = shrinking->AddComponent<ZoomOut>();
    zoomOut->SetInfo(1);

    struct Case {
        const char* what;
        const bool* on;
        std::function<float()> value;
        int offInFrame;  // 0: never on; -1: it stays on
        float end;
        int seenOff = -1;
    } cases[] = {
        {"fade in", &fadeIn->isOk, alphaOf(fadingIn), 17, 1},         // 0.06 a frame: 0.96 after 16, opaque at 17
        {"fade out", &fadeOut->isOk, alphaOf(fadingOut), 15, 0.05f},  // 0.03 a frame from 0.5: below 0.07 at 15
        {"never switched on", &idle->isOk, alphaOf(resting), 0, 0.2f},
        {"zoom in", &zoomIn->isOk, scaleOf(growing), 11, 3},      // half the way a frame: within 0.001 at 11
        {"zoom out", &zoomOut->isOk, scaleOf(shrinking), -1, 1},  // never switches itself off
    };
    for (Case& c : cases)
        if (!*c.on) c.seenOff = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        engine.Step(0.1f);
        for (Case& c : cases)
            if (c.seenOff < 0 && !*c.on) c.seenOff = frame;
    }
    for (const Case& c : cases) {
        EXPECT_EQ(c.seenOff, c.offInFrame) << c.what;
        EXPECT_NEAR(c.value(), c.end, 0.002f) << c.what;
    }
}

// The move takes sin(elapsed / lerpTime x 0.3 pi) of the way left each frame: slow at first, and it
// reaches the target; switched off it stays, though its clock runs.
TEST_F(UnwiredComponentsTest, AMovementClosesOnItsTargetFasterFrameByFrame) {
    engine::ScreenObject* from = engine.CreateObject("from");
    engine::ScreenObject* to = engine.CreateObject("to");
    ScreenPoints::SetWorldPosition(*from, {100, 100});
    ScreenPoints::SetWorldPosition(*to, {1100, 100});
    engine::ScreenObject* mover = engine.CreateObject("mover");
    ScreenPoints::SetWorldPosition(*mover, {100, 100});
    auto* move = mover->AddComponent<Movement>();
    move->SetInfo(from, to);
    engine.Step(0.1f);
    EXPECT_NEAR(ScreenPoints::WorldPosition(*mover).x, 100 + 1000 * std::sin(0.1f * 3.14159265f * 0.3f), 0.5f);
    Frames(20);
    EXPECT_NEAR(ScreenPoints::WorldPosition(*mover).x, 1100, 0.5f);
    EXPECT_FLOAT_EQ(move->currentLerpTime, 1);  // capped at lerpTime

    engine::ScreenObject* idle = engine.CreateObject("idle");
    ScreenPoints::SetWorldPosition(*idle, {100, 100});
    auto* still = idle->AddComponent<Movement>();
    still->lastGo = engine::Weak<engine::ScreenObject>(to);
    Frames(3);
    EXPECT_NEAR(ScreenPoints::WorldPosition(*idle).x, 100, 1e-3f);
    EXPECT_NEAR(still->currentLerpTime, 0.3f, 1e-4f);
}

// What each of the start-only components leaves behind when its object starts.
TEST_F(UnwiredComponentsTest, StartOnlyComponentsSetTheirObjectOnce) {
    engine::ScreenObject* hidden = engine.CreateObject("hidden");
    hidden->AddComponent<ShowHideObject>()->bHide = true;
    engine::ScreenObject* shown = engine.CreateObject("shown");
    shown->AddComponent<ShowHideObject>()->bHide = false;
    engine::ScreenObject* layered = engine.CreateObject("layered");
    auto* layer = layered->AddComponent<SetRendererLayer>();
    layer->layerName = "Effects";
    layer->layerOrder = 7;
    engine::ScreenObject* status = engine.CreateObject("status");
    engine::Text* line = status->AddComponent<engine::Text>();
    auto* log = status->AddComponent<StatusLogUI>();
    engine.Step(0.016f);

    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(shown->activeSelf());
    ASSERT_NE(layered->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(layered->GetComponent<engine::Canvas>()->sortingOrder, 7);
    EXPECT_TRUE(layered->GetComponent<engine::Canvas>()->overrideSorting);

    // The status line takes every text until it reads "game loading...", which it keeps.
    struct Step {
        const char* set;
        const char* reads;
    } steps[] = {{"Getting player data", "Getting player data"},
                 {"game loading...", "game loading..."},
                 {"Done", "game loading..."}};
    for (const Step& s : steps) {
        log->SetText(s.set);
        EXPECT_EQ(line->text, s.reads) << s.set;
    }
}

// The XP bar of the player's level runs from where the level began to where the next one begins.
TEST_F(UnwiredComponentsTest, TheLevelBarShowsTheXpWithinTheLevelCappedAtItsEnd) {
    struct Case {
        int level, xp;
        float fill;
    } cases[] = {
        {3, 212, 0.5f},  // level 3 runs from 140 to 284
        {3, 140, 0},     // just reached
        {3, 9000, 1},    // beyond the level: a full bar
        {1, 10, 0.5f},   // level 1 runs from 0 to 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.xp) + " XP");
        store->level = c.level;
        store->nXps = c.xp;
        engine::ScreenObject* o = engine.CreateObject("level bar");
        auto* bar = o->AddComponent<LevelProgressController>();
        engine::Image* fill = engine::MakeImage(o, "fill", {0, 0}, {100, 10});
        engine::Text* text = engine::MakeText(o, "level", {0, 0}, {100, 10}, "");
        bar->slider = engine::Weak<engine::Image>(fill);
        bar->levelText = engine::Weak<engine::Text>(text);
        engine.Step(0.016f);
        EXPECT_NEAR(fill->fillAmount, c.fill, 1e-4f);
        EXPECT_EQ(text->text, std::to_string(c.level));
    }
}

// The first copy's clip is the one every copy plays, and only with the sound switch on; the panel shows
// and hides either way.
TEST_F(UnwiredComponentsTest, PanelsShareTheFirstCopysClipAndPlayItOnlyWithSoundOn) {
    Add<GameSettingsManager>("GameSettingsManager");
    engine::ScreenObject* firstPanel = engine.CreateObject("first panel");
    engine::ScreenObject* secondPanel = engine.CreateObject("second panel");
    auto* first = Add<popUpManagement>("first");
    first->closeSoundClip = "close_first";  // no open clip: its close clip is the shared one
    first->popUpPanel = engine::Weak<engine::ScreenObject>(firstPanel);
    auto* second = Add<popUpManagement>("second");
    second->openPopUpSoundClip = "open_second";
    second->popUpPanel = engine::Weak<engine::ScreenObject>(secondPanel);
    engine.Step(0.016f);
    EXPECT_EQ(popUpManagement::popupActiveAudio, "close_first");

    struct Step {
        bool sound;
        std::function<void()> act;
        std::vector<std::string> clips;
        bool firstShown, secondShown;
    } steps[] = {
        {true, [&] { first->showThePanel(); }, {"close_first"}, true, true},
        {true, [&] { second->hideThePanel(); }, {"close_first"}, true, false},
        {false, [&] { second->showThePanel(); }, {}, true, true},
        {false, [&] { first->hideThePanel(); }, {}, false, true},
    };
    for (const Step& s : steps) {
        store->settingsData.sound = s.sound;
        audio.calls.clear();
        s.act();
        EXPECT_EQ(audio.PlayedClips(), s.clips);
        EXPECT_EQ(firstPanel->activeSelf(), s.firstShown);
        EXPECT_EQ(secondPanel->activeSelf(), s.secondShown);
    }
    // Its time scale change comes a second later.
    first->stopbg(0.5f);
    RunFor(0.9);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.5f);
    engine.SetTimeScale(1);
}

// The reward items pop in one a second, each with the screen's sound, first after a second; then nothing.
TEST_F(UnwiredComponentsTest, RewardItemsPopInOneASecondWithTheScreensSound) {
    Add<SoundManager>("sounds");
    engine::ScreenObject* items = engine.CreateObject("items");
    std::vector<engine::ScreenObject*> item;
    for (int i = 0; i < 2; ++i) item.push_back(items->AddChild("item " + std::to_string(i)));
    engine::ScreenObject* holder = engine.CreateObject("screen");
    holder->SetActive(false);
    auto* anim = holder->AddComponent<RewardScreenAnim>();
    anim->target = engine::Weak<engine::ScreenObject>(items);
    anim->clip = "reward_pop";
    anim->timee = 0.22f;
    holder->SetActive(true);
    RunFor(0.95);
    EXPECT_EQ(item[0]->rect.localScale, (Vec2{1, 1}));
    RunFor(0.1);
    EXPECT_GT(item[0]->rect.localScale.x, 1.8f);  // set to 2, on its way to 1.8
    EXPECT_EQ(audio.PlayedClips(), std::vector<std::string>{"reward_pop"});
    RunFor(0.5);
    EXPECT_NEAR(item[0]->rect.localScale.x, 1, 1e-3f);  // 1.8 in 0.2 s, then 1 in 0.22 s
    EXPECT_EQ(item[1]->rect.localScale, (Vec2{1, 1}));
    RunFor(1.5);
    EXPECT_EQ(audio.PlayedClips().size(), 2u);
    RunFor(2);
    EXPECT_EQ(audio.PlayedClips().size(), 2u);  // the queue is empty
}

// The collected-item effect: each stage is added at its time, and the copy is gone 1.7 s in.
TEST_F(UnwiredComponentsTest, TheCollectionEffectAddsEachStageAtItsTimeAndRemovesTheCopy) {
    engine::ScreenObject* canvas = engine.CreateObject("Canvas");
    engine::ScreenObject* from = engine.CreateObject("from");
    engine::ScreenObject* to = engine.CreateObject("to");
    ScreenPoints::SetWorldPosition(*from, {200, 300});
    ScreenPoints::SetWorldPosition(*to, {800, 1500});
    auto* effect = Add<CollectionEffect>("effect");
    engine.Step(0.01f);
    ASSERT_EQ(CollectionEffect::instance(), effect);
    effect->MovementEffect(from, to);
    engine::ScreenObject* copy = canvas->Find("NewGo");
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(ScreenPoints::WorldPosition(*copy).x, 200, 1e-3f);
    engine::Weak<engine::ScreenObject> alive(copy);
    struct Stage {
        double at;
        std::function<bool()> present;
    } stages[] = {
        {0.15, [&] { return copy->GetComponent<FadeIn>() != nullptr && copy->GetComponent<ZoomIn>() == nullptr; }},
        {0.35, [&] { return copy->GetComponent<ZoomIn>() != nullptr && copy->GetComponent<Movement>() == nullptr; }},
        {0.55, [&] { return copy->GetComponent<Movement>() != nullptr && copy->GetComponent<ZoomOut>() == nullptr; }},
        {0.75, [&] { return copy->GetComponent<ZoomOut>() != nullptr && copy->GetComponent<FadeOut>() == nullptr; }},
        {1.05, [&] { return copy->GetComponent<FadeOut>() != nullptr; }},
    };
    const double start = engine.time();
    for (const Stage& s : stages) {
        RunFor(start + s.at - engine.time());
        ASSERT_TRUE(alive.get()) << s.at;
        EXPECT_TRUE(s.present()) << s.at;
    }
    RunFor(start + 1.75 - engine.time());
    EXPECT_EQ(alive.get(), nullptr);
}

}  // namespace
