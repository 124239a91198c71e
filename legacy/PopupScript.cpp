/*
 * Clones the popup template under its container and times its life: SetPopup finds both, makes
 * sure the copy carries the component, and ConfigurePopup fills in the text and books the call
 * that ends it.
 */
#include "legacy/PopupScript.h"

#include "legacy/LegacyScreenObjects.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"

PopupScript* PopupScript::SetPopup(const std::string& message, float delay, std::function<void()> callback) {
    const engine::Prefab* prefab = legacy::FindTemplate(TEMPLATE);
    engine::Engine* e = engine::Engine::TryCurrent();
    engine::ScreenObject* container = e ? e->Find(CONTAINER) : nullptr;
    if (!prefab || !container) {
        engine::Log::Warning(std::string("popup: no ") + (prefab ? CONTAINER : "template GUIpopup") +
                             "; the message is not shown: " + message);
        return nullptr;
    }
    engine::ScreenObject* copy = container->Instantiate(*prefab, TEMPLATE);
    auto* popup = copy->GetComponent<PopupScript>();
    // A template without the component still works: it is added to the copy, and ConfigurePopup
    // then looks up the text among the children.
    if (!popup) popup = copy->AddComponent<PopupScript>();
    popup->ConfigurePopup(message, delay, std::move(callback));
    return popup;
}

void PopupScript::ConfigurePopup(const std::string& message, float delay, std::function<void()> callback) {
    if (!popupText.get()) popupText = object().GetComponentInChildren<engine::Text>(true);
    if (engine::Text* text = popupText.get()) text->text = message;
    engine::Weak<engine::ScreenObject> self(&object());
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(delay,
                     [self, callback = std::move(callback)] {
                         if (callback) callback();
                         // The callback has just run and may have removed the popup itself, so the
                         // weak handle is checked again before Destroy.
                         if (engine::ScreenObject* o = legacy::Live(self)) o->Destroy();
                     })
        ->SetOwner(&object());
}
