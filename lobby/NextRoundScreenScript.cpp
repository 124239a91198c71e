/*
 * Shows a countdown with the costs, cards, jackpot and equipped power-ups of the coming round,
 * then starts that round. Layout builds the widgets and keeps weak handles to them; Init reads the
 * chosen bet and card count, fills the widgets and sets roundCountdownActive, which lets Update
 * count. The same flag gates the three buttons, so taps do nothing once a start, an edit or the
 * end of the count has cleared it. Both the button and the timer reach the round through
 * StartRound, which schedules roundStartCallback and closes the screen. Too few coins for
 * power-ups stops the count until OnBuyCoinsPopupClosed.
 */
#include "lobby/NextRoundScreenScript.h"

#include <cmath>

#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "lobby/PostRoundFlowManager.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "round/GameplayParamsManager.h"
#include "round/JackpotDataManager.h"
#include "round/PowerUpsDataManager.h"

namespace {

constexpr engine::Color kCoins{0.98f, 0.8f, 0.25f, 1};
constexpr engine::Color kLocked{0.3f, 0.3f, 0.35f, 0.9f};

engine::Text* Label(engine::ScreenObject* parent, const char* name, engine::Vec2 at, engine::Vec2 size,
                    const std::string& text, float fontSize) {
    engine::Text* t = engine::MakeText(parent, name, at, size, text, fontSize);
    t->color = engine::Color::White();
    return t;
}

}  // namespace

void NextRoundScreenScript::Layout() {
    engine::ScreenObject* container = panel.get();
    // Without a panel nothing is built and the handles made here stay empty, which is why later
    // code checks each one before using it.
    if (!container) return;
    // The popup's own title doubles as the countdown title, so the "Go!" text and its blinking act
    // on titleText itself.
    countdownTitleText = titleText;
    if (engine::Text* title = titleText.get()) title->text = "Next round in";
    countdownTimerText = engine::Weak<engine::Text>(Label(container, "CountdownTimer", {0, 470}, {400, 130}, "", 96));

    cardsImage = engine::Weak<engine::Image>(
        engine::MakeImage(container, "CardsImage", {-200, 250}, {220, 220}, {0.85f, 0.9f, 1, 1}, oneCardSprite));
    jackpotSizeImage = engine::Weak<engine::Image>(
        engine::MakeImage(container, "JackpotImage", {200, 250}, {220, 220}, kCoins, miniJackpotSprite));
    engine::MakeImage(container, "TicketsIcon", {-90, 90}, {80, 80}, {0.98f, 0.55f, 0.2f, 1}, "tickets_icon");
    ticketsCostText = engine::Weak<engine::Text>(Label(container, "TicketsCost", {60, 90}, {200, 80}, "0", 52));

    powerUpsTitleText = engine::Weak<engine::Text>(Label(container, "PowerUpsTitle", {0, -20}, {700, 70}, "", 44));
    for (int i = 0; i < POWER_UP_SLOTS; ++i) {
        // Slots stand 180 apart around the centre: x is -360, -180, 0, 180 and 360 for i from 0 to
        // 4, which leaves 20 between cards 160 wide.
        engine::ScreenObject* slot = engine::MakeObject(container, "PowerUp" + std::to_string(i + 1),
                                                        {-360.0f + 180.0f * static_cast<float>(i), -175}, {160, 210});
        // The locked banner is a sibling of the card, not a child, so the card group's alpha of
        // 0.7 does not dim the banner as well.
        engine::ScreenObject* card = engine::MakeObject(slot, "card", {0, 0}, {160, 210});
        card->AddComponent<engine::CanvasGroup>();
        engine::MakeImage(card, "color", {0, 0}, {160, 210}, {0.5f, 0.5f, 0.6f, 1})->raycastTarget = false;
        engine::MakeImage(card, "powerup icon", {0, 25}, {110, 110})->raycastTarget = false;
        Label(card, "powerup name", {0, -70}, {160, 60}, "", 24);
        engine::ScreenObject* locked = engine::MakeObject(slot, "locked banner", {0, -70}, {160, 50});
        locked->AddComponent<engine::Image>()->color = kLocked;
        Label(locked, "Text", {0, 0}, {160, 50}, "LOCKED", 24);
        locked->SetActive(false);
        powerUpsPanels[static_cast<std::size_t>(i)] = engine::Weak<engine::ScreenObject>(slot);
    }

    engine::Button* use = AddButton<NextRoundScreenScript>("UsePowerUpsButton", "USE POWERUPS",
                                                           &NextRoundScreenScript::OnUsePowerUpsButtonClicked);
    use->objectPtr()->rect.anchoredPosition = {0, -360};
    usePowerUpsCostText = engine::Weak<engine::Text>(Label(use->objectPtr(), "CostText", {240, 0}, {140, 80}, "0", 40));
    usePowerUpsButton = engine::Weak<engine::ScreenObject>(use->objectPtr());
    // Banner and button share the position {0, -360}. UpdatePowerUpsPanelState shows one and hides
    // the other, so a change to one position needs the same change to the other.
    engine::ScreenObject* banner = engine::MakeObject(container, "UsePowerUpsCostBanner", {0, -360}, {620, 110});
    engine::MakeImage(banner, "CoinsIcon", {-60, 0}, {80, 80}, kCoins, "coins_icon")->raycastTarget = false;
    coinsCostText = engine::Weak<engine::Text>(Label(banner, "CoinsCost", {70, 0}, {200, 80}, "0", 44));
    usePowerUpsCostBanner = engine::Weak<engine::ScreenObject>(banner);

    AddButton<NextRoundScreenScript>("NextRoundButton", "PLAY NOW", &NextRoundScreenScript::OnNextRoundButtonClicked)
        ->objectPtr()
        ->rect.anchoredPosition = {0, -500};
    AddButton<NextRoundScreenScript>("EditButton", "CHANGE ROUND", &NextRoundScreenScript::OnEditButtonClicked)
        ->objectPtr()
        ->rect.anchoredPosition = {0, -635};
}

