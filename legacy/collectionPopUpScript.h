// The earlier lobby's collection popup: browses the rooms of a kind city by city with each city's item
// grid, checks that the chosen room is open (the locked-room popup otherwise) and enters it. It also holds
// the item-picking rules, the letters collected in the current round and the completed-room count.
#pragma once

#include <string>

#include "legacy/CityCollectionGrid.h"

class collectionPopUpScript : public CityCollectionGrid<collectionPopUpScript> {
  public:
    engine::Weak<engine::Text> labelTxt;
    engine::Weak<engine::Image> floaterImage;
    engine::Weak<engine::Button> playBtn;

  protected:
    void ShowPlayButton(bool on) override;
    void ShowTitle(const std::string& title) override;
    void ShowFloater(const std::string& picture) override;
    std::string SummaryText(std::size_t collected) const override;
    bool FillsLockPopup() const override { return true; }
    void Message(const std::string& line) const override;
};
