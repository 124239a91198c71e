/*
 * Fills one tier card with its name, icon and rewards, then animates its entrance, the highlight
 * for the player's tier and the arrow. Init comes first, then InitCurrentPlayer on a card that
 * should start highlighted, because AnimateEnter picks the name to lift by whether the highlight
 * is on. AnimateEnter stores the rest heights and drops the card and icon. The name stays lifted
 * until ShowTierName brings it down to the height stored there. SetCurrentPlayerTier later
 * switches the highlight with a fade.
 */
#include "tournaments/TierPanelScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"

namespace tw = engine::tween;

namespace {

using engine::Seq;

// Down to 15 below rest and back.
void Drop(const engine::Component* owner, engine::ScreenObject* o, float rest, float delay, float down, float back) {
    // A part the card lacks is skipped, so callers can pass their pointers unchecked.
    if (!o) return;
    auto s = Seq().CreateSequence();
    s->SetOwner(owner);
    // The wait sits inside the sequence, so cards started in the same frame can still fall one
    // after another.
    s->AppendInterval(delay);
    s->Append(tw::MoveY(o, rest - 15, down));
    s->Append(tw::MoveY(o, rest, back));
}

}  // namespace

void TierPanelScript::Init(const TierData& tier, const std::string& iconSprite, float panelPosY) {
    // A panelPosY of 0 means "keep the height the content already has", so 0 can't be used to move
    // a card there. The content is the root's first child, which BuildTemplate makes first.
    if (panelPosY != 0)
        if (engine::ScreenObject* first = object().child(0)) first->rect.anchoredPosition.y = panelPosY;
    if (tierIcon) {
        tierIcon->sprite = iconSprite;
        // With no sprite name the icon object is switched off instead of showing a plain coloured
        // square.
        tierIcon->object().SetActive(!iconSprite.empty());
    }
    // Both name texts get the string, so swapping the plain and highlighted name later needs no
    // tier data.
    if (tierNameText) tierNameText->text = tier.name;
    if (activeTierNameText) activeTierNameText->text = tier.name;
    if (ticketAmountText) ticketAmountText->text = std::to_string(tier.reward_tickets);
    if (coinAmountText) coinAmountText->text = std::to_string(tier.reward_coins);
}

// Goes by the highlight object's own active switch, not by its alpha. A card without a highlight
// counts as plain.
bool TierPanelScript::HighlightShown() const {
    return activeTierPanelCanvas && activeTierPanelCanvas->object().activeSelf();
}

// The rest heights are read from where the parts stand now, so the card must be at rest when this
// is called. If it were called on a lifted card, the lifted heights would be taken as the rest
// ones.
void TierPanelScript::AnimateEnter(int panelIndex) {
    engine::ScreenObject* name = HighlightShown() ? activeTierNameRectTransform : tierNameRectTransform;
    if (iconRectTransform) iconOriginalPos = iconRectTransform->rect.anchoredPosition.y;
    if (containerRectTransform) containerOriginalPos = containerRectTransform->rect.anchoredPosition.y;
    if (name) textOriginalPos = name->rect.anchoredPosition.y;
    // The parts are lifted at once, before any delay runs, so a card waiting for its turn is
    // already up. By default the icon starts 350 above its rest and the card 200.
    if (iconRectTransform) iconRectTransform->rect.anchoredPosition.y = iconOriginalPos + iconPosY;
    if (containerRectTransform) containerRectTransform->rect.anchoredPosition.y = containerOriginalPos + cardPosY;
    if (name) name->rect.anchoredPosition.y = textOriginalPos + cardPosY;
    const float step = 0.045f;
    // Cards follow each other by 0.045 s, and the icon falls one step after its card. For
    // panelIndex 2 the card waits 0.09 s and settles at 0.315 s; the icon waits 0.135 s and
    // settles at 0.485 s.
    Drop(this, containerRectTransform, containerOriginalPos, static_cast<float>(panelIndex) * step, 0.15f, 0.075f);
    Drop(this, iconRectTransform, iconOriginalPos, static_cast<float>(panelIndex + 1) * step, 0.25f, 0.1f);
}

