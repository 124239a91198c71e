// The tiers information screen: the tier cards as a rising row from the lowest tier to the highest, each
// with its rewards, the player's tier marked.
#pragma once

#include <vector>

#include "core/widgets/SmallPopup.h"
#include "tournaments/TierPanelScript.h"
#include "tournaments/TournamentRecords.h"

class TournamentTiersScreenScript : public SmallPopup {
  public:
    static constexpr int kCards = 10;
    static constexpr const char* BACK_LABEL = "Back";

    engine::ScreenObject* tierPanelsParent = nullptr;
    float middlePanelPosY = -103;
    float panelDistance = 30;

    void Init(const std::vector<TierData>& tiers, int playerCurrentTierId);
    void OnBackButtonClicked() { Close(); }
    void OnCloseButtonClicked() override { OnBackButtonClicked(); }
    // The card at a position of the row, or none.
    TierPanelScript* Card(int index) const;

  protected:
    void Layout() override;

  private:
    void FitRow();
};
