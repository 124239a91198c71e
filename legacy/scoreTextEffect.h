// A score that rises from a point of the main canvas and is gone a moment later.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

class scoreTextEffect : public engine::Behaviour {
  public:
    // The text template, copied under the first object tagged "canvasMain".
    engine::Prefab textTemplate;
    int scoretoShow = 4;
    engine::Weak<engine::Text> txtLable;
    // Where the copy is placed, a world point in canvas units.
    engine::Vec2 txtBxSpawnPosition;
    // World units per second upwards.
    float speedY = 0.05f;
    // Seconds the copy and this object live.
    float destroyTime = 0.05f;

    void Start() override;
    void Update(float dt) override;

  private:
    engine::Weak<engine::ScreenObject> copy_;
};
