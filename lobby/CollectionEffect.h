// A collected item's effect: a copy of a picture grows, flies from one object to another, shrinks and
// fades away.
#pragma once

#include "platform/object.h"
#include "platform/tasks.h"

class CollectionEffect : public engine::Behaviour {
  public:
    static CollectionEffect* instance() { return instance_.get(); }

    void Start() override;
    void MovementEffect(engine::ScreenObject* startGo, engine::ScreenObject* lastGo);

  private:
    engine::Task ZoomObject(engine::Weak<engine::ScreenObject> effect, engine::Weak<engine::ScreenObject> startGo,
                            engine::Weak<engine::ScreenObject> lastGo);
    static inline engine::Weak<CollectionEffect> instance_;
};
