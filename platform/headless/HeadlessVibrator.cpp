/*
 * Vibration calls only add a line to `calls`; they check neither the API level nor whether the
 * service was acquired. The queries answer from `settings`, which are read anew on each call, so a
 * test can change the device midway. Only the outcome of AcquireVibratorService is remembered.
 */
#include "platform/headless/HeadlessVibrator.h"

namespace engine {

namespace {
// Comma-separated without spaces, so a list stays one word of the log line: {0, 40} gives "0,40",
// an empty list gives nothing.
std::string Join(const std::vector<std::int64_t>& values) {
    std::string s;
    for (std::size_t i = 0; i < values.size(); ++i) s += (i ? "," : "") + std::to_string(values[i]);
    return s;
}
}  // namespace

VibratorPlatform HeadlessVibrator::Platform() const {
    // The match is exact and case-sensitive; any other text, "Android" included, counts as Other.
    if (settings.platform == "android") return VibratorPlatform::Android;
    if (settings.platform == "ios") return VibratorPlatform::IOS;
    return VibratorPlatform::Other;
}

std::optional<int> HeadlessVibrator::SdkInt() {
    ++sdkQueries;
    // The setting itself is the countdown: with 2, two calls return none and the third returns the
    // API level. `sdkQueries` counts the failed calls too.
    if (settings.failingInitCalls > 0) {
        --settings.failingInitCalls;
        return std::nullopt;
    }
    return settings.apiLevel;
}

std::optional<bool> HeadlessVibrator::AcquireVibratorService() {
    // hasVibrator and hasAmplitudeControl stay false until this has succeeded, and a later change
    // of `hasActivity` reaches them only through another call.
    acquired_ = settings.hasActivity;
    return acquired_;
}

std::optional<int> HeadlessVibrator::EffectField(VibrationEffectField field) {
    if (settings.apiLevel < kApiLevelVibrationEffect) return std::nullopt;
    switch (field) {
        case VibrationEffectField::DEFAULT_AMPLITUDE: return VibrationEffectConstants::DEFAULT_AMPLITUDE;
        case VibrationEffectField::EFFECT_CLICK: return VibrationEffectConstants::EFFECT_CLICK;
        case VibrationEffectField::EFFECT_DOUBLE_CLICK: return VibrationEffectConstants::EFFECT_DOUBLE_CLICK;
        case VibrationEffectField::EFFECT_HEAVY_CLICK: return VibrationEffectConstants::EFFECT_HEAVY_CLICK;
        case VibrationEffectField::EFFECT_TICK: return VibrationEffectConstants::EFFECT_TICK;
    }
    return std::nullopt;
}

void HeadlessVibrator::vibrate(std::int64_t milliseconds) {
    calls.push_back("vibrate " + std::to_string(milliseconds));
}

void HeadlessVibrator::vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    calls.push_back("vibrate " + Join(pattern) + " " + std::to_string(repeat));
}

void HeadlessVibrator::vibrateOneShot(std::int64_t milliseconds, int amplitude) {
    calls.push_back("oneShot " + std::to_string(milliseconds) + " " + std::to_string(amplitude));
}

void HeadlessVibrator::vibrateWaveform(const std::vector<std::int64_t>& pattern, int repeat) {
    calls.push_back("waveform " + Join(pattern) + " " + std::to_string(repeat));
}

void HeadlessVibrator::vibrateWaveform(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                                       int repeat) {
    // Widened because Join takes 64-bit values. Pattern {0, 40} with amplitudes {0, 255} and
    // repeat -1 logs "waveform 0,40 0,255 -1", one word more than the overload without amplitudes.
    std::vector<std::int64_t> a(amplitudes.begin(), amplitudes.end());
    calls.push_back("waveform " + Join(pattern) + " " + Join(a) + " " + std::to_string(repeat));
}

void HeadlessVibrator::vibratePredefined(int effectId) { calls.push_back("predefined " + std::to_string(effectId)); }

}  // namespace engine
