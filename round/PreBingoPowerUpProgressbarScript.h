// The bar that rates the equipped power-up stack on the pre-round screen: it grows from its minimum to
// its maximum height by the rating, with a fill sound while it grows.
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

class PreBingoPowerUpProgressbarScript : public engine::Behaviour {
  public:
    static constexpr float FILL_WIDTH = 128;

    engine::ScreenObject* fillBarsParent = nullptr;
    engine::Color idleColor{213 / 255.f, 227 / 255.f, 228 / 255.f, 1};
    engine::Color fillingColor{75 / 255.f, 128 / 255.f, 248 / 255.f, 0.4f};
    engine::Color filledColor{75 / 255.f, 128 / 255.f, 248 / 255.f, 1};
    engine::Image* fillBarImage = nullptr;
    float fillImageMinHeight = 515;
    float fillImageMaxHeight = 1005;
    std::vector<engine::Image*> fillBarsImages;
    engine::AudioSource* powerUpBarFillSfx = nullptr;

    void Init();
    void ResetProgressBar();
    void SetProgressBarPercent(float percent, float delay);
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void StopSound();
};
