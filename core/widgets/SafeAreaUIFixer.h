// Shrinks a screen region to the device's safe area with minimum margins, in layout units of a
// `targetScreenWidth` wide layout, and tells whether the device has a notch. The popup base reads the
// margins to stretch a popup's background back over the whole screen.
//
// On a screen taller than wide the notch takes from the top or bottom: there the safe area's height
// counts as the width does on a wide screen, in units of a `targetScreenHeight` tall layout.
#pragma once

#include <algorithm>

#include "platform/device.h"
#include "platform/object.h"

class SafeAreaUIFixer : public engine::Behaviour {
  public:
    float defaultHorizontalMargin = 64;
    float defaultVerticalMargin = 0;
    float leftMarginAndroidPlatform = 8;
    float leftMarginIOSPlatform = -16;
    float leftMargin = 0;
    float rightMargin = 0;
    float topMargin = 0;
    float bottomMargin = 0;
    int targetScreenWidth = 2533;
    int targetScreenHeight = 1171;
    bool hasNotch = false;  // stays true once a notch was seen
    engine::ScreenOrientation currentOrientation = engine::ScreenOrientation::Portrait;
    // A region whose children are placed from its centre keeps its layout size and is scaled down into
    // the fitted rectangle, so that what sits at its edges moves in with them.
    bool scaleContent = false;

    float LeftMargin() const { return leftMargin; }
    float RightMargin() const { return rightMargin; }
    float TopMargin() const { return topMargin; }
    float BottomMargin() const { return bottomMargin; }
    bool HasNotch() const { return hasNotch; }
    float HorizontalMargin() const { return std::max(leftMargin, rightMargin); }
    float VerticalMargin() const { return std::max(topMargin, bottomMargin); }

    void UpdateSafeArea();

    // The fitting of a region laid out on the game's reference canvas (margins from the safe area only).
    // `scaled`: its content is scaled into the fitted rectangle (`scaleContent`); a layer whose children
    // are placed from world points (popups, tutorial overlays) is only inset. What a scaled region keeps
    // beyond the canvas's edges shows beside it unless the region also clips (a mask).
    static SafeAreaUIFixer* AddToCanvasRegion(engine::ScreenObject& region, bool scaled = true);

    void Start() override;
    void Update(float dt) override;
    void OnApplicationFocus(bool focused) override;

  private:
    // Two frames, then the fitting: the platform reports a turned screen's safe area late.
    engine::Task FixSafeAreaMargin();
    engine::Task FirstFit();
};
