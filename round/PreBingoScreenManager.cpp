/*
 * Drives the screen before a round: a bet tier and a card count are priced in tickets, then the
 * round starts with or without power-ups. Button handlers change selectedBet and selectedCards,
 * mirror them into GameplayParamsManager and recompute ticket prices, chest preview and jackpot
 * badge. activeScreen gates the moves: a card click counts in part 1, the play buttons in part 2.
 * Panel slides and the opening tutorial check share one sequence id, so moving between the parts
 * cancels whatever is still pending. Init has to run before StartEnterAnimation, since it copies
 * the price tables and connects the panels.
 */
#include "round/PreBingoScreenManager.h"

#include <array>
#include <cmath>
#include <optional>

#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/PlayerDataFields.h"
#include "core/ServerDataDownloader.h"
#include "core/widgets/FloatingMessageScript.h"
#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/ChestChanceTooltipScript.h"
#include "round/ChestCollectedTooltipScript.h"
#include "round/ChestsCollectedPanelScript.h"
#include "round/GameplayParamsManager.h"
#include "round/JackpotDataManager.h"
#include "round/JackpotPrizesTooltipScript.h"
#include "round/PowerUpsDataManager.h"
#include "round/PreBingoBetPanelScript.h"
#include "round/PreBingoCardsPanelScript.h"
#include "round/PreBingoDaubPanelScript.h"
#include "round/PreBingoPart1Script.h"
#include "round/PreBingoPowerupsPanelScript.h"
#include "round/RoundServices.h"
#include "round/TutorialLift.h"

namespace {

// The settings held by the round services win; the downloader's instance is the fallback. The
// result can be null, so callers test it before reading a table.
const SettingsRecords* Records() {
    if (const SettingsRecords* r = RoundServices::Current().Settings()) return r;
    return ServerDataDownloader::Instance();
}

PlayerDataFields* Player() { return RoundServices::Current().PlayerRecord(); }

using engine::CentreOf;

using engine::Seq;

}  // namespace

// Restores the last bet and card count, then fills the panels from them. The selection must be
// read before the Calculate calls, which all work from selectedBet.
void PreBingoScreenManager::Init() {
    audioSource = object().GetComponent<engine::AudioSource>();
    if (const SettingsRecords* records = Records()) {
        // The tables are copied into the screen, so a later change in the records is not seen
        // until Init runs again. A missing record leaves the member with its default contents.
        if (records->chanceBetDataObject) chestsBetData = *records->chanceBetDataObject;
        if (records->betCardsCostDataObject) betCardsCostData = *records->betCardsCostDataObject;
    }
    activeScreen = 1;
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    // Without a params object the screen falls back to tier 1 with one card.
    selectedBet = params ? params->selectedBet() : 1;
    selectedCards = params ? params->selectedCardsAmount() : 1;

    CalculateChestReward();
    if (betPanelScript) betPanelScript->Init(selectedBet);
    // Panels and services may hold these callbacks longer than the screen lives. The weak handle
    // gives null once the screen is gone, and the callback then does nothing.
    engine::Weak<PreBingoScreenManager> self(this);
    if (cardsPanelScript) {
        cardsPanelScript->Init([self](int cards) {
            if (auto* screen = self.get()) screen->OnCardSelected(cards);
        });
        cardsPanelScript->ShowSelection(selectedCards);
    }
    if (powerupsPanelScript) powerupsPanelScript->Init();
    if (daubPanelScript) daubPanelScript->Init();

    if (panel1Object) panel1Object->SetActive(true);
    if (panel2Object) panel2Object->SetActive(false);

    RoundServices& services = RoundServices::Current();
    if (betPanelScript) betPanelScript->SetChestRewardAvailable(services.CanCollectChests());
    if (chestsCollectedPanelScript)
        chestsCollectedPanelScript->Init(services.GetCollectedChestCount(), services.MaxChestsPerDay());
    // Runs when the daily chest limit resets while the screen exists: chests become available
    // again, and the counter and the preview are refreshed without reopening the screen. OnDestroy
    // removes the listener.
    services.SetChestLimitResetListener([self] {
        PreBingoScreenManager* screen = self.get();
        if (!screen) return;
        RoundServices& limit = RoundServices::Current();
        if (screen->betPanelScript) screen->betPanelScript->SetChestRewardAvailable(true);
        if (screen->chestsCollectedPanelScript)
            screen->chestsCollectedPanelScript->RefreshData(limit.GetCollectedChestCount(), limit.MaxChestsPerDay());
        screen->CalculateChestReward();
    });
    CalculateBetCost();
    CalculateJackpot();
}

// Takes back what was registered outside this object: the chest listener, and the sequences tagged
// with SetOwner(this), whose steps hold plain panel pointers.
void PreBingoScreenManager::OnDestroy() {
    RoundServices::Current().SetChestLimitResetListener(nullptr);
    Seq().KillOwner(this);
}

