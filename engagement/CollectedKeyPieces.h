// What both key animations move: a dimmed background, the glow behind the key, its sparkles and the key.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

struct CollectedKeyPieces {
    engine::Weak<engine::Image> backgroundImage;
    engine::Weak<engine::ScreenObject> keyGlow;
    engine::Weak<engine::ScreenObject> particles;
    engine::Weak<engine::ScreenObject> keyTransform;

    // Builds them over the whole of `root`; only how dark the background gets differs between the two.
    static CollectedKeyPieces Make(engine::ScreenObject& root, float backgroundAlpha);

    template <class Script>
    void HandTo(Script& script) const {
        script.backgroundImage = backgroundImage;
        script.keyGlow = keyGlow;
        script.particles = particles;
        script.keyTransform = keyTransform;
    }
};
