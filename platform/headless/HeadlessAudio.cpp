/*
 * Keeps the state of each channel in maps and adds a line of text to `calls` for every request, so
 * a test can check either the end state or the order. No clip ends by itself: it stays in
 * `playing` until a Stop or another Play on its channel. PlayedClips reads the play lines back out
 * of `calls`, so their wording and its parsing must change together.
 */
#include "platform/headless/HeadlessAudio.h"

#include <sstream>

namespace engine {

namespace {
// Stream formatting drops trailing zeros: 1.0f gives "1" and 0.5f gives "0.5", where
// std::to_string would give "1.000000".
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

void HeadlessAudio::Play(const std::string& channel, const std::string& clip, bool loop) {
    playing[channel] = clip;
    looping[channel] = loop;
    calls.push_back("play " + channel + " " + clip + (loop ? " loop" : ""));
}

void HeadlessAudio::Stop(const std::string& channel) {
    playing.erase(channel);
    looping.erase(channel);
    calls.push_back("stop " + channel);
}

void HeadlessAudio::SetLooping(const std::string& channel, bool loop) {
    // A channel with no clip gets no entry, so `looping` and `playing` hold the same channels; the
    // call is recorded either way.
    if (playing.count(channel)) looping[channel] = loop;
    calls.push_back("loop " + channel + (loop ? " on" : " off"));
}

void HeadlessAudio::FadeVolume(const std::string& channel, float to, float seconds) {
    volumes[channel] = to;
    calls.push_back("fade " + channel + " " + Num(to) + " " + Num(seconds));
}

void HeadlessAudio::SetGlobalVolume(float volume) {
    globalVolume_ = volume;
    calls.push_back("volume " + Num(volume));
}

void HeadlessAudio::SetPauseAll(bool paused) {
    paused_ = paused;
    calls.push_back(paused ? "pause" : "resume");
}

std::vector<std::string> HeadlessAudio::PlayedClips() const {
    std::vector<std::string> clips;
    for (auto& c : calls)
        if (c.rfind("play ", 0) == 0) {
            // "play music theme loop" leaves "music theme loop", then "theme loop", then "theme";
            // this relies on names without spaces.
            auto rest = c.substr(5);
            auto sp = rest.find(' ');
            if (sp == std::string::npos) continue;
            auto clip = rest.substr(sp + 1);
            clips.push_back(clip.substr(0, clip.find(' ')));
        }
    return clips;
}

}  // namespace engine
