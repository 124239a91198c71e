/*
 * Keeps one music source alive across screens and steers its clip and volume from screen loads and
 * the music switch. Awake claims the instance, prepares the source and subscribes to screen loads;
 * Start begins the first playback. Delayed stops run under one sequence id, so a later request can
 * cancel a pending one before it silences newer music.
 */
#include "lobby/backGroundMusic.h"

#include "core/GameSettingsManager.h"
#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {
using engine::Seq;
}  // namespace

void backGroundMusic::Awake() {
    // A second copy leaves before it subscribes, so its loadListener_ stays 0 and its OnDestroy
    // removes nothing.
    if (backGroundMusic* current = Instance(); current && current != this) {
        object().Destroy();
        return;
    }
    instance_ = engine::Weak<backGroundMusic>(this);
    object().DontDestroyOnLoad();
    engine::Weak<backGroundMusic> self(this);
    // The listener holds only a weak reference, so a call that comes after this object is gone
    // does nothing.
    loadListener_ = engine::Engine::Current().screens().AddLoadedListener([self](const std::string& name) {
        if (auto* music = self.get()) music->OnSceneWasLoaded(name);
    });
    engine::AudioSource* source = Source();
    if (!source) {
        source = object().AddComponent<engine::AudioSource>();
        backGroundSoundSource = engine::Weak<engine::AudioSource>(source);
    }
    source->playOnAwake = false;
    source->loop = true;
    ReadStoredSwitch();
    FadeTo(volume_, 0);
}

// The first playback waits for the switch: the player record is not loaded yet, so its stored mirror
// decides.
void backGroundMusic::Start() {
    if (Instance() != this) return;
    if (splashScreenMusicEnabled) Play();
}

// TryCurrent allows for a teardown in which no engine is left to unsubscribe from.
void backGroundMusic::OnDestroy() {
    if (loadListener_ != 0)
        if (engine::Engine* engine = engine::Engine::TryCurrent())
            engine->screens().RemoveLoadedListener(loadListener_);
    loadListener_ = 0;
}

// Music counts as on when the settings service or the key is missing; a stored value switches it
// on only if it is 1.
void backGroundMusic::ReadStoredSwitch() {
    const engine::StoredSettings* settings = engine::Services::Get<engine::StoredSettings>();
    splashScreenMusicEnabled =
        !settings || !settings->HasKey(KEY_MUSIC_ENABLED) || settings->GetInt(KEY_MUSIC_ENABLED, 1) == 1;
}

// Without a settings manager the switch reads as off, the opposite default to ReadStoredSwitch.
bool backGroundMusic::MusicSwitchOn() const {
    const GameSettingsManager* switches = GameSettingsManager::Instance();
    return switches && switches->IsMusicEnabled();
}

const std::string& backGroundMusic::Clip() const {
    static const std::string kNone;
    const engine::AudioSource* source = Source();
    return source ? source->clip : kNone;
}

// An empty clip starts nothing in the source, so playing_ stays false for it.
void backGroundMusic::Play() {
    engine::AudioSource* source = Source();
    if (!source) return;
    source->Play();
    playing_ = !source->clip.empty();
}

void backGroundMusic::Stop() {
    if (engine::AudioSource* source = Source()) source->Stop();
    playing_ = false;
}

// volume_ holds the target, not the current loudness: it changes at once even if the fade takes a
// second or there is no audio service.
void backGroundMusic::FadeTo(float volume, float seconds) {
    volume_ = volume;
    const engine::AudioSource* source = Source();
    if (auto* audio = engine::Services::Get<engine::Audio>(); audio && source)
        audio->FadeVolume(source->channel(), volume, seconds);
}

void backGroundMusic::OnSceneWasLoaded(const std::string& screen) {
    engine::AudioSource* source = Source();
    if (!source) return;
    const std::string name = engine::ScreenManager::LastSegment(screen);
    if (name == "loadingGui") {
        if (!MusicSwitchOn()) return;
        Seq().Kill(FADE_SEQUENCE);
        FadeTo(0, TRANSITION_FADE_SECONDS);
        engine::Weak<backGroundMusic> self(this);
        // The stop waits until the fade has run its length. Clearing the clip lets the next screen
        // start the same music again: after round_music is cleared here, bingoScreenScene finds a
        // different clip and plays it instead of returning early.
        Seq()
            .DelayedCall(TRANSITION_FADE_SECONDS,
                         [self] {
                             backGroundMusic* music = self.get();
                             engine::AudioSource* s = music ? music->Source() : nullptr;
                             if (!s) return;
                             music->Stop();
                             s->clip.clear();
                         })
            ->SetId(FADE_SEQUENCE)
            .SetOwner(this);
    } else if (name == "CollectionsRoomScreen") {
        if (source->clip == BGMusicCard) return;
        Seq().Kill(FADE_SEQUENCE);
        source->clip = BGMusicCard;
        if (MusicSwitchOn()) Play();
    } else if (name == "bingoScreenScene") {
        if (source->clip == BGMusicGame) return;
        // A stop still pending from the transition screen would otherwise silence and clear the
        // clip chosen here.
        Seq().Kill(FADE_SEQUENCE);
        source->clip = BGMusicGame;
        // The transition fade may have left the channel at 0, so the volume returns to 0.378 at
        // once.
        FadeTo(MUSIC_VOLUME, 0);
        if (MusicSwitchOn()) Play();
    } else if (name == "splashScreen") {
        // After a client reload the player may have switched the music off meanwhile.
        ReadStoredSwitch();
        if (source->clip == BGMusicLoading || !splashScreenMusicEnabled) return;
        source->clip = BGMusicLoading;
        Play();
    }
}

// The switch decides, not whether the music still sounds: switched on during the fade-out it plays on.
void backGroundMusic::SetPlayMusicEnabled(bool musicEnabled) {
    // Cancelling first matters when the switch flips quickly: off at 0 s and on at 0.05 s leaves
    // playing_ true, so the volume rises again and the clip does not restart.
    Seq().Kill(FADE_SEQUENCE);
    if (musicEnabled) {
        if (!MusicSwitchOn()) return;
        FadeTo(MUSIC_VOLUME, SWITCH_FADE_SECONDS);
        if (!playing_) Play();
        return;
    }
    if (!playing_) return;
    // playing_ stays true until the delayed Stop, so the fade can be heard before the source goes
    // silent.
    FadeTo(0, SWITCH_FADE_SECONDS);
    engine::Weak<backGroundMusic> self(this);
    Seq()
        .DelayedCall(SWITCH_FADE_SECONDS,
                     [self] {
                         if (auto* music = self.get()) music->Stop();
                     })
        ->SetId(FADE_SEQUENCE)
        .SetOwner(this);
}
