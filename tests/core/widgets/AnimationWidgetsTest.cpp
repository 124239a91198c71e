/*
 * Drives small UI widgets on a headless engine, frame by frame, and compares an object's scale,
 * position, rotation, text size or visibility with what is expected at that moment. WidgetTest
 * keeps its own clock beside the engine, and RunTo takes absolute times, so the times in one test
 * must rise. Where a widget needs its setup when it wakes, the object is built inactive, filled in
 * and only then switched on. BingoLinesTest works the same way on top of StoreFixture, with the
 * game settings put in place before the panel wakes.
 */
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "core/GameSettingsManager.h"
#include "core/StoreFixture.h"
#include "core/widgets/AnimationManager.h"
#include "core/widgets/BingoLinesPanelScript.h"
#include "core/widgets/ButtonAssetClickFixer.h"
#include "core/widgets/PressedButtonStateScript.h"
#include "core/widgets/TextPanelFixerScript.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/ui.h"

using engine::Vec2;

namespace {

class WidgetTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    double clock = 0;
    // Steps until the clock reaches an absolute time; a time already passed does nothing. The stop
    // can come one step late, because dt is a float: 69 steps of 0.01f add up to about 0.68999998,
    // still below 0.69 - 1e-9, so RunTo(0.69) takes a 70th step. A direct engine.Step does not
    // move the clock.
    void RunTo(double at, float dt = 0.01f) {
        while (clock < at - 1e-9) {
            engine.Step(dt);
            clock += dt;
        }
    }
    // An object built inactive, so that its components wake only when it is switched on.
    engine::ScreenObject* Inactive(const char* name) {
        engine::ScreenObject* o = engine.CreateObject(name);
        o->SetActive(false);
        return o;
    }
};

// Fills the three fields the steps here share; distance and rotation keep their defaults until the
// caller sets them. A null object gives a step without a target, which the chain test needs.
ButtonAnimation Step(engine::ScreenObject* o, ButtonAnimation::states kind, float duration) {
    ButtonAnimation step;
    step.objectToAnim = engine::Weak<engine::ScreenObject>(o);
    step.StateName = kind;
    step.duration = duration;
    return step;
}

// One by one: a centre punch of 0.3 s lasts 0.3 + 0.4 s, a vertical punch 0.25 + 0.4 s; endless steps and
// missing objects take no time, so the chained set starts at 1.35 s.
TEST_F(WidgetTest, OneByOneChainStartsItsNextSetWhenItEnds) {
    engine::ScreenObject* a = engine.CreateObject("a");
    engine::ScreenObject* b = engine.CreateObject("b");
    engine::ScreenObject* spinner = engine.CreateObject("spinner");
    engine::ScreenObject* next = engine.CreateObject("next");
    engine::ScreenObject* nextHolder = Inactive("nextSet");
    auto* nextSet = nextHolder->AddComponent<AnimationManager>();
    nextSet->objectsToAnimate = {Step(next, ButtonAnimation::states::CentrePunch, 0.3f)};
    // Disabled before its object is switched on, so the set does not run by itself. The callback
    // of the first set should enable it, and until then its target keeps its full scale.
    nextSet->SetEnabled(false);
    nextHolder->SetActive(true);

    engine::ScreenObject* holder = Inactive("set");
    auto* set = holder->AddComponent<AnimationManager>();
    // Its 5 s would push the chained set past 6 s if a step without an object were counted, so the
    // check at 1.37 s also shows that it is skipped.
    ButtonAnimation missing = Step(nullptr, ButtonAnimation::states::CentrePunch, 5);
    ButtonAnimation circular = Step(spinner, ButtonAnimation::states::CirularPunch, 0.5f);
    circular.rotationVal = 20;
    circular.virbration = 4;
    set->objectsToAnimate = {Step(a, ButtonAnimation::states::CentrePunch, 0.3f), missing, circular,
                             Step(spinner, ButtonAnimation::states::Rotate360, 2),
                             Step(b, ButtonAnimation::states::VerticalPunch, 0.3f)};
    set->doCall = true;
    set->callBackObject = engine::Weak<engine::ScreenObject>(nextHolder);
    holder->SetActive(true);
    // Every start state at once.
    EXPECT_EQ(a->rect.localScale, (Vec2{0, 0}));
    // A vertical punch grows from a flat line: the width is full and only the height begins at 0.
    EXPECT_EQ(b->rect.localScale, (Vec2{1, 0}));

    RunTo(0.69);
    EXPECT_EQ(b->rect.localScale, (Vec2{1, 0}));  // waits for the centre punch
    RunTo(0.75);
    EXPECT_GT(b->rect.localScale.y, 0);
    // The second timed step ends at 0.7 + 0.65 = 1.35 s, so 1.33 and 1.37 stand on either side of
    // the hand-over.
    RunTo(1.33);
    EXPECT_FALSE(nextSet->enabled());
    EXPECT_EQ(next->rect.localScale, (Vec2{1, 1}));
    RunTo(1.37);
    EXPECT_TRUE(nextSet->enabled());
    EXPECT_LT(next->rect.localScale.x, 0.2f);  // its centre punch began from nothing
    EXPECT_NEAR(a->rect.localScale.x, 1, 1e-4);
    EXPECT_NEAR(b->rect.localScale.y, 1, 1e-4);
    RunTo(3.2);
    // The spinner's turn came at about 0.7 s, so at 3.2 s it has been turning for 2.5 s, longer
    // than the 2 s of its step. An angle above 360 shows that it adds up instead of starting again
    // at 0.
    EXPECT_GT(spinner->rect.rotation, 360);  // the spin goes on from turn to turn
}

