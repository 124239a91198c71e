// The scroll view and the widget additions the collections map stands on: the normalized position
// following the content, drags handed from a button to the scroll view above it, input groups that
// ignore their parents, and layout rebuilds.
#include <gtest/gtest.h>

#include "platform/frame.h"
#include "platform/ui.h"

namespace {

// Shared scene for the tests below: a horizontal scroll view with a button on its content. The
// button counts its clicks and the view's reports are collected, so a test can tell a drag from a
// tap by what arrived.
class ScrollView : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::ScrollRect* scroll = nullptr;
    engine::ScreenObject* content = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
    // The horizontal positions passed to onValueChanged since the end of SetUp.
    std::vector<float> reported;

    void SetUp() override {
        // A 1000-wide view over 3000-wide content anchored at its left.
        engine::ScreenObject* root = engine.CreateObject("Root");
        root->rect.sizeDelta = {1000, 400};
        engine::Image* view = engine::MakeImage(root, "View", {0, 0}, {1000, 400});
        scroll = view->object().AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        content = engine::MakeObject(&view->object(), "Content", {0, 0}, {3000, 400});
        // With anchors and pivot at the left edge, an x of 0 shows the start of the content. 3000
        // - 1000 = 2000 units are hidden, so x runs from 0 down to -2000 as the normalized
        // position goes from 0 to 1.
        content->rect.anchorMin = content->rect.anchorMax = {0, 0.5f};
        content->rect.pivot = {0, 0.5f};
        scroll->content = content;
        button = engine::MakeButton(content, "Button", {500, 0}, {300, 200}, "GO");
        button->onClick.AddListener([this] { ++clicks; });
        scroll->onValueChanged.AddListener([this](engine::Vec2 p) { reported.push_back(p.x); });
        // One frame lets the view settle on its starting position; a report from that frame is
        // then dropped, so the tests count their own changes alone.
        engine.Step(0.016f);
        reported.clear();
    }
    // Worked out anew on each call, because the button moves with the content.
    engine::Vec2 ButtonCentre() const { return engine.WorldRect(button->object()).Center(); }
};

TEST_F(ScrollView, ThePositionFollowsTheContentAndMovesIt) {
    // 1000 of the 2000 hidden units, hence 0.5 below.
    content->rect.anchoredPosition.x = -1000;  // moved by a tween or placed directly
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    ASSERT_EQ(reported.size(), 1u);
    // A frame without movement must not report again.
    engine.Step(0.016f);
    EXPECT_EQ(reported.size(), 1u) << "one report per change";
    // Setting the position moves the content at once, with no frame in between.
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.x, -2000);
    scroll->SetHorizontalNormalizedPosition(1.5f);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.x, -2000) << "clamped";
}

TEST_F(ScrollView, ADragStartedOnAButtonScrollsAndIsNoClick) {
    const engine::Vec2 at = ButtonCentre();
    // The whole gesture is queued and handled in a single frame, so the phases must be taken in
    // the order they were posted. The press lands on the button, the moves turn it into a drag for
    // the view above, and the release must then not count as a click.
    engine.PostTouch({1, at, engine::TouchPhase::Began});
    engine.PostTouch({1, at + engine::Vec2{-150, 0}, engine::TouchPhase::Moved});
    engine.PostTouch({1, at + engine::Vec2{-300, 0}, engine::TouchPhase::Moved});
    engine.PostTouch({1, at + engine::Vec2{-300, 0}, engine::TouchPhase::Ended});
    engine.Step(0.016f);
    EXPECT_EQ(clicks, 0);
    // A loose bound: the finger travels 300 to the left, and the test asks just that the content
    // followed by more than 100.
    EXPECT_LT(content->rect.anchoredPosition.x, -100);
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 0);

    // The centre is asked for again, since the drag above has moved the button.
    engine.PostTap(ButtonCentre());  // a tap stays a tap
    engine.Step(0.016f);
    EXPECT_EQ(clicks, 1);

    scroll->SetEnabled(false);
    const float x = content->rect.anchoredPosition.x;
    engine.PostTouch({2, {500, 0}, engine::TouchPhase::Began});
    engine.PostTouch({2, {100, 0}, engine::TouchPhase::Moved});
    engine.PostTouch({2, {100, 0}, engine::TouchPhase::Ended});
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.x, x) << "a disabled scroll view holds still";
}

