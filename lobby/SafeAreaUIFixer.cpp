/*
 * Converts the insets around the safe area from pixels to canvas units; without a usable screen
 * size the margins keep their values.
 */
#include "lobby/SafeAreaUIFixer.h"

#include "platform/device.h"

void SafeAreaUIFixer::Awake() {
    auto* device = engine::Services::Get<engine::Device>();
    if (!device || device->ScreenWidth() <= 0 || device->ScreenHeight() <= 0) return;
    const float width = static_cast<float>(device->ScreenWidth());
    const float height = static_cast<float>(device->ScreenHeight());
    const engine::ScreenRect safe = device->SafeArea();
    // If the reference width is 1080 and the screen 2160 pixels wide, a 100-pixel inset becomes 50
    // units; the vertical margins use this factor too.
    const float scale = engine::Engine::kReferenceResolution.x / width;
    leftMargin = safe.x * scale;
    rightMargin = (width - safe.x - safe.width) * scale;
    bottomMargin = safe.y * scale;
    topMargin = (height - safe.y - safe.height) * scale;
    hasNotch = safe.width < width;
}
