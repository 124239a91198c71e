// The step marker of a cumulative power-up on the power-up bar: up to three step marks and the
// completion burst of the power-up's icon.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class PowerUpTriggerMarkerScript : public engine::Behaviour {
  public:
    engine::ScreenObject* marker1 = nullptr;
    engine::ScreenObject* markerAnimation1 = nullptr;
    engine::ScreenObject* marker2 = nullptr;
    engine::ScreenObject* markerAnimation2 = nullptr;
    engine::ScreenObject* marker3 = nullptr;
    engine::ScreenObject* markerAnimation3 = nullptr;
    engine::ScreenObject* markersContainer = nullptr;
    engine::ScreenObject* powerUpIconAnimation = nullptr;
    engine::Image* powerUpIcon = nullptr;
    engine::Image* powerUpIconLightImage = nullptr;
    int currentTriggers = 0;

    static constexpr float kMarkSeconds = 0.3f;
    static constexpr float kCompletedSeconds = 0.3f;

    // The marker's default design, as a template for Instantiate.
    static void BuildTemplate(engine::ScreenObject& root);

    void Init(const std::string& iconSprite, const std::string& iconLightSprite);
    void IncreaseTrigger();
    void SetCompleted(std::function<void()> animationFinishedCallback);
};