void PreBingoScreenManager::SetPowerUpClickedCallback(std::function<void(PowerUpType)> callback) {
    if (powerupsPanelScript) powerupsPanelScript->SetPowerUpClickedCallback(std::move(callback));
}

// Replaces the pending one-shot click handler, if there is one. CheckTutorialsActivation writes to
// the same slot, so the last writer wins.
void PreBingoScreenManager::SetTutorialClickCallback(std::function<void()> callback) {
    tutorialCardClickedCallback = std::move(callback);
    tutorialClickCallbackActive = true;
}

void PreBingoScreenManager::UpdateBetTiersUnlock() {
    if (betPanelScript) betPanelScript->UpdateBetLock();
}

// The stack is refreshed first and the rating after it, on every opening and whenever the lobby
// asks.
void PreBingoScreenManager::UpdatePowerUpsStack() {
    if (!powerupsPanelScript) return;
    powerupsPanelScript->UpdatePowerUpsStack();
    powerupsPanelScript->UpdatePowerUpRating();
}

// Prices the selection stored in GameplayParamsManager, and uses the screen's own fields only when
// that object is absent. A handler therefore has to store its choice there before asking for the
// cost.
int PreBingoScreenManager::GetRoundTicketsCost() const {
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    return params ? GetTicketCostForBet(params->selectedBet(), params->selectedCardsAmount())
                  : GetTicketCostForBet(selectedBet, selectedCards);
}

// An unpriced combination gives 0 here, the same as one priced at 0. Use IsRoundOffered to tell
// them apart.
int PreBingoScreenManager::GetTicketCostForBet(int bet, int cardsAmount) const {
    return betCardsCostData.TicketCost(bet, cardsAmount).value_or(0);
}

bool PreBingoScreenManager::IsRoundOffered(int bet, int cardsAmount) const {
    return betCardsCostData.TicketCost(bet, cardsAmount).has_value();
}

// --- Costs, chest preview and jackpot badge ---

void PreBingoScreenManager::CalculateBetCost() {
    // The optionals go to the cards panel as they are, so it can tell a missing price from a price
    // of 0. The four int fields lose that difference. Card counts start at 1 and the array at 0:
    // the price of 3 cards sits in costs[2].
    std::array<std::optional<int>, 4> costs;
    for (int cards = 1; cards <= 4; ++cards) costs[cards - 1] = betCardsCostData.TicketCost(selectedBet, cards);
    oneCardCost = costs[0].value_or(0);
    twoCardsCost = costs[1].value_or(0);
    threeCardsCost = costs[2].value_or(0);
    fourCardsCost = costs[3].value_or(0);
    if (cardsPanelScript) cardsPanelScript->UpdateCardCosts(costs);
}

// The preview shows the best chest kind the current tier can give, so it has to be recomputed
// after each change of selectedBet.
void PreBingoScreenManager::CalculateChestReward() {
    if (betPanelScript) betPanelScript->UpdateChestReward(chestsBetData.GetMaxChestChanceForBet(selectedBet));
}

void PreBingoScreenManager::CalculateJackpot() {
    if (!cardsPanelScript) return;
    // Tiers 1 and 2 have no jackpot, so the badge is switched off and its size is left alone. From
    // tier 3 up it is shown.
    if (selectedBet <= 2) {
        cardsPanelScript->SetJackpotAvailable(false);
        return;
    }
    cardsPanelScript->SetJackpotAvailable(true);
    JackpotDataManager* jackpot = JackpotDataManager::Instance();
    // The badge advertises the jackpot for 4 cards whatever count is selected, while the tooltip
    // uses the selected count. Without a jackpot manager the reward shows as 0.
    cardsPanelScript->SetJackpotSize(JackpotDataManager::GetJackpotSize(selectedBet, 4),
                                     jackpot ? jackpot->GetMaxBetReward(selectedBet) : 0);
}

// Looks up the coin price of playing with power-ups: the entry whose tier equals selectedBet, then
// its column for the card count. With tier 3 and 2 cards, for example, it takes card_2 of the tier
// 3 entry. OnCardSelected skips this call during a free visit, as it would overwrite the 0.
void PreBingoScreenManager::CalculatePowerUpCost() {
    GameConfig* config = GameConfig::Instance();
    const PowerUpCostsData* costs = config ? config->PowerUpCosts() : nullptr;
    if (!costs) return;
    for (const auto& entry : costs->costs) {
        if (entry.tier != selectedBet) continue;
        switch (selectedCards) {
            case 1: PLAY_WITH_POWER_UPS_COST = entry.cards.card_1; break;
            case 2: PLAY_WITH_POWER_UPS_COST = entry.cards.card_2; break;
            case 3: PLAY_WITH_POWER_UPS_COST = entry.cards.card_3; break;
            case 4: PLAY_WITH_POWER_UPS_COST = entry.cards.card_4; break;
            default: break;
        }
    }
}