TEST_F(WidgetTest, AtOnceStartsEveryStepTogether) {
    engine::ScreenObject* mover = engine.CreateObject("mover");
    mover->rect.anchoredPosition = {100, 50};
    engine::ScreenObject* grower = engine.CreateObject("grower");
    engine::ScreenObject* holder = Inactive("set");
    auto* set = holder->AddComponent<AnimationManager>();
    set->animType = AnimationManager::AnimationType::AtOnce;
    set->durationAdjustment = 0.1f;
    ButtonAnimation move = Step(mover, ButtonAnimation::states::HorizontalMove, 0.4f);
    move.displacement = 200;
    set->objectsToAnimate = {move, Step(grower, ButtonAnimation::states::HorizontalPunch, 0.2f)};
    holder->SetActive(true);
    // The move starts 200 units left of the laid-out place, 100 - 200 = -100, and travels back to
    // 100; y is not touched.
    EXPECT_EQ(mover->rect.anchoredPosition, (Vec2{-100, 50}));
    EXPECT_EQ(grower->rect.localScale, (Vec2{0, 1}));
    // In a one-by-one set the grower would still be waiting for the 0.4 s move at this point.
    RunTo(0.2);
    EXPECT_GT(grower->rect.localScale.x, 0.5f);
    RunTo(0.6);
    EXPECT_NEAR(mover->rect.anchoredPosition.x, 100, 1e-3);
}

TEST_F(WidgetTest, ATransparentPixelLetsATapThrough) {
    engine::ScreenObject* o = engine.CreateObject("button");
    auto* image = o->AddComponent<engine::Image>();
    o->AddComponent<ButtonAssetClickFixer>();
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(image->alphaHitTestMinimumThreshold, 0.5f);
}

TEST_F(WidgetTest, ADisabledButtonLooksPressed) {
    engine::ScreenObject* o = Inactive("button");
    auto* button = o->AddComponent<engine::Button>();
    button->interactable = false;
    engine::ScreenObject* content = o->AddChild("content");
    content->rect.anchoredPosition = {0, 12};
    auto* pressed = o->AddComponent<PressedButtonStateScript>();
    pressed->contentParent = engine::Weak<engine::ScreenObject>(content);
    o->SetActive(true);
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(content->rect.anchoredPosition, (Vec2{0, 12}));  // disabled from the start: left as laid out
    pressed->OnPointerDown({});
    EXPECT_EQ(content->rect.anchoredPosition, (Vec2{0, 12}));
    // Once the button becomes usable the script takes over the position and moves the content from
    // its laid-out 12 to the resting 0.
    button->interactable = true;
    engine.Step(0.016f);
    EXPECT_EQ(content->rect.anchoredPosition, (Vec2{0, 0}));
    pressed->OnPointerDown({});
    EXPECT_EQ(content->rect.anchoredPosition, (Vec2{0, -5}));
    pressed->OnPointerUp({});
    EXPECT_EQ(content->rect.anchoredPosition, (Vec2{0, 0}));
    // Switching a working button off gives the pressed look without any pointer; a button that was
    // off from the beginning did not get it.
    button->interactable = false;
    engine.Step(0.016f);
    EXPECT_EQ(content->rect.anchoredPosition, (Vec2{0, -5}));
}

