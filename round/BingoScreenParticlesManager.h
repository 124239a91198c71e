// The bingo screen's particle effects: spawned from templates at cell positions under one layer per
// card (so the effects of hidden cards stay off-screen), and the power-up flights whose arrival daubs
// the target cell. One per bingo screen.
#pragma once

#include <functional>

#include "platform/object.h"
#include "platform/types.h"
#include "round/InitialItem.h"

// Gives the round's code one call per visual effect, addressed for the most part by card number
// and position. A Show method without a Daub is fire-and-forget: it returns nothing, so the caller
// gets no word of the effect's end. One with a Daub plays a flight and leaves the change of the
// target cell to the flight's arrival. InstantiateParticle, SpawnFlight and MakeFlying are the
// shared steps for putting a template on screen. The card layers have to exist before an effect is
// asked for, so Awake must come before the first Show call.
class BingoScreenParticlesManager : public engine::Behaviour {
  public:
    using Daub = std::function<void()>;
    // In seconds, and the same 3 s that InstantiateParticle gives its copies. An effect that runs
    // longer than this is cut off, so a longer template needs a larger value.
    static constexpr float kSpawnLifetime = 3.0f;
    // Has to exceed the widest screen plus the reach of an effect, or a hidden card's particles
    // would show at the edge.
    static constexpr float kHiddenOffset = -5000.0f;

    static BingoScreenParticlesManager* Instance();

    // Both bar positions are {0, 0} until their setters run, so the screen has to report them
    // before an effect relies on them.
    engine::Vec2 powerUpBarScreenPos{};
    engine::Vec2 jackpotBarScreenPos{};
    engine::ScreenObject* particlesParent = nullptr;
    engine::ScreenObject* card1ParticlesParent = nullptr;
    engine::ScreenObject* card2ParticlesParent = nullptr;
    engine::ScreenObject* card3ParticlesParent = nullptr;
    engine::ScreenObject* card4ParticlesParent = nullptr;

    engine::Prefab cardChestCollectedAnimationTemplate, daubParticlesTemplate, jackpotGemParticlesTemplate,
        coinsParticlesTemplate, woodenChestParticlesTemplate, bronzeChestParticlesTemplate,
        silverChestParticlesTemplate, goldenChestParticlesTemplate, platinumChestParticlesTemplate,
        uniqueChestParticlesTemplate, jackpotGemDaubedParticlesTemplate, powerUpToCellParticlesTemplate,
        daubBeeCellDaubPowerUpParticlesVariant1Template, daubBeeCellDaubPowerUpParticlesVariant2Template,
        daubBeeCellDaubPowerUpParticlesVariant3Template, xpCellPowerUpDaubedTemplate, ticketsCellPowerUpDaubedTemplate,
        cellDaubedParticlesTemplate, doubleMissileCellDaubedTemplate, singleMissileCellDaubedTemplate,
        balloonCellPowerUpDaubedTemplate, eyeDropperCellPowerUpDaubedTemplate, bingoFinderCellPowerUpDaubedTemplate,
        daubCellPowerUpActivationTemplate, butterflyPowerUpActivationTemplate, rocketCellPowerUpActivationTemplate,
        singleMissileActivationTemplate, doubleMissileActivationTemplate, eyeDropperPowerUpActivationTemplate,
        bingoFinderPowerUpActivationTemplate, daubBeePowerUpActivationTemplate,
        daubRainPowerUpParticlesVariant1Template, daubRainPowerUpParticlesVariant2Template,
        daubRainPowerUpParticlesVariant3Template, daubRainPowerUpActivationTemplate,
        daubRainPowerUpCardAnimationTemplate, pinwheelPowerUpCardAnimationTemplate;
    // SetTabletLayoutMode takes no value and has no counterpart, so the interface offers a switch
    // to the tablet layout but none back.
    bool tabletLayoutMode = false;

    // Makes the layers the screen data did not give; a second copy removes its own object.
    void Awake() override;
    void OnDestroy() override;

