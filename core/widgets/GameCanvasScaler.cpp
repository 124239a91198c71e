/*
 * Works out a reference resolution that keeps the screen's usable shape while covering the target
 * size. It runs at start and again one frame after the app regains focus. AddToCanvas sets the
 * target from the engine's reference resolution.
 */
#include "core/widgets/GameCanvasScaler.h"

#include "platform/device.h"
#include "platform/frame.h"
#include "platform/services.h"
#include "platform/tasks.h"

void GameCanvasScaler::ScaleCanvas() {
    const engine::Device* device = engine::Services::Get<engine::Device>();
    if (!device) return;
    const auto screenWidth = static_cast<float>(device->ScreenWidth());
    const engine::ScreenRect safe = device->SafeArea();
    float w = 0, h = 0, aspect = 0;
    // The safe area counts only when it is inset from the left or the bottom; otherwise the whole
    // screen is used.
    if (safe.x > 0 || safe.y > 0) {
        w = safe.width;
        h = safe.height;
        if (device->Platform() == engine::RuntimePlatform::IPhonePlayer) {
            if (device->PhysicalOrientation() == engine::DeviceOrientation::LandscapeRight) w = safe.x + safe.width;
            else if (device->PhysicalOrientation() == engine::DeviceOrientation::LandscapeLeft)
                w = screenWidth - safe.x;
            // Gives back half of the vertical inset: with y 40 and height 700, h is 720.
            h = safe.y * 0.5f + safe.height;
        }
    } else {
        w = screenWidth;
        h = static_cast<float>(device->ScreenHeight());
    }
    // Both values are divisors below.
    if (w <= 0 || h <= 0) return;
    aspect = w / h;
    // The tighter side sets the factor. For a target of 1000 by 500 and a screen of 1500 by 500,
    // the aspect 3 is above 2, so f is 1 and the result is 1500 by 500.
    const float f =
        aspect > targetRatio ? h / static_cast<float>(targetScreenHeight) : w / static_cast<float>(targetScreenWidth);
    referenceResolution = {w / f, h / f};
    matchWidthOrHeight = targetScale;
}

GameCanvasScaler* GameCanvasScaler::AddToCanvas(engine::ScreenObject& surface) {
    auto* scaler = surface.AddComponent<GameCanvasScaler>();
    const engine::Vec2 canvas = engine::Engine::kReferenceResolution;
    scaler->targetScreenWidth = static_cast<int>(canvas.x);
    scaler->targetScreenHeight = static_cast<int>(canvas.y);
    scaler->targetRatio = canvas.x / canvas.y;
    return scaler;
}

engine::Task GameCanvasScaler::FixSafeAreaMargin() {
    co_await engine::NextFrame();
    ScaleCanvas();
}

void GameCanvasScaler::Start() { ScaleCanvas(); }

void GameCanvasScaler::OnApplicationFocus(bool focused) {
    if (focused) StartTask(FixSafeAreaMargin());
}
