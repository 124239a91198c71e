// The earlier flow's full-screen fade: one object for the whole run whose picture lies over every
// screen on an overlay layer, fading out before a timed screen change and back in on the next screen.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

class Fading : public engine::Behaviour {
  public:
    static constexpr const char* TUT_PANEL = "tutPanel";

    // The one instance; a later copy removes itself.
    static inline engine::Weak<Fading> FadingObj;
    std::string fadeOutTexture;
    float fadeSpeed = 0.6f;
    // Lower depths draw on top: the overlay's sorting order is its negation.
    int drawDepth = -1000;
    float alpha = 0;
    // -1 fades in to clear, +1 fades out to the picture.
    int fadeDir = -1;
    bool shouldTransitAtStartUp = true;  // not read
    // Set by a screen to change to `levelname` on the next frame.
    static inline bool starttransition = false;
    std::string levelname;

    // Shows or hides the "tutPanel" under the first object tagged "canvasMain".
    void changeTutPanel(bool a);
    float BeginFade(int direction);
    // Fades out, then loads `levelname` once the fade has had `fadeSpeed` seconds.
    void startTransitionToLevel();
    static int getSpriteNamedAsFromThisArray(const std::vector<std::string>& backgroundSprites,
                                             const std::string& spriteName);
    void changeBackgroundImage() {}

    engine::Image* Overlay() const { return overlay_.get(); }
    static void RestoreStartValues();

    void Awake() override;
    void Update(float dt) override;
    // The fade moves once per frame, however often the overlay is drawn.
    void LateUpdate(float dt) override;
    void OnDestroy() override;

  private:
    engine::Task Transition();
    engine::Weak<engine::Image> overlay_;
    int loadedListener_ = 0;
};
