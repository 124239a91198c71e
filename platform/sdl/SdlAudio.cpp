/*
 * Plays named clips on named channels through SDL_mixer, whose own numbered channels are lent out
 * and tracked in mixerUsed_. Play gets the sound from Clip and a number from TakeMixerChannel,
 * then records when the clip began and how long it lasts, which SetLooping needs to end a loop.
 * Volumes live in each Channel and reach the mixer through ApplyVolume, so fades advance even
 * without a device. The game's pause and the background pause are separate flags, merged in
 * ApplyPause.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/files.h"
#include "platform/log.h"

namespace engine {

namespace {

// The largest sound file read.
constexpr std::size_t kMaxClipFileBytes = 64 * 1024 * 1024;
// Maps 0..1 to the mixer's 0..128, clamped and rounded: 0.5 gives 64, and 1.7 gives 128.
int MixerVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio(std::string soundsFolder) : folder_(std::move(soundsFolder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound system (") + SDL_GetError() + "); playing silently");
        return;
    }
    // Kept apart from open_: when the device fails to open, the destructor must still quit the
    // subsystem started here.
    startedAudio_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("audio: no sound device (") + Mix_GetError() + "); playing silently");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(16);
    mixerUsed_.assign(16, false);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : clips_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A result is cached even when null, so a missing or unreadable clip is looked for on disk, and
// warned about, only once.
Mix_Chunk* SdlAudio::Clip(const std::string& name) {
    if (!open_ || name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    // Clip names come from game data: each part must be a plain file name.
    std::filesystem::path base(folder_);
    bool safe = !folder_.empty();
    // Splits at each slash and checks every part: "ui/click" becomes folder_/ui/click. One
    // rejected part leaves the clip null.
    for (std::size_t start = 0; safe;) {
        std::size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!IsSafeFileName(part)) safe = false;
        else base /= part;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (safe) {
        // The first file that exists decides: if it is too large or does not decode, the later
        // endings are not tried. The empty ending is for names that already carry one.
        for (const char* ext : {".wav", ".ogg", ".mp3", ""}) {
            std::filesystem::path path = base;
            path += ext;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec)) continue;
            // A clip is a few seconds of sound: a larger file is not read whole into memory.
            if (std::filesystem::file_size(path, ec) > kMaxClipFileBytes) {
                Log::Warning("audio: " + path.string() + " is larger than " + ByteCountText(kMaxClipFileBytes));
                break;
            }
            chunk = Mix_LoadWAV(path.string().c_str());
            if (!chunk) Log::Warning("audio: cannot read " + path.string() + ": " + Mix_GetError());
            break;
        }
    }
    clips_[name] = chunk;
    return chunk;
}

// Returns the lowest free number. With all 16 taken, the pool doubles to 32 and number 16 is
// returned. Needs an open device, as an empty table would double to nothing.
int SdlAudio::TakeMixerChannel() {
    // Channels whose one-shot clip has finished give their mixer channel back.
    for (auto& [name, c] : channels_)
        if (c.mixer >= 0 && !Mix_Playing(c.mixer) && !Mix_Paused(c.mixer)) {
            mixerUsed_[c.mixer] = false;
            c.mixer = -1;
        }
    for (std::size_t i = 0; i < mixerUsed_.size(); ++i)
        if (!mixerUsed_[i]) {
            mixerUsed_[i] = true;
            return static_cast<int>(i);
        }
    int index = static_cast<int>(mixerUsed_.size());
    Mix_AllocateChannels(index * 2);
    mixerUsed_.resize(index * 2, false);
    mixerUsed_[index] = true;
    return index;
}

void SdlAudio::ApplyVolume(const Channel& c) {
    if (open_ && c.mixer >= 0) Mix_Volume(c.mixer, MixerVolume(c.volume));
}

// Sound resumes only when both flags are clear: coming back from the background leaves a game that
// paused its sound silent.
void SdlAudio::ApplyPause() {
    if (!open_) return;
    if (pausedAll_ || background_) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SdlAudio::Play(const std::string& channel, const std::string& clip, bool loop) {
    Channel& c = channels_[channel];
    if (!open_) return;
    if (c.mixer >= 0) Mix_HaltChannel(c.mixer);
    Mix_Chunk* chunk = Clip(clip);
    if (!chunk) return;  // silence, as with no device
    if (c.mixer < 0) c.mixer = TakeMixerChannel();
    // A mixer channel keeps the volume of its last user, so this one's is set before the clip
    // sounds.
    ApplyVolume(c);
    if (Mix_PlayChannel(c.mixer, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play " + clip + ": " + Mix_GetError());
        return;
    }
    c.looping = loop;
    c.startedTicks = SDL_GetTicks();
    c.clipMs = 0;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
        // Loaded chunks are in the device's format, so its spec gives their length: 44100 Hz, 2
        // channels and 16 bits make 176400 bytes a second, and 352800 bytes last 2000 ms. 64-bit
        // arithmetic keeps alen * 1000 from overflowing.
        const std::uint64_t bytesPerSecond = static_cast<std::uint64_t>(frequency) *
                                             static_cast<std::uint64_t>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
        if (bytesPerSecond > 0)
            c.clipMs = static_cast<std::uint32_t>(std::uint64_t{chunk->alen} * 1000 / bytesPerSecond);
    }
    // The earlier pause reached only channels already playing, so a clip started during it is
    // paused here.
    if (pausedAll_ || background_) Mix_Pause(c.mixer);
}

void SdlAudio::SetLooping(const std::string& channel, bool loop) {
    auto it = channels_.find(channel);
    if (it == channels_.end() || !open_ || it->second.mixer < 0 || !Mix_Playing(it->second.mixer)) return;
    Channel& c = it->second;
    if (c.looping == loop) return;
    c.looping = loop;
    // The mixer cannot change a playing clip's loops: the clip is cut at the end of its current cycle
    // instead, or the cut is called off.
    if (!loop && c.clipMs > 0) {
        // With a 2000 ms clip started 5300 ms ago, 1300 ms of the cycle are gone and the cut comes
        // in 700. The wait is at least 1; 0 would mean no cut.
        const std::uint32_t intoCycle = (SDL_GetTicks() - c.startedTicks) % c.clipMs;
        Mix_ExpireChannel(c.mixer, static_cast<int>(c.clipMs - intoCycle));
    } else if (loop) {
        Mix_ExpireChannel(c.mixer, -1);
    }
}

void SdlAudio::Stop(const std::string& channel) {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    if (open_ && it->second.mixer >= 0) {
        Mix_HaltChannel(it->second.mixer);
        mixerUsed_[it->second.mixer] = false;
    }
    it->second.mixer = -1;
    // A channel keeps a volume it was given; plain ones are forgotten, so short-lived sources leave nothing.
    if (!it->second.fading && it->second.volume == 1) channels_.erase(it);
}

void SdlAudio::FadeVolume(const std::string& channel, float to, float seconds) {
    Channel& c = channels_[channel];
    to = Clamp01(to);
    if (seconds <= 0) {
        c.fading = false;
        c.volume = to;
        ApplyVolume(c);
        return;
    }
    c.fading = true;
    c.fadeFrom = c.volume;
    c.fadeTo = to;
    c.fadeSeconds = seconds;
    c.fadeElapsed = 0;
}

void SdlAudio::Update(float seconds) {
    for (auto& [name, c] : channels_) {
        if (!c.fading) continue;
        c.fadeElapsed += std::max(0.0f, seconds);
        // Fading from 1 to 0 over 2 seconds, 0.5 seconds in, t is 0.25 and the volume 0.75.
        float t = Clamp01(c.fadeElapsed / c.fadeSeconds);
        c.volume = Lerp(c.fadeFrom, c.fadeTo, t);
        if (t >= 1) c.fading = false;
        ApplyVolume(c);
    }
}

void SdlAudio::SetGlobalVolume(float volume) {
    globalVolume_ = Clamp01(volume);
    if (open_) Mix_MasterVolume(MixerVolume(globalVolume_));
}

void SdlAudio::SetPauseAll(bool paused) {
    pausedAll_ = paused;
    ApplyPause();
}

void SdlAudio::SetInBackground(bool background) {
    background_ = background;
    ApplyPause();
}

// A paused channel still counts as playing, since Mix_Playing does not look at pauses.
bool SdlAudio::IsPlaying(const std::string& channel) const {
    auto it = channels_.find(channel);
    return open_ && it != channels_.end() && it->second.mixer >= 0 && Mix_Playing(it->second.mixer);
}

float SdlAudio::Volume(const std::string& channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? 1.0f : it->second.volume;
}

}  // namespace engine
