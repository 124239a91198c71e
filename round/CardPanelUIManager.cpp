/*
 * Chooses a slot list by device, then copies the position and scale of two neighbouring slots to
 * the two cards. Missing cards or slots leave the card where it is.
 */
#include "round/CardPanelUIManager.h"

#include "core/GlobalVars.h"
#include "round/GameplayParamsManager.h"
#include "round/ScreenPoints.h"

void CardPanelUIManager::Start() {
    GlobalVars* globals = GlobalVars::Instance();
    const DeviceInfo info = globals ? globals->deviceInfo : DeviceInfo{};
    auto* params = GameplayParamsManager::Instance();
    const bool twoCards = params && params->selectedCardsAmount() == 2;
    // The second tablet list serves just the "card1_2" panel in a round of two cards.
    const std::vector<engine::ScreenObject*>& slots =
        info.devicModel == DevicModel::phone ? phonePostList
                                             : (cards == "card1_2" && twoCards ? tabletPostList2 : tabletPostList);
    // The lists hold two slots per aspect group, so group 1 uses slots 2 and 3.
    const std::size_t g = static_cast<std::size_t>(info.aspectGroup);
    auto place = [&](engine::ScreenObject* card, std::size_t slot) {
        if (!card || slot >= slots.size() || !slots[slot]) return;
        ScreenPoints::SetWorldPosition(*card, ScreenPoints::WorldPosition(*slots[slot]));
        card->rect.localScale = slots[slot]->rect.localScale;
    };
    place(card1, 2 * g);
    place(card2, 2 * g + 1);
}