// --- Bet ---

void PreBingoScreenManager::ChangeBet(int bet) {
    // The field is set first because the three Calculate methods read it. The params copy must
    // follow too, since GetRoundTicketsCost reads the tier from there. No lock is checked here;
    // the button handlers do that before calling.
    selectedBet = bet;
    if (auto* params = GameplayParamsManager::Instance()) params->selectedBet(bet);
    CalculateBetCost();
    CalculateChestReward();
    CalculateJackpot();
    if (betPanelScript) betPanelScript->SetCurrentBet(selectedBet);
}

void PreBingoScreenManager::RunTutorialClickCallbackOnce() {
    // The flag goes with the handler: a one-shot handler is never run twice, nor run when empty.
    auto once = std::move(tutorialCardClickedCallback);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    // Clearing the slot before the call also means that a handler which installs a successor does
    // not have it wiped afterwards.
    tutorialCardClickedCallback = nullptr;
    tutorialClickCallbackActive = false;
    if (once) once();
}

void PreBingoScreenManager::OnIncreaseBetButtonClicked() {
    // The bound of 5 makes tier 6 the highest reachable: from 5 the button asks whether 6 is
    // locked, and from 6 it changes nothing. The bound is tested first, so IsBetLocked is never
    // asked about tier 7.
    if (selectedBet <= 5 && betPanelScript && !betPanelScript->IsBetLocked(selectedBet + 1)) ChangeBet(selectedBet + 1);
    // Runs even when the bet did not change, because the bet tutorials point at this button and
    // wait for its click.
    RunTutorialClickCallbackOnce();
}

void PreBingoScreenManager::OnDecreaseBetButtonClicked() {
    // Tier 1 is the floor: from 2 the button goes to 1, and from 1 it stays. Unlike the increase
    // button, this one does not complete a pending tutorial.
    if (selectedBet >= 2 && betPanelScript && !betPanelScript->IsBetLocked(selectedBet - 1)) ChangeBet(selectedBet - 1);
}

void PreBingoScreenManager::OnBetClicked(int betID) {
    // A locked tier leaves the selection as it was, yet the click still completes a waiting
    // tutorial.
    if (betPanelScript && !betPanelScript->IsBetLocked(betID)) ChangeBet(betID);
    if (tutorialClickCallbackActive) RunTutorialClickCallbackOnce();
}

// --- Cards and play ---

void PreBingoScreenManager::OnCardSelected(int cardIndex) {
    // Ignores a second card click once part 2 has been opened or the screen is leaving, so the
    // selection cannot change under the price already shown.
    if (activeScreen != 1) return;
    // Must come before the ticket check: an unpriced combination costs 0 through
    // GetRoundTicketsCost, so it could pass as a free round.
    if (!IsRoundOffered(selectedBet, cardIndex)) {
        engine::Log::Warning("PreBingoScreenManager: " + std::to_string(cardIndex) + " cards at bet " +
                             std::to_string(selectedBet) + " have no ticket cost, not offered");
        return;
    }
    selectedCards = cardIndex;
    // Stored before the wallet is asked, because GetRoundTicketsCost takes the card count from the
    // params object when there is one.
    if (auto* params = GameplayParamsManager::Instance()) params->selectedCardsAmount(cardIndex);
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    // Only compares the balance; no tickets are taken here. A missing wallet is handled like an
    // empty one and ends in the no-tickets callback.
    if (wallet && wallet->HasEnoughTickets(GetRoundTicketsCost())) {
        // In a free visit the price is forced to 0 on each card choice, so going back and picking
        // another count does not bring the coin price back.
        if (freePowerUps) PLAY_WITH_POWER_UPS_COST = 0;
        else CalculatePowerUpCost();
        if (powerupsPanelScript) {
            powerupsPanelScript->UpdatePowerUpCost(PLAY_WITH_POWER_UPS_COST);
            // The video is offered only to a player who cannot pay: 80 coins against a price of
            // 100 shows it, 100 against 100 does not. At a price of 0 it stays hidden.
            powerupsPanelScript->SetRewardedVideoAvailable(wallet->GetCoinsAmount() < PLAY_WITH_POWER_UPS_COST);
        }
        ShowPart2Screen();
        return;
    }
    if (noEnoughTicketsCallback) noEnoughTicketsCallback();
}

