// What a dump says about a text's style.
#include <gtest/gtest.h>

#include "app/common/UiSnapshot.h"
#include "platform/frame.h"
#include "platform/ui.h"

namespace {

// Dumps two texts that differ in style and checks that the style keys appear for the styled one
// alone.
TEST(UiSnapshot, ATextsBoldAndSpacingShowOnlyWhereTheyAreSet) {
    engine::Engine engine;
    engine::ScreenObject* root = engine.CreateObject("Canvas");
    root->rect.Stretch();
    root->AddComponent<engine::Canvas>();
    engine::Text* own = engine::MakeText(root, "Own", {0, 100}, {400, 80}, "Ann", 40);
    own->bold = true;
    own->characterSpacing = -8;
    engine::MakeText(root, "Other", {0, -100}, {400, 80}, "Bob", 40);
    engine.Step(0.016f);
    const UiSnapshot snapshot = TakeUiSnapshot(engine, nullptr);
    ASSERT_EQ(snapshot.texts.size(), 2u);
    const std::string line = UiLine(snapshot);
    // The canvas centre is at 540,960 and y grows downwards in the dump: left is 540 - 200 = 340,
    // top is 960 - 100 - 40 = 820.
    EXPECT_NE(
        line.find(R"("path":"Canvas/Own","text":"Ann","rect":[340,820,400,80],"order":0,"bold":true,"spacing":-8.0})"),
        std::string::npos)
        << line;
    // The brace straight after the order shows that neither style key was written.
    EXPECT_NE(line.find(R"("path":"Canvas/Other","text":"Bob","rect":[340,1020,400,80],"order":0})"), std::string::npos)
        << line;
}

}  // namespace
