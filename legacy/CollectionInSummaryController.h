// The summary screen's collection animation: the items collected in the round appear in a row and fly,
// one after another, into their cells of the city's grid, each landing with a spark.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

class CollectionInSummaryController : public engine::Behaviour {
  public:
    static constexpr float START_DELAY = 0.3f;

    engine::Weak<engine::ScreenObject> parentPanel;
    engine::Prefab itemTemplate;
    engine::Weak<engine::ScreenObject> itemsContainer;
    std::vector<engine::Weak<engine::ScreenObject>> items;
    engine::Prefab particleSpark;
    std::string leftClip, rightClip;
    engine::Vec2 collectionImagePos;
    std::vector<engine::Vec2> colImagePoses;
    int counter = 0;
    engine::Vec2 objecttoAnim;
    // The item flights, in order; empty when no item matched a cell.
    engine::SequencePtr flights;

    void Start() override;

  private:
    void BuildFlights();
};
