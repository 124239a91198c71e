// Common life of the pre-round tooltips: placed at their info button, fade in, and any touch on the screen
// fades them out and removes them.
#pragma once

#include <cstdint>

#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class CanvasGroup;
}

class PreBingoTooltipScript : public engine::Behaviour {
  public:
    static constexpr float FADE_SECONDS = 0.25f;

    // Closing has started.
    bool destroyed = false;
    engine::CanvasGroup* canvasGroup = nullptr;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnTooltipClicked();

  protected:
    // Places the tooltip at a canvas position, at depth 0.
    void Place(engine::Vec2 buttonPosition);

  private:
    std::uint64_t madeInFrame_ = 0;
};
