/*
 * Fills in the display hooks of CityCollectionGrid with this popup's own widgets; a widget that is
 * not set is skipped.
 */
#include "legacy/collectionPopUpScript.h"

#include "legacy/LegacyScreenObjects.h"
#include "platform/log.h"

void collectionPopUpScript::ShowPlayButton(bool on) {
    if (engine::Button* button = legacy::Live(playBtn)) button->object().SetActive(on);
}

void collectionPopUpScript::ShowTitle(const std::string& title) {
    if (engine::Text* label = labelTxt.get()) label->text = title;
}

void collectionPopUpScript::ShowFloater(const std::string& picture) {
    if (engine::Image* image = floaterImage.get()) image->sprite = picture;
}

// With 3 collected and 12 per room this gives "3/12"; the total is the same for every room.
std::string collectionPopUpScript::SummaryText(std::size_t collected) const {
    return std::to_string(collected) + "/" + std::to_string(totalCollItemsPerRoom);
}

void collectionPopUpScript::Message(const std::string& line) const { engine::Log::Info(line); }
