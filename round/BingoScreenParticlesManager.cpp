/*
 * Spawns the visual effects of the bingo cards. Effects that stay with a card go on that card's
 * layer, while those that fly off to the power-up bar or the jackpot bar go on a shared layer. The
 * Show methods mostly choose a template and pass it to InstantiateParticle, MakeFlying or
 * SpawnFlight. An empty template still yields a plain object, so a flight can be launched and
 * handed its daub even without a picture. One live manager at a time is registered as the
 * instance.
 */
#include "round/BingoScreenParticlesManager.h"

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/BingoFinderPowerUpParticlesScript.h"
#include "round/ButterflyPowerUpParticlesScript.h"
#include "round/DaubBeePowerUpParticlesScript.h"
#include "round/DaubParticlesScript.h"
#include "round/DoubleMissileParticlesScript.h"
#include "round/EyeDropperPowerUpParticlesScript.h"
#include "round/RocketPowerUpParticlesScript.h"
#include "round/ScreenPoints.h"
#include "round/SingleMissileParticlesScript.h"

// A manager that is about to be destroyed counts as absent, so the one of a new screen can
// register while the old object is still waiting to go.
BingoScreenParticlesManager* BingoScreenParticlesManager::Instance() {
    BingoScreenParticlesManager* m = instance_.get();
    return m && !m->object().IsDestroyPending() ? m : nullptr;
}

void BingoScreenParticlesManager::Awake() {
    // A second copy removes its whole object and returns before it registers or builds any layers.
    if (BingoScreenParticlesManager* current = Instance(); current && current != this) {
        object().Destroy();
        return;
    }
    instance_ = engine::Weak<BingoScreenParticlesManager>(this);
    // Takes the field by reference so that it can fill it in. A layer that was assigned beforehand
    // is kept, and a missing one is created over the full area.
    auto layer = [this](engine::ScreenObject*& field, const char* name) {
        if (!field) {
            field = object().AddChild(name);
            field->rect.Stretch();
        }
    };
    layer(particlesParent, "particles");
    layer(card1ParticlesParent, "card1_particles");
    layer(card2ParticlesParent, "card2_particles");
    layer(card3ParticlesParent, "card3_particles");
    layer(card4ParticlesParent, "card4_particles");
}

void BingoScreenParticlesManager::OnDestroy() {
    // Clears the registration just for its holder. Without the test, a duplicate removed in Awake
    // would unregister the live manager on its way out.
    if (instance_.get() == this) instance_ = {};
}

// Any number other than 2, 3 or 4 gives the layer of card 1, including numbers that belong to no
// card. Callers that must tell these apart have to check the range first, as SetCardParentActive
// does.
engine::ScreenObject* BingoScreenParticlesManager::GetCardTransform(int card) const {
    switch (card) {
        case 2: return card2ParticlesParent;
        case 3: return card3ParticlesParent;
        case 4: return card4ParticlesParent;
        default: return card1ParticlesParent;
    }
}

engine::ScreenObject* BingoScreenParticlesManager::InstantiateParticle(const engine::Prefab& prefab, int card,
                                                                       engine::Vec2 point) {
    // The result is an object even without a template, so SpawnFlight can use it without a null
    // test.
    engine::ScreenObject* layer = GetCardTransform(card);
    engine::ScreenObject* copy = prefab ? layer->Instantiate(prefab, "particle") : layer->AddChild("particle");
    // Set once the copy has its parent, because the point is given in world terms and not relative
    // to the layer.
    ScreenPoints::SetWorldPosition(*copy, point);
    // Every copy made here is destroyed after kSpawnLifetime, flights included, so a flight has to
    // land within that time. The call belongs to the copy itself, since it holds a raw pointer to
    // it.
    engine::Engine::Current().sequencer().DelayedCall(kSpawnLifetime, [copy] { copy->Destroy(); })->SetOwner(copy);
    return copy;
}