// Needs Layout to have run, since it writes through the handles made there. Without a params
// manager it falls back to bet 1 and one card.
void NextRoundScreenScript::Init() {
    const GameplayParamsManager* params = GameplayParamsManager::Instance();
    const int bet = params ? params->selectedBet() : 1;
    const int cards = params ? params->selectedCardsAmount() : 1;
    // The same lookup as the lobby's resources check, so that the screen shows what is checked.
    const PostRoundFlowManager::RoundCosts costs = PostRoundFlowManager::CostsFor(bet, cards, true);
    playWithPowerUpsCost = costs.coins;
    ticketsCost = costs.tickets;
    // Comes after the costs are stored, because it prints playWithPowerUpsCost on either the
    // button or the banner.
    UpdatePowerUpsPanelState();
    countdownTextTimer = 0;
    roundCountdownActive = true;
    GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    // Without a config or its gameplay data the time is 0, so the first Update ends the countdown
    // at once.
    roundTimer = static_cast<float>(gameplay ? gameplay->next_round_countdown_time : 0);
    if (engine::Text* t = ticketsCostText.get()) t->text = std::to_string(ticketsCost);

    if (engine::Image* jackpot = jackpotSizeImage.get()) {
        const JackpotDataManager::JackpotSize size = JackpotDataManager::GetJackpotSize(bet, cards);
        // With no jackpot the whole object is hidden, so the None case below has no sprite to set.
        // Being set both ways, the image comes back if a later Init finds a jackpot.
        jackpot->object().SetActive(size != JackpotDataManager::JackpotSize::None);
        switch (size) {
            case JackpotDataManager::JackpotSize::None: break;
            case JackpotDataManager::JackpotSize::Minor: jackpot->sprite = minorJackpotSprite; break;
            case JackpotDataManager::JackpotSize::Mega: jackpot->sprite = megaJackpotSprite; break;
            case JackpotDataManager::JackpotSize::Grand: jackpot->sprite = grandJackpotSprite; break;
            case JackpotDataManager::JackpotSize::Major: jackpot->sprite = majorJackpotSprite; break;
            // A size without a case of its own gets the mini picture.
            default: jackpot->sprite = miniJackpotSprite; break;
        }
    }
    if (engine::Image* picture = cardsImage.get()) {
        switch (cards) {
            case 1: picture->sprite = oneCardSprite; break;
            case 2: picture->sprite = twoCardsSprite; break;
            case 3: picture->sprite = threeCardsSprite; break;
            case 4: picture->sprite = fourCardsSprite; break;
            // Any other count keeps the picture already there, which after Layout is the single
            // card.
            default: break;
        }
    }
}

