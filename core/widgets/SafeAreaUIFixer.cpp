/*
 * Turns the device's safe area into four margins in layout units and fits the object's rectangle
 * to them, either by insetting it or by scaling it whole. Start, a change of orientation seen in
 * Update and a regained focus each start a task that waits a frame or two and then calls
 * UpdateSafeArea. A fit starts again from the default margins, so repeated fits do not add up;
 * only hasNotch carries over.
 */
#include "core/widgets/SafeAreaUIFixer.h"

#include "platform/frame.h"
#include "platform/services.h"
#include "platform/tasks.h"

namespace {
engine::Device* TheDevice() { return engine::Services::Get<engine::Device>(); }
}  // namespace

void SafeAreaUIFixer::UpdateSafeArea() {
    leftMargin = rightMargin = defaultHorizontalMargin;
    topMargin = bottomMargin = defaultVerticalMargin;
    const engine::Device* device = TheDevice();
    if (device) {
        const auto width = static_cast<float>(device->ScreenWidth());
        const auto height = static_cast<float>(device->ScreenHeight());
        const engine::ScreenRect safe = device->SafeArea();
        const bool tall = height > width;
        // A safe area without size is a platform that does not report one: no notch.
        const bool notched = safe.width > 0 && safe.height > 0 && (tall ? safe.height < height : safe.width < width);
        if (notched) {
            hasNotch = true;
            // Converts screen pixels to layout units along the long side: a screen 2400 wide with
            // a safe width of 2280 gives k = 2533 / 2280 = 1.111, so safe.x = 120 becomes a left
            // margin of about 133.
            const float k = tall ? static_cast<float>(targetScreenHeight) / safe.height
                                 : static_cast<float>(targetScreenWidth) / safe.width;
            leftMargin = std::max(defaultHorizontalMargin, k * safe.x);
            rightMargin = std::max(defaultHorizontalMargin, k * (width - (safe.x + safe.width)));
            bottomMargin = std::max(defaultVerticalMargin, k * safe.y);
            topMargin = std::max(defaultVerticalMargin, k * (height - (safe.y + safe.height)));
            if (device->Platform() == engine::RuntimePlatform::IPhonePlayer) {
                // Only one side keeps its inset here, the other returns to the default. The
                // platform's extra is added after the minimum was applied, so the default -16 can
                // bring a margin of 64 down to 48.
                switch (device->Orientation()) {
                    case engine::ScreenOrientation::LandscapeRight:
                        leftMargin = defaultHorizontalMargin;
                        rightMargin += leftMarginIOSPlatform;
                        break;
                    case engine::ScreenOrientation::LandscapeLeft:
                        leftMargin += leftMarginIOSPlatform;
                        rightMargin = defaultHorizontalMargin;
                        break;
                    default: break;
                }
                // The bottom inset is dropped on this platform, whatever the orientation.
                bottomMargin = defaultVerticalMargin;
            } else if (device->Platform() == engine::RuntimePlatform::Android) {
                // Here both sides keep their insets, and the extra goes to the side given by how
                // the device is held, not by the screen's orientation.
                switch (device->PhysicalOrientation()) {
                    case engine::DeviceOrientation::LandscapeRight: rightMargin += leftMarginAndroidPlatform; break;
                    case engine::DeviceOrientation::LandscapeLeft: leftMargin += leftMarginAndroidPlatform; break;
                    default: break;
                }
            }
        }
    }
    auto& r = object().rect;
    if (!scaleContent) {
        r.Stretch({leftMargin, bottomMargin}, {-rightMargin, -topMargin});
        return;
    }
    const engine::Vec2 layout{static_cast<float>(targetScreenWidth), static_cast<float>(targetScreenHeight)};
    // The smaller ratio fits both ways without distortion: side margins of 133 and 64 give 2336 /
    // 2533 = 0.922, and with no vertical margins the other ratio is 1, so 0.922 is used.
    const float scale = std::min(std::max(0.0f, layout.x - leftMargin - rightMargin) / layout.x,
                                 std::max(0.0f, layout.y - topMargin - bottomMargin) / layout.y);
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = layout;
    r.localScale = {scale, scale};
    // Half the difference of opposite margins centres the content between them: (133 - 64) / 2 =
    // 34.5 to the right.
    r.anchoredPosition = {(leftMargin - rightMargin) * 0.5f, (bottomMargin - topMargin) * 0.5f};
}

// The first fit waits a frame after Start, so the fields set here are in place before it reads
// them.
SafeAreaUIFixer* SafeAreaUIFixer::AddToCanvasRegion(engine::ScreenObject& region, bool scaled) {
    auto* fixer = region.AddComponent<SafeAreaUIFixer>();
    fixer->defaultHorizontalMargin = 0;
    fixer->targetScreenWidth = static_cast<int>(engine::Engine::kReferenceResolution.x);
    fixer->targetScreenHeight = static_cast<int>(engine::Engine::kReferenceResolution.y);
    fixer->scaleContent = scaled;
    return fixer;
}

engine::Task SafeAreaUIFixer::FirstFit() {
    co_await engine::NextFrame();
    UpdateSafeArea();
}

engine::Task SafeAreaUIFixer::FixSafeAreaMargin() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    UpdateSafeArea();
}

void SafeAreaUIFixer::Start() {
    if (const engine::Device* device = TheDevice()) currentOrientation = device->Orientation();
    StartTask(FirstFit());
}

void SafeAreaUIFixer::Update(float) {
    const engine::Device* device = TheDevice();
    if (!device || device->Orientation() == currentOrientation) return;
    // Recorded at once, so that one turn of the screen starts one task and not one per frame.
    currentOrientation = device->Orientation();
    StartTask(FixSafeAreaMargin());
}

void SafeAreaUIFixer::OnApplicationFocus(bool focused) {
    if (focused) StartTask(FixSafeAreaMargin());
}
