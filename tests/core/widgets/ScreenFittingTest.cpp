/*
 * Sets a headless device's screen, safe area and orientation, steps the engine and checks where
 * the layout widgets put things. The safe area becomes margins in layout units, the scaler picks a
 * canvas's reference size, and the card and position widgets act on the screen's proportions and
 * the device kind. The device has to be set up before a widget is added, and frames must pass
 * before the first results are read.
 */
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "core/widgets/CardScale.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/ObjectPosition.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/services.h"
#include "platform/ui.h"

using engine::DeviceOrientation;
using engine::ScreenOrientation;
using engine::Vec2;

namespace {

// The service table is given the address of the fixture's own device, so TearDown clears it before
// the device goes away.
class FittingTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::HeadlessDevice device;
    void SetUp() override { engine::Services::Set<engine::Device>(&device); }
    void TearDown() override { engine::Services::Clear(); }

    SafeAreaUIFixer* Fixer() {
        engine::ScreenObject* root = engine.CreateObject("SafeArea");
        auto* fixer = root->AddComponent<SafeAreaUIFixer>();
        engine.Step(0.016f);  // starts
        engine.Step(0.016f);  // fits one frame later
        return fixer;
    }
};

TEST_F(FittingTest, AnAndroidNotchOnTheLeftWidensTheLeftMargin) {
    device.SetPlatform("Android");
    device.SetScreen(2400, 1080, 400);
    device.SetSafeArea({100, 0, 2300, 1080});
    device.SetPhysicalOrientation(DeviceOrientation::LandscapeLeft);
    device.SetOrientation(ScreenOrientation::LandscapeLeft);
    SafeAreaUIFixer* fixer = Fixer();
    EXPECT_TRUE(fixer->HasNotch());
    // Layout units per pixel are 2533 / 2300, the reference width over the safe area's width: the
    // 100-pixel notch becomes 110.13 units, and 8 more are added.
    EXPECT_NEAR(fixer->LeftMargin(), 2533.0f / 2300 * 100 + 8, 1e-3);  // about 118.13
    EXPECT_FLOAT_EQ(fixer->RightMargin(), 64);
    EXPECT_NEAR(fixer->HorizontalMargin(), 118.13f, 0.01f);
    EXPECT_FLOAT_EQ(fixer->VerticalMargin(), 0);
    const auto& r = fixer->object().rect;
    EXPECT_NEAR(r.OffsetMin().x, 118.13f, 0.01f);
    EXPECT_FLOAT_EQ(r.OffsetMax().x, -64);
}

TEST_F(FittingTest, AnIPhoneNotchKeepsTheBottomAtItsDefault) {
    device.SetPlatform("iOS");
    device.SetScreen(2532, 1170, 460);
    device.SetSafeArea({132, 63, 2268, 1107});
    device.SetOrientation(ScreenOrientation::LandscapeLeft);
    SafeAreaUIFixer* fixer = Fixer();
    // Here 132 pixels give 2533 / 2268 * 132 = 147.42 units and the margin is 16 less, where
    // Android had 8 more. The safe area ends 132 pixels short on the right too, yet that side
    // keeps 64: the orientation decides which side has the notch.
    EXPECT_NEAR(fixer->LeftMargin(), 131.42f, 0.01f);
    EXPECT_FLOAT_EQ(fixer->RightMargin(), 64);
    EXPECT_FLOAT_EQ(fixer->BottomMargin(), 0);
    device.SetOrientation(ScreenOrientation::LandscapeRight);  // turned: fitted again two frames later
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_NEAR(fixer->LeftMargin(), 131.42f, 0.01f);
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(fixer->LeftMargin(), 64);
    EXPECT_NEAR(fixer->RightMargin(), 131.42f, 0.01f);  // the notch side moves with the turn
}

TEST_F(FittingTest, AWholeScreenHasNoNotchAndANotchOnceSeenStays) {
    device.SetScreen(2400, 1080, 400);
    SafeAreaUIFixer* fixer = Fixer();
    EXPECT_FALSE(fixer->HasNotch());
    EXPECT_FLOAT_EQ(fixer->LeftMargin(), 64);
    EXPECT_FLOAT_EQ(fixer->TopMargin(), 0);
    device.SetSafeArea({100, 0, 2300, 1080});
    // Fits at once, without waiting for a turn of the screen or another frame.
    fixer->UpdateSafeArea();
    EXPECT_TRUE(fixer->HasNotch());
    device.SetSafeArea({0, 0, 2400, 1080});
    fixer->UpdateSafeArea();
    EXPECT_TRUE(fixer->HasNotch());
    // HasNotch remembers, but the margins follow the present safe area and go back to the default
    // 64.
    EXPECT_FLOAT_EQ(fixer->LeftMargin(), 64);
}

