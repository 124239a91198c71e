// A recording vibrator: the device it stands for (platform, API level, activity, vibrator, amplitude
// control) comes from settings; every vibration and cancel is written to `calls`.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/vibrator.h"

namespace engine {

struct HeadlessVibratorSettings {
    std::string platform = "android";  // "android", "ios" or "other"
    int apiLevel = 30;
    bool hasActivity = true;
    bool hasVibrator = true;
    bool hasAmplitudeControl = true;
    int failingInitCalls = 0;  // the first N calls of SdkInt fail, as a throwing bridge would
};
BINGO_JSON_RECORD(HeadlessVibratorSettings, platform, apiLevel, hasActivity, hasVibrator, hasAmplitudeControl,
                  failingInitCalls)

class HeadlessVibrator : public Vibrator {
  public:
    explicit HeadlessVibrator(HeadlessVibratorSettings initial = {}) : settings(std::move(initial)) {}

    VibratorPlatform Platform() const override;
    std::optional<int> SdkInt() override;
    std::optional<bool> AcquireVibratorService() override;
    std::optional<int> EffectField(VibrationEffectField field) override;

    bool hasVibrator() override { return acquired_ && settings.hasVibrator; }
    bool hasAmplitudeControl() override { return acquired_ && settings.hasAmplitudeControl; }
    void cancel() override { calls.push_back("cancel"); }
    void vibrate(std::int64_t milliseconds) override;
    void vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
    void vibrateOneShot(std::int64_t milliseconds, int amplitude) override;
    void vibrateWaveform(const std::vector<std::int64_t>& pattern, int repeat) override;
    void vibrateWaveform(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                         int repeat) override;
    void vibratePredefined(int effectId) override;

    HeadlessVibratorSettings settings;
    // e.g. "cancel", "vibrate 40", "oneShot 40 255", "predefined 0", "waveform 0,40 -1".
    std::vector<std::string> calls;
    int sdkQueries = 0;

  private:
    bool acquired_ = false;
};

}  // namespace engine
