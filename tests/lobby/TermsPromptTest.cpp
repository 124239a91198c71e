/*
 * Checks that a tap on the terms text opens the page of the link under it, by turning positions in
 * the text box into world touches and reading what a recording browser was asked to open.
 */
#include <gtest/gtest.h>

#include "lobby/TermsOfServicePopupScript.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessBrowser.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace {

constexpr const char* kTerms =
    "Read the <link=\"terms_of_service\">terms</link> and <link=\"privacy_policy\"><b>privacy</b></link>";

TEST(TermsPrompt, ATapOnALinkOpensItsPageAndElsewhereNothing) {
    engine::Engine engine;
    engine::HeadlessBrowser browser;
    engine::Services::Set<engine::Browser>(&browser);
    engine::ScreenObject* root = engine.CreateObject("Terms");
    auto* prompt = root->AddComponent<TermsOfServicePopupScript>();
    prompt->termsOfServiceUrl = "https://example.com/terms";
    prompt->privacyPolicyUrl = "https://example.com/privacy";
    // 20-unit letters are 10 wide and 24 high: 40 a line in a 400-wide box.
    engine::Text* text = engine::MakeText(root, "Text", {0, 0}, {400, 100}, kTerms, 20);
    text->alignment = engine::TextAnchor::UpperLeft;
    prompt->text = engine::Weak<engine::Text>(text);
    // A frame runs before the box is measured and tapped.
    engine.Step(0.016f);
    const engine::Rect r = engine.WorldRect(text->object());
    const float scale = r.Size().x / 400;
    // Takes box units from the top left corner; world y grows upward, so y is subtracted from the
    // top edge.
    auto at = [&](float x, float y) {
        engine::Touch touch;
        touch.position = {r.min.x + x * scale, r.max.y - y * scale};
        return touch;
    };
    // "Read the " is 9 letters, so "terms" covers x 90 to 140 and 95 falls in its first letter.
    prompt->OnPointerClick(at(95, 10));   // "terms"
    prompt->OnPointerClick(at(5, 10));    // "Read"
    prompt->OnPointerClick(at(95, 40));   // under the line
    // 19 letters come before "privacy", which covers 190 to 260; the bold tag inside the link
    // takes no width.
    prompt->OnPointerClick(at(255, 12));  // "privacy"
    EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://example.com/terms", "https://example.com/privacy"}));
    // The browser is a local variable, so the service entry pointing to it is dropped before it
    // goes.
    engine::Services::Clear();
}

}  // namespace
