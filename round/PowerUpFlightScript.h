// What every power-up flight shares: the effect object moves from where it was spawned to a target
// point and, on arrival, calls the daub it was given (which daubs the target cell).
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/sequencer.h"

class PowerUpFlightScript : public engine::Behaviour {
  public:
    // Starts the flight; `daub` is called once on arrival (or at `daubAt` seconds when given).
    void Launch(engine::Vec2 targetWorld, std::function<void()> daub);

    engine::Vec2 startWorld{};
    engine::Vec2 targetWorld{};
    bool arrived = false;
    // The animation state asked for ("left animation", "right animation"), for flights that have one.
    std::string playedAnimation;

  protected:
    // The flight's own shape: orientation, timing and movement.
    virtual void Fly(std::function<void()> arrive) = 0;
    // A move of the effect object to the target over the time, with the ease, after the delay.
    void MoveTo(engine::ScreenObject& mover, engine::Vec2 worldPoint, float duration, engine::Ease ease, float delay,
                std::function<void()> then);
    static float AngleDegrees(engine::Vec2 from, engine::Vec2 to);
};