// Redraws the power-up part from the current playWithPowerUps flag. Init calls it for the first
// picture and OnUsePowerUpsButtonClicked calls it again after turning the flag on, so it must set
// both states in full.
void NextRoundScreenScript::UpdatePowerUpsPanelState() {
    const GameplayParamsManager* params = GameplayParamsManager::Instance();
    const bool on = params && params->playWithPowerUps;
    if (const PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance()) {
        const auto& stack = catalogue->selectedPowerUpStackData;
        // The shorter of the two lists sets the limit. With three equipped power-ups, slots 4 and
        // 5 stay as Layout left them: a blank card and no locked banner.
        for (std::size_t i = 0; i < stack.size() && i < powerUpsPanels.size(); ++i) {
            engine::ScreenObject* slot = powerUpsPanels[i].get();
            if (!slot) continue;
            const auto& entry = stack[i];
            // The paths must match the child names given in Layout; a child that is not found is
            // skipped without any message.
            if (auto* color = slot->Find("card/color"); color && color->GetComponent<engine::Image>())
                color->GetComponent<engine::Image>()->color = catalogue->GetRarityColor(entry.rarity);
            if (auto* icon = slot->Find("card/powerup icon"); icon && icon->GetComponent<engine::Image>())
                icon->GetComponent<engine::Image>()->sprite = catalogue->GetPowerUpIconSprite(entry.powerup_enum);
            if (auto* name = slot->Find("card/powerup name"); name && name->GetComponent<engine::Text>())
                name->GetComponent<engine::Text>()->text = entry.name;
            if (auto* card = slot->Find("card"); card && card->GetComponent<engine::CanvasGroup>())
                card->GetComponent<engine::CanvasGroup>()->alpha = on ? 1.0f : 0.7f;
            if (auto* locked = slot->Find("locked banner")) locked->SetActive(!on);
        }
    }
    if (on) {
        if (engine::ScreenObject* button = usePowerUpsButton.get()) button->SetActive(false);
        if (engine::ScreenObject* banner = usePowerUpsCostBanner.get()) banner->SetActive(true);
        if (engine::Text* t = coinsCostText.get()) t->text = std::to_string(playWithPowerUpsCost);
        if (engine::Text* t = powerUpsTitleText.get()) t->text = "Powerups on";
    } else {
        if (engine::Text* t = usePowerUpsCostText.get()) t->text = std::to_string(playWithPowerUpsCost);
        if (engine::ScreenObject* button = usePowerUpsButton.get()) button->SetActive(true);
        if (engine::ScreenObject* banner = usePowerUpsCostBanner.get()) banner->SetActive(false);
        if (engine::Text* t = powerUpsTitleText.get()) t->text = "Powerups off";
    }
}

void NextRoundScreenScript::Update(float dt) {
    if (!roundCountdownActive) return;
    // A setting of 0 or less has nothing to count: "Go!" in the first frame.
    if (engine::Text* t = countdownTimerText.get(); t && roundTimer > 0)
        t->text = std::to_string(static_cast<int>(std::ceil(roundTimer))) + "s";
    // The text is written before the time is taken off and is rounded up: 2.3 seconds left reads
    // "3s", and "0s" is never shown.
    roundTimer -= dt;
    if (roundTimer <= 0) {
        // Cleared before the call, so the next frame does not complete the countdown a second
        // time, and taps on the buttons are ignored while "Go!" is showing.
        roundCountdownActive = false;
        CountdownCompleted();
    }
}

