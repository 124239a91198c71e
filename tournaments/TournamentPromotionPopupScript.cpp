/*
 * Shows a player's move between two tiers as a timed scene on three cards. Layout creates the
 * cards, lights and particles, Init checks the result against the tier list and fills the cards,
 * and a sequence then moves the marker and closes the popup. Layout has to run before Init, which
 * reads the particle list and the cards. A move that cannot be shown sets a flag, and Start then
 * closes the popup without showing it. A smaller tier id is the better tier.
 */
#include "tournaments/TournamentPromotionPopupScript.h"

#include <algorithm>
#include <cctype>

#include "core/GameSettingsManager.h"
#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "tournaments/DailyTournamentsManager.h"

namespace {

// Other bytes pass unchanged, so digits, spaces and UTF-8 sequences survive: "Gold 2" becomes
// "GOLD 2".
std::string Upper(std::string text) {
    // Invariant: letters of the basic alphabet only, whatever the device's language.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    });
    return text;
}

}  // namespace

void TournamentPromotionPopupScript::Layout() {
    engine::ScreenObject* container = panel.get();
    // Without a panel nothing is created and the particle list stays empty, which makes Init skip
    // a promotion.
    if (!container) return;
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);  // it leaves by itself
    messageText = bodyText.get();
    object().AddComponent<engine::AudioSource>();
    auto card = [&](const char* name, float x) {
        engine::ScreenObject* o = container->Instantiate(&TierPanelScript::BuildTemplate, name);
        o->rect.anchoredPosition = {x, -120};
        return o->GetComponent<TierPanelScript>();
    };
    // Marks start inactive and the animations switch them on at their moment.
    auto mark = [&](const char* name, engine::Vec2 at, engine::Vec2 size, engine::Color colour, const char* sprite) {
        engine::Image* image = engine::MakeImage(container, name, at, size, colour, sprite);
        image->raycastTarget = false;
        image->object().SetActive(false);
        return &image->object();
    };
    // The lights and the sparkles glow behind the cards, so the tiers' names and rewards stay readable.
    promotedLightAnimation = mark("PromotedLight", {260, -120}, {300, 520}, {1, 0.95f, 0.6f, 0.35f}, "");
    // Each light stands behind the card the player arrives at: the middle one (x = 0) for a
    // demotion, the right one (x = 260) for a promotion.
    demotedLightAnimation = mark("DemotedLight", {0, -120}, {300, 520}, {0.7f, 0.7f, 1, 0.3f}, "");
    // The entry for a tier sits at its id minus 1, so tier 4 is at index 3. Init and InitPromotion
    // rely on this order. The temporary strings live until the whole statement ends, so their
    // c_str pointers hold during the call.
    for (int id = 1; id <= 10; ++id)
        tierParticlesList.push_back(mark(("TierParticles" + std::to_string(id)).c_str(), {0, -120}, {600, 600},
                                         {1, 0.85f, 0.3f, 0.25f}, ("tier_particles_" + std::to_string(id)).c_str()));
    // Created after the lights and particles so that the cards are drawn over them.
    leftTierPanel = card("LeftTierPanel", -260);
    middleTierPanel = card("MiddleTierPanel", 0);
    rightTierPanel = card("RightTierPanel", 260);
    // x = 130 is halfway between the middle card at 0 and the right card at 260, the two cards
    // each move runs between.
    tierPanelPromotionIcon =
        mark("PromotionIcon", {130, -120}, {70, 70}, {0.3f, 0.8f, 0.35f, 1}, "zone_promotion_icon");
    tierPanelDemotionIcon = mark("DemotionIcon", {130, -120}, {70, 70}, {0.85f, 0.3f, 0.3f, 1}, "zone_demotion_icon");
}

