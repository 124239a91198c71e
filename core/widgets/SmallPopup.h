// A plain popup on the popup base: a dim backdrop, a panel with a title, a text of its data, a column of
// buttons and a close button. Popups whose full screens are not built yet stand on it with their own
// Init and callbacks; the panel shows their data as text.
#pragma once

#include <functional>
#include <string>

#include "core/PopupAnimator.h"
#include "platform/ui.h"

class SmallPopup : public PopupAnimator {
  public:
    engine::Weak<engine::Text> titleText;
    engine::Weak<engine::Text> bodyText;
    engine::Weak<engine::Button> closeButton;
    engine::Weak<engine::ScreenObject> panel;
    // Popups that the factory brings in itself turn this off.
    bool enterOnStart = true;

    void Start() override;
    // Switches the dim backdrop off (the next-round flow shows one backdrop for all).
    void SetBackgroundLayerDisabled();
    void SetBody(const std::string& text);
    std::string Body() const;
    // Starts the exit once; later taps do nothing.
    void Close();
    virtual void OnCloseButtonClicked() { Close(); }

    // A button in the panel's column (the n-th added sits under the (n-1)-th).
    engine::Button* AddButton(const std::string& name, const std::string& label, std::function<void()> onClick);
    // The same with a handler of the popup, which is not called once the popup is gone.
    template <class T>
    engine::Button* AddButton(const std::string& name, const std::string& label, void (T::*handler)()) {
        engine::Weak<T> self(static_cast<T*>(this));
        return AddButton(name, label, [self, handler] {
            if (T* p = self.get()) (p->*handler)();
        });
    }

    // Shrinks the panel around what it holds (the body's box to its text), the content centred in it, for a
    // popup with little to show.
    void FitPanelToContent();

    // The template of a popup of type T: the frame, then T's own buttons (Layout).
    template <class T>
    static engine::Prefab Template(std::string title, bool withClose = true) {
        return [title, withClose](engine::ScreenObject& root) {
            T* popup = root.AddComponent<T>();
            SmallPopup* base = popup;
            base->BuildFrame(root, title, withClose);
            base->Layout();
        };
    }

    void BuildFrame(engine::ScreenObject& root, const std::string& title, bool withClose);

  protected:
    // Adds the popup's own buttons and texts when the template is made.
    virtual void Layout() {}

  private:
    engine::Weak<engine::ScreenObject> backdrop_;
    int buttons_ = 0;
};
