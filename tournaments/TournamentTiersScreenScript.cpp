/*
 * Shows the tiers as a row of cards. Layout creates the fixed set of cards, and Init then fills as
 * many as the tier list and the game's setting allow, hides the rest and starts the entrance
 * animations. Init finds the cards through tierPanelsParent, so it has nothing to fill until
 * Layout has run. One frame later FitRow shrinks the row if its active cards are too wide for it.
 */
#include "tournaments/TournamentTiersScreenScript.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "platform/frame.h"
#include "tournaments/DailyTournamentsManager.h"

void TournamentTiersScreenScript::Layout() {
    engine::ScreenObject* container = panel.get();
    if (!container) return;
    if (engine::Text* body = bodyText.get()) body->text = "Finish high in your tier to move up";
    if (engine::Button* close = closeButton.get())
        if (auto* label = close->object().GetComponentInChildren<engine::Text>()) label->text = BACK_LABEL;
    engine::ScreenObject* row = engine::MakeObject(container, "TierPanels", {0, -60}, {900, 800});
    auto* layout = row->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Horizontal;
    layout->spacing = 10;
    // Creates the largest number of cards the row can show; Init only switches them on or off.
    for (int k = 0; k < kCards; ++k) row->Instantiate(&TierPanelScript::BuildTemplate, "Tier" + std::to_string(k + 1));
    tierPanelsParent = row;
}

TierPanelScript* TournamentTiersScreenScript::Card(int index) const {
    engine::ScreenObject* card = tierPanelsParent ? tierPanelsParent->child(static_cast<std::size_t>(index)) : nullptr;
    return card ? card->GetComponent<TierPanelScript>() : nullptr;
}

void TournamentTiersScreenScript::Init(const std::vector<TierData>& tiers, int playerCurrentTierId) {
    const GameConfig* config = GameConfig::Instance();
    const ::GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    // Without a config or its gameplay data this is 0, so no card is filled and the last loop
    // hides the whole row.
    const int v = gameplay ? gameplay->tournament_tiers_screen_visible_items : 0;
    const int h = v / 2;
    const int cards = tierPanelsParent ? static_cast<int>(tierPanelsParent->childCount()) : 0;
    const int tierCount = static_cast<int>(tiers.size());
    // Only what the list, the setting and the row all have.
    const int shown = std::clamp(std::min(v, std::min(tierCount, cards)), 0, cards);
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    // With 10 tiers and 3 shown, k = 1, 2, 3 take entries 9, 8, 7, so a short row leaves out the
    // front of the list.
    for (int k = 1; k <= shown; ++k) {
        TierPanelScript* card = Card(k - 1);
        if (!card) continue;
        // The lowest tier on the first card, then upward.
        const TierData& tier = tiers[static_cast<std::size_t>(tierCount - k)];
        float y = middlePanelPosY + panelDistance * static_cast<float>(k - h);
        // An even count has no middle card, so all move down half a step: for v = 4 the offsets
        // are -45, -15, 15 and 45, which puts the first card at -148.
        if (v % 2 == 0) y -= panelDistance / 2;
        card->Init(tier, tournaments ? tournaments->GetIconForTier(tier.tier_id) : std::string(), y);
        card->object().SetActive(true);
        card->AnimateEnter(k);
        if (tier.tier_id == playerCurrentTierId) card->SetCurrentPlayerTier(true, 0.9f);
        card->ShowTierName(0.75f);
    }
    for (int k = shown; k < cards; ++k)
        if (TierPanelScript* card = Card(k)) card->object().SetActive(false);
    // The screen may be gone by the next frame, so the callback holds it weakly and checks before
    // use.
    engine::Weak<TournamentTiersScreenScript> self(this);
    engine::Engine::Current().RunNextFrame(nullptr, [self] {
        if (auto* screen = self.get()) screen->FitRow();
    });
}

void TournamentTiersScreenScript::FitRow() {
    if (!tierPanelsParent) return;
    float width = 0;
    int count = 0;
    for (const auto& child : tierPanelsParent->children())
        if (child->activeSelf()) {
            width += child->rect.sizeDelta.x;
            ++count;
        }
    // There is one gap fewer than cards; max keeps an empty row from counting a negative gap.
    if (auto* layout = tierPanelsParent->GetComponent<engine::LayoutGroup>())
        width += layout->spacing * static_cast<float>(std::max(0, count - 1));
    const float available = tierPanelsParent->rect.sizeDelta.x;
    if (width > available && width > 0) {
        // Ten cards of width 100 with spacing 10 need 1090; in a row 900 wide that gives a scale
        // of about 0.83.
        const float scale = available / width;
        tierPanelsParent->rect.localScale = {scale, scale};
        // Laid out at full width inside, drawn scaled to the container.
        tierPanelsParent->rect.sizeDelta.x = width;
    }
}