// Starts the round with power-ups if the coins cover the price. Nothing is deducted here: the
// price goes into the params for the lobby to charge.
void PreBingoScreenManager::OnPlayWithPowerupsButtonClicked() {
    if (activeScreen != 2) return;
    PreRoundTutorials* tutorials = RoundServices::Current().Tutorials();
    // The tutorial is finished by the press itself, before the coin check, so it counts as done
    // even if the round then does not start.
    if (tutorials && tutorials->IsPowerUpUseTutorialActive()) {
        tutorials->FinishUsePowerUpTutorial();
        if (powerupsPanelScript) powerupsPanelScript->SetUsePowerUpsTutorialActive(false);
    }
    PlayerDataFields* player = Player();
    // An equal balance is enough. With the price at 0, as in a free visit, a player with no coins
    // passes.
    if (player && player->nCoins >= PLAY_WITH_POWER_UPS_COST) {
        if (auto* params = GameplayParamsManager::Instance()) {
            params->playWithPowerUps = true;
            params->playWithPowerUpsCost = PLAY_WITH_POWER_UPS_COST;
        }
        LoadLevel();
        return;
    }
    if (noEnoughCoinsCallback) noEnoughCoinsCallback();
}

void PreBingoScreenManager::OnPlayWithoutPowerupsButtonClicked() {
    if (activeScreen != 2) return;
    if (auto* params = GameplayParamsManager::Instance()) {
        // Both fields are written, not just the flag, because the params object may still carry
        // the price of an earlier round.
        params->playWithPowerUps = false;
        params->playWithPowerUpsCost = 0;
    }
    LoadLevel();
}

void PreBingoScreenManager::OnWatchVideoButtonClicked() {
    RoundServices& videos = RoundServices::Current();
    // Two separate conditions: a video that is not on offer is ignored silently, while one on
    // offer but not yet loaded gets a banner, so that the press has a visible answer.
    if (!videos.IsPlayWithPowerupsVideoAvailable()) return;
    if (!videos.IsPlayWithPowerupsVideoLoaded()) {
        ShowMessageBanner("Video not available");
        return;
    }
    engine::Weak<PreBingoScreenManager> self(this);
    // The result arrives later, when the screen may already be gone. A video closed early reports
    // completed as false and changes nothing: no use is counted and no round starts.
    videos.ShowPlayWithPowerupsRewardedVideo([self](bool completed) {
        PreBingoScreenManager* screen = self.get();
        if (!screen || !completed) return;
        RoundServices::Current().PlayWithPowerupsVideoUsed();
        // Logged before the price is cleared, so the event carries the price the video replaced
        // and not 0.
        RoundServices::Current().LogEvent("reward_video_round",
                                          {{"powerup_cost", std::int64_t{screen->PLAY_WITH_POWER_UPS_COST}},
                                           {"bet_tier", std::int64_t{screen->selectedBet}}});
        RoundServices::Current().LogEvent("reward_video", {});
        screen->PLAY_WITH_POWER_UPS_COST = 0;
        if (auto* params = GameplayParamsManager::Instance()) {
            // The round has power-ups at a price of 0, so the lobby has no coins to charge for
            // them.
            params->playWithPowerUps = true;
            params->playWithPowerUpsCost = 0;
        }
        screen->LoadLevel();
    });
}

void PreBingoScreenManager::LoadLevel() {
    if (auto* params = GameplayParamsManager::Instance()) {
        // Writes the selection once more, so the lobby starts the round with exactly what this
        // screen shows.
        params->selectedCardsAmount(selectedCards);
        params->selectedBet(selectedBet);
    }
    // Turning off interaction blocks a second press while the round loads. It stays off until
    // StartEnterAnimation turns it on again, so the group is added if the object has none.
    engine::CanvasGroup* group = object().GetComponent<engine::CanvasGroup>();
    if (!group) group = object().AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    if (loadLevelCallback) loadLevelCallback();
}

// --- Speed and tabs ---

void PreBingoScreenManager::SetSpeed(int speed) {
    // The speed is stored before the panel is refreshed, because UpdateSelectedSpeed is not given
    // the new value.
    if (auto* params = GameplayParamsManager::Instance()) params->CurrentDaubSpeed(static_cast<DaubSpeed>(speed));
    if (daubPanelScript) daubPanelScript->UpdateSelectedSpeed();
}

void PreBingoScreenManager::OnSlowSpeedToggleClicked() { SetSpeed(static_cast<int>(DaubSpeed::Slow)); }
void PreBingoScreenManager::OnRegularSpeedToggleClicked() { SetSpeed(static_cast<int>(DaubSpeed::Regular)); }
void PreBingoScreenManager::OnFastSpeedToggleClicked() { SetSpeed(static_cast<int>(DaubSpeed::Fast)); }
void PreBingoScreenManager::OnBetAndCardsTabClicked() {
    if (part1Script) part1Script->OnBetAndCardsTabClicked();
}
void PreBingoScreenManager::OnDaubSpeedTabClicked() {
    if (part1Script) part1Script->OnDaubSpeedTabClicked();
}

// --- Banner ---

