// Whether each first-time prompt is due, and the record that it was shown. The prompt keys are integers
// in the stored settings; only 1 counts as set, and nothing clears them.
#pragma once

#include "core/BaseManager.h"

class FTUEManager : public BaseManager<FTUEManager> {
  public:
    static constexpr const char* username_popup_triggered = "username_popup_triggered";
    static constexpr const char* notifications_popup_triggered = "notifications_popup_triggered";
    static constexpr const char* notifications_popup_rejected = "notifications_popup_rejected";
    static constexpr const char* new_lobby_popup_triggered = "new_lobby_popup_triggered";

    // Not shown yet, and the rounds played equal the configured trigger exactly.
    bool HasUsernamePopupPending() const;
    void SetUsernamePopupActivated();
    // For players who installed before the configured date; an unreadable date switches it off for good.
    bool HasNewLobbyPopupPending();
    void SetNewLobbyPopupActivated();
    bool HasNotificationsExplainedPopupPending() const;
    void SetNotificationsExplainedPopupActivated();
    void SetNotificationsExplainedPopupRejected();
    bool HasNotificationsExplainedRetryPopupPending() const;
    // No round played yet and the first collection is the next to play.
    bool FirstRoundExperiencePending() const;
    // Right before the player's first round, when the gameplay settings switch the slides on.
    bool IntroductorySlidesPending() const;

    // The terms prompt is due while the record holds no acceptance.
    bool PrivacyPolicyPopupPending() const;
    // Records the acceptance (device local time, invariant form) and asks for a backend sync.
    void SetPrivacyPolicyPopupAccepted();

  private:
    static bool IsSet(const char* key);
    static void Set(const char* key);
};