// A finger's press reaches the pressed look beside the button that takes the click: the label goes down
// while held and back up when it lifts, and stays on its button either way.
TEST_F(WidgetTest, AFingerOnTheButtonMovesItsLabelWhileHeld) {
    engine::ScreenObject* screen = engine.CreateObject("screen");
    screen->rect.Stretch();
    engine::Button* button = engine::MakeButton(screen, "PlayButton", {0, 0}, {320, 120}, "PLAY");
    PressedButtonStateScript::AddTo(*button);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    engine::ScreenObject* label = button->object().Find("Label");
    engine.Step(0.016f);
    const engine::Vec2 at = engine.WorldRect(button->object()).Center();
    engine.PostTouch({0, at, engine::TouchPhase::Began});
    engine.Step(0.016f);
    EXPECT_EQ(label->rect.anchoredPosition, (Vec2{0, -5}));
    // The label has moved 5 units down and must still lie between the button's lower and upper
    // edges.
    const engine::Rect pressed = engine.WorldRect(*label), face = engine.WorldRect(button->object());
    EXPECT_GE(pressed.min.y, face.min.y);
    EXPECT_LE(pressed.max.y, face.max.y);
    EXPECT_EQ(clicks, 0);
    engine.PostTouch({0, at, engine::TouchPhase::Ended});
    engine.Step(0.016f);
    EXPECT_EQ(label->rect.anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(clicks, 1);
    // A tap (down and up in one frame) clicks once and leaves the label where it rests.
    engine.PostTap(&button->object());
    engine.Step(0.016f);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(label->rect.anchoredPosition, (Vec2{0, 0}));
}

// Headless, a character is half the font size wide: at 20 a 100-unit box holds 10 to a line, 2 lines.
TEST_F(WidgetTest, AnOverflowingTextTakesTheSmallerSizeAndAFittingOneItsOwn) {
    engine::ScreenObject* root = engine.CreateObject("root");
    root->rect.Stretch();
    // The 21 letters need three lines at size 20. At size 10 a letter is 5 units wide, 20 go on a
    // line, and two lines are enough.
    engine::Text* text = engine::MakeText(root, "label", {0, 0}, {100, 50}, "abcdefghijklmnopqrstu", 20);
    auto* fixer = text->object().AddComponent<TextPanelFixerScript>();
    fixer->reducedFontSize = 10;
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(text->fontSize, 10);
    // Short text returns to 20, so the script must remember the first size and not judge by the
    // reduced one now in use.
    text->text = "abcdefgh";
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(text->fontSize, 20);
    text->text = "abcdefghijklmnopqrstuvwxyz";  // fits only at the smaller size: keeps it
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(text->fontSize, 10);
    // Exactly 2 x 10 letters: the box is full but does not overflow, which is the edge of the
    // comparison.
    text->text = "abcdefghijklmnopqrst";  // two full lines at 20
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(text->fontSize, 20);
}

class BingoLinesTest : public StoreFixture {
  protected:
    BingoLinesPanelScript* panel = nullptr;
    std::vector<engine::ScreenObject*> lines;
    double clock = 0;

    // Order matters: the settings with the line duration go in first, then the panel and its lines
    // are built under an inactive holder, and switching the holder on lets the panel wake with a
    // full list. The frame stepped at the end is not counted by the clock.
    void Make(float lineSeconds, int count) {
        GameplayData gameplay;
        gameplay.bingo_lines_sequence_duration = lineSeconds;
        Add<GameConfig>("GameConfig")->SetGameConfig(gameplay);
        engine::ScreenObject* holder = engine.CreateObject("lines");
        holder->SetActive(false);
        panel = holder->AddComponent<BingoLinesPanelScript>();
        for (int i = 1; i <= count; ++i) {
            lines.push_back(holder->AddChild("line " + std::to_string(i)));
            panel->linesList.emplace_back(lines.back());
        }
        holder->SetActive(true);
        engine.Step(0.01f);
    }
    void RunTo(double at) {
        while (clock < at - 1e-9) {
            engine.Step(0.01f);
            clock += 0.01;
        }
    }
    std::string Shown() const {
        std::string s;
        for (auto* line : lines)
            if (line->activeSelf()) s += line->name.substr(5);
        return s;
    }
};

TEST_F(BingoLinesTest, FourLinesTakeTurnsWithCrossFades) {
    Make(2, 4);
    EXPECT_EQ(panel->activeBingoLine, 1);
    RunTo(1.9);
    EXPECT_EQ(Shown(), "1");
    EXPECT_FLOAT_EQ(panel->linesCanvasGroups[0]->alpha, 1);
    RunTo(2.05);
    EXPECT_EQ(Shown(), "12");  // the first fades out as the second fades in
    RunTo(2.3);
    EXPECT_EQ(Shown(), "2");
    RunTo(6.3);
    EXPECT_EQ(Shown(), "4");
    RunTo(8.3);
    EXPECT_EQ(Shown(), "1");
}

// The log is emptied first, so that the message found can only come from this panel.
// activeBingoLine stays 0, which stands for no line, since the first line is 1.
TEST_F(BingoLinesTest, NoLinesOrNoDurationIsLoggedAndChangesNothing) {
    engine::Log::ClearRecent();
    Make(2, 0);
    EXPECT_TRUE(engine::Log::Contains("no lines"));
    EXPECT_EQ(panel->activeBingoLine, 0);
}

TEST_F(BingoLinesTest, ALineDurationOfNothingLeavesTheLinesHidden) {
    engine::Log::ClearRecent();
    Make(0, 3);
    EXPECT_TRUE(engine::Log::Contains("is not above 0"));
    RunTo(1);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(panel->activeBingoLine, 0);
}

}  // namespace