engine::ScreenObject* BingoScreenParticlesManager::MakeFlying(const engine::Prefab& prefab, engine::Vec2 cell,
                                                              engine::Vec2 target) {
    // These copies cross from a card to a bar, so they go on the shared layer and not on a card's.
    // Unlike InstantiateParticle, this method sets no timer to destroy the copy.
    engine::ScreenObject* copy =
        prefab ? particlesParent->Instantiate(prefab, "daub_particles") : particlesParent->AddChild("daub_particles");
    // A template may bring its own script with its own settings; one is added just where none is
    // found.
    auto* script = copy->GetComponent<DaubParticlesScript>();
    if (!script) script = copy->AddComponent<DaubParticlesScript>();
    script->Init(cell, target);
    return copy;
}

// Places a copy at `from`, finds or adds its Flight script and launches it towards `to`. The daub
// is moved into the launch, so from there on the flight holds it. The body is in this source file,
// so other files cannot instantiate it for new flight types.
template <class Flight>
Flight* BingoScreenParticlesManager::SpawnFlight(const engine::Prefab& prefab, int card, engine::Vec2 from,
                                                 engine::Vec2 to, Daub daub) {
    engine::ScreenObject* copy = InstantiateParticle(prefab, card, from);
    auto* flight = copy->GetComponent<Flight>();
    if (!flight) flight = copy->AddComponent<Flight>();
    flight->Launch(to, std::move(daub));
    return flight;
}