TEST_F(FittingTest, APortraitNotchTakesFromTheTopAndAScaledRegionKeepsItsLayoutInside) {
    device.SetPlatform("Android");
    device.SetScreen(1080, 1920, 400);
    device.SetSafeAreaInsets(120, 40, 0, 0);
    engine::ScreenObject* region = engine.CreateObject("Content");
    // Centred at 900 with half its height 60, the bar reaches the layout's upper edge at 960, so
    // it would lie under the notch if the region were not scaled.
    engine::ScreenObject* topBar = engine::MakeObject(region, "TopBar", {0, 900}, {1080, 120});
    SafeAreaUIFixer* fixer = SafeAreaUIFixer::AddToCanvasRegion(*region);
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_TRUE(fixer->HasNotch());
    // The safe area is 1920 - 120 - 40 = 1760 high, so k is about 1.091 and the margins are about
    // 130.9 and 43.6 units.
    const float k = 1920.0f / 1760;  // the layout's height over the safe area's
    EXPECT_NEAR(fixer->TopMargin(), 120 * k, 0.01f);
    EXPECT_NEAR(fixer->BottomMargin(), 40 * k, 0.01f);
    EXPECT_FLOAT_EQ(fixer->LeftMargin(), 0);
    // The whole layout, scaled into the fitted rectangle: the top bar clears the notch.
    const engine::Rect fitted = engine.WorldRect(*region);
    EXPECT_NEAR(fitted.max.y, 1920 - 120 * k, 0.01f);
    EXPECT_NEAR(fitted.min.y, 40 * k, 0.01f);
    EXPECT_LE(engine.WorldRect(*topBar).max.y, fitted.max.y + 0.01f);
    EXPECT_NEAR(fitted.Center().x, 540, 0.01f);

    // Without a notch the region is the canvas, as laid out.
    device.SetSafeAreaInsets(0, 0, 0, 0);
    fixer->UpdateSafeArea();
    EXPECT_FLOAT_EQ(fixer->TopMargin(), 0);
    EXPECT_NEAR(engine.WorldRect(*region).max.y, 1920, 0.01f);
    EXPECT_NEAR(engine.WorldRect(*region).min.x, 0, 0.01f);
}

TEST_F(FittingTest, ASafeAreaWithoutSizeIsNoNotch) {
    // The width is the divisor in the margin formula, so a safe area with a width of 0 has to
    // count as no notch. This device replaces the fixture's before the widget is made.
    struct NoSize : engine::HeadlessDevice {
        engine::ScreenRect SafeArea() const override { return {0, 0, 0, 1080}; }
    } flat;
    flat.SetScreen(2400, 1080, 400);
    engine::Services::Set<engine::Device>(&flat);
    SafeAreaUIFixer* fixer = Fixer();
    EXPECT_FALSE(fixer->HasNotch());
    EXPECT_FLOAT_EQ(fixer->LeftMargin(), 64);
}

TEST_F(FittingTest, TheScalerMatchesTheHeightOfWideScreensAndTheWidthOfOthers) {
    struct Case {
        int width, height;
        Vec2 reference;
    };
    // 2340 x 1080 is wide: the height stays 1171 and the width becomes 1171 * 2340 / 1080 =
    // 2537.17. 1920 x 1080 keeps the width 2533 and gets the height 2533 * 1080 / 1920 = 1424.81.
    // A new canvas per case lets each scaler start on its own screen.
    for (Case c : {Case{2340, 1080, {2537.17f, 1171}}, Case{1920, 1080, {2533, 1424.81f}}}) {
        device.SetScreen(c.width, c.height, 400);
        auto* scaler = engine.CreateObject("canvas")->AddComponent<GameCanvasScaler>();
        engine.Step(0.016f);
        EXPECT_NEAR(scaler->referenceResolution.x, c.reference.x, 0.01f) << c.width;
        EXPECT_NEAR(scaler->referenceResolution.y, c.reference.y, 0.01f) << c.width;
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);
    }
}

TEST_F(FittingTest, CardsShrinkOnNarrowPhonesAndObjectsMoveOnNarrowScreensAndIPads) {
    engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
    struct Case {
        int width, height;
        const char* model;
        DevicModel kind;
        bool cardScaled, objectMoved;
    };
    // The phone rows lie on both sides of the limit: proportions of 1.75 keep the layout and 1.7
    // change it. In these rows only phones shrink their cards, while an iPad's objects move even
    // at 2.0.
    for (Case c : {Case{1750, 1000, "Pixel", DevicModel::phone, false, false},
                   Case{1700, 1000, "Pixel", DevicModel::phone, true, true},
                   Case{1330, 1000, "iPad8,1", DevicModel::ipad, false, true},
                   Case{1330, 1000, "Tab S7", DevicModel::tablet, false, true},
                   Case{2000, 1000, "iPad13,4", DevicModel::ipad, false, true},
                   // Held upright the long side is the height: a tall phone keeps its layout.
                   Case{1080, 2400, "Pixel", DevicModel::phone, false, false},
                   Case{1000, 1700, "Pixel", DevicModel::phone, true, true}}) {
        device.SetScreen(c.width, c.height, 300);
        device.SetModel(c.model);
        // The kind is written straight into GlobalVars, which is why its object is created first;
        // card and marker are then made anew for each row.
        GlobalVars::Instance()->deviceInfo.devicModel = c.kind;
        engine::ScreenObject* card = engine.CreateObject("card");
        auto* scale = card->AddComponent<CardScale>();
        scale->_xPosition = 10;
        engine::ScreenObject* marker = engine.CreateObject("marker");
        auto* position = marker->AddComponent<ObjectPosition>();
        position->_xPosition = 40;
        position->_yPosition = -20;
        engine.Step(0.016f);
        // Compares the outcome with the expectation as two bools, so a row that should change
        // nothing fails if the widget acts.
        EXPECT_EQ(card->rect.localScale == (Vec2{0.8f, 0.8f}), c.cardScaled) << c.model << " " << c.width;
        EXPECT_EQ(card->rect.sizeDelta == (Vec2{458, 760}), c.cardScaled) << c.model;
        EXPECT_EQ(marker->rect.anchoredPosition == (Vec2{40, -20}), c.objectMoved) << c.model << " " << c.width;
    }
    engine::ScreenObject* hidden = engine.CreateObject("hidden");
    hidden->AddComponent<ObjectPosition>()->_isActive = false;
    engine.Step(0.016f);
    EXPECT_FALSE(hidden->activeSelf());
}

}  // namespace
