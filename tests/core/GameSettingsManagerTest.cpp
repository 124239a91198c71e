/*
 * Checks the player's settings switches: how older stored keys move into the record, when changes
 * reach the disk, and how the sound panel uses them. The switches live in the store's
 * settingsData. The manager changes them there, writes mirror keys for music and notifications at
 * once, and leaves the record's own keys to the save in the next step. A change also raises
 * submitPending, which stays up until a player update takes it. Fakes stand in for the
 * notification permission, the audio device and the link opener.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameSettingsManager.h"
#include "core/HapticFeedbackManager.h"
#include "core/PlayerSwitches.h"
#include "core/PopupAnimator.h"
#include "core/StoreFixture.h"
#include "core/gameAudioMangement.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/json.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "support/Fakes.h"

using Switches = UserRequest::GameSettingsData;

namespace {

class GameSettingsManagerTest : public StoreFixture {
  protected:
    void TearDown() override {
        // The fake belongs to this fixture, so it is taken out before the base class tears down
        // the rest.
        permission.Uninstall();
        StoreFixture::TearDown();
    }
    FakeNotificationPermission permission;
    // Steps one frame after adding the manager, so that older keys have been moved and isReady is
    // set when a test gets it.
    GameSettingsManager* StartManager() {
        auto* m = Add<GameSettingsManager>("GameSettingsManager");
        engine.Step(0.016f);
        return m;
    }
    // Counts how many times one key was written since the list was last cleared, which a look at
    // its final value could not show.
    int Writes(const std::string& key) const {
        return static_cast<int>(std::count(settings.writes.begin(), settings.writes.end(), key));
    }
};

TEST_F(GameSettingsManagerTest, EarlierKeysAreMovedIntoTheRecordAndDeleted) {
    struct Case {
        const char* key;
        int stored;
        bool Switches::*field;
        bool expected;
    };
    // The older keys do not agree on what 1 means. For playvoice, playsoundeffect, playmusic and
    // notificationsAllowed a stored 0 means on, while for haptic_feedback_enabled and
    // card_swipe_enabled_param a stored 1 means on. So playvoice = 0 gives voice = true, but
    // card_swipe_enabled_param = 0 gives card_swipe = false.
    const std::vector<Case> cases = {
        {"playvoice", 0, &Switches::voice, true},
        {"playvoice", 1, &Switches::voice, false},
        {"playsoundeffect", 1, &Switches::sound, false},
        {"playsoundeffect", 0, &Switches::sound, true},
        {"playmusic", 1, &Switches::music, false},
        {"haptic_feedback_enabled", 0, &Switches::vibaration, false},
        {"haptic_feedback_enabled", 1, &Switches::vibaration, true},
        {"notificationsAllowed", 0, &Switches::notifications, true},
        {"notificationsAllowed", 1, &Switches::notifications, false},
        {"card_swipe_enabled_param", 1, &Switches::card_swipe, true},
        {"card_swipe_enabled_param", 0, &Switches::card_swipe, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        // Starts from the opposite value, so a row passes only if the move really writes the
        // field.
        store->settingsData.*c.field = !c.expected;
        settings.values[c.key] = c.stored;
        GameSettingsManager* m = StartManager();
        EXPECT_TRUE(m->isReady);
        EXPECT_EQ(store->settingsData.*c.field, c.expected);
        EXPECT_FALSE(settings.HasKey(c.key));
        EXPECT_TRUE(m->submitPending);
        // The manager goes and a frame passes, so the next row starts a new one, which looks for
        // older keys again.
        m->object().Destroy();
        engine.Step(0.016f);
    }
}

TEST_F(GameSettingsManagerTest, EarlierKeysMoveOnlyOnce) {
    // A stored 0 means music on, the opposite of what the player picks below. Were the key left in
    // place, the second start would turn the music on again.
    settings.values["playmusic"] = 0;
    GameSettingsManager* m = StartManager();
    ASSERT_TRUE(store->settingsData.music);
    m->SetMusicEnabled(false);
    m->submitPending = false;  // as the player update that took it
    m->object().Destroy();
    engine.Step(0.016f);

    // A later start (a client reload) finds nothing to move and keeps the player's choice.
    GameSettingsManager* again = StartManager();
    EXPECT_FALSE(store->settingsData.music);
    // Nothing was moved, so there is nothing new to submit.
    EXPECT_FALSE(again->submitPending);
}

TEST_F(GameSettingsManagerTest, MirrorsAreWrittenAtOnceAndTheRecordOncePerFrame) {
    GameSettingsManager* m = StartManager();
    // Starting the manager may already have saved, so the check below counts from here.
    const int savesBefore = settings.saves;
    settings.writes.clear();

    m->SetMusicEnabled(false);
    EXPECT_EQ(settings.GetInt("music_enabled_param", -1), 0);
    EXPECT_EQ(settings.saves, savesBefore + 1) << "the music mirror reaches the disk before the record";
    m->SetNotificationsEnabled(true);
    EXPECT_EQ(settings.GetInt("notifications_enabled_param", -1), 1);
    m->SetVoiceEnabled(true);
    m->SetVoiceEnabled(false);
    // Until the step, voice has changed only in memory; its key in the record has not been
    // written.
    EXPECT_EQ(Writes("gameSettingsVoice"), 0);
    EXPECT_TRUE(m->submitPending);

    engine.Step(0.016f);
    EXPECT_EQ(Writes("gameSettingsVoice"), 1) << "two changes in one frame give one save";
    // The last change of the frame wins: true, then false, is stored as 0.
    EXPECT_EQ(settings.GetInt("gameSettingsVoice", -1), 0);
    EXPECT_EQ(settings.GetInt("gameSettingsMusic", -1), 0);
}

TEST_F(GameSettingsManagerTest, NotificationsNeedTheSystemPermissionToo) {
    GameSettingsManager* m = StartManager();
    // The answer is the player's switch and the system permission together. The three checks cover
    // switch on without permission, both on, and permission without the switch.
    store->settingsData.notifications = true;
    permission.Install(false);
    EXPECT_FALSE(m->AreNotificationsEnabled());
    permission.Install(true);
    EXPECT_TRUE(m->AreNotificationsEnabled());
    store->settingsData.notifications = false;
    EXPECT_FALSE(m->AreNotificationsEnabled());
}

TEST_F(GameSettingsManagerTest, SoundPanelFlipsSwitchesAndMutesWithoutTouchingThem) {
    engine::HeadlessAudio audio;
    engine::Services::Set<engine::Audio>(&audio);
    store->settingsData = {true, true, true, true, true, true};
    StartManager();

    engine::ScreenObject* root = engine.CreateObject("panel");
    engine::Button* voice = engine::MakeButton(root, "voice", {0, 0}, {10, 10}, "");
    auto* panel = root->AddComponent<gameAudioMangement>();
    panel->voiceMute = "voice_off";
    panel->voiceUnmute = "voice_on";
    // The button and both sprite names are set before the step, because the panel's first frame
    // already shows the state of the switch.
    panel->VoiceBtn = voice;
    engine.Step(0.016f);
    auto* picture = voice->object().GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite, "voice_on");

    // The tap is queued here and handled in the next step, which flips the switch and changes the
    // sprite.
    engine.PostTap(&voice->object());
    engine.Step(0.016f);
    EXPECT_FALSE(store->settingsData.voice);
    EXPECT_EQ(picture->sprite, "voice_off");

    const Switches before = store->settingsData;
    // The first call pauses the audio and sets the global volume to 0, the second undoes both.
    panel->toggelMuteForAllSound();
    EXPECT_TRUE(audio.PausedAll());
    EXPECT_EQ(audio.GlobalVolume(), 0);
    panel->toggelMuteForAllSound();
    EXPECT_FALSE(audio.PausedAll());
    EXPECT_EQ(audio.GlobalVolume(), 1);
    // Comparing the JSON text covers every switch that form contains, so muting cannot change one
    // of them unnoticed.
    EXPECT_EQ(engine::json::ToText(store->settingsData), engine::json::ToText(before));
}

TEST_F(GameSettingsManagerTest, PrivacyLinkOpensThroughTheInstalledOpenerOnly) {
    auto* panel = Add<gameAudioMangement>("panel");
    panel->privacyPolicyUrl = "https://example.test/privacy";
    panel->OpenPrivacyPolicyPage();  // no opener: nothing happens
    FakeUrlOpener opener;
    opener.Install();
    panel->OpenPrivacyPolicyPage();
    // Exactly one address: the call made without an opener was dropped, not kept for later.
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.test/privacy"});
}

}  // namespace