// Silent when the settings are absent or sound is off. The source is the one Layout adds.
void TournamentPromotionPopupScript::PlaySfx(const std::string& clip) {
    const GameSettingsManager* settings = GameSettingsManager::Instance();
    if (!settings || !settings->IsSoundEnabled()) return;
    if (auto* source = object().GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

// Ids and list positions are different things: cards are chosen by position, particles by id.
int TournamentPromotionPopupScript::IndexOf(int tierId) const {
    for (std::size_t i = 0; i < tiers_.size(); ++i)
        if (tiers_[i].tier_id == tierId) return static_cast<int>(i);
    return -1;
}

// Takes any index and hides the card when it is out of range, so callers can pass i + 2 or -1
// without checking.
void TournamentPromotionPopupScript::SetCard(TierPanelScript* card, int index) {
    if (!card) return;
    const bool exists = index >= 0 && index < static_cast<int>(tiers_.size());
    card->object().SetActive(exists);
    if (!exists) return;
    const TierData& tier = tiers_[static_cast<std::size_t>(index)];
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    card->Init(tier, tournaments ? tournaments->GetIconForTier(tier.tier_id) : std::string(), 0);
}

void TournamentPromotionPopupScript::Init(const std::vector<TierData>& tiers,
                                          const TournamentResultData& tournamentResultData) {
    tiers_ = tiers;
    result_ = tournamentResultData;
    const int current = IndexOf(result_.curTierId);
    // Index into the particle list, needed for a promotion only. Moving from tier 5 to tier 4
    // gives 3.
    const int particles = result_.nextTierId - 1;
    const bool promoted = result_.nextTierId < result_.curTierId;
    const bool demoted = result_.curTierId < result_.nextTierId;
    // Only a move the tier list can show is shown.
    if (current < 0 || (demoted && current + 1 >= static_cast<int>(tiers_.size())) ||
        (promoted && (particles < 0 || particles >= static_cast<int>(tierParticlesList.size()))) ||
        (!promoted && !demoted)) {
        // Returns before any text, sound or sequence is started, so Start has nothing to undo.
        skipped_ = true;
        return;
    }
    const std::string percent = std::to_string(result_.ranking_percent);
    const std::string next = Upper(DailyTournamentsManager::TierNameOf(result_.nextTierId));
    if (promoted) {
        if (engine::Text* t = titleText.get()) t->text = PROMOTED_TITLE;
        if (messageText)
            messageText->text =
                "You've finished Daily Tournament in the Top " + percent + "% and have been promoted to " + next;
        InitPromotion();
    } else {
        if (engine::Text* t = titleText.get()) t->text = DEMOTED_TITLE;
        if (messageText)
            messageText->text =
                "Oops, you have finished in the Bottom " + percent + "% and have been demoted to " + next;
        InitDemotion();
    }
}

void TournamentPromotionPopupScript::Start() {
    // The base Start runs only for a move that is shown; a skipped popup goes straight to Close.
    if (!skipped_) {
        SmallPopup::Start();
        return;
    }
    // The exit callback is set by now: the lobby goes on as after a shown popup.
    object().SetActive(false);
    Close();
}

// The current tier takes the middle card, the worse neighbour the left and the better one the
// right: position 3 gives 4, 3 and 2. This needs the list sorted from best to worst, with the
// target next to the current tier. A missing neighbour hides its card.
void TournamentPromotionPopupScript::InitPromotion() {
    const int i = IndexOf(result_.curTierId);
    SetCard(leftTierPanel, i + 1);
    SetCard(middleTierPanel, i);
    if (middleTierPanel) middleTierPanel->InitCurrentPlayer();
    SetCard(rightTierPanel, i > 0 ? i - 1 : -1);
    // Indexed without a check because Init has already tested the range; call this only from
    // there.
    currentParticles = tierParticlesList[static_cast<std::size_t>(result_.nextTierId - 1)];
    PlaySfx(promotedTitleSfx);
    PlaySfx(cardsAppearSfx);
    // The numbers give the order of entrance, here from left to right. Hidden cards are passed
    // over.
    const std::pair<TierPanelScript*, int> stagger[] = {{leftTierPanel, 1}, {middleTierPanel, 2}, {rightTierPanel, 3}};
    for (const auto& [card, index] : stagger)
        if (card && card->object().activeSelf()) {
            card->AnimateEnter(index);
            card->ShowTierName(0.6f);
        }
    AnimatePromotion();
}

// The current tier takes the right card, so the marker travels left: position 3 gives 3, 4 and 5
// from right to left. Init has made sure that the middle card's tier exists; the left card is
// hidden when the new tier is the last.
void TournamentPromotionPopupScript::InitDemotion() {
    const int i = IndexOf(result_.curTierId);
    SetCard(rightTierPanel, i);
    if (rightTierPanel) rightTierPanel->InitCurrentPlayer();
    SetCard(middleTierPanel, i + 1);
    SetCard(leftTierPanel, i + 2);
    PlaySfx(demotedTitleSfx);
    PlaySfx(cardsAppearSfx);
    // The order is reversed against a promotion: the player's old card comes in first.
    const std::pair<TierPanelScript*, int> stagger[] = {{leftTierPanel, 3}, {middleTierPanel, 2}, {rightTierPanel, 1}};
    for (const auto& [card, index] : stagger)
        if (card && card->object().activeSelf()) {
            card->AnimateEnter(index);
            card->ShowTierName(0.6f);
        }
    AnimateDemotion();
}

// Timeline in seconds: arrow at 0.6, marker leaves at 1.4, arrow on the target at 1.7, move sound
// at 1.8, marker lands at 2.3, light at 2.45, particles at 2.6, close at 6.6. Each interval adds
// to the ones before, so changing one shifts everything after it.
void TournamentPromotionPopupScript::AnimatePromotion() {
    engine::Weak<TournamentPromotionPopupScript> self(this);
    // Wraps each step so that it does nothing once the popup is gone. The parameter is a plain
    // function pointer, so the steps cannot capture and reach the popup only through p.
    auto step = [self](void (*f)(TournamentPromotionPopupScript&)) {
        return [self, f] {
            if (auto* p = self.get()) f(*p);
        };
    };
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(0.6f);
    s->AppendCallback(step([](auto& p) {
        if (p.middleTierPanel) p.middleTierPanel->ShowCurrentTierArrow();
    }));
    s->AppendInterval(0.8f);
    s->AppendCallback(step([](auto& p) {
        if (!p.middleTierPanel) return;
        p.middleTierPanel->SetCurrentPlayerTier(false, 0);
        p.middleTierPanel->HideCurrentTierArrow();
    }));
    s->AppendInterval(0.3f);
    s->AppendCallback(step([](auto& p) {
        if (p.rightTierPanel) p.rightTierPanel->ShowCurrentTierArrow();
        if (p.tierPanelPromotionIcon) p.tierPanelPromotionIcon->SetActive(true);
    }));
    s->AppendInterval(0.1f);
    s->AppendCallback(step([](auto& p) { p.PlaySfx(p.moveSfx); }));
    s->AppendInterval(0.5f);
    s->AppendCallback(step([](auto& p) {
        p.PlaySfx(p.moveSfx);
        p.PlaySfx(p.promotedTargetSfx);
        if (p.rightTierPanel) p.rightTierPanel->SetCurrentPlayerTier(true, 0);
    }));
    s->AppendInterval(0.15f);
    s->AppendCallback(step([](auto& p) {
        if (p.promotedLightAnimation) p.promotedLightAnimation->SetActive(true);
    }));
    s->AppendInterval(0.15f);
    s->AppendCallback(step([](auto& p) {
        if (p.currentParticles) p.currentParticles->SetActive(true);
    }));
    // Leaves the finished picture up for four seconds before the popup closes itself, since the
    // close button is hidden.
    s->AppendInterval(4);
    s->AppendCallback(step([](auto& p) { p.Close(); }));
}

// Timeline in seconds: arrow at 0.6, marker leaves and icon appears at 1.4, move sound at 1.5,
// arrow on the target at 2.15, marker lands at 2.5, light at 2.55, close at 6.15. No particles are
// shown here.
void TournamentPromotionPopupScript::AnimateDemotion() {
    engine::Weak<TournamentPromotionPopupScript> self(this);
    auto step = [self](void (*f)(TournamentPromotionPopupScript&)) {
        return [self, f] {
            if (auto* p = self.get()) f(*p);
        };
    };
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(0.6f);
    s->AppendCallback(step([](auto& p) {
        if (p.rightTierPanel) p.rightTierPanel->ShowCurrentTierArrow();
    }));
    s->AppendInterval(0.8f);
    s->AppendCallback(step([](auto& p) {
        if (p.rightTierPanel) {
            p.rightTierPanel->SetCurrentPlayerTier(false, 0);
            p.rightTierPanel->HideCurrentTierArrow();
        }
        if (p.tierPanelDemotionIcon) p.tierPanelDemotionIcon->SetActive(true);
    }));
    s->AppendInterval(0.1f);
    s->AppendCallback(step([](auto& p) { p.PlaySfx(p.moveSfx); }));
    s->AppendInterval(0.65f);
    // The arrow reaches the new card 0.35 seconds before the marker does, while in a promotion it
    // leads by 0.6.
    s->AppendCallback(step([](auto& p) {
        p.PlaySfx(p.demotedTargetSfx);
        p.PlaySfx(p.moveSfx);
        if (p.middleTierPanel) p.middleTierPanel->ShowCurrentTierArrow();
    }));
    s->AppendInterval(0.35f);
    s->AppendCallback(step([](auto& p) {
        if (p.middleTierPanel) p.middleTierPanel->SetCurrentPlayerTier(true, 0);
    }));
    s->AppendInterval(0.05f);
    s->AppendCallback(step([](auto& p) {
        if (p.demotedLightAnimation) p.demotedLightAnimation->SetActive(true);
    }));
    // The two intervals add up to 3.6 seconds in which the final state stays readable.
    s->AppendInterval(0.3f);
    s->AppendInterval(3.3f);
    s->AppendCallback(step([](auto& p) { p.Close(); }));
}
