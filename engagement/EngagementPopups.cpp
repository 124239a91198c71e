/*
 * Fills the notifications explanation with its texts and two buttons, and leads both answers
 * through one exit that reports the choice first and closes the popup afterwards.
 */
#include "engagement/EngagementPopups.h"

void NotificationsExplainedPopupScript::Layout() {
    AddButton<NotificationsExplainedPopupScript>("AcceptButton", "Allow",
                                                 &NotificationsExplainedPopupScript::OnAcceptButtonClicked);
    AddButton<NotificationsExplainedPopupScript>("DeclineButton", "Not Now",
                                                 &NotificationsExplainedPopupScript::OnDeclineButtonClicked);
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);
    SetBody("Turn on notifications to hear when your rewards are ready");
}

void NotificationsExplainedPopupScript::Answer(bool accepted) {
    // Once the popup is exiting, further taps no longer reach the callback.
    if (IsExiting()) return;
    if (onExitCallback) onExitCallback(accepted);
    Close();
}
