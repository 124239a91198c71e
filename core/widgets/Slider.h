// A bar that shows a value between two bounds by filling its image.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

class Slider : public engine::Behaviour {
  public:
    float minValue = 0;
    float maxValue = 1;
    // Filled by the value's share of the range.
    engine::Weak<engine::Image> fill;

    float value() const { return value_; }
    // Kept within the bounds.
    void SetValue(float v);

  private:
    float value_ = 0;
};
