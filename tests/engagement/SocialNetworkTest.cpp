/*
 * Tests the social tab from button tap to SDK call, and what the login leaves in the log. The
 * headless SDK records its calls as text and answers a login with the outcome the test picks. The
 * invite and share texts come from the game config, which is published again when a test changes
 * them.
 */
#include <gtest/gtest.h>

#include "EngagementFixture.h"
#include "engagement/SocialNetworkManager.h"
#include "platform/headless/HeadlessSocialNetwork.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace {

class Social : public EngagementFixture {
  protected:
    engine::HeadlessSocialNetwork sdk;
    SocialNetworkManager* manager = nullptr;
    SocialTabScript* tab = nullptr;

    void SetUp() override {
        // One object serves both interfaces, so network calls and messenger shares land in the
        // same list, in the order they were made.
        engine::Services::Set<engine::SocialNetwork>(&sdk);
        engine::Services::Set<engine::MessengerShare>(&sdk);
        EngagementFixture::SetUp();
        gameplay.player_community_popup_data.share_button_text = "Play bingo with me!";
        gameplay.player_community_popup_data.share_button_link = "https://bingo.example/invite";
        config->SetGameConfig(gameplay);
        manager = Add<SocialNetworkManager>("SocialNetworkManager");
        engine::ScreenObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The tab is built from its template under a canvas, so the tests tap real buttons.
        tab = canvas->Instantiate(SocialTabScript::Template(), "SocialTab")->GetComponent<SocialTabScript>();
        Steps(2);
    }
    // Runs a few frames after the tap so that the SDK's answer has arrived before the caller
    // checks. A failed assertion here leaves only this helper, not the test that called it.
    void Tap(const char* button) {
        engine::ScreenObject* o = tab->object().FindDeep(button);
        ASSERT_NE(o, nullptr) << button;
        ASSERT_TRUE(engine.PostTap(o)) << button;
        Steps(3);
    }
};

TEST_F(Social, LoginAsksTheFourPermissionsAndLogsOnlyTheOutcome) {
    EXPECT_EQ(sdk.calls, std::vector<std::string>{"initialize"});
    EXPECT_FALSE(LogLines("Social network SDK initialized").empty());
    struct Case {
        const char* outcome;
        std::vector<std::string> lines;
    };
    // The error outcome gives two lines, the kind of response and then its message. Success comes
    // last, because the check after the loop expects the player to be logged in.
    const std::vector<Case> cases = {
        {"none", {"Social network login: no response"}},
        {"error", {"Social network login: error response", "Social network login error: The network is not reachable"}},
        {"cancel", {"Social network login: cancelled"}},
        {"empty", {"Social network login: empty response"}},
        {"success", {"Social network login: success"}},
    };
    for (const Case& c : cases) {
        engine::Log::ClearRecent();
        sdk.calls.clear();
        sdk.settings.login = c.outcome;
        Tap("SocialLoginButton");
        EXPECT_EQ(sdk.calls, std::vector<std::string>{"log in email,gaming_profile,gaming_user_picture,user_friends"})
            << c.outcome;
        std::vector<std::string> outcome;
        // The secrecy checks cover every recent entry, not just the login lines: neither token nor
        // the granted permissions may appear in any of them.
        for (const engine::LogEntry& e : engine::Log::Recent()) {
            EXPECT_EQ(e.message.find(engine::HeadlessSocialNetwork::kAccessToken), std::string::npos) << e.message;
            EXPECT_EQ(e.message.find(engine::HeadlessSocialNetwork::kAuthenticationToken), std::string::npos)
                << e.message;
            EXPECT_EQ(e.message.find("granted_permissions"), std::string::npos) << e.message;
            // The colon in the first prefix keeps out the "login starting" line, which is checked
            // separately below.
            if (e.message.rfind("Social network login:", 0) == 0 ||
                e.message.rfind("Social network login error", 0) == 0)
                outcome.push_back(e.message);
        }
        EXPECT_EQ(outcome, c.lines) << c.outcome;
        EXPECT_FALSE(LogLines("Social network login starting").empty()) << c.outcome;
    }
    EXPECT_TRUE(sdk.loggedIn);
    EXPECT_EQ(store->playerUsername, "");  // nothing of the login reaches the record
}

TEST_F(Social, TheTabsOtherButtonsInviteShareFindFriendsAndLogOut) {
    sdk.calls.clear();
    Tap("SocialLogoutButton");  // without a login: still passed on
    Tap("SocialInviteButton");
    Tap("SocialShareButton");
    Tap("SocialFriendsButton");
    // The exact list also fixes the order and the arguments: the invite carries only the text, the
    // share both link and text.
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"log out", "app request Play bingo with me!",
                                                   "share link https://bingo.example/invite | Play bingo with me! | ",
                                                   "friend finder"}));
    EXPECT_FALSE(LogLines("Social network invite: success").empty());

    // The messenger share: on Android only, with the link as configured (even an empty one).
    sdk.calls.clear();
    gameplay.player_community_popup_data.share_button_link = "";
    config->SetGameConfig(gameplay);
    // Called twice, first on Android and then on iOS; the single recorded share must be the first.
    manager->ShareOnSocialNetwork();
    device.SetPlatform("iOS");
    manager->ShareOnSocialNetwork();
    EXPECT_EQ(sdk.calls, std::vector<std::string>{"messenger share "});
}

}  // namespace