// The card number is unused because the effect leaves the card. It flies to powerUpBarScreenPos,
// which must hold the bar's place by then.
void BingoScreenParticlesManager::ShowDaubWithPowerUpsParticles(int, engine::Vec2 cell) {
    MakeFlying(daubParticlesTemplate, cell, powerUpBarScreenPos);
}
// With no bar to fly to, the effect stays on the cell, in the card's own layer.
void BingoScreenParticlesManager::ShowDaubWithoutPowerUpsParticles(int card, engine::Vec2 cell) {
    InstantiateParticle(cellDaubedParticlesTemplate, card, cell);
}
// Takes the same path as the daub's flight, but with the gem template and the jackpot bar as its
// target.
void BingoScreenParticlesManager::ShowJackpotCellParticles(int, engine::Vec2 cell) {
    MakeFlying(jackpotGemParticlesTemplate, cell, jackpotBarScreenPos);
}
void BingoScreenParticlesManager::ShowCellItemParticles(int card, InitialItem item, engine::Vec2 cell) {
    // Points at the member and avoids copying it. It is not null when used below, since each
    // listed case sets it and the default leaves the method.
    const engine::Prefab* prefab = nullptr;
    switch (item) {
        case InitialItem::Coins: prefab = &coinsParticlesTemplate; break;
        case InitialItem::WoodenChest: prefab = &woodenChestParticlesTemplate; break;
        case InitialItem::BronzeChest: prefab = &bronzeChestParticlesTemplate; break;
        case InitialItem::SilverChest: prefab = &silverChestParticlesTemplate; break;
        case InitialItem::GoldenChest: prefab = &goldenChestParticlesTemplate; break;
        case InitialItem::PlatinumChest: prefab = &platinumChestParticlesTemplate; break;
        case InitialItem::UniqueChest: prefab = &uniqueChestParticlesTemplate; break;
        case InitialItem::JackpotGem: prefab = &jackpotGemDaubedParticlesTemplate; break;
        // Items without an effect of their own show nothing, not even an empty object.
        default: return;
    }
    InstantiateParticle(*prefab, card, cell);
}
void BingoScreenParticlesManager::ShowCoinsCellParticles(int card, engine::Vec2 cell) {
    InstantiateParticle(coinsParticlesTemplate, card, cell);
}
void BingoScreenParticlesManager::ShowCardChestCollectedAnimation(engine::Color colour,
                                                                  engine::ScreenObject* cardObject) {
    // The effect is attached to the card object itself and not to a layer, so without a card there
    // is nowhere to put it.
    if (!cardObject) return;
    engine::ScreenObject* copy = cardChestCollectedAnimationTemplate
                                     ? cardObject->Instantiate(cardChestCollectedAnimationTemplate, "chest_collected")
                                     : cardObject->AddChild("chest_collected");
    // Put first among the card's children, so the rest of the card is drawn over it.
    copy->SetAsFirstSibling();
    // The colour goes to the image on the copy's first child, so a template must keep its tinted
    // picture there. If the child or its image is missing, the colour is left out.
    if (engine::ScreenObject* first = copy->child(0))
        if (auto* image = first->GetComponent<engine::Image>()) image->color = colour;
    // Has its own time of 2 s, because the copy is not made by InstantiateParticle.
    engine::Engine::Current().sequencer().DelayedCall(2.0f, [copy] { copy->Destroy(); })->SetOwner(copy);
}
void BingoScreenParticlesManager::ShowPowerUpToCellParticles(int card, engine::Vec2 cell) {
    InstantiateParticle(powerUpToCellParticlesTemplate, card, cell);
}
void BingoScreenParticlesManager::ShowXpCellPowerUpParticles(int card, engine::Vec2 cell) {
    InstantiateParticle(xpCellPowerUpDaubedTemplate, card, cell);
}
void BingoScreenParticlesManager::ShowTicketsCellPowerUpParticles(int card, engine::Vec2 cell) {
    InstantiateParticle(ticketsCellPowerUpDaubedTemplate, card, cell);
}
void BingoScreenParticlesManager::ShowDaubCellPowerUpParticles(int card, engine::Vec2 cell) {
    InstantiateParticle(daubCellPowerUpActivationTemplate, card, cell);
}
void BingoScreenParticlesManager::ShowDaubBeePowerUpCellParticles(int card, engine::Vec2 cell, int variant) {
    const engine::Prefab* v[] = {&daubBeeCellDaubPowerUpParticlesVariant1Template,
                                 &daubBeeCellDaubPowerUpParticlesVariant2Template,
                                 &daubBeeCellDaubPowerUpParticlesVariant3Template};
    // Variants count from 1 and the array from 0, so variant 3 uses v[2]. Any other number shows
    // nothing.
    if (variant >= 1 && variant <= 3) InstantiateParticle(*v[variant - 1], card, cell);
}
void BingoScreenParticlesManager::ShowDaubRainPowerUpCellParticles(int card, engine::Vec2 cell, int variant) {
    const engine::Prefab* v[] = {&daubRainPowerUpParticlesVariant1Template, &daubRainPowerUpParticlesVariant2Template,
                                 &daubRainPowerUpParticlesVariant3Template};
    // The same rule as for the bee: a variant outside 1 to 3 is ignored.
    if (variant >= 1 && variant <= 3) InstantiateParticle(*v[variant - 1], card, cell);
}
void BingoScreenParticlesManager::ShowBalloonCellPowerUpCellParticles(int card, engine::Vec2 cell) {
    InstantiateParticle(balloonCellPowerUpDaubedTemplate, card, cell);
}
void BingoScreenParticlesManager::ShowCellRainActivationPowerUpParticles(int card, engine::Vec2 cell) {
    InstantiateParticle(daubRainPowerUpActivationTemplate, card, cell);
}
void BingoScreenParticlesManager::ShowCardDaubRainAnimation(int card, engine::Vec2 point) {
    InstantiateParticle(daubRainPowerUpCardAnimationTemplate, card, point);
}
void BingoScreenParticlesManager::ShowCardPinwheelAnimation(int card, engine::Vec2 point) {
    InstantiateParticle(pinwheelPowerUpCardAnimationTemplate, card, point);
}
void BingoScreenParticlesManager::ShowBirdCellPowerUpParticles(int card, engine::Vec2 cell, engine::Vec2 target,
                                                               Daub daub) {
    // Uses the rocket's template and flight script.
    SpawnFlight<RocketPowerUpParticlesScript>(rocketCellPowerUpActivationTemplate, card, cell, target, std::move(daub));
}
void BingoScreenParticlesManager::ShowDoubleMissilePowerUpParticles(int card, int missile, engine::Vec2 cell,
                                                                    engine::Vec2 target, Daub daub) {
    // Does the work of SpawnFlight by hand, because the script needs one more value between being
    // found and being launched.
    engine::ScreenObject* copy = InstantiateParticle(doubleMissileActivationTemplate, card, cell);
    auto* flight = copy->GetComponent<DoubleMissileParticlesScript>();
    if (!flight) flight = copy->AddComponent<DoubleMissileParticlesScript>();
    // Must be set before Launch, so that the flight knows which missile it is when it starts.
    flight->missile = missile;
    flight->Launch(target, std::move(daub));
}
void BingoScreenParticlesManager::ShowSingleMissilePowerUpParticles(int card, engine::Vec2 cell, engine::Vec2 target,
                                                                    Daub daub) {
    SpawnFlight<SingleMissileParticlesScript>(singleMissileActivationTemplate, card, cell, target, std::move(daub));
}
void BingoScreenParticlesManager::ShowButterflyCellPowerUpParticles(int card, engine::Vec2 cell, engine::Vec2 target,
                                                                    Daub daub) {
    SpawnFlight<ButterflyPowerUpParticlesScript>(butterflyPowerUpActivationTemplate, card, cell, target,
                                                 std::move(daub));
}
void BingoScreenParticlesManager::ShowButterflyActivationCellPowerUpParticles(int card, engine::Vec2 cell,
                                                                              engine::Vec2 target, Daub daub) {
    // The same flight as for the butterfly on a cell; a change there affects both.
    ShowButterflyCellPowerUpParticles(card, cell, target, std::move(daub));
}
void BingoScreenParticlesManager::ShowDaubBeeCellDaubPowerUpParticles(int card, engine::Vec2 origin,
                                                                      engine::Vec2 target, Daub daub) {
    SpawnFlight<DaubBeePowerUpParticlesScript>(daubBeePowerUpActivationTemplate, card, origin, target, std::move(daub));
}
void BingoScreenParticlesManager::ShowEyeDropperPowerUpAnimation(int card, engine::Vec2 hitCell,
                                                                 engine::Vec2 adjacentCell, Daub daub) {
    // The copy starts on the cell that was hit and flies to its neighbour, which is the target
    // given to Launch.
    SpawnFlight<EyeDropperPowerUpParticlesScript>(eyeDropperPowerUpActivationTemplate, card, hitCell, adjacentCell,
                                                  std::move(daub));
}
void BingoScreenParticlesManager::ShowMagnifierPowerUpAnimation(int card, engine::Vec2 cell, engine::Vec2 target,
                                                                Daub daub) {
    // This flight takes 1.15 s, so kSpawnLifetime has to be longer; otherwise the copy would be
    // destroyed before it arrives.
    SpawnFlight<BingoFinderPowerUpParticlesScript>(bingoFinderPowerUpActivationTemplate, card, cell, target,
                                                   std::move(daub));
}

void BingoScreenParticlesManager::SetTabletLayoutMode() {
    // Nothing in this file clears the flag again. From here on SetCardParentActive does nothing,
    // and the loop brings back any layer that it had moved away before.
    tabletLayoutMode = true;
    for (engine::ScreenObject* layer :
         {card1ParticlesParent, card2ParticlesParent, card3ParticlesParent, card4ParticlesParent})
        if (layer) layer->rect.anchoredPosition = {0, 0};
}

void BingoScreenParticlesManager::SetCardParentActive(int card, bool active) {
    // The range test is needed because GetCardTransform answers an unknown number with card 1: a
    // call for card 7 would otherwise move the layer of card 1.
    if (tabletLayoutMode || card < 1 || card > 4) return;
    // A hidden card's layer is moved away by kHiddenOffset and stays active, so the effects on it
    // are not switched off with it.
    GetCardTransform(card)->rect.anchoredPosition = active ? engine::Vec2{0, 0} : engine::Vec2{0, kHiddenOffset};
}
