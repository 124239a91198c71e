// Fits a screen region into the device's safe area; exposes the margins (canvas units) and whether the
// device has a notch.
#pragma once

#include <algorithm>

#include "platform/engine.h"

class SafeAreaUIFixer : public engine::Behaviour {
public:
    float leftMargin = 0;
    float rightMargin = 0;
    float topMargin = 0;
    float bottomMargin = 0;
    bool hasNotch = false;

    float HorizontalMargin() const { return std::max(leftMargin, rightMargin); }
    float VerticalMargin() const { return std::max(topMargin, bottomMargin); }

    void Awake() override;
};
