// Pops the items of a reward screen in one by one, a second apart, each with a sound.
#pragma once

#include <deque>
#include <string>

#include "platform/object.h"
#include "platform/sequencer.h"

class RewardScreenAnim : public engine::Behaviour {
  public:
    static constexpr float INTERVAL = 1;

    float timee = 0.5f;
    engine::Weak<engine::ScreenObject> target;
    std::deque<engine::Weak<engine::ScreenObject>> objects;
    std::string clip;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DoAnim();

  private:
    void Repeat();
    engine::SequencePtr repeating_;
};
