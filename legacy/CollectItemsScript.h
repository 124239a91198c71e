// The room selector's collection strip: the item grid of the city on the selector's page, following the
// selector's page turns. Unlike the lobby's popup it shows no title, floater or play button and only
// answers whether a room is open.
#pragma once

#include <string>

#include "legacy/CityCollectionGrid.h"

class CollectItemsScript : public CityCollectionGrid<CollectItemsScript> {
  public:
    void Start() override { OpenCollection(); }

  protected:
    std::string SummaryText(std::size_t collected) const override;
    bool FillsLockPopup() const override { return false; }
    void Message(const std::string& line) const override;
};
