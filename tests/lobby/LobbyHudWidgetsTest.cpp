/*
 * Checks the widgets of the lobby's HUD: the player's level, name and avatar, and the community,
 * store and free coins buttons. The first tests call plain functions of the widgets and the avatar
 * catalogue directly. The others use a fixture that lays out the real HUD over a player record and
 * a configuration, so a test adds its managers and sets its data first, then calls Build and reads
 * the widgets through the lobby object. Time comes from a hand-driven device clock, so countdown
 * texts can be compared exactly.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "core/GameConfig.h"
#include "core/ServerDataDownloader.h"
#include "core/StoreFixture.h"
#include "engagement/HourlyBonusManager.h"
#include "lobby/CollectionsRoomManager.h"
#include "lobby/LobbyHudLayout.h"
#include "lobby/PlayerAvatarSpritesManager.h"
#include "lobby/PlayerCommunityButtonScript.h"
#include "lobby/PlayerLevelHudScript.h"
#include "lobby/RewardedVideoButtonScript.h"
#include "lobby/StoreButtonScript.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "store/RewardedVideosManager.h"

using Video = RewardedVideosManager::RewardedVideo;

namespace {

// Between the ends the bar runs from 0.075 to 1, so a level just begun already shows a little.
// Half way, 200 between 100 and 300, gives 0.075 + 0.5 * 0.925 = 0.5375. Below the start it is 0
// and not 0.075.
TEST(PlayerLevelHudScript, FillFromTheLevelsStartToTheNextLevel) {
    struct Case {
        int a, b, xp;
        float fill;
    };
    for (Case c : {Case{100, 300, 100, 0.075f}, Case{100, 300, 200, 0.5375f}, Case{100, 300, 299, 0.995375f},
                   Case{100, 300, 300, 1}, Case{100, 300, 5000, 1}, Case{100, 300, 0, 0},  // below the level: empty
                   Case{300, 300, 300, 1}, Case{300, 100, 200, 1}}) {                      // no span to fill: full
        EXPECT_NEAR(PlayerLevelHudScript::Fill(c.a, c.b, c.xp), c.fill, 1e-6) << c.a << " " << c.b << " " << c.xp;
    }
}

// The cut is at the first hash, so "A#b#c" gives "A" and not "A#b"; a name without one is shown
// whole.
TEST(PlayerLevelHudScript, TheNameBeforeTheFirstHash) {
    for (auto [name, shown] : {std::pair{"A#b#c", "A"}, std::pair{"Player#1234", "Player"}, std::pair{"Plain", "Plain"},
                               std::pair{"", ""}, std::pair{"#x", ""}}) {
        EXPECT_EQ(PlayerLevelHudScript::ShownName(name), shown) << name;
    }
}

TEST(PlayerAvatarSpritesManager, AnIndexOutsideTheCatalogueShowsTheFirstAvatar) {
    engine::Engine engine;
    auto* avatars = engine.CreateObject("avatars")->AddComponent<PlayerAvatarSpritesManager>();
    // With no avatars there is no first one to fall back on, so the result is an entry with an
    // empty sprite name, and the random index is 0.
    EXPECT_EQ(avatars->GetAvatarSprite(3).profileSprite, "");  // empty catalogue
    EXPECT_EQ(avatars->GetRandomAvatarSpriteIndex(), 0);
    avatars->avatarSprites = PlayerAvatarSpritesManager::DefaultCatalogue();
    const int count = static_cast<int>(avatars->avatarSprites.size());
    EXPECT_EQ(avatars->GetAvatarSprite(2).profileSprite, avatars->avatarSprites[2].profileSprite);
    for (int outside : {-1, count, count + 5})
        EXPECT_EQ(avatars->GetAvatarSprite(outside).profileSprite, avatars->avatarSprites[0].profileSprite) << outside;
    // The draws are random, so only their range is checked; the test passes whatever the order of
    // the numbers.
    for (int i = 0; i < 50; ++i) {
        const int drawn = avatars->GetRandomAvatarSpriteIndex();
        EXPECT_TRUE(drawn >= 0 && drawn < count) << drawn;
    }
}

// The lobby's HUD as the lobby lays it out, over the player record and the configuration.
class LobbyHudTest : public StoreFixture {
  protected:
    // The manual clock has to be chosen before the device is constructed, hence the settings made
    // in place. From then on time moves only when a test moves it.
    engine::HeadlessDevice device{[] {
        engine::HeadlessDeviceSettings s;
        s.manualClock = true;
        return s;
    }()};
    CollectionsRoomManager* lobby = nullptr;
    GameConfig* config = nullptr;
    GameplayData gameplay;

    void SetUp() override {
        StoreFixture::SetUp();
        // A whole-second start: a stepped second then moves every countdown by exactly one second,
        // whatever fraction of a second the real clock stood at.
        device.SetWallClock(engine::DateTime::FromUnixSeconds(static_cast<double>(std::time(nullptr))));
        engine::Services::Set<engine::Device>(&device);
        config = Add<GameConfig>("GameConfig");
        // Together with level 6 in the record these values meet every condition for the survey
        // badge. The fixture keeps its own copy, so a test can change the live configuration and
        // set it back.
        gameplay.player_community_popup_data.survey_enabled = 1;
        gameplay.player_community_popup_data.survey_unlock_level = 5;
        gameplay.player_community_popup_data.active_survey_id = "s7";
        config->SetGameConfig(gameplay);
        store->level = 6;
        store->playerUsername = "Ann#123";
    }
    // The HUD's widgets only; the lobby controller itself is not started.
    void Build() {
        engine.screens().Register("hud", [this](engine::Screen& s) {
            engine::ScreenObject* holder = s.CreateRoot("Lobby");
            // The inactive holder keeps the lobby controller from starting, while the layout can
            // still fill in its references to the widgets.
            holder->SetActive(false);
            lobby = holder->AddComponent<CollectionsRoomManager>();
            engine::ScreenObject* content = s.CreateRoot("Content");
            content->rect.Stretch();
            LobbyHudLayout::BuildHud(content, content, *lobby);
        });
        engine.screens().LoadScreen("hud");
        // Two steps, so that the screen is loaded and its widgets have started before a test reads
        // them.
        engine.Step(0.016f);
        engine.Step(0.016f);
    }
    void Run(float seconds, float dt = 0.1f) {
        // The clock moves before each step, so the widgets see the new time. The small margin
        // stops rounding in the sum from adding a step: 1.2 seconds makes twelve steps of 0.1.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            device.Advance(dt);
            engine.Step(dt);
        }
    }
};

TEST_F(LobbyHudTest, LevelAndNameFromTheRecord) {
    Build();
    PlayerLevelHudScript* level = lobby->playerLevelHud.get();
    EXPECT_EQ(level->playerLevelText->text, "Lvl. 6");
    EXPECT_EQ(level->playerUsernameText->text, "Ann");
    store->playerUsername.clear();
    level->UpdateUsername();
    EXPECT_EQ(level->playerUsernameText->text, "");
    level->UpdateAvatar({"avatar_profile_3", "avatar_marker_3", {0.1f, 0.2f, 0.3f, 1}});
    EXPECT_EQ(level->playerAvatarImage->sprite, "avatar_profile_3");
    EXPECT_EQ(level->playerButtonImage->color, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST_F(LobbyHudTest, TheSurveyBadgeShowsOnlyForAnUnopenedUnlockedSurvey) {
    Build();
    PlayerCommunityButtonScript* community = lobby->playerCommunityButton.get();
    // The icon and the flag must agree; the badge counts as shown only if both are set.
    auto badge = [&] { return community->notificationIcon->activeSelf() && community->newSurveyAvailable; };
    EXPECT_TRUE(badge());

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Each row breaks one condition and leaves the others met. The stored key has the value 0, so
    // its presence alone hides the badge.
    const std::vector<Case> hidden = {
        {"not enabled", [&] { config->MutableGameplayData()->player_community_popup_data.survey_enabled = 2; }},
        {"below the unlock level", [&] { store->level = 4; }},
        {"opened before",
         [&] {
             store->surveysData.opened_surveys_ids = {"s1", "s7"};
         }},
        {"key stored", [&] { settings.SetInt("last_survey_popup_opened_s7", 0); }},
    };
    for (const Case& c : hidden) {
        c.change();
        engine::Log::ClearRecent();
        community->Init();
        EXPECT_FALSE(badge()) << c.name;
        // Puts back everything a row may have changed. The badge must then return, which shows
        // that the row's change had hidden it and nothing left from an earlier row.
        config->SetGameConfig(gameplay);
        store->level = 6;
        store->surveysData.opened_surveys_ids.clear();
        settings.DeleteKey("last_survey_popup_opened_s7");
        community->Init();
        EXPECT_TRUE(badge()) << c.name;
    }

    community->OnSurveyOpened();
    EXPECT_FALSE(badge());
    EXPECT_EQ(settings.GetInt("last_survey_popup_opened_s7", 0), 1);
    EXPECT_GE(settings.saves, 1);
    settings.DeleteKey("last_survey_popup_opened_s7");
    community->OnSurveyOpened();  // no badge: nothing stored
    EXPECT_FALSE(settings.HasKey("last_survey_popup_opened_s7"));
}

TEST_F(LobbyHudTest, NoCommunityRecordGivesNoBadgeAndOneLogLine) {
    // Removes the configuration before the HUD is built; the step carries out the destruction, and
    // the log is cleared after it so that only lines from Build are counted.
    config->object().Destroy();
    engine.Step(0.016f);
    engine::Log::ClearRecent();
    Build();
    EXPECT_FALSE(lobby->playerCommunityButton->newSurveyAvailable);
    int lines = 0;
    for (const auto& entry : engine::Log::Recent())
        if (entry.message.find("PlayerCommunityButtonScript") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// The store button follows the hourly bonus on the device clock; it needs no call from the bonus to
// notice the end of the countdown.
TEST_F(LobbyHudTest, TheStoreButtonTurnsToFreeTicketsWithinASecond) {
    auto* bonus = Add<HourlyBonusManager>("HourlyBonusManager");
    bonus->hourlyBonusDurationMinutes = 60;
    // With 2.5 seconds to go the text shows the whole seconds left, "00m 02s"; after 1.2 seconds,
    // 1.3 are left and it shows "00m 01s".
    bonus->nextHourlyBonusResetTimeUtc = device.UtcNow().AddSeconds(2.5);
    bonus->StartCountDown();
    Build();
    StoreButtonScript* button = lobby->storeButton.get();
    button->Init();
    EXPECT_FALSE(button->bonusAvailable);
    EXPECT_EQ(button->bottomText->text, "00m 02s");
    EXPECT_FALSE(button->notificationIcon->activeSelf());
    bonus->storeButtonListener = nullptr;  // no listener call can help
    Run(1.2f);
    EXPECT_EQ(button->bottomText->text, "00m 01s");
    Run(1.3f);  // available from 2.5 s on
    // The bonus is due at 2.5 seconds, but the button may look at the clock only once a second, so
    // it gets one more second to notice.
    Run(1.0f);
    EXPECT_TRUE(button->bonusAvailable);
    EXPECT_EQ(button->bottomText->text, "Free Tickets");
    EXPECT_TRUE(button->bottomText->object().activeSelf());
    EXPECT_TRUE(button->notificationIcon->activeSelf());
}

TEST_F(LobbyHudTest, TheFreeCoinsButtonShowsFreeCoinsWhileVideosAreLeft) {
    auto* videos = Add<RewardedVideosManager>("RewardedVideosManager");
    videos->serverTime = [this] { return ToSysSeconds(device.UtcNow()); };
    videos->SetKindSettings(Video::FreeCoins, {true, true, 0, 2});
    engine.Step(0.016f);  // its start works the cycle out from the record
    // Set after the step, because the manager's start works out a reset time of its own. 3725
    // seconds are 1 hour, 2 minutes and 5 seconds, the text expected below.
    videos->freeCoinsNextResetTime = ToSysSeconds(device.UtcNow()) + std::chrono::seconds{3725};
    store->rewardedVideosCountData.freeCoins = 1;
    Build();
    RewardedVideoButtonScript* button = lobby->rewardedVideoButton.get();
    button->Init();
    EXPECT_TRUE(button->videoAvailable);
    EXPECT_EQ(button->bottomText->text, "Free Coins");
    videos->RewardedVideoUsed(Video::FreeCoins);  // the last view of the day: the manager tells the button
    EXPECT_FALSE(button->videoAvailable);
    EXPECT_EQ(button->bottomText->text, "1h 02m 05s");
    // Makes eleven steps, 1.1 seconds in all, enough for the countdown to be refreshed once.
    Run(1.05f);
    EXPECT_EQ(button->bottomText->text, "1h 02m 04s");

    // A newer button holds the slot: the older one's end leaves it alone.
    auto* newer = engine.CreateObject("newer")->AddComponent<RewardedVideoButtonScript>();
    // Init takes over the manager's listener slot. When the older button is destroyed it must not
    // empty a slot it no longer holds, or the newer one would miss the next view; the newer
    // button's own end does empty it.
    newer->Init();
    button->object().Destroy();
    engine.Step(0.016f);
    EXPECT_TRUE(static_cast<bool>(videos->freeVideosButtonListener));
    newer->object().Destroy();
    engine.Step(0.016f);
    EXPECT_FALSE(static_cast<bool>(videos->freeVideosButtonListener));
}

}  // namespace
