// The engagement popups the lobby opens: the missions popup and its lobby button, the after-round
// missions summary and the notifications explanation.
#pragma once

#include <functional>

#include "core/CurrenciesDisplay.h"
#include "core/widgets/SmallPopup.h"
#include "engagement/DailyMissionsPopup.h"
#include "engagement/DailyMissionsSummaryScreenManager.h"

class NotificationsExplainedPopupScript : public SmallPopup {
  public:
    // True when the player accepts, false when the player declines; then the popup exits.
    std::function<void(bool)> onExitCallback;
    void Init(std::function<void(bool)> callback) { onExitCallback = std::move(callback); }
    void OnAcceptButtonClicked() { Answer(true); }
    void OnDeclineButtonClicked() { Answer(false); }

  protected:
    void Layout() override;

  private:
    void Answer(bool accepted);
};