void NextRoundScreenScript::SetTitleShown(bool shown) {
    if (engine::Text* t = countdownTitleText.get()) t->object().SetActive(shown);
}

// Swaps the number for "Go!", blinks the title and starts the round after START_DELAY. Both run
// later from the sequencer, so they hold the screen by a weak handle and do nothing if it has gone
// by then.
void NextRoundScreenScript::CountdownCompleted() {
    if (engine::Text* t = countdownTimerText.get()) t->object().SetActive(false);
    if (engine::Text* t = countdownTitleText.get()) t->text = "Go!";
    engine::Weak<NextRoundScreenScript> self(this);
    auto& sequencer = engine::Engine::Current().sequencer();
    auto blink = sequencer.CreateSequence();
    blink->SetOwner(this);
    blink->AppendInterval(BLINK_START);
    // Odd steps show the title and even ones hide it: hidden at 0.30 s, shown at 0.38, hidden at
    // 0.46, shown at 0.54. StartRound comes at 0.50, so the last step falls while the screen is
    // closing.
    for (int i = 0; i < 4; ++i) {
        const bool shown = i % 2 == 1;
        blink->AppendCallback([self, shown] {
            if (NextRoundScreenScript* s = self.get()) s->SetTitleShown(shown);
        });
        if (i < 3) blink->AppendInterval(BLINK_STEP);
    }
    sequencer
        .DelayedCall(START_DELAY,
                     [self] {
                         if (NextRoundScreenScript* s = self.get()) s->StartRound();
                     })
        ->SetOwner(this);
}

// Reached from the button at once or from CountdownCompleted after its delay. Clearing the flag
// stops Update and makes a second tap do nothing, so the round is not started twice.
void NextRoundScreenScript::StartRound() {
    roundCountdownActive = false;
    // The exit takes longer than the wait, so the screen is still there to own it.
    auto start = roundStartCallback;
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(ROUND_START_CALLBACK_DELAY,
                     [start] {
                         if (start) start();
                     })
        ->SetOwner(this);
    Close();
}

void NextRoundScreenScript::OnNextRoundButtonClicked() {
    if (!roundCountdownActive) return;
    StartRound();
}

void NextRoundScreenScript::OnEditButtonClicked() {
    if (!roundCountdownActive) return;
    // Cleared before the callback, so the countdown cannot start a round while the player is on
    // the way to editing it.
    roundCountdownActive = false;
    if (editButtonCallback) editButtonCallback();
    Close();
}

// With enough coins the choice and its price are recorded in the params and the count goes on; no
// coins are taken here. Otherwise the buy-coins callback runs and the count stops.
void NextRoundScreenScript::OnUsePowerUpsButtonClicked() {
    if (!roundCountdownActive) return;
    const CurrenciesManager* wallet = CurrenciesManager::Instance();
    if (wallet && wallet->HasEnoughCoins(playWithPowerUpsCost)) {
        if (GameplayParamsManager* params = GameplayParamsManager::Instance()) {
            params->playWithPowerUps = true;
            // The price is stored next to the flag, so the params hold the amount this screen
            // showed and checked against the wallet.
            params->playWithPowerUpsCost = playWithPowerUpsCost;
        }
        UpdatePowerUpsPanelState();
        return;
    }
    if (buyCoinsCallback) buyCoinsCallback();
    // Only the flag changes; roundTimer keeps its value, so the count can resume from the time
    // left. Until then all three buttons are inactive too.
    roundCountdownActive = false;
}

void NextRoundScreenScript::OnBuyCoinsPopupClosed() { roundCountdownActive = true; }