void PreBingoScreenManager::ShowMessageBanner(const std::string& text) {
    // One banner at a time: the previous one, if still alive, is sent into its exit animation
    // before the new one appears. This happens even when no template is set.
    if (FloatingMessageScript* old = currentFloatingMessage.get()) old->AnimateExit();
    if (!messageBannerTemplate) return;
    engine::ScreenObject* banner = object().Instantiate(messageBannerTemplate, "message banner");
    FloatingMessageScript* message = banner->GetComponent<FloatingMessageScript>();
    if (!message) message = banner->AddComponent<FloatingMessageScript>();
    message->Init(text);
    currentFloatingMessage = engine::Weak<FloatingMessageScript>(message);
    engine::Weak<FloatingMessageScript> handle(message);
    // The object is destroyed one second after the message's own duration: a duration of 2 gives 3
    // seconds. The weak handle covers a banner destroyed earlier by other means.
    Seq()
        .DelayedCall(message->duration + 1,
                     [handle] {
                         if (auto* m = handle.get()) m->object().Destroy();
                     })
        ->SetOwner(this);
}

// --- Panel movement ---

void PreBingoScreenManager::StopPanelSequences() { Seq().Kill(PANELS_SEQUENCE_ID); }

// Slides a panel in with a small overshoot, moving in the given direction. For PANEL_MOVE_LEFT
// (-1) it starts at x = 2500, runs to -45, pauses 0.02 s and settles at 0. After the delay this
// takes 0.25 + 0.02 + 0.1 = 0.37 s.
void PreBingoScreenManager::AnimatePanelEnter(int direction, float delay, engine::ScreenObject* panel,
                                              std::function<void()> callback) {
    // With no panel to move, the callback still runs at once, so the step that waits for the slide
    // is not lost.
    if (!panel) {
        if (callback) callback();
        return;
    }
    // Set right away and not inside the sequence, so a panel that is already active waits off
    // screen during the delay.
    panel->rect.anchoredPosition.x = direction * -2500.0f;
    auto s = Seq().CreateSequence();
    s->SetId(PANELS_SEQUENCE_ID).SetOwner(this).AppendInterval(delay);
    s->AppendCallback([panel] { panel->SetActive(true); });
    s->Append(engine::tween::MoveX(panel, direction * 45.0f, MOVE_DURATION));
    s->AppendInterval(0.02f);
    s->Append(engine::tween::MoveX(panel, 0, MOVE_BOUNCE_DURATION));
    if (callback) s->AppendCallback(std::move(callback));
}

// The reverse of the entrance: a short pull back, then out. For PANEL_MOVE_LEFT the panel goes
// from its current place to x = 45, then to -2500. It starts wherever an interrupted slide left
// it.
void PreBingoScreenManager::AnimatePanelExit(int direction, float delay, engine::ScreenObject* panel) {
    if (!panel) return;
    auto s = Seq().CreateSequence();
    s->SetId(PANELS_SEQUENCE_ID).SetOwner(this).AppendInterval(delay);
    s->Append(engine::tween::MoveX(panel, direction * -45.0f, MOVE_BOUNCE_DURATION));
    s->AppendInterval(0.02f);
    s->Append(engine::tween::MoveX(panel, direction * 2500.0f, MOVE_DURATION));
    // Switched off only after the slide, so the panel stays visible on its way out. If the
    // sequence is killed first, this step does not run, which is why the transitions set both
    // panels' active state themselves.
    s->AppendCallback([panel] { panel->SetActive(false); });
}

void PreBingoScreenManager::BackgroundFadeIn() {
    if (backgroundImage) Seq().Play(engine::tween::Fade(backgroundImage, 1, FADE_DURATION))->SetOwner(this);
}

// The delay lets the panel start leaving before the background goes.
void PreBingoScreenManager::BackgroundFadeOut(float delay) {
    if (!backgroundImage) return;
    auto s = Seq().CreateSequence();
    s->SetOwner(this).AppendInterval(delay).Append(engine::tween::Fade(backgroundImage, 0, FADE_DURATION));
}

void PreBingoScreenManager::PlaySound(const std::string& clip) {
    if (audioSource && RoundServices::Current().IsSoundEnabled()) audioSource->PlayOneShot(clip);
}

// --- Screen transitions ---

bool PreBingoScreenManager::UsePowerUpsTutorialDue() const {
    PreRoundTutorials* tutorials = RoundServices::Current().Tutorials();
    PlayerDataFields* player = Player();
    return tutorials && player && tutorials->IsPowerUpUseTutorialPending() && player->roundsPlayed == 1;
}

