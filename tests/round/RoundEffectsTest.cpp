/*
 * Runs the countdown, the sounds and the particle parents of a round without a screen or speaker.
 * Tests step the engine by hand, so delays and clean-up happen in simulated time, and a headless
 * audio service records the clips and volumes to check.
 */
#include <gtest/gtest.h>

#include "RoundFixture.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/services.h"
#include "round/BingoScreenParticlesManager.h"
#include "round/CountdownAnimationScript.h"
#include "round/GameplaySoundManager.h"

namespace {

class EffectsTest : public RoundFixture {
  protected:
    void SetUp() override {
        RoundFixture::SetUp();
        // The service is a pointer to this fixture's member; the base TearDown clears it before
        // the member is destroyed.
        engine::Services::Set<engine::Audio>(&audio);
    }
    engine::HeadlessAudio audio;
};

TEST_F(EffectsTest, CountdownShowsEachSecondThenRoundOverAndTheMissedDaubs) {
    auto* countdown = CountdownAnimationScript::Create(engine.CreateObject("cards"));
    int roundOver = 0;
    countdown->SetRoundOverCallback([&] {
        ++roundOver;
        countdown->SetMissedDaubs(4);
    });
    countdown->Init(3);
    std::vector<std::string> shown{countdown->countdownText->text};
    // 100 steps of 0.05 s make 5 s, enough to count down from 3 and show the closing text. Only
    // changes are recorded, so a second that lasts many frames is listed once.
    for (int i = 0; i < 100; ++i) {
        engine.Step(0.05f);
        if (shown.back() != countdown->countdownText->text) shown.push_back(countdown->countdownText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0", "ROUND OVER"}));
    EXPECT_EQ(roundOver, 1);
    EXPECT_EQ(countdown->missedDaubsText->text, "4 Missed Daubs");
    EXPECT_TRUE(countdown->missedDaubsText->object().activeSelf());
    countdown->SetMissedDaubs(0);
    EXPECT_EQ(countdown->missedDaubsText->text, "Perfect Daubing!");
    EXPECT_EQ(CountdownAnimationScript::SecondsText(2.5f), "2.5");
}

TEST_F(EffectsTest, SoundsOverlapOnTheirPlayerAndStaySilentWithTheSwitchOff) {
    auto* sounds = engine.CreateObject("sounds")->AddComponent<GameplaySoundManager>();
    GameplaySoundManager::Play(GameplaySoundManager::ClipType::CELL_DAUB_CLIP, "daub");
    GameplaySoundManager::Play(GameplaySoundManager::ClipType::CELL_DAUB_CLIP, "daub");
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"daub", "daub"}));
    roundServices.isSoundEnabled = [] { return false; };
    sounds->PlayAudioSfx(GameplaySoundManager::ClipType::BINGO_SOUND_CLIP, "bingo");
    // Still the two daubs: the bingo clip never reached the audio service.
    EXPECT_EQ(audio.PlayedClips().size(), 2u);
    sounds->SetSoundsMuted(true);
    sounds->SetSoundsMuted(false);
    // Muting and unmuting sets 11 channels, and each must end at full volume.
    EXPECT_EQ(audio.volumes.size(), 11u);
    for (const auto& [channel, volume] : audio.volumes) EXPECT_EQ(volume, 1.0f) << channel;
}

TEST_F(EffectsTest, PhoneLayoutKeepsHiddenCardsEffectsOffScreenUntilTablet) {
    auto* particles = engine.CreateObject("particles")->AddComponent<BingoScreenParticlesManager>();
    particles->SetCardParentActive(3, false);
    EXPECT_EQ(particles->GetCardTransform(3)->rect.anchoredPosition.y, BingoScreenParticlesManager::kHiddenOffset);
    engine::ScreenObject* spawned = particles->InstantiateParticle({}, 3, {100, 100});
    // A hidden card still receives its own particles; only its parent is moved away.
    EXPECT_EQ(spawned->parent(), particles->card3ParticlesParent);
    particles->SetTabletLayoutMode();
    particles->SetCardParentActive(3, false);
    EXPECT_EQ(particles->GetCardTransform(3)->rect.anchoredPosition.y, 0.0f);
    // There is no card 9, so the lookup falls back to card 1.
    EXPECT_EQ(particles->GetCardTransform(9), particles->card1ParticlesParent);
    // 70 steps make 3.5 s, by which time the spawned particle has been removed.
    for (int i = 0; i < 70; ++i) engine.Step(0.05f);
    EXPECT_EQ(particles->card3ParticlesParent->childCount(), 0u);
}

}  // namespace
