// The mystery-boxes tab of the missions popup: the keys held, and the arrival of a new one.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

class MysteryBoxesTabManager : public engine::Behaviour {
  public:
    engine::Weak<engine::Text> collectedKeysText;
    engine::Weak<engine::Image> keyImage;
    engine::Weak<engine::Image> keyGlowImage;
    engine::Weak<engine::ScreenObject> keyParticles;

    void Init(int collectedKeys);
    // The count pops out, the key grows with a glow, and the count comes back on the new number.
    void AnimateKey(int collectedKeys);
};
