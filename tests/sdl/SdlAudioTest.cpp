// Sound on SDL's dummy device: clips by name from the sounds folder, silence for what is missing,
// fades, pause and the game's sound players through the audio service.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "build_paths.h"
#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/services.h"

using namespace engine;

namespace {

// A quarter second of a 440 Hz tone, 16-bit mono PCM.
void WriteWav(const std::filesystem::path& path) {
    const std::uint32_t rate = 22050, samples = rate / 4;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>((i % 50 < 25) ? 8000 : -8000)));
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests side by side.
        folder = std::filesystem::path(BINGO_BINARY_DIR) / "sdl-test-sounds" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() / "sounds";
        std::filesystem::create_directories(folder);
        WriteWav(folder / "beep.wav");
        WriteWav(folder.parent_path() / "outside.wav");
    }
    void TearDown() override { std::filesystem::remove_all(folder.parent_path()); }
    std::filesystem::path folder;
};

TEST_F(AudioTest, ClipsByNameAndSilenceForWhatIsMissing) {
    SdlAudio audio(folder.string());
    if (!audio.deviceOpen()) GTEST_SKIP() << "no sound device, even the dummy one";

    audio.Play("music", "beep", true);
    EXPECT_TRUE(audio.IsPlaying("music"));
    const char* silent[] = {"missing", "../outside", "", "/etc/passwd"};
    for (const char* clip : silent) {
        audio.Play("effects", clip, false);
        EXPECT_FALSE(audio.IsPlaying("effects")) << clip;
    }
    EXPECT_EQ(audio.Clip("../outside"), nullptr);

    audio.FadeVolume("music", 0, 1);
    audio.Update(0.5f);
    EXPECT_NEAR(audio.Volume("music"), 0.5f, 1e-4);
    audio.Update(0.75f);
    EXPECT_FLOAT_EQ(audio.Volume("music"), 0);

    // SDL_mixer stamps a pause with SDL's millisecond clock, and a stamp of 0 is no pause.
    SDL_Delay(2);
    audio.SetPauseAll(true);
    EXPECT_GT(Mix_Paused(-1), 0);
    audio.SetInBackground(true);
    audio.SetPauseAll(false);
    EXPECT_GT(Mix_Paused(-1), 0);  // still away: still quiet
    audio.SetInBackground(false);
    EXPECT_EQ(Mix_Paused(-1), 0);

    audio.Stop("music");
    EXPECT_FALSE(audio.IsPlaying("music"));
}

TEST_F(AudioTest, SoundPlayersOfTheGameReachTheService) {
    SdlAudio audio(folder.string());
    if (!audio.deviceOpen()) GTEST_SKIP() << "no sound device, even the dummy one";
    Engine engine;
    Services::Set<Audio>(&audio);
    // Many short-lived players: each takes a mixer channel only while it plays.
    for (int i = 0; i < 40; ++i) {
        auto* source = engine.CreateObject("Player")->AddComponent<AudioSource>();
        source->PlayOneShot("beep");
        std::string channel = source->channel();
        EXPECT_TRUE(audio.IsPlaying(channel));
        source->object().Destroy();
        engine.Step(1.0f / 60);
        EXPECT_FALSE(audio.IsPlaying(channel));
    }
    EXPECT_LE(Mix_AllocateChannels(-1), 16);
    Services::Set<Audio>(nullptr);
}

}  // namespace
