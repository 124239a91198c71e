// Picks the reference resolution of a drawing surface from the screen's (or the safe area's) aspect: a
// screen wider than `targetRatio` keeps the reference height, a narrower one the reference width.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/types.h"

class GameCanvasScaler : public engine::Behaviour {
  public:
    static constexpr bool DEBUG_MODE = false;

    float targetRatio = 2.165f;
    float minRatio = 1.778f;
    float targetScale = 0.5f;
    int targetScreenWidth = 2533;
    int targetScreenHeight = 1171;
    std::string _iPhoneModel = "iPhone";
    std::string _iPadModel = "iPad";

    // What the surface is set to: scaled with the screen size to this reference resolution, matching
    // width or height with this weight.
    engine::Vec2 referenceResolution;
    float matchWidthOrHeight = 0;

    void ScaleCanvas();

    // The scaler of a surface laid out on the game's reference canvas: the ratio above which the
    // height is matched is the canvas's own.
    static GameCanvasScaler* AddToCanvas(engine::ScreenObject& surface);

    void Start() override;
    void OnApplicationFocus(bool focused) override;

  private:
    engine::Task FixSafeAreaMargin();
};
