// The Android system vibrator through the engine's bridge: one-shot, waveform and predefined effects.
// It initializes at its first request; a failing system call leaves it uninitialized for the next try.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vibrator.h"

class HapticFeedbackAndroidController {
  public:
    static inline int EFFECT_CLICK = 0;
    static inline int EFFECT_DOUBLE_CLICK = 0;
    static inline int EFFECT_HEAVY_TICK = 0;
    static inline int EFFECT_TICK = 0;

    void Initialize();
    bool IsInitialized() const { return isInitialized; }

    bool HasVibrator();
    bool HasAmplitudeControl();
    void Cancel();

    // amplitude -1: full strength, 0: the default amplitude, 1..255: that amplitude.
    void Vibrate(std::int64_t milliseconds, int amplitude = -1, bool cancel = false);
    void VibratePredefined(int effectId, bool cancel = false);
    void Vibrate(const std::vector<std::int64_t>& pattern, std::vector<int> amplitudes, int repeat,
                 bool cancel = false);

    int GetApiLevel() const { return ApiLevel; }
    int GetDefaultAmplitude() const { return defaultAmplitude; }
    bool doesSupportVibrationEffect() const { return ApiLevel > 25; }
    bool doesSupportPredefinedEffect() const { return ApiLevel > 28; }
    static std::vector<std::int64_t> ParsePattern(const std::string& text);

  private:
    engine::Vibrator* Bridge() const;
    bool Usable();

    bool vibrator = false;  // the vibrator service was acquired
    bool vibrationEffectClass = false;
    int defaultAmplitude = 255;
    int ApiLevel = 1;
    bool isInitialized = false;
};