// Needs AnimateEnter first, since textOriginalPos is 0 until then. Both names are moved, the
// hidden one too, so they rest at the same height when the highlight is switched.
void TierPanelScript::ShowTierName(float delay) {
    for (engine::ScreenObject* name : {tierNameRectTransform, activeTierNameRectTransform})
        Drop(this, name, textOriginalPos, delay, 0.25f, 0.1f);
}

void TierPanelScript::SetTextsColour(const engine::Color& colour) {
    for (engine::Text* t : {panelTitleText, ticketAmountText, coinAmountText})
        if (t) t->color = colour;
}

// Sets the highlighted look in one step, without a fade, for a card that is the player's from the
// start. SetCurrentPlayerTier is the animated counterpart.
void TierPanelScript::InitCurrentPlayer() {
    if (activeTierPanelCanvas) {
        activeTierPanelCanvas->object().SetActive(true);
        activeTierPanelCanvas->alpha = 1;
    }
    if (activeTierNameRectTransform) activeTierNameRectTransform->SetActive(true);
    if (tierNameRectTransform) tierNameRectTransform->SetActive(false);
    SetTextsColour(activePanelTextColor);
}

void TierPanelScript::SetCurrentPlayerTier(bool active, float delay) {
    // The delayed call holds a weak reference, so a card destroyed during the delay is noticed and
    // left alone.
    engine::Weak<TierPanelScript> self(this);
    Seq()
        .DelayedCall(delay,
                     [self, active] {
                         TierPanelScript* card = self.get();
                         if (!card) return;
                         engine::CanvasGroup* highlight = card->activeTierPanelCanvas;
                         if (active) {
                             if (highlight) {
                                 highlight->object().SetActive(true);
                                 // The fade starts from clear even if the highlight was showing
                                 // before.
                                 highlight->alpha = 0;
                                 Seq().Play(tw::Fade(highlight, 1, 0.5f))->SetOwner(card);
                             }
                             // Names and text colours change at once while the highlight takes
                             // half a second to fade.
                             if (card->activeTierNameRectTransform) card->activeTierNameRectTransform->SetActive(true);
                             if (card->tierNameRectTransform) card->tierNameRectTransform->SetActive(false);
                             card->SetTextsColour(card->activePanelTextColor);
                         } else {
                             if (highlight) Seq().Play(tw::Fade(highlight, 0, 0.5f))->SetOwner(card);
                             if (card->tierNameRectTransform) card->tierNameRectTransform->SetActive(true);
                             if (card->activeTierNameRectTransform) card->activeTierNameRectTransform->SetActive(false);
                             card->SetTextsColour(card->inactivePanelTextColor);
                         }
                     })
        ->SetOwner(this);
}

void TierPanelScript::ShowCurrentTierArrow() {
    if (!arrowIcon) return;
    engine::ScreenObject& arrow = arrowIcon->object();
    // The move runs on the arrow's object and the fade on its image, so both targets must be
    // cleared. A leftover tween from HideCurrentTierArrow would otherwise pull against the new
    // one.
    Seq().KillTweensOf(&arrow);
    Seq().KillTweensOf(arrowIcon);
    arrow.SetActive(true);
    arrowIcon->SetAlpha(0);
    // The arrow rises 50, from -360 to -310, in 0.4 s and is fully opaque halfway through.
    arrow.rect.anchoredPosition.y = -360;
    Seq().Play(tw::Fade(arrowIcon, 1, 0.2f))->SetOwner(this);
    Seq().Play(tw::MoveY(&arrow, kArrowShownY, 0.4f))->SetOwner(this);
}

