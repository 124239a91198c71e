// The rate-us prompt: when it is due (the configured instances, one per prompt shown, after a cooldown and
// unless the player already rated), and what showing, accepting and declining it do. The in-app review of
// the store sits on the same object.
#pragma once

#include <optional>
#include <string>

#include "core/BaseManager.h"
#include "core/PendingChanges.h"
#include "core/SubmitPendingFlag.h"
#include "platform/review.h"
#include "platform/tasks.h"

// Wraps the store's in-app review: a flow is loaded, then launched; each launch uses the flow up.
class AndroidInAppReviewManager : public engine::Behaviour {
  public:
    engine::InAppReview* reviewManager = nullptr;
    std::optional<engine::ReviewFlow> reviewFlowInfo;
    // A load has finished.
    bool loaded = false;
    // The last load succeeded and its flow was not launched yet.
    bool available = false;

    void Awake() override;
    void LoadRequestFlow();
    void StartReviewRequest();
    bool IsAvailable() const;

  private:
    engine::Task LoadFlow();
    engine::Task LaunchFlow();
};

class RateUsManager : public BaseManager<RateUsManager> {
  public:
    static constexpr const char* KEY_LAST_POPUP_ACTIVATION_DATE = "last_rateus_popup_activation_date";

    SubmitPendingFlag popupAcceptedSubmitPending{PendingFlagNames::RATE_US_ACCEPTED};
    SubmitPendingFlag activeInstanceSubmitPending{PendingFlagNames::RATE_US_INSTANCE};
    // Bingos of the last round played in this run, written by the round summary.
    int lastRoundBingosCount = 0;
    // Server time of the last prompt, "yyyy/MM/dd HH:mm:ss"; none when never shown.
    std::optional<std::string> lastPopupActivationDate;
    // The app's page in the store, opened when no in-app review can be used.
    std::string storePageUrl;

    void Start() override;

    // A prompt is due now: not yet accepted (unless overridden), out of its cooldown, and the next
    // instance's conditions hold.
    bool RateUsTriggeringPending() const;
    void LoadAndroidInAppReview();
    void OnRateUsPopupShown();
    void OnRateUsPopupAccepted();
    void OnRateUsPopupDeclined();
    bool IsInAppReviewAvailable() const;
    void StartInAppReview();
    void OpenPlatformStore() const;

  private:
    bool ConditionHolds(const std::string& condition, int value) const;
    AndroidInAppReviewManager* ReviewComponent() const;
};
