/*
 * Builds the popup's object tree in code and hands it out as a prefab function. Each run stretches
 * the root, adds the picture, texts and button, then attaches the script and gives it the parts it
 * inherits fields for. A button press goes through the script to its exit animation.
 */
#include "core/NoInternetConnectionPopupScript.h"

engine::Prefab NoInternetConnectionPopupScript::DefaultTemplate() {
    return [](engine::ScreenObject& root) {
        root.rect.Stretch();
        auto* layer = root.AddComponent<engine::Canvas>();
        layer->overrideSorting = true;
        layer->sortingOrder = SORTING_ORDER;
        auto* canvas = root.AddComponent<engine::CanvasGroup>();
        engine::Image* background =
            engine::MakeImage(&root, "Background", {0, 0}, {0, 0}, engine::Color::White(), DIMMER_PICTURE);
        background->object().rect.Stretch();
        engine::Image* panel = engine::MakeImage(&root, "Container", {0, 0}, {900, 700}, engine::Color::White());
        engine::MakeText(&panel->object(), "Title", {0, 220}, {800, 120}, "No internet connection", 60);
        engine::MakeText(&panel->object(), "Message", {0, 40}, {800, 200},
                         "Please check your connection and try again.", 40);
        engine::Button* button = engine::MakeButton(&panel->object(), "ContinueButton", {0, -220}, {500, 140}, "Retry");

        auto* popup = root.AddComponent<NoInternetConnectionPopupScript>();
        popup->backgroundImage = background;
        popup->containerRectTransform = &panel->object();
        popup->fadingCanvas = canvas;
        // The listener holds a weak handle, not the raw pointer, so a press after the popup is
        // gone finds null and does nothing.
        engine::Weak<NoInternetConnectionPopupScript> self(popup);
        button->onClick.AddListener([self] {
            if (auto* p = self.get()) p->OnContinueButtonClicked();
        });
    };
}
