#include "lobby/SetRendererLayer.h"

#include "platform/ui.h"

// The engine draws by canvas order; the layer's name is kept for a renderer with named layers.
void SetRendererLayer::Start() {
    auto* canvas = object().GetComponent<engine::Canvas>();
    if (!canvas) canvas = object().AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = layerOrder;
}
