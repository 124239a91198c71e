#include "lobby/TutorialTooltipScript.h"

#include "lobby/TutorialScreenManager.h"
#include "platform/ui.h"

void TutorialTooltipScript::Init(const std::string& tooltipMessage, engine::Vec2 screenPosition, float marginX,
                                 float marginY) {
    if (tooltipText) tooltipText->text = tooltipMessage;
    // A kind with a button but no caption given: nothing to tap.
    if (buttonText) buttonText->object().parent()->SetActive(false);
    Place(screenPosition, marginX, marginY);
}

void TutorialTooltipScript::Init(const std::string& tooltipMessage, const std::string& buttonMessage,
                                 engine::Vec2 screenPosition, float marginX, float marginY) {
    if (tooltipText) tooltipText->text = tooltipMessage;
    if (buttonText) {
        buttonText->text = buttonMessage;
        buttonText->object().parent()->SetActive(true);
    }
    Place(screenPosition, marginX, marginY);
}

void TutorialTooltipScript::Place(engine::Vec2 screenPosition, float marginX, float marginY) {
    position_ = screenPosition;
    TutorialScreenManager::PlaceAt(object(), screenPosition);
    if (panelTransform) panelTransform->rect.anchoredPosition = {marginX, marginY};
}

void TutorialTooltipScript::OnButtonClicked() {
    // A copy runs: the callback may close the overlay and this tooltip with it.
    if (auto callback = buttonCallback) callback();
}
