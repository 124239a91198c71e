// The system vibrator, shaped like the engine's bridge to the Android classes it uses:
// android.os.Build$VERSION.SDK_INT, the activity's vibrator service, and android.os.VibrationEffect.
// A query whose system call fails (the bridge reports an exception) answers std::nullopt.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

enum class VibratorPlatform { Android, IOS, Other };

// Static fields of android.os.VibrationEffect.
enum class VibrationEffectField {
    DEFAULT_AMPLITUDE,
    EFFECT_CLICK,
    EFFECT_DOUBLE_CLICK,
    EFFECT_HEAVY_CLICK,
    EFFECT_TICK
};

// The values the system gives those fields.
namespace VibrationEffectConstants {
inline constexpr int DEFAULT_AMPLITUDE = -1;
inline constexpr int EFFECT_CLICK = 0;
inline constexpr int EFFECT_DOUBLE_CLICK = 1;
inline constexpr int EFFECT_TICK = 2;
inline constexpr int EFFECT_HEAVY_CLICK = 5;
}  // namespace VibrationEffectConstants

// API levels from which VibrationEffect, and its predefined effects, exist.
inline constexpr int kApiLevelVibrationEffect = 26;
inline constexpr int kApiLevelPredefinedEffect = 29;

class Vibrator {
  public:
    virtual ~Vibrator() = default;

    virtual VibratorPlatform Platform() const = 0;

    // Build.VERSION.SDK_INT.
    virtual std::optional<int> SdkInt() = 0;
    // The current activity's getSystemService("vibrator"): true when there is an activity and it gave a
    // vibrator, false when there is no activity (or no service).
    virtual std::optional<bool> AcquireVibratorService() = 0;
    // A static field of VibrationEffect (API level 26 and above).
    virtual std::optional<int> EffectField(VibrationEffectField field) = 0;

    // On the acquired vibrator.
    virtual bool hasVibrator() = 0;
    virtual bool hasAmplitudeControl() = 0;
    virtual void cancel() = 0;
    virtual void vibrate(std::int64_t milliseconds) = 0;
    virtual void vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    // vibrate(VibrationEffect.createOneShot(milliseconds, amplitude))
    virtual void vibrateOneShot(std::int64_t milliseconds, int amplitude) = 0;
    // vibrate(VibrationEffect.createWaveform(pattern, repeat))
    virtual void vibrateWaveform(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    // vibrate(VibrationEffect.createWaveform(pattern, amplitudes, repeat))
    virtual void vibrateWaveform(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                                 int repeat) = 0;
    // vibrate(VibrationEffect.createPredefined(effectId))
    virtual void vibratePredefined(int effectId) = 0;
};

}  // namespace engine
