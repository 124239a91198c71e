/*
 * Puts a second drag handler on the object that holds a scroll view and checks that one drag
 * reaches both: the recorder logs its events while the scroll view moves its content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/ui.h"

namespace {

class DragRecorder : public engine::Behaviour, public engine::PointerHandler {
  public:
    // Used without a null check, so it must be set before the first drag event.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnBeginDrag(const engine::Touch&) override { log->push_back(name + " begin"); }
    void OnDrag(const engine::Touch&) override { log->push_back(name + " step"); }
    void OnEndDrag(const engine::Touch&) override { log->push_back(name + " end"); }
};

TEST(DragEventsTest, ADragBeginsOnceStepsAndEndsOnEveryHandlerOfTheScrollViewObject) {
    engine::Engine engine;
    std::vector<std::string> log;
    engine::ScreenObject* view = engine.CreateObject("view");
    view->rect.sizeDelta = {1080, 900};
    view->AddComponent<engine::Image>();
    auto* first = view->AddComponent<DragRecorder>();
    first->log = &log;
    first->name = "pager";
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = view->AddChild("content");
    engine.Step(0.016f);
    const engine::Vec2 at = engine.WorldRect(*view).Center();
    engine.PostTouch({0, at, engine::TouchPhase::Began});
    engine.Step(0.016f);
    engine.PostTouch({0, {at.x - 5, at.y}, engine::TouchPhase::Moved});  // within the tap slop
    engine.Step(0.016f);
    EXPECT_TRUE(log.empty());
    // The move to -60 leaves the tap slop and gives both the begin and the first step, so two
    // moves log one begin and two steps.
    for (float dx : {-60.0f, -120.0f}) {
        engine.PostTouch({0, {at.x + dx, at.y}, engine::TouchPhase::Moved});
        engine.Step(0.016f);
    }
    engine.PostTouch({0, {at.x - 120, at.y}, engine::TouchPhase::Ended});
    engine.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"pager begin", "pager step", "pager step", "pager end"}));
    // Measured from where the touch began, so the distance covered inside the slop is not lost.
    EXPECT_FLOAT_EQ(scroll->content->rect.anchoredPosition.x, -120);
}

}  // namespace
