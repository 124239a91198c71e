/*
 * Sets the alpha hit threshold on its own object's Image at start.
 */
#include "core/widgets/ButtonAssetClickFixer.h"

#include "platform/ui.h"

void ButtonAssetClickFixer::Start() {
    if (auto* image = object().GetComponent<engine::Image>()) image->alphaHitTestMinimumThreshold = ALPHA_THRESHOLD;
}