// Opens a visit and undoes what the last one left behind: the part shown, the hidden back button
// and the interaction LoadLevel turned off.
void PreBingoScreenManager::StartEnterAnimation() {
    activeScreen = 1;
    // The equipped stack as it is now: the catalogue may have loaded after the screen's set-up.
    UpdatePowerUpsStack();
    if (panel1Object) panel1Object->SetActive(true);
    if (panel2Object) panel2Object->SetActive(false);
    if (backButton) backButton->SetActive(true);
    if (engine::CanvasGroup* group = object().GetComponent<engine::CanvasGroup>()) group->interactable = true;
    // A visit's free power-ups are decided as it opens, so a card chosen before the opening has settled
    // never charges coins for the free round.
    freePowerUps = UsePowerUpsTutorialDue();
    if (freePowerUps) {
        PLAY_WITH_POWER_UPS_COST = 0;
        if (powerupsPanelScript) powerupsPanelScript->SetFreePowerUps();
    }
    if (backgroundImage) {
        // The colour is assigned first, because it carries its own alpha and would overwrite the 0
        // from which the fade starts.
        backgroundImage->color = engine::Color::White();
        backgroundImage->SetAlpha(0);
    }
    BackgroundFadeIn();
    AnimatePanelEnter(PANEL_MOVE_LEFT, 0.25f, panel1RectTransform ? panel1RectTransform : panel1Object, nullptr);
    engine::Weak<PreBingoScreenManager> self(this);
    auto check = Seq().CreateSequence();
    // Waits for part 1 to settle: 0.25 + 0.25 + 0.02 + 0.1 = 0.62 s, where FADE_DURATION equals
    // the 0.25 delay passed to the slide above. Change them together, or the tutorials would point
    // at a moving button. A card chosen sooner cancels the check through the shared id.
    check->SetId(PANELS_SEQUENCE_ID)
        .SetOwner(this)
        .AppendInterval(FADE_DURATION + MOVE_DURATION + 0.02f + MOVE_BOUNCE_DURATION);
    check->AppendCallback([self] {
        if (auto* screen = self.get()) screen->CheckTutorialsActivation();
    });
    PlaySound(nextScreenSfx);
}

void PreBingoScreenManager::ShowPart2Screen() {
    if (activeScreen != 1) return;
    // Has to precede the new slides: they use the same id and would be killed with the old ones.
    StopPanelSequences();
    activeScreen = 2;
    if (panel1Object) panel1Object->SetActive(true);
    if (panel2Object) panel2Object->SetActive(true);
    // Both panels move left and overlap briefly: part 1 is gone at 0.37 s, while part 2 starts at
    // 0.25 s and rests at 0.62 s. The power-up tutorial check waits for that rest, as it needs
    // final card positions.
    AnimatePanelExit(PANEL_MOVE_LEFT, 0, panel1RectTransform ? panel1RectTransform : panel1Object);
    engine::Weak<PreBingoScreenManager> self(this);
    AnimatePanelEnter(PANEL_MOVE_LEFT, 0.25f, panel2RectTransform ? panel2RectTransform : panel2Object, [self] {
        if (auto* screen = self.get()) screen->CheckPowerUpTutorial();
    });
    PlaySound(nextScreenSfx);
}

// Mirrors ShowPart2Screen with both panels moving right. The chosen bet and card count are kept.
void PreBingoScreenManager::BackToPart1Screen() {
    if (activeScreen != 2) return;
    StopPanelSequences();
    activeScreen = 1;
    if (panel1Object) panel1Object->SetActive(true);
    if (panel2Object) panel2Object->SetActive(true);
    AnimatePanelExit(PANEL_MOVE_RIGHT, 0, panel2RectTransform ? panel2RectTransform : panel2Object);
    AnimatePanelEnter(PANEL_MOVE_RIGHT, 0.25f, panel1RectTransform ? panel1RectTransform : panel1Object, nullptr);
    PlaySound(previousScreenSfx);
}

void PreBingoScreenManager::ExitPreBingoScreen() {
    if (activeScreen != 1) return;
    StopPanelSequences();
    // State 0 makes further back presses and card clicks do nothing until StartEnterAnimation sets
    // it to 1.
    activeScreen = 0;
    if (backButton) backButton->SetActive(false);
    if (panel1Object) panel1Object->SetActive(true);
    if (panel2Object) panel2Object->SetActive(false);
    BackgroundFadeOut(0.1f);
    AnimatePanelExit(PANEL_MOVE_RIGHT, 0, panel1RectTransform ? panel1RectTransform : panel1Object);
    PlaySound(previousScreenSfx);
}

void PreBingoScreenManager::OnBackButtonClick() {
    if (activeScreen == 2) {
        BackToPart1Screen();
    } else if (activeScreen == 1) {
        ExitPreBingoScreen();
        engine::Weak<PreBingoScreenManager> self(this);
        auto s = Seq().CreateSequence();
        // Created after ExitPreBingoScreen, which kills this id first and would take the notice
        // with it. The 0.35 s match the end of the background fade, 0.1 + 0.25.
        s->SetId(PANELS_SEQUENCE_ID).SetOwner(this).AppendInterval(0.35f).AppendCallback([self] {
            PreBingoScreenManager* screen = self.get();
            if (screen && screen->onPreBingoScreenExitAction) screen->onPreBingoScreenExitAction();
        });
    }
}

