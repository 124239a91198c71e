// The key earned by the day's missions, after a round: it pops up over the lobby, wobbles, bobs and
// flies to the lobby missions button, where a glow flashes; then it removes itself.
#pragma once

#include <functional>

#include "platform/object.h"
#include "platform/ui.h"

class CollectedKeyPostBingoAnimationScript : public engine::Behaviour {
  public:
    // From the flight's start to the finished callback, and from the start of the run to the flight.
    static constexpr float CALLBACK_AFTER_FLIGHT = 1.2f;
    static constexpr float FLIGHT_STEP_AT = 1.71f;

    engine::Weak<engine::Image> backgroundImage;
    engine::Weak<engine::ScreenObject> keyTransform;
    engine::Weak<engine::ScreenObject> particles;
    engine::Weak<engine::ScreenObject> keyGlow;
    // Where the key flies when the object starts by itself.
    engine::Vec2 target{};

    // The lobby's copy: a darkening "background", the key and its glow.
    static engine::Prefab Template();

    // One run; a second call replaces the run under way, so one key flies and one callback comes.
    void MoveKeyToButton(engine::Vec2 targetPosition, std::function<void()> animationFinishedCallback);

    void OnEnable() override;
    void Update(float dt) override;

  private:
    // Each activation starts a run towards `target`, unless a caller starts one before the first frame.
    bool selfStartPending_ = false;
};
