// The collection popup of the earlier flow's room screens. So far only its part in the weekly limited
// rooms: a city's collected item letters and the removal of finished limited rooms.
#pragma once

#include <string>

#include "platform/engine.h"

class collectionPopUpScript : public engine::Behaviour {
  public:
    // A city whose collection holds this many letters is complete (the centre cell is never handed out).
    static constexpr std::size_t ITEMS_PER_CITY = 24;

    // The city's collected item letters, empty when none are stored.
    static std::string GetCollectionData(const std::string& cityName);
    // The stored-settings key of a city's letters: "coll" and the name without blanks, apostrophes and
    // dots, so that "D.C." and "DC" share one collection.
    static std::string CollectionKey(const std::string& cityName);

    // Removes every finished limited room from the catalogue, except the room of the week.
    void removecityfromlimitedroom();
};
