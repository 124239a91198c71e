/*
 * Builds a plain popup's widgets and runs its texts, buttons, entry and exit on top of
 * PopupAnimator. Template calls BuildFrame first, which stores weak handles to the panel and
 * texts, and then Layout, so that buttons added there land in the panel. FitPanelToContent
 * measures what the panel holds at that moment, so it belongs after the texts and buttons are set.
 */
#include "core/widgets/SmallPopup.h"

#include <algorithm>
#include <limits>

#include "core/widgets/ButtonLook.h"

namespace {

constexpr engine::Color kDim{0, 0, 0, 0.6f};
constexpr engine::Color kPanel{0.16f, 0.12f, 0.36f, 1};
using look::kButton;
constexpr engine::Color kClose{0.85f, 0.3f, 0.3f, 1};

// A part placed from the panel's middle; parts held to its edges or stretched (bands, backgrounds)
// follow its size.
bool FromTheMiddle(const engine::RectTransform& r) { return r.anchorMin.y == 0.5f && r.anchorMax.y == 0.5f; }

}  // namespace

void SmallPopup::BuildFrame(engine::ScreenObject& root, const std::string& title, bool withClose) {
    root.rect.Stretch();
    // The backdrop is a child of its own, so that switching it off leaves the panel.
    engine::ScreenObject* back = root.AddChild("Background");
    back->rect.Stretch();
    auto* backdrop = back->AddComponent<engine::Image>();
    backdrop->color = kDim;
    // Not the base's faded background picture: a plain dim that stays as it is.
    backdrop_ = engine::Weak<engine::ScreenObject>(back);
    engine::ScreenObject* container = engine::MakeObject(&root, "Panel", {0, 0}, {940, 1500});
    container->AddComponent<engine::Image>()->color = kPanel;
    containerRectTransform = engine::Weak<engine::ScreenObject>(container);
    panel = engine::Weak<engine::ScreenObject>(container);
    engine::Text* t = engine::MakeText(container, "Title", {0, 590}, {880, 100}, title, 52);
    t->color = engine::Color::White();
    titleText = engine::Weak<engine::Text>(t);
    engine::Text* b = engine::MakeText(container, "Body", {0, 380}, {880, 300}, "", 38);
    b->color = engine::Color::White();
    bodyText = engine::Weak<engine::Text>(b);
    if (withClose) {
        engine::Button* close = engine::MakeButton(container, "CloseButton", {0, -660}, {360, 110}, "CLOSE", kClose);
        // The listener holds a weak handle, so a tap that comes after the popup is gone does
        // nothing.
        engine::Weak<SmallPopup> self(this);
        close->onClick.AddListener([self] {
            if (SmallPopup* p = self.get()) p->OnCloseButtonClicked();
        });
        closeButton = engine::Weak<engine::Button>(close);
    }
}

void SmallPopup::SetBackgroundLayerDisabled() {
    if (engine::ScreenObject* back = backdrop_.get()) back->SetActive(false);
    PopupAnimator::SetBackgroundLayerDisabled();
}

void SmallPopup::Start() {
    if (enterOnStart) AnimateEnter();
}

void SmallPopup::SetBody(const std::string& text) {
    if (engine::Text* b = bodyText.get()) b->text = text;
}

std::string SmallPopup::Body() const {
    const engine::Text* b = bodyText.get();
    return b ? b->text : std::string();
}

void SmallPopup::Close() {
    if (IsExiting()) return;
    AnimateExit();
}

void SmallPopup::FitPanelToContent() {
    engine::ScreenObject* container = panel.get();
    if (!container) return;
    // A line to spare: a wider font than the game's own measure wraps sooner.
    if (engine::Text* b = bodyText.get(); b && b->object().activeSelf() && !b->text.empty())
        b->object().rect.sizeDelta.y = b->LayoutSize(b->fontSize).y + b->fontSize;
    constexpr float kMargin = 60;
    // Starting from the opposite extremes lets the first counted child set both edges. If no child
    // counts, top stays below bottom and the panel keeps its size.
    float top = std::numeric_limits<float>::lowest(), bottom = std::numeric_limits<float>::max();
    for (const auto& child : container->children()) {
        const engine::RectTransform& r = child->rect;
        if (!child->activeSelf() || !FromTheMiddle(r)) continue;
        // The lower edge follows from the pivot: a box 300 high at y = 380 with pivot 0.5 and
        // scale 1 runs from 230 to 530.
        const float low = r.anchoredPosition.y - r.sizeDelta.y * r.pivot.y * r.localScale.y;
        top = std::max(top, low + r.sizeDelta.y * r.localScale.y);
        bottom = std::min(bottom, low);
    }
    if (top < bottom) return;
    // With top = 640 and bottom = 230 the content moves down by 435 and the panel becomes 410 +
    // 120 = 530 high. Hidden children move too, so they keep their place among the others if they
    // are shown later.
    const float middle = (top + bottom) / 2;
    for (const auto& child : container->children())
        if (FromTheMiddle(child->rect)) child->rect.anchoredPosition.y -= middle;
    container->rect.sizeDelta.y = top - bottom + 2 * kMargin;
}

engine::Button* SmallPopup::AddButton(const std::string& name, const std::string& label,
                                      std::function<void()> onClick) {
    // Without a panel the button goes on the popup's own object. The column starts at y = 180 and
    // steps down by 135, so the sixth button sits at 180 - 675 = -495, above the close button at
    // -660. The count is not reset, so buttons added later continue the same column.
    engine::ScreenObject* parent = panel ? panel.get() : &object();
    // Six fit above the close button.
    const float y = 180 - 135.0f * static_cast<float>(buttons_++);
    engine::Button* button = engine::MakeButton(parent, name, {0, y}, {620, 110}, label, kButton);
    button->onClick.AddListener(std::move(onClick));
    return button;
}