    void ShowDaubWithPowerUpsParticles(int card, engine::Vec2 cell);
    void ShowDaubWithoutPowerUpsParticles(int card, engine::Vec2 cell);
    void ShowJackpotCellParticles(int card, engine::Vec2 cell);
    void ShowCellItemParticles(int card, InitialItem item, engine::Vec2 cell);
    void ShowCoinsCellParticles(int card, engine::Vec2 cell);
    void ShowCardChestCollectedAnimation(engine::Color colour, engine::ScreenObject* cardObject);
    void ShowPowerUpToCellParticles(int card, engine::Vec2 cell);
    void ShowXpCellPowerUpParticles(int card, engine::Vec2 cell);
    void ShowTicketsCellPowerUpParticles(int card, engine::Vec2 cell);
    void ShowDaubCellPowerUpParticles(int card, engine::Vec2 cell);
    void ShowDaubBeePowerUpCellParticles(int card, engine::Vec2 cell, int variant);
    void ShowDaubRainPowerUpCellParticles(int card, engine::Vec2 cell, int variant);
    void ShowBalloonCellPowerUpCellParticles(int card, engine::Vec2 cell);
    void ShowCellRainActivationPowerUpParticles(int card, engine::Vec2 cell);
    void ShowCardDaubRainAnimation(int card, engine::Vec2 point);
    void ShowCardPinwheelAnimation(int card, engine::Vec2 point);
    // Here and in the other methods that take a Daub, the cell's change belongs in the callback:
    // made at the call, it would show before the flight lands. The callback runs after the caller
    // has returned, so whatever it captures must still be alive then; a reference to a local
    // variable would dangle.
    void ShowBirdCellPowerUpParticles(int card, engine::Vec2 cell, engine::Vec2 target, Daub daub);
    void ShowDoubleMissilePowerUpParticles(int card, int missile, engine::Vec2 cell, engine::Vec2 target, Daub daub);
    void ShowSingleMissilePowerUpParticles(int card, engine::Vec2 cell, engine::Vec2 target, Daub daub);
    void ShowButterflyCellPowerUpParticles(int card, engine::Vec2 cell, engine::Vec2 target, Daub daub);
    void ShowButterflyActivationCellPowerUpParticles(int card, engine::Vec2 cell, engine::Vec2 target, Daub daub);
    void ShowDaubBeeCellDaubPowerUpParticles(int card, engine::Vec2 origin, engine::Vec2 target, Daub daub);
    void ShowEyeDropperPowerUpAnimation(int card, engine::Vec2 hitCell, engine::Vec2 adjacentCell, Daub daub);
    void ShowMagnifierPowerUpAnimation(int card, engine::Vec2 cell, engine::Vec2 target, Daub daub);

    void SetTabletLayoutMode();
    void SetCardParentActive(int card, bool active);
    engine::ScreenObject* GetCardTransform(int card) const;
    void SetPowerUpBarScreenPos(engine::Vec2 point) { powerUpBarScreenPos = point; }
    void SetJackpotBarScreenPos(engine::Vec2 point) { jackpotBarScreenPos = point; }

    // A copy of the template on the card's layer at the point, removed after 3 s.
    engine::ScreenObject* InstantiateParticle(const engine::Prefab& prefab, int card, engine::Vec2 point);

  private:
    // Flight is the concrete component type, so the caller gets back a pointer through which it
    // can set fields the common flight base lacks. Being private, the template is used only from
    // the class's own methods, and its body can stay out of the header. from and to share a type:
    // swapped arguments still compile.
    template <class Flight>
    Flight* SpawnFlight(const engine::Prefab& prefab, int card, engine::Vec2 from, engine::Vec2 to, Daub daub);
    engine::ScreenObject* MakeFlying(const engine::Prefab& prefab, engine::Vec2 cell, engine::Vec2 target);

    // A weak reference, so this static does not keep the manager of a closed screen alive.
    static inline engine::Weak<BingoScreenParticlesManager> instance_;
};
