/*
 * Builds the child objects that both key animations move and returns weak references to them,
 * which HandTo then copies into a script. The objects are left in their resting state; the scripts
 * set the key's scale and switch on the glow and sparkles when their time comes.
 */
#include "engagement/CollectedKeyPieces.h"

CollectedKeyPieces CollectedKeyPieces::Make(engine::ScreenObject& root, float backgroundAlpha) {
    CollectedKeyPieces pieces;
    root.rect.Stretch();
    engine::ScreenObject* background = root.AddChild("background");
    background->rect.Stretch();
    auto* dim = background->AddComponent<engine::Image>();
    // This alpha is the background's full darkness: one script fades up to it, the other shows it
    // from the start.
    dim->color = {0, 0, 0, backgroundAlpha};
    pieces.backgroundImage = engine::Weak<engine::Image>(dim);
    // Starts inactive with alpha 0. Both scripts set the image to transparent white before the
    // flash, so this tint does not show during a run.
    engine::Image* glow = engine::MakeImage(&root, "KeyGlow", {0, 0}, {200, 200}, {1, 0.93f, 0.55f, 0}, "key_glow");
    glow->raycastTarget = false;
    glow->objectPtr()->SetActive(false);
    pieces.keyGlow = engine::Weak<engine::ScreenObject>(glow->objectPtr());
    engine::ScreenObject* sparkles = engine::MakeObject(&root, "Particles", {0, 0}, {300, 300});
    sparkles->SetActive(false);
    pieces.particles = engine::Weak<engine::ScreenObject>(sparkles);
    engine::Image* key = engine::MakeImage(&root, "Key", {0, 0}, {140, 140}, {0.98f, 0.84f, 0.2f, 1}, "key_icon");
    key->raycastTarget = false;
    pieces.keyTransform = engine::Weak<engine::ScreenObject>(key->objectPtr());
    return pieces;
}