void TierPanelScript::HideCurrentTierArrow() {
    if (!arrowIcon) return;
    engine::ScreenObject& arrow = arrowIcon->object();
    Seq().KillTweensOf(&arrow);
    Seq().KillTweensOf(arrowIcon);
    // Starts from the shown height even when a rise was cut short, then sinks 30 to -340 as it
    // fades. The object stays active with an alpha of 0.
    arrow.rect.anchoredPosition.y = kArrowShownY;
    Seq().Play(tw::Fade(arrowIcon, 0, 0.25f))->SetOwner(this);
    Seq().Play(tw::MoveY(&arrow, -340, 0.25f))->SetOwner(this);
}

void TierPanelScript::BuildTemplate(engine::ScreenObject& root) {
    using engine::MakeImage;
    using engine::MakeText;
    root.rect.sizeDelta = {kWidth, kHeight};
    auto* card = root.AddComponent<TierPanelScript>();
    // Must stay the root's first child, because Init sets the card's height through child(0).
    engine::ScreenObject* content = engine::MakeObject(&root, "Content", {0, 0}, {kWidth, kHeight});
    engine::ScreenObject* container = engine::MakeObject(content, "Container", {0, 0}, {kWidth, kHeight});
    card->containerRectTransform = container;
    MakeImage(container, "Background", {0, 0}, {kWidth, kHeight}, {0.28f, 0.22f, 0.55f, 1});
    // The player's tier: a bright card over the plain one, with the name in the card's dark ink.
    engine::ScreenObject* highlight = engine::MakeObject(container, "ActiveTierPanel", {0, 0}, {kWidth, kHeight});
    card->activeTierPanelCanvas = highlight->AddComponent<engine::CanvasGroup>();
    MakeImage(highlight, "Background", {0, 0}, {kWidth + 8, kHeight + 8}, {1, 0.84f, 0.35f, 1});
    highlight->SetActive(false);
    // The title and rewards are made after the highlight so that they lie over it and stay
    // readable when it is on.
    card->panelTitleText = MakeText(container, "Title", {0, -40}, {kWidth - 10, 40}, "Rewards", 26);
    MakeImage(container, "TicketsIcon", {-45, -95}, {40, 40}, engine::Color::White(), "tickets_icon");
    card->ticketAmountText = MakeText(container, "Tickets", {25, -95}, {90, 40}, "", 28);
    MakeImage(container, "CoinsIcon", {-45, -145}, {40, 40}, engine::Color::White(), "coins_icon");
    card->coinAmountText = MakeText(container, "Coins", {25, -145}, {90, 40}, "", 28);
    // The icon and both names hang from the content, not the container, so they can fall on their
    // own timing while the container moves.
    card->tierIcon = MakeImage(content, "TierIcon", {0, 110}, {120, 120}, {0.85f, 0.65f, 0.3f, 1});
    card->iconRectTransform = &card->tierIcon->object();
    card->tierNameText = MakeText(content, "TierName", {0, 20}, {kWidth - 10, 50}, "", 30);
    card->tierNameRectTransform = &card->tierNameText->object();
    card->activeTierNameText = MakeText(content, "ActiveTierName", {0, 20}, {kWidth - 10, 50}, "", 32);
    card->activeTierNameText->color = card->activePanelTextColor;
    card->activeTierNameRectTransform = &card->activeTierNameText->object();
    card->activeTierNameRectTransform->SetActive(false);
    card->arrowIcon = MakeImage(content, "Arrow", {0, kArrowShownY}, {70, 70}, {1, 0.84f, 0.35f, 1}, "tier_arrow");
    card->arrowIcon->object().SetActive(false);
    // The highlighted name is left out, as it already has the dark ink.
    for (engine::Text* t : {card->panelTitleText, card->ticketAmountText, card->coinAmountText, card->tierNameText})
        t->color = card->inactivePanelTextColor;
    // The images let touches through to what lies beneath. The true takes in inactive children,
    // which the highlight and the arrow are at this point.
    for (auto* image : root.GetComponentsInChildren<engine::Image>(true)) image->raycastTarget = false;
}
