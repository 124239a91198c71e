// The pages a player opens from the game: the terms prompt's two links and the profile's privacy policy
// button open the addresses the run configures, in the browser (the headless runner's stand-in).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/common/UiSnapshot.h"
#include "core/PopupRegistry.h"
#include "lobby/GameTutorialsManager.h"
#include "lobby/TermsOfServicePopupScript.h"
#include "platform/headless/HeadlessBrowser.h"
#include "platform/rich_text.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "support/GameHarness.h"

namespace {

// The two addresses differ, so a link that opened the other page would fail the comparison.
constexpr const char* kTerms = "https://pages.example/terms";
constexpr const char* kPrivacy = "https://pages.example/privacy";

class BrowserPages : public ::testing::Test {
  protected:
    GameHarness game{"bingo-pages"};

    void SetUp() override {
        // Both addresses are set before Start, so the game begins its run with them.
        game.runSettings.termsUrl = kTerms;
        game.runSettings.privacyPolicyUrl = kPrivacy;
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
    }
    const std::vector<std::string>& Opened() const {
        // The cast is unchecked: it relies on the registered browser being the headless one, whose
        // list keeps the opened addresses in order.
        return static_cast<engine::HeadlessBrowser*>(engine::Services::Get<engine::Browser>())->opened;
    }
    // A point of the text on each of its links, found as a finger would: where the text's hit test
    // answers with the link.
    static std::map<std::string, engine::Vec2> LinkPoints(engine::Engine& engine, const engine::Text& text) {
        std::map<std::string, engine::Vec2> points;
        const engine::Rect r = engine.WorldRect(text.object());
        // Samples a grid of 4 units, set 2 units in from the edge: a width from 0 to 100 is tried
        // at 2, 6 and so on up to 98. The first hit of each link id is kept, so a link over
        // several lines gives one point. A link smaller than the step could be missed.
        for (float y = r.max.y - 2; y > r.min.y; y -= 4)
            for (float x = r.min.x + 2; x < r.max.x; x += 4)
                if (auto link = engine::FindLinkAt(text, {x, y}); link && !points.count(link->id))
                    points[link->id] = {x, y};
        return points;
    }
    // True means only that a tap was posted; callers run frames afterwards for its effect. A
    // disabled button with the same label is passed over and the search goes on.
    bool TapButton(const std::string& label) {
        for (const UiItem& b : TakeUiSnapshot(game.app->engine(), &game.app->popups()).buttons)
            if (b.label == label && b.interactable) {
                game.app->engine().PostTap(b.tapPoint);
                return true;
            }
        return false;
    }
    bool Shows(const std::string& label) {
        for (const UiItem& b : TakeUiSnapshot(game.app->engine(), &game.app->popups()).buttons)
            if (b.label == label && b.interactable) return true;
        return false;
    }
};

TEST_F(BrowserPages, TheTermsPromptsLinksOpenTheConfiguredTermsAndPrivacyPages) {
    TermsOfServicePopupScript* prompt = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] { return (prompt = game.app->popups().FindOpen<TermsOfServicePopupScript>()) != nullptr; }, 60, false));
    // The condition is never true, so this runs the full second and its result is ignored. The
    // link points are measured only afterwards, since they are screen positions and would be stale
    // if the text still moved.
    game.RunUntil([] { return false; }, 1, false);  // its entrance
    const engine::Text* text = prompt->text.get();
    ASSERT_NE(text, nullptr);
    const auto points = LinkPoints(game.app->engine(), *text);
    // Both links must be found before the taps, because at() throws on a missing key.
    ASSERT_EQ(points.count(TermsOfServicePopupScript::TERMS_LINK), 1u) << text->text;
    ASSERT_EQ(points.count(TermsOfServicePopupScript::PRIVACY_LINK), 1u) << text->text;
    game.app->engine().PostTap(points.at(TermsOfServicePopupScript::TERMS_LINK));
    // A frame after each tap lets the first link open before the second is tapped, which fixes the
    // order compared below.
    game.Frame(GameHarness::kFrame, false);
    game.app->engine().PostTap(points.at(TermsOfServicePopupScript::PRIVACY_LINK));
    game.Frame(GameHarness::kFrame, false);
    // Comparing the whole list also fails on a page opened twice or on an extra one.
    EXPECT_EQ(Opened(), (std::vector<std::string>{kTerms, kPrivacy}));
    EXPECT_FALSE(prompt->accepted) << "a link opens its page and leaves the prompt open";
}

TEST_F(BrowserPages, TheProfilesPrivacyPolicyButtonOpensTheConfiguredPage) {
    ASSERT_TRUE(game.RunUntil([&] { return game.InLobby(); }, 90));
    ASSERT_TRUE(game.RunUntil([&] { return Shows("Close"); }, 20)) << "the day's bundle";
    ASSERT_TRUE(TapButton("Close"));
    game.Wait(1.5);
    // A new player's lobby waits for the first round under its tutorial; put away, the profile button
    // opens the profile.
    auto* tutorials = game.app->engine().FindObjectOfType<GameTutorialsManager>();
    ASSERT_NE(tutorials, nullptr);
    tutorials->DestroyActiveTutorialScreen();
    game.Wait(0.5);
    engine::ScreenObject* profile =
        game.app->engine().Find("LobbyCanvas/LobbyContent/UpperHud/PlayerLevelHud/PlayerButton");
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(game.app->engine().PostTap(profile));
    // Either button will do: the policy button may be there at once, or only after a tap on
    // SETTINGS, which the branch below handles.
    ASSERT_TRUE(game.RunUntil([&] { return Shows("PRIVACY POLICY") || Shows("SETTINGS"); }, 5))
        << UiLine(TakeUiSnapshot(game.app->engine(), &game.app->popups()));
    if (!Shows("PRIVACY POLICY")) {
        ASSERT_TRUE(TapButton("SETTINGS"));
        ASSERT_TRUE(game.RunUntil([&] { return Shows("PRIVACY POLICY"); }, 5));
    }
    // Counting from here leaves out pages opened earlier: with 0 before, exactly 1 must follow.
    // That check is an ASSERT, so back() is never called on an empty list.
    const std::size_t before = Opened().size();
    ASSERT_TRUE(TapButton("PRIVACY POLICY"));
    game.Frame();
    ASSERT_EQ(Opened().size(), before + 1);
    EXPECT_EQ(Opened().back(), kPrivacy);
}

}  // namespace