// Leaves part 2 towards the transition screen, which is told to enter first. The panel then waits
// 0.7 s and the background 0.9 s. The finished callback comes at 1.15 s, when the fade ends (0.9 +
// 0.25) and the slide is over (0.7 + 0.37 = 1.07).
void PreBingoScreenManager::AnimateExitToTransitionScreen(std::function<void()> animationFinishedCallback) {
    if (transitionScreenEnterCallback) transitionScreenEnterCallback();
    if (backButton) backButton->SetActive(false);
    StopPanelSequences();
    engine::Weak<PreBingoScreenManager> self(this);
    Seq()
        .DelayedCall(0.7f,
                     [self] {
                         if (auto* screen = self.get()) screen->PlaySound(screen->nextScreenSfx);
                     })
        ->SetOwner(this);
    AnimatePanelExit(PANEL_MOVE_LEFT, 0.7f, panel2RectTransform ? panel2RectTransform : panel2Object);
    BackgroundFadeOut(0.9f);
    Seq()
        .DelayedCall(1.15f,
                     [self, done = std::move(animationFinishedCallback)] {
                         // The finished callback is dropped if the screen was destroyed in the
                         // meantime.
                         if (self.get() && done) done();
                     })
        ->SetOwner(this);
}

// --- Tutorials ---

void PreBingoScreenManager::CheckTutorialsActivation() {
    PreRoundTutorials* tutorials = RoundServices::Current().Tutorials();
    PlayerDataFields* player = Player();
    if (!tutorials || !player) return;
    if (UsePowerUpsTutorialDue()) {
        freePowerUps = true;
        PLAY_WITH_POWER_UPS_COST = 0;
        if (powerupsPanelScript) powerupsPanelScript->SetFreePowerUps();
        return;
    }
    engine::Weak<PreBingoScreenManager> self(this);
    // The level must equal the tier's unlock level exactly; a player already past it does not get
    // this tutorial here.
    if (tutorials->IsBetIncreaseTutorialPending() && player->level == PreBingoBetPanelScript::UnlockLevel(2)) {
        if (betPanelScript) betPanelScript->SetIncreaseTutorialActive(true);
        tutorials->ShowBet2UnlockedTutorial(CentreOf(betPanelScript ? betPanelScript->increaseButton : nullptr),
                                            popupCanvas);
        // Runs on the next increase or bet click and closes the overlay. The services are fetched
        // at that time, because the tutorials object may have changed since.
        tutorialCardClickedCallback = [self] {
            PreBingoScreenManager* screen = self.get();
            if (screen && screen->betPanelScript) screen->betPanelScript->SetIncreaseTutorialActive(false);
            if (auto* t = RoundServices::Current().Tutorials()) t->DestroyActiveTutorialScreen();
            RoundServices::Current().LogEvent("tutorial_1_finished", {});
        };
        tutorialClickCallbackActive = true;
        return;
    }
    if (tutorials->IsBetAnd4CardsTutorialPending() && player->level == PreBingoBetPanelScript::UnlockLevel(3)) {
        if (betPanelScript) betPanelScript->SetIncreaseTutorialActive(true);
        tutorials->ShowBet3UnlockedTutorial(CentreOf(betPanelScript ? betPanelScript->increaseButton : nullptr),
                                            popupCanvas);
        // The first of two steps: the click on the increase button closes this overlay, and the
        // next one opens on the fourth card button, cards[3].
        tutorialCardClickedCallback = [self] {
            PreBingoScreenManager* screen = self.get();
            if (!screen) return;
            if (screen->betPanelScript) screen->betPanelScript->SetIncreaseTutorialActive(false);
            PreRoundTutorials* t = RoundServices::Current().Tutorials();
            if (!t) return;
            t->DestroyActiveTutorialScreen();
            engine::ScreenObject* fourCards = screen->cardsPanelScript ? screen->cardsPanelScript->cards[3] : nullptr;
            t->Show4CardsTutorial(CentreOf(fourCards), screen->popupCanvas);
        };
        tutorialClickCallbackActive = true;
    }
}

