/*
 * Plays vibrations on Android through the engine's vibrator bridge, choosing the call that the
 * device's API level allows. Each play request passes through Usable, which initializes on demand
 * and then checks for a vibrator. Initialize reads the system's answers into locals and stores
 * them only when it has them all. The effect ids are static and so shared by every controller,
 * while the API level and the default amplitude belong to the object.
 */
#include "core/HapticFeedbackAndroidController.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/GlobalVars.h"
#include "platform/services.h"

namespace {
void Log(const std::string& message) { GlobalVars::ShowLog("HapticFeedbackAndroidController", "Initialize", message); }
}  // namespace

engine::Vibrator* HapticFeedbackAndroidController::Bridge() const { return engine::Services::Get<engine::Vibrator>(); }

void HapticFeedbackAndroidController::Initialize() {
    if (isInitialized) return;
    engine::Vibrator* bridge = Bridge();
    if (!bridge || bridge->Platform() != engine::VibratorPlatform::Android) return;

    std::optional<int> api = bridge->SdkInt();
    if (!api) return;
    std::optional<bool> acquired = bridge->AcquireVibratorService();
    // An empty answer means the call failed and leads to a retry; an answer of false is a result.
    // The device then counts as initialized without a vibrator, and later requests stop at
    // HasVibrator.
    if (!acquired) return;
    int level = *api;
    bool hasService = *acquired;
    int amplitude = defaultAmplitude;
    bool effects = false;
    int click = EFFECT_CLICK, doubleClick = EFFECT_DOUBLE_CLICK, heavy = EFFECT_HEAVY_TICK, tick = EFFECT_TICK;
    bool predefined = false;
    if (hasService) {
        if (level >= engine::kApiLevelVibrationEffect) {
            auto d = bridge->EffectField(engine::VibrationEffectField::DEFAULT_AMPLITUDE);
            if (!d) return;
            effects = true;
            // Kept within 1 to 255, so the stored default can never be 0, the value with which a
            // caller of Vibrate asks for this default.
            amplitude = std::clamp(*d, 1, 255);
        }
        if (level >= engine::kApiLevelPredefinedEffect) {
            auto c = bridge->EffectField(engine::VibrationEffectField::EFFECT_CLICK);
            auto dc = bridge->EffectField(engine::VibrationEffectField::EFFECT_DOUBLE_CLICK);
            auto h = bridge->EffectField(engine::VibrationEffectField::EFFECT_HEAVY_CLICK);
            auto t = bridge->EffectField(engine::VibrationEffectField::EFFECT_TICK);
            if (!c || !dc || !h || !t) return;
            click = *c, doubleClick = *dc, heavy = *h, tick = *t;
            predefined = true;
        }
    }

    // Every call answered: commit.
    ApiLevel = level;
    // Has to be set, like ApiLevel, before the amplitude log line below, because
    // HasAmplitudeControl reads both.
    vibrator = hasService;
    if (hasService) {
        vibrationEffectClass = effects;
        defaultAmplitude = amplitude;
        Log(effects ? "Vibration effects supported" : "Vibration effects not supported");
        if (predefined) {
            EFFECT_CLICK = click;
            EFFECT_DOUBLE_CLICK = doubleClick;
            EFFECT_HEAVY_TICK = heavy;
            EFFECT_TICK = tick;
        }
        Log(predefined ? "Vibration predefined effects supported" : "Vibration predefined effects not supported");
        Log(HasAmplitudeControl() ? "Vibration amplitude supported" : "Vibration amplitude not supported");
    }
    Log("Vibration component initialized");
    isInitialized = true;
}

bool HapticFeedbackAndroidController::HasVibrator() {
    engine::Vibrator* bridge = Bridge();
    return vibrator && bridge && bridge->hasVibrator();
}

bool HapticFeedbackAndroidController::HasAmplitudeControl() {
    // HasVibrator comes first because it also proves that Bridge() is not null.
    return HasVibrator() && ApiLevel > 25 && Bridge()->hasAmplitudeControl();
}

void HapticFeedbackAndroidController::Cancel() {
    if (HasVibrator()) Bridge()->cancel();
}

bool HapticFeedbackAndroidController::Usable() {
    Initialize();
    return isInitialized && HasVibrator();
}

void HapticFeedbackAndroidController::Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) {
    if (!Usable()) return;
    if (cancel) Cancel();
    engine::Vibrator* bridge = Bridge();
    if (ApiLevel < engine::kApiLevelVibrationEffect) {
        bridge->vibrate(milliseconds);
        return;
    }
    // With amplitude control, -1 and 300 become 255, 0 becomes the default and 120 stays 120.
    // Without it, the next check turns them all into 255.
    if (amplitude == -1 || amplitude < -1 || amplitude > 254) amplitude = 255;
    else if (amplitude == 0) amplitude = defaultAmplitude;
    if (!HasAmplitudeControl()) amplitude = 255;
    bridge->vibrateOneShot(milliseconds, amplitude);
}

void HapticFeedbackAndroidController::VibratePredefined(int effectId, bool cancel) {
    // Below the needed API level the request is dropped without a substitute; the caller has to
    // choose the one-shot itself.
    if (!Usable() || ApiLevel < engine::kApiLevelPredefinedEffect) return;
    if (cancel) Cancel();
    Bridge()->vibratePredefined(effectId);
}

void HapticFeedbackAndroidController::Vibrate(const std::vector<std::int64_t>& pattern, std::vector<int> amplitudes,
                                              int repeat, bool cancel) {
    if (!Usable()) return;
    // A list of another length cannot be matched to the pattern, so it is dropped and the pattern
    // plays without amplitudes. The parameter is a copy, so the caller's list is untouched.
    if (amplitudes.size() != pattern.size()) amplitudes.clear();
    for (int& a : amplitudes) a = std::clamp(a, 1, 255);
    if (cancel) Cancel();
    engine::Vibrator* bridge = Bridge();
    if (ApiLevel < engine::kApiLevelVibrationEffect) {
        bridge->vibrate(pattern, repeat);
        return;
    }
    if (!amplitudes.empty() && HasAmplitudeControl()) bridge->vibrateWaveform(pattern, amplitudes, repeat);
    else bridge->vibrateWaveform(pattern, repeat);
}

// Gives one value per comma-separated entry. An unusable entry becomes 0 and is not skipped, so
// later entries keep their position: "0, 50,abc,-5," gives 0, 50, 0, 0, 0. Only an empty text
// gives an empty list.
std::vector<std::int64_t> HapticFeedbackAndroidController::ParsePattern(const std::string& text) {
    std::vector<std::int64_t> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string entry = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto first = entry.find_first_not_of(" \t\r\n");
        auto last = entry.find_last_not_of(" \t\r\n");
        entry = first == std::string::npos ? std::string() : entry.substr(first, last - first + 1);
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        // Comparing the end pointer rejects trailing text such as "50ms"; a number too large for
        // 64 bits sets ec and also becomes 0.
        if (ec != std::errc() || end != entry.data() + entry.size() || value < 0) value = 0;
        out.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}
