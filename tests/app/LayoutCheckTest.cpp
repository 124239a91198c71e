// The layout check over small screens: what it calls a fault and what it leaves alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/common/LayoutCheck.h"
#include "app/common/UiSnapshot.h"
#include "platform/frame.h"
#include "platform/ui.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own engine and an empty
// canvas. Within one test the canvas is shared, so tests that loop over cases must remove what a
// case built before the next one starts.
class LayoutCheckTest : public ::testing::Test {
  protected:
    Engine engine;
    ScreenObject* canvas = nullptr;

    void SetUp() override {
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->rect.Stretch();
    }
    // Takes a new snapshot on each call, so a test can change an object and ask again.
    std::vector<std::string> Faults() { return CheckLayout(TakeUiSnapshot(engine, nullptr)); }
    // Matches any part of a message, so a test gives only the kind of fault and the path of the
    // object blamed, and extra faults don't fail it.
    static bool Says(const std::vector<std::string>& faults, const std::string& what) {
        for (const std::string& f : faults)
            if (f.find(what) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LayoutCheckTest, ASoundScreenHasNoFaults) {
    // Labels on their buttons, a caption under its button, texts on their panel, a text on a sibling
    // cell button (a card's number over its tap area).
    Image* panel = MakeImage(canvas, "Panel", {0, 0}, {800, 800}, {0.2f, 0.2f, 0.3f, 1});
    MakeText(&panel->object(), "Title", {0, 300}, {700, 100}, "CHOOSE YOUR BET", 50);
    Button* store = MakeButton(&panel->object(), "Store", {-200, -200}, {220, 140}, "Store");
    // A child of the button but drawn clear of it: the button reaches 70 below its centre, the
    // caption runs from 80 to 120 below.
    MakeText(&store->object(), "Countdown", {0, -100}, {200, 40}, "59m 56s", 30);
    MakeButton(&panel->object(), "Missions", {200, -200}, {220, 140}, "Missions");
    ScreenObject* cell = MakeObject(&panel->object(), "cell", {0, 0}, {100, 100});
    MakeButton(cell, "button", {0, 0}, {100, 100}, "");
    // Same rectangle as the button beside it, so the overlap is complete; compare the Play case
    // below, where a button covers only half of a text and is a fault.
    MakeText(cell, "number", {0, 0}, {100, 100}, "12", 40);
    // A list that scrolls under the player's own row pinned at its end.
    ScreenObject* viewport = MakeObject(canvas, "Viewport", {0, -600}, {800, 300});
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    ScreenObject* content = MakeObject(viewport, "Content", {0, 0}, {800, 300});
    MakeButton(content, "Row1", {0, 100}, {800, 100}, "Ava");
    MakeButton(content, "Row2", {0, -100}, {800, 100}, "Ben");
    // Child of the viewport, not of the scrolling content. It spans -140 to -40 and Row2 spans
    // -150 to -50, so they share 90 units, and this must still pass.
    MakeButton(viewport, "OwnRow", {0, -90}, {800, 100}, "You");
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, OverlapsAndStraysAreFaults) {
    // `fault` holds the start of the expected message: its kind, then the path of the object
    // blamed. In the overlap cases that is the one created later.
    struct Case {
        const char* what;
        std::function<void(ScreenObject*)> build;
        const char* fault;
    };
    const std::vector<Case> cases{
        {"two texts in one place",
         [](ScreenObject* p) {
             // The two rectangles are offset by just 20 and 10, so nearly all of each text is
             // covered.
             MakeText(p, "Level", {0, 0}, {300, 60}, "Level 8", 40);
             MakeText(p, "Rooms", {20, 10}, {300, 60}, "Limited Rooms", 40);
         },
         "text over text: Canvas/Panel/Rooms"},
        {"a button over another",
         [](ScreenObject* p) {
             MakeButton(p, "Bet1", {0, 0}, {140, 140}, "1");
             MakeButton(p, "PowerUp1", {50, 50}, {190, 280}, "");
         },
         "control over control: Canvas/Panel/PowerUp1"},
        {"a text half on a button it does not belong to",
         [](ScreenObject* p) {
             MakeText(p, "Name", {0, 0}, {400, 60}, "Seaside Holiday", 40);
             // The text spans -30 to 30 in height and the button 0 to 60, so the button covers the
             // upper half.
             MakeButton(p, "Play", {0, 30}, {160, 60}, "");
         },
         "control over a text: Canvas/Panel/Play"},
        {"a text wider than its panel",
         [](ScreenObject* p) {
             Image* box = MakeImage(p, "Box", {0, 0}, {100, 60});
             // Text and box have equal rectangles; only the width of fifteen characters at size 40
             // can give the fault, so the rectangle alone is not enough to judge by.
             MakeText(&box->object(), "Name", {0, 0}, {100, 60}, "COLLECTION NAME", 40);
         },
         "text outside its panel: Canvas/Panel/Box/Name"},
        {"a board over part of the cards",
         [](ScreenObject* p) {
             MakeButton(MakeObject(p, "Card", {0, 0}, {500, 500}), "Cell", {0, 0}, {100, 100}, "");
             // Spans -15 to 315 across, hiding 65 of the cell's 100 units. With raycastTarget off
             // it takes no taps, so the fault is about what it covers.
             MakeImage(p, "Board", {150, 0}, {330, 900}, {0, 0, 0, 0.6f})->raycastTarget = false;
         },
         "picture over a control: Canvas/Panel/Board"},
        {"a faint page over the whole of a button, taking its taps",
         [](ScreenObject* p) {
             MakeButton(p, "Tiers", {300, 300}, {180, 84}, "Tiers");
             // The reverse of the board: at 0.06 alpha it hides almost nothing, but raycastTarget
             // is left as made and the button lies wholly inside it, so the fault is about taps.
             MakeImage(p, "Page", {0, 0}, {880, 970}, {1, 1, 1, 0.06f});
         },
         "picture takes a control's taps: Canvas/Panel/Page"},
        {"a text past the canvas's edge",
         [](ScreenObject* p) {
             MakeText(p, "Edge", {600, 0}, {400, 60}, "far right", 40);
         },
         "text outside the canvas: Canvas/Panel/Edge"},
    };
    for (const Case& c : cases) {
        ScreenObject* panel = MakeObject(canvas, "Panel", {0, 0}, {1080, 1920});
        c.build(panel);
        const std::vector<std::string> faults = Faults();
        EXPECT_TRUE(Says(faults, c.fault)) << c.what << ": " << ::testing::PrintToString(faults);
        panel->Destroy();
        // Gives the engine a frame after Destroy, before the next case builds another Panel under
        // the same name; a leftover one would mix its faults into that case.
        engine.Step(0.01f);
    }
}

TEST_F(LayoutCheckTest, WhatABackdropOrAnOpaquePanelHidesIsNotLookedAt) {
    // A lobby under a popup's dimmer; inside the popup an opaque page over another page's texts.
    MakeText(canvas, "LobbyName", {0, 0}, {400, 60}, "Seaside Holiday", 40);
    // Only 0.6 opaque, yet stretched over the whole canvas it counts as a backdrop. Without it,
    // Allow would lie over LobbyName and be reported.
    Image* dimmer = MakeImage(canvas, "Dimmer", {0, 0}, {0, 0}, {0, 0, 0, 0.6f});
    dimmer->object().rect.Stretch();
    MakeButton(canvas, "Allow", {0, 0}, {300, 100}, "Allow");
    MakeText(canvas, "Behind", {0, 400}, {400, 60}, "Tab one", 40);
    MakeImage(canvas, "Page", {0, 400}, {600, 200}, {0.3f, 0.3f, 0.3f, 1});
    MakeText(canvas, "Front", {0, 400}, {400, 60}, "Tab two", 40);
    EXPECT_EQ(Faults(), std::vector<std::string>{});

    // A see-through page keeps nothing apart.
    canvas->Find("Page")->GetComponent<Image>()->color.a = 0.2f;
    // Behind and Front share one rectangle and both come after the dimmer, so once Page is faint
    // nothing separates them.
    EXPECT_TRUE(Says(Faults(), "text over text: Canvas/Front"));
}

TEST_F(LayoutCheckTest, ATextTooCloseToItsPanelsColourIsHardToRead) {
    struct Case {
        const char* what;
        Color panel;
        Color ink;
        const char* sprite;  // a pictured panel's drawn colour is its picture's
        bool hard;
    };
    const Color purple{0.28f, 0.22f, 0.55f, 1}, grey{0.8f, 0.8f, 0.8f, 1}, yellow{0.98f, 0.75f, 0.2f, 1};
    // Pale grey of about 0.66 on white passes while white on 0.8 grey fails, which brackets the
    // limit. The first and last rows share their colours, so only the sprite changes the verdict.
    const std::vector<Case> cases{
        {"a black name on a purple card", purple, Color::Black(), "", true},
        {"white on a regular power-up's light grey", grey, Color::White(), "", true},
        {"white on the purple card", purple, Color::White(), "", false},
        {"a black label on a yellow button", yellow, Color::Black(), "", false},
        {"a greyed-out row on white", Color::White(), {0.65f, 0.66f, 0.67f, 1}, "", false},
        {"black on a pictured panel", purple, Color::Black(), "card_art", false},
    };
    for (const Case& c : cases) {
        Image* panel = MakeImage(canvas, "Card", {0, 0}, {400, 200}, c.panel, c.sprite);
        MakeText(&panel->object(), "Name", {0, 0}, {300, 60}, "Stone", 40)->color = c.ink;
        const std::vector<std::string> faults = CheckContrast(TakeUiSnapshot(engine, nullptr));
        // Compares both ways, so a false alarm on a readable pair fails as well as a missed fault.
        EXPECT_EQ(Says(faults, "text hard to read on its panel: Canvas/Card/Name"), c.hard)
            << c.what << ": " << ::testing::PrintToString(faults);
        panel->object().Destroy();
        engine.Step(0.01f);
    }
    // A dark veil fading over the card darkens what the text is read on.
    Image* card = MakeImage(canvas, "Card", {0, 0}, {400, 200}, yellow);
    // At 0.9 alpha over the yellow, red becomes 0.9 × 0.05 + 0.1 × 0.98, about 0.14, with green
    // and blue near 0.12 and 0.11. The veil is the text's sibling, not its parent, so the check
    // must blend what lies between card and text.
    MakeImage(&card->object(), "Veil", {0, 0}, {400, 200}, {0.05f, 0.05f, 0.1f, 0.9f});
    MakeText(&card->object(), "Name", {0, 0}, {300, 60}, "Stone", 40);
    EXPECT_TRUE(Says(CheckContrast(TakeUiSnapshot(engine, nullptr)), "Canvas/Card/Name"));
}

}  // namespace
