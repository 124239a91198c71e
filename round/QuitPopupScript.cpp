/*
 * Builds the popup that asks whether to leave the round and routes its two buttons. BuildTemplate
 * creates the objects and wires the clicks, Init supplies the callbacks, and a click runs its
 * callback, if there is one, before the inherited AnimateExit.
 */
#include "round/QuitPopupScript.h"

#include "round/ButtonSfxScript.h"

void QuitPopupScript::BuildTemplate(engine::ScreenObject& root) {
    root.rect.Stretch();
    auto* popup = root.AddComponent<QuitPopupScript>();
    engine::Image* background =
        engine::MakeImage(&root, "background", {0, 0}, {1080, 1920}, engine::Color::White(), DIMMER_PICTURE);
    // The container is a sibling of the background, so moving or scaling it leaves the background
    // in place.
    engine::ScreenObject* container = engine::MakeObject(&root, "container", {0, 0}, {860, 620});
    engine::MakeImage(container, "panel", {0, 0}, {860, 620}, engine::Color{0.2f, 0.1f, 0.35f, 1});
    engine::MakeText(container, "title", {0, 200}, {760, 100}, "LEAVE ROUND?", 64);
    engine::MakeText(container, "message", {0, 60}, {760, 140}, "You will lose the tickets of this round.", 40);
    popup->quitButton = engine::MakeButton(container, "quit_button", {-200, -190}, {320, 130}, "QUIT");
    popup->stayButton = engine::MakeButton(container, "stay_button", {200, -190}, {320, 130}, "STAY");
    ButtonSfxScript::AddTo(popup->quitButton->object(), ButtonSfxScript::ButtonType::Main);
    ButtonSfxScript::AddTo(popup->stayButton->object(), ButtonSfxScript::ButtonType::Main);
    popup->backgroundImage = engine::Weak<engine::Image>(background);
    popup->containerRectTransform = engine::Weak<engine::ScreenObject>(container);
    // The listeners hold a weak reference, so a click that comes after the popup is gone gets null
    // and does nothing.
    engine::Weak<QuitPopupScript> self(popup);
    popup->quitButton->onClick.AddListener([self] {
        if (auto* p = self.get()) p->OnQuitButtonClicked();
    });
    popup->stayButton->onClick.AddListener([self] {
        if (auto* p = self.get()) p->OnStayButtonClicked();
    });
}

void QuitPopupScript::Init(std::function<void()> quitButtonCallback, std::function<void()> stayButtonCallback) {
    quitCallback_ = std::move(quitButtonCallback);
    stayCallback_ = std::move(stayButtonCallback);
}

void QuitPopupScript::OnQuitButtonClicked() {
    // Calling an empty std::function throws, hence the test. The popup exits with or without a
    // callback.
    if (quitCallback_) quitCallback_();
    AnimateExit();
}

void QuitPopupScript::OnStayButtonClicked() {
    if (stayCallback_) stayCallback_();
    AnimateExit();
}
