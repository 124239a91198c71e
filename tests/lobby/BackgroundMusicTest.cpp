/*
 * Checks which clip the music player chooses as screens load, how the player's switch fades the
 * music, and when the stored switch is read. The sound service and the settings manager are in
 * place before Create adds the player, which then follows the screen loads by itself. The screens
 * are nearly empty because their names alone matter here. Run moves the time for the fades, and
 * the fake audio shows what each channel was told.
 */
#include <gtest/gtest.h>

#include "core/GameSettingsManager.h"
#include "core/StoreFixture.h"
#include "lobby/backGroundMusic.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/screens.h"
#include "platform/services.h"

namespace {

// The music player over the screens it follows; the player's music switch lives in the record.
class MusicTest : public StoreFixture {
  protected:
    engine::HeadlessAudio audio;
    // Points at the copy made last, which may be one that has removed itself.
    backGroundMusic* music = nullptr;

    void SetUp() override {
        StoreFixture::SetUp();
        engine::Services::Set<engine::Audio>(&audio);
        Add<GameSettingsManager>("GameSettingsManager");
        store->settingsData.music = true;
        for (const char* name : {"Game Assets/Scenes/splashScreen", "Game Assets/Scenes/CollectionsRoomScreen",
                                 "loadingGui", "bingoScreenScene", "RewardsScreen"})
            engine.screens().Register(name, [](engine::Screen& s) { s.CreateRoot("content"); });
    }
    void TearDown() override {
        // The player outlives screen loads, so it is destroyed by hand. The static instance is
        // asked because the member may point at a removed copy, and the frame lets the destruction
        // finish before the base fixture goes.
        backGroundMusic* m = backGroundMusic::Instance();
        if (m) m->object().Destroy();
        engine.Step(0.016f);
        StoreFixture::TearDown();
    }
    void Create() {
        music = Add<backGroundMusic>("backGroundMusic");
        engine.Step(0.016f);
    }
    void Load(const std::string& name) {
        engine.screens().LoadScreen(name);
        engine.Step(0.016f);
    }
    void Run(float seconds) {
        // Steps of 20 ms: Run(0.06f) makes three of them. The tolerance keeps a rounding error
        // from adding a fourth.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) engine.Step(0.02f);
    }
    float ChannelVolume() const {
        auto it = audio.volumes.find(music->backGroundSoundSource->channel());
        // -1 stands for a channel that was never given a volume, which is different from one set
        // to 0.
        return it == audio.volumes.end() ? -1 : it->second;
    }
};

TEST_F(MusicTest, EachScreenChoosesItsClip) {
    Create();
    Load("splashScreen");
    EXPECT_EQ(music->Clip(), music->BGMusicLoading);
    EXPECT_TRUE(music->IsPlaying());
    Load("CollectionsRoomScreen");  // the short name answers too
    EXPECT_EQ(music->Clip(), music->BGMusicCard);
    EXPECT_TRUE(music->IsPlaying());
    const std::size_t plays = audio.PlayedClips().size();
    Load("Game Assets/Scenes/CollectionsRoomScreen");  // lobby to lobby: the music goes on
    // The number of plays is compared because the clip's name would be the same after a restart.
    EXPECT_EQ(audio.PlayedClips().size(), plays);
    Load("RewardsScreen");  // another screen: nothing changes
    EXPECT_EQ(music->Clip(), music->BGMusicCard);
    Load("loadingGui");
    // The loading screen silences the music at once but keeps the clip for a while: it is still
    // there after 0.5 seconds and gone by 1.1.
    EXPECT_EQ(music->Volume(), 0);
    Run(0.5f);
    EXPECT_EQ(music->Clip(), music->BGMusicCard);
    Run(0.6f);
    EXPECT_EQ(music->Clip(), "");
    EXPECT_FALSE(music->IsPlaying());
    Load("bingoScreenScene");
    EXPECT_EQ(music->Clip(), music->BGMusicGame);
    // The volume must come back too, since the loading screen had set it to 0.
    EXPECT_FLOAT_EQ(music->Volume(), backGroundMusic::MUSIC_VOLUME);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(MusicTest, TheSwitchFadesOutAndBackIn) {
    Create();
    Load("CollectionsRoomScreen");
    music->SetPlayMusicEnabled(false);
    // The channel gets volume 0 in the call itself, while the source counts as playing until the
    // fade ends, somewhere between 0.06 and 0.16 seconds.
    EXPECT_EQ(ChannelVolume(), 0);
    Run(0.06f);
    EXPECT_TRUE(music->IsPlaying());  // fading
    Run(0.1f);
    EXPECT_FALSE(music->IsPlaying());
    music->SetPlayMusicEnabled(true);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(ChannelVolume(), backGroundMusic::MUSIC_VOLUME);
    // Switching on again brings back the screen's own clip without a new load.
    EXPECT_EQ(audio.playing[music->backGroundSoundSource->channel()], music->BGMusicCard);
}

// Switched on again during the fade-out, the music plays on: the switch decides, not the sound.
TEST_F(MusicTest, SwitchedOnDuringTheFadeOutItPlaysOn) {
    Create();
    Load("CollectionsRoomScreen");
    music->SetPlayMusicEnabled(false);
    Run(0.04f);
    music->SetPlayMusicEnabled(true);
    // Runs well past the end of the fade, so a stop left over from switching off would be caught
    // here.
    Run(0.5f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(audio.playing.count(music->backGroundSoundSource->channel()), 1u);
    EXPECT_FLOAT_EQ(ChannelVolume(), backGroundMusic::MUSIC_VOLUME);
}

TEST_F(MusicTest, TheStoredSwitchDecidesOnTheSplashScreen) {
    struct Case {
        int stored;  // -1: no key
        bool plays;
    };
    // A missing key counts as on and so does 1. Other values, such as 2, count as off.
    for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        settings.values.clear();
        if (c.stored >= 0) settings.values[backGroundMusic::KEY_MUSIC_ENABLED] = c.stored;
        audio.playing.clear();
        Create();
        Load("splashScreen");
        EXPECT_EQ(music->splashScreenMusicEnabled, c.plays) << c.stored;
        EXPECT_EQ(music->IsPlaying(), c.plays) << c.stored;  // nor the first playback without the switch
        EXPECT_EQ(music->Clip() == music->BGMusicLoading, c.plays) << c.stored;
        // Each case needs its own player. If the old one stayed, the next Create would make a copy
        // that removes itself.
        music->object().Destroy();
        engine.Step(0.016f);
    }
}

TEST_F(MusicTest, ASplashScreenAfterAReloadReadsTheSwitchAgain) {
    Create();
    Load("splashScreen");
    EXPECT_TRUE(music->IsPlaying());
    Load("CollectionsRoomScreen");
    // The switch changes after the first splash screen has read it, so a value remembered from
    // then would wrongly start the loading clip.
    settings.values[backGroundMusic::KEY_MUSIC_ENABLED] = 0;
    store->settingsData.music = false;
    music->SetPlayMusicEnabled(false);
    Run(0.2f);
    Load("splashScreen");
    EXPECT_FALSE(music->splashScreenMusicEnabled);
    EXPECT_NE(music->Clip(), music->BGMusicLoading);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(MusicTest, ALaterCopyRemovesItself) {
    Create();
    backGroundMusic* first = music;
    Create();
    EXPECT_EQ(backGroundMusic::Instance(), first);
    // Inactive objects are counted too, so the copy is really gone and not just hidden.
    EXPECT_EQ(engine.FindObjectsOfType<backGroundMusic>(true).size(), 1u);
}

}  // namespace