void PreBingoScreenManager::CheckPowerUpTutorial() {
    PreRoundTutorials* tutorials = RoundServices::Current().Tutorials();
    PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance();
    if (!tutorials || !powerupsPanelScript) return;
    // Needs exactly six unlocked power-ups, so neither the fifth nor the seventh unlock starts it.
    if (catalogue && catalogue->HasNewUnlockedPowerUp() && catalogue->GetUnlockedPowerUpsCount() == 6 &&
        tutorials->IsPowerUpUnlockTutorialPending()) {
        // The panel enters tutorial mode before it is asked for the position of its focused card.
        powerupsPanelScript->StartPowerUpUnlockedTapTutorial();
        tutorials->ShowNewPowerupTutorial(powerupsPanelScript->GetTutorialFocusedCardPosition(), popupCanvas);
        engine::Weak<PreBingoPowerupsPanelScript> panel(powerupsPanelScript);
        powerupsPanelScript->SetTutorialClickCallback([panel] {
            if (auto* t = RoundServices::Current().Tutorials()) t->DestroyActiveTutorialScreen();
            if (auto* p = panel.get()) p->FinishPowerUpUnlockedTapTutorial();
        });
    }
    if (UsePowerUpsTutorialDue()) {
        powerupsPanelScript->SetUsePowerUpsTutorialActive(true);
        tutorials->ShowUsePowerUpsTutorial(powerupsPanelScript->GetMiddlePowerUpCardScreenPositions(),
                                           powerupsPanelScript->GetPlayButtonPosition(), popupCanvas);
    }
}

// --- Tooltips ---

engine::ScreenObject* PreBingoScreenManager::MakeTooltip(const engine::Prefab& prefab, const char* name) {
    return prefab ? object().Instantiate(prefab, name) : nullptr;
}

void PreBingoScreenManager::OnChestChanceInfoButtonClicked() {
    const int kind = chestsBetData.GetMaxChestChanceForBet(selectedBet);
    static const char* const names[] = {"WOODEN", "BRONZE", "SILVER", "GOLDEN", "PLATINUM", "UNIQUE"};
    const engine::Color colors[] = {woodenChestColor, bronzeChestColor,   silverChestColor,
                                    goldenChestColor, platinumChestColor, uniqueChestColor};
    // Kinds run from 1 to 6 and index both arrays as kind - 1, so this check has to come before
    // the first lookup. Kind 4, for example, gives GOLDEN and goldenChestColor.
    if (kind < 1 || kind > 6) {
        engine::Log::Warning("Chest chance tooltip: bet tier " + std::to_string(selectedBet) + " has no chest chances");
        return;
    }
    const std::string name = names[kind - 1];
    auto lower = [](std::string s) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const ChestsRewardsData::MaterialsData* chest = nullptr;
    if (const SettingsRecords* records = Records(); records && records->chestsDataObject)
        for (const auto& entry : records->chestsDataObject->chests)
            if (lower(entry.name) == lower(name)) {
                chest = &entry;
                break;
            }
    int materials = 0;
    float percent = 0;
    if (chest) {
        materials = chest->materials;
        // The per-material chance is summed over the materials and turned into a percentage. With
        // unique 0.01234 and 2 materials this gives 2.468, which the rounding below makes 2.47.
        percent = static_cast<float>(chest->unique) * static_cast<float>(materials) * 100.0f;
        // Two decimals, ties to the even digit (the default rounding mode).
        percent = std::nearbyint(percent * 100.0f) / 100.0f;
    } else {
        // The tooltip still opens without a record, showing 0 materials and 0 percent.
        engine::Log::Warning("Chest chance tooltip: no chest record named " + name);
    }
    engine::ScreenObject* tooltip = MakeTooltip(chestChanceTooltipTemplate, "chest chance tooltip");
    if (auto* script = tooltip ? tooltip->GetComponent<ChestChanceTooltipScript>() : nullptr)
        script->Init(CentreOf(chestChanceInfoButtonTransform), name, colors[kind - 1], materials, percent);
}

void PreBingoScreenManager::OnChestsCollectedInfoButtonClicked() {
    engine::ScreenObject* tooltip = MakeTooltip(chestCollectedTooltipTemplate, "chests collected tooltip");
    if (auto* script = tooltip ? tooltip->GetComponent<ChestCollectedTooltipScript>() : nullptr)
        script->Init(CentreOf(chestCollectedInfoButtonTransform), RoundServices::Current().MaxChestsPerDay());
}

void PreBingoScreenManager::OnJackpotPanelInfoButtonClicked() {
    // The size depends on the selected card count as well as the tier, so the colour can differ
    // from that of the badge, which assumes 4 cards.
    const auto size = JackpotDataManager::GetJackpotSize(selectedBet, selectedCards);
    JackpotDataManager* jackpot = JackpotDataManager::Instance();
    const engine::Color color = jackpot ? jackpot->GetJackpotColor(size) : engine::Color::White();
    engine::ScreenObject* tooltip = MakeTooltip(jackpotTooltipTemplate, "jackpot tooltip");
    if (auto* script = tooltip ? tooltip->GetComponent<JackpotPrizesTooltipScript>() : nullptr)
        script->Init(CentreOf(jackpotInfoButtonTransform), selectedBet, color);
}