TEST_F(ScrollView, AStoppedDragHoldsTheContentUntilTheNextPress) {
    const engine::Vec2 at = ButtonCentre();
    engine.PostTouch({1, at, engine::TouchPhase::Began});
    engine.PostTouch({1, at + engine::Vec2{-150, 0}, engine::TouchPhase::Moved});
    engine.Step(0.016f);
    const float x = content->rect.anchoredPosition.x;
    EXPECT_TRUE(scroll->dragging);
    // The finger is still down here. Its later moves and its release belong to a drag that has
    // ended, so they must not take hold of the content again.
    scroll->StopMovement();
    EXPECT_FALSE(scroll->dragging);
    engine.PostTouch({1, at + engine::Vec2{-300, 0}, engine::TouchPhase::Moved});
    engine.PostTouch({1, at + engine::Vec2{-300, 0}, engine::TouchPhase::Ended});
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.x, x);
    // The view itself does not scroll, so its centre can be pressed wherever the content stands.
    const engine::Vec2 centre = engine.WorldRect(scroll->object()).Center();
    engine.PostTouch({2, centre, engine::TouchPhase::Began});
    engine.PostTouch({2, centre + engine::Vec2{-200, 0}, engine::TouchPhase::Moved});
    engine.PostTouch({2, centre + engine::Vec2{-200, 0}, engine::TouchPhase::Ended});
    engine.Step(0.016f);
    EXPECT_LT(content->rect.anchoredPosition.x, x) << "the next press drags again";
}

TEST_F(ScrollView, AGroupThatIgnoresItsParentsKeepsItsButtonsTappable) {
    auto* locked = content->AddComponent<engine::CanvasGroup>();
    // The group sits on the button's parent, yet it locks the button too.
    locked->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    auto* own = button->object().AddComponent<engine::CanvasGroup>();
    // Cuts the button off from the locked group above; its own group still counts, as the last
    // check shows.
    own->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable());
    own->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(ScrollView, RebuildLayoutsArrangesNestedGroupsAtOnce) {
    engine::ScreenObject* column = engine::MakeObject(content, "Column", {0, 0}, {200, 600});
    column->AddComponent<engine::LayoutGroup>()->spacing = 10;
    engine::ScreenObject* a = engine::MakeObject(column, "A", {0, 0}, {200, 100});
    engine::ScreenObject* b = engine::MakeObject(column, "B", {0, 0}, {200, 100});
    // Called on the content, which has no layout group itself, so the call has to reach the column
    // below it. No frame is stepped: the positions must be right on return.
    engine::RebuildLayouts(*content);
    EXPECT_FLOAT_EQ(a->rect.anchoredPosition.y, 0);
    // The first child's height plus the spacing, 100 + 10, downwards and so negative.
    EXPECT_FLOAT_EQ(b->rect.anchoredPosition.y, -110);
}

TEST_F(ScrollView, ACentredRowOrColumnSitsInTheMiddleOfItsGroupWhateverItsCount) {
    struct Case {
        engine::LayoutGroup::Kind kind;
        int children;
        engine::Vec2 groupScale;
    };
    using Kind = engine::LayoutGroup::Kind;
    // One child, odd and even counts, both directions, and a scaled group, since spacing and sizes
    // must shrink together with the group.
    for (const Case& c : {Case{Kind::Horizontal, 1, {1, 1}}, Case{Kind::Horizontal, 3, {1, 1}},
                          Case{Kind::Horizontal, 5, {0.5f, 0.5f}}, Case{Kind::Vertical, 2, {1, 1}}}) {
        engine::ScreenObject* group = engine::MakeObject(content, "Group", {0, 0}, {600, 600});
        group->rect.localScale = c.groupScale;
        auto* layout = group->AddComponent<engine::LayoutGroup>();
        layout->kind = c.kind;
        layout->align = engine::LayoutGroup::Align::Centre;
        layout->spacing = 20;
        std::vector<engine::ScreenObject*> items;
        for (int i = 0; i < c.children; ++i) items.push_back(engine::MakeObject(group, "Item", {0, 0}, {40, 40}));
        layout->Arrange();
        const bool row = c.kind == Kind::Horizontal;
        const engine::Rect first = engine.WorldRect(*items.front()), last = engine.WorldRect(*items.back());
        const engine::Vec2 middle = engine.WorldRect(*group).Center();
        // World y grows upwards while a column is filled from the top, so its low edge belongs to
        // the last item and its high edge to the first. In a row the first item has the low edge.
        const float low = row ? first.min.x : last.min.y, high = row ? last.max.x : first.max.y;
        EXPECT_NEAR((low + high) / 2, row ? middle.x : middle.y, 0.01f) << c.children;
        // n items of 40 with n - 1 gaps of 20 span 60n - 20. Five at half scale give (300 - 20) x
        // 0.5 = 140. The x scale serves columns too, as the cases scale both axes alike.
        EXPECT_NEAR(high - low, (60.0f * static_cast<float>(c.children) - 20) * c.groupScale.x, 0.01f) << c.children;
        group->Destroy();
        // Lets the destroyed group go before the next case adds its own to the same content.
        engine.Step(0.016f);
    }
}

}  // namespace
