/*
 * Shows reward arrivals on the currency strip by raising a display counter, launching icons and
 * then animating the text. Tickets, coins and gems share CountUp and ShowWallet through a Counter
 * record that names their sequence, icon kind and members, while XP hands its amount to the level
 * HUD. The display counter takes its end value at once and only the text lags behind, so
 * overlapping rewards add up. ShowWallet cuts any count-up short and goes back to the wallet's
 * amount. Icons are counted per kind in inFlight_, which decides when the looping sound stops.
 * Start registers the strip with the wallet and OnDestroy withdraws it.
 */
#include "lobby/CurrenciesHudManager.h"

#include <algorithm>
#include <cctype>

#include "core/CurrenciesManager.h"
#include "core/GameSettingsManager.h"
#include "core/HapticFeedbackManager.h"
#include "core/SaturatingMath.h"
#include "lobby/PlayerLevelHudScript.h"
#include "platform/audio.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/ScreenPoints.h"

namespace {

constexpr float kIconStartScale = 0.75f;
constexpr float kIconGrownScale = 1.25f;
constexpr float kIconGrowSeconds = 0.15f;
constexpr float kIconVanishAfter = 0.4f;
constexpr float kIconVanishSeconds = 0.15f;
constexpr float kLandedIconLingers = 1;
constexpr float kXpFillSecondsPerIcon = 0.2f;

using engine::Seq;

CurrenciesManager* Wallet() { return CurrenciesManager::Instance(); }

engine::Vec2 WorldCentre(const engine::Weak<engine::ScreenObject>& o) {
    const engine::ScreenObject* object = o.get();
    return object ? ScreenPoints::WorldPosition(*object) : engine::Vec2{};
}

using engine::formats::Lower;

}  // namespace

// The member pointers let one routine serve all three currencies. CountUp's callbacks keep the
// address of such a record, so the records must outlive every animation, as these statics do.
const CurrenciesHudManager::Counter CurrenciesHudManager::kTickets{TICKETS_SEQUENCE, FLYING_TICKETS,
                                                                   &CurrenciesHudManager::hudTicketsAmount,
                                                                   &CurrenciesHudManager::ticketsAmountText};
const CurrenciesHudManager::Counter CurrenciesHudManager::kCoins{
    COINS_SEQUENCE, FLYING_COINS, &CurrenciesHudManager::hudCoinsAmount, &CurrenciesHudManager::coinsAmountText};
const CurrenciesHudManager::Counter CurrenciesHudManager::kGems{
    GEMS_SEQUENCE, FLYING_GEMS, &CurrenciesHudManager::hudGemsAmount, &CurrenciesHudManager::gemsAmountText};

// Negative counts are taken as zero, and the added one keeps the time above zero without icons: 0
// icons give 0.027 s, 10 give 11 * 0.06 * 0.45 = 0.297 s.
float CurrenciesHudManager::CountUpSeconds(int flyingItems) {
    return static_cast<float>(std::max(0, flyingItems) + 1) * ITEM_FLYING_DELAY * ITEM_FLYING_DURATION;
}

void CurrenciesHudManager::Start() {
    if (!canvas) canvas = engine::Weak<engine::Canvas>(object().GetComponent<engine::Canvas>());
    CurrenciesManager* wallet = Wallet();
    ShowWallet(kTickets, wallet ? wallet->GetTicketsAmount() : 0);
    ShowWallet(kCoins, wallet ? wallet->GetCoinsAmount() : 0);
    ShowWallet(kGems, wallet ? wallet->GetGemsAmount() : 0);
    if (wallet) wallet->SetCurrenciesHud(this);
}

void CurrenciesHudManager::OnDestroy() {
    // A fresh lobby's strip may have registered already.
    CurrenciesManager* wallet = Wallet();
    if (wallet && wallet->currenciesHudManager.get() == this) wallet->SetCurrenciesHud(nullptr);
}

void CurrenciesHudManager::Write(const Counter& counter, int value) {
    if (engine::Text* text = (this->*counter.text).get()) text->text = std::to_string(value);
}

void CurrenciesHudManager::ShowWallet(const Counter& counter, int walletAmount) {
    // Killed without completion, because the amount written below replaces whatever the text had
    // reached.
    Seq().Kill(counter.sequenceId, false);
    this->*counter.shown = walletAmount;
    Write(counter, walletAmount);
}

// Only the display changes here; the wallet is not touched. With 100 shown, adding 50 sets the
// counter to 150 at once while the text climbs from 100 after the delay. Adding 20 more during the
// climb finishes it at 150 and then counts from 150 to 170.
void CurrenciesHudManager::CountUp(const Counter& counter, int added, int flyingItems, engine::Vec2 origin) {
    Seq().Kill(counter.sequenceId, true);  // its end value is written first
    ShowFlyingRewards(counter.flyingKind, origin, flyingItems, 0);
    const int from = this->*counter.shown;
    const int to = SaturatingAdd(from, added);
    // Set before the animation runs, so that a further reward starts from the full sum and not
    // from the number on screen.
    this->*counter.shown = to;
    engine::Weak<CurrenciesHudManager> self(this);
    const Counter* c = &counter;
    auto s = Seq().CreateSequence();
    s->SetId(counter.sequenceId).SetOwner(this);
    s->AppendInterval(COUNT_UP_DELAY);
    s->Append(engine::tween::CountUp(&object(), from, to, CountUpSeconds(flyingItems), [self, c](int value) {
        if (auto* hud = self.get()) hud->Write(*c, value);
    }));
    // It ends on the shown counter, which a later spend may have lowered.
    s->AppendCallback([self, c] {
        if (auto* hud = self.get()) hud->Write(*c, hud->*(c->shown));
    });
}

void CurrenciesHudManager::AddTickets(int amount, int flyingItemsAmount, engine::Vec2 origin) {
    CountUp(kTickets, amount, flyingItemsAmount, origin);
}

void CurrenciesHudManager::AddCoins(int amount, int flyingItemsAmount, engine::Vec2 origin) {
    CountUp(kCoins, amount, flyingItemsAmount, origin);
}

void CurrenciesHudManager::AddGems(int amount, int flyingItemsAmount, engine::Vec2 origin) {
    CountUp(kGems, amount, flyingItemsAmount, origin);
}

// There is no display counter for XP here, so the amount itself travels in the callback and
// reaches the level HUD after the delay. The bar's fill time grows with the icons: 10 icons give 2
// s, none give 0 s.
void CurrenciesHudManager::AddXP(int amount, int flyingItemsAmount, engine::Vec2 origin) {
    Seq().Kill(XP_SEQUENCE, true);
    ShowFlyingRewards(FLYING_XP, origin, flyingItemsAmount, 0);
    engine::Weak<CurrenciesHudManager> self(this);
    const float fillSeconds = static_cast<float>(std::max(0, flyingItemsAmount)) * kXpFillSecondsPerIcon;
    auto s = Seq().CreateSequence();
    s->SetId(XP_SEQUENCE).SetOwner(this).AppendInterval(COUNT_UP_DELAY).AppendCallback([self, amount, fillSeconds] {
        CurrenciesHudManager* hud = self.get();
        if (PlayerLevelHudScript* level = hud ? hud->levelHudScript.get() : nullptr)
            level->AnimateXpIncrease(amount, fillSeconds);
    });
}

// With false the counter and a running count-up are left alone. Without a wallet the shown amount
// is written back, which still ends the animation.
void CurrenciesHudManager::UpdateTicketsHud(bool addToCounter) {
    if (!addToCounter) return;
    const CurrenciesManager* wallet = Wallet();
    ShowWallet(kTickets, wallet ? wallet->GetTicketsAmount() : hudTicketsAmount);
}

void CurrenciesHudManager::UpdateCoinsHud() {
    const CurrenciesManager* wallet = Wallet();
    ShowWallet(kCoins, wallet ? wallet->GetCoinsAmount() : hudCoinsAmount);
}

void CurrenciesHudManager::UpdateGemsHud() {
    const CurrenciesManager* wallet = Wallet();
    ShowWallet(kGems, wallet ? wallet->GetGemsAmount() : hudGemsAmount);
}

// Sets the counter back by a reward the wallet already holds, so that the later AddTickets ends on
// the true amount. With 500 in the wallet and a reward of 50 it shows 450, and adding 50 brings it
// to 500. Calling it before the wallet is credited would show too little.
void CurrenciesHudManager::SetTicketsAmountToAnimation(int rewardTickets) {
    const CurrenciesManager* wallet = Wallet();
    ShowWallet(kTickets, SaturatingAdd(wallet ? wallet->GetTicketsAmount() : 0, -rewardTickets));
}

void CurrenciesHudManager::SetCoinsAmountToAnimation(int rewardCoins) {
    const CurrenciesManager* wallet = Wallet();
    ShowWallet(kCoins, SaturatingAdd(wallet ? wallet->GetCoinsAmount() : 0, -rewardCoins));
}

void CurrenciesHudManager::SetGemsAmountToAnimation(int rewardGems) {
    const CurrenciesManager* wallet = Wallet();
    ShowWallet(kGems, SaturatingAdd(wallet ? wallet->GetGemsAmount() : 0, -rewardGems));
}

void CurrenciesHudManager::SetXpAmountToAnimation(int rewardXp) {
    if (PlayerLevelHudScript* level = levelHudScript.get()) level->SetXpAmountToAnimation(rewardXp);
}

void CurrenciesHudManager::SetOverrideSorting(bool active, int sortingOrder) {
    sorting_.Set(canvas.get(), active, sortingOrder);
    // A copy of the stack's value for outside readers; it is refreshed only here.
    lastSortingOrder = sorting_.LastSortingOrder();
}

engine::Vec2 CurrenciesHudManager::GetTicketsHudIconScreenPosition() const { return WorldCentre(ticketsHudIcon); }
engine::Vec2 CurrenciesHudManager::GetCoinsHudIconScreenPosition() const { return WorldCentre(coinsHudIcon); }
engine::Vec2 CurrenciesHudManager::GetGemsHudIconScreenPosition() const { return WorldCentre(gemsHudIcon); }
engine::Vec2 CurrenciesHudManager::GetXPHudIconScreenPosition() const { return WorldCentre(xpHudPosition); }

// The keys are lower case because ShowFlyingRewards lowers the kind before launching, so the
// lookup does the same. It uses find so that a question about an unseen kind adds no entry.
int CurrenciesHudManager::IconsInFlight(const std::string& kind) const {
    auto it = inFlight_.find(Lower(kind));
    return it == inFlight_.end() ? 0 : it->second;
}

void CurrenciesHudManager::ShowFlyingRewards(const std::string& kind, engine::Vec2 start, int n, float delay) {
    if (n <= 0) return;
    const std::string k = Lower(kind);
    // Unknown kinds must stop here, because LaunchIcons treats whatever is not coins, tickets or
    // gems as XP.
    if (k != FLYING_COINS && k != FLYING_TICKETS && k != FLYING_GEMS && k != FLYING_XP) return;
    if (delay <= 0) {
        LaunchIcons(k, start, n);
        return;
    }
    // The strip may be gone when the delay ends, so the call holds a weak pointer and its own copy
    // of the kind. Icons still waiting here are not yet counted as in flight.
    engine::Weak<CurrenciesHudManager> self(this);
    Seq()
        .DelayedCall(delay,
                     [self, k, start, n] {
                         if (auto* hud = self.get()) hud->LaunchIcons(k, start, n);
                     })
        ->SetOwner(this);
}

// Expects a lower-case known kind and a positive n, as ShowFlyingRewards ensures. The target is
// read once at launch, so icons do not follow a counter that moves during the flight.
void CurrenciesHudManager::LaunchIcons(const std::string& kind, engine::Vec2 start, int n) {
    const engine::Prefab* prefab = nullptr;
    engine::AudioSource* loop = nullptr;
    engine::Vec2 target;
    if (kind == FLYING_COINS) {
        prefab = &coinFlyingIcon;
        loop = coinsLoopSfx.get();
        target = GetCoinsHudIconScreenPosition();
    } else if (kind == FLYING_TICKETS) {
        prefab = &ticketFlyingIcon;
        loop = ticketsLoopSfx.get();
        target = GetTicketsHudIconScreenPosition();
    } else if (kind == FLYING_GEMS) {
        prefab = &gemFlyingIcon;
        loop = gemsLoopSfx.get();
        target = GetGemsHudIconScreenPosition();
    } else {
        prefab = &xpFlyingIcon;
        loop = xpLoopSfx.get();
        target = GetXPHudIconScreenPosition();
    }
    if (loop) loop->loop = true;
    const GameSettingsManager* switches = GameSettingsManager::Instance();
    if (loop && switches && switches->IsSoundEnabled()) loop->Play();
    if (HapticFeedbackManager* haptics = HapticFeedbackManager::Instance()) haptics->FlyingItemFeedback(n);

    // The whole batch is counted before the first icon starts, and added to earlier flights. With
    // 5 coins in the air and 3 more launched, the sound stops at the eighth landing and not at the
    // fifth.
    inFlight_[kind] += n;
    engine::Weak<CurrenciesHudManager> self(this);
    for (int i = 0; i < n; ++i) {
        // Icons leave one after another: the first at 0 s, the tenth at 0.54 s, which makes the
        // tenth land at 1.09 s.
        const float d = static_cast<float>(i) * ITEM_FLYING_DELAY;
        // Without a prefab a bare child takes its place, so the flight and the landing count still
        // run.
        engine::ScreenObject* icon = *prefab
                                         ? object().Instantiate(*prefab, "flying " + kind + " " + std::to_string(i + 1))
                                         : object().AddChild("flying " + kind + " " + std::to_string(i + 1));
        // Each icon sorts on its own canvas at order 12, above the strip's and popups' order of
        // 10.
        auto* layer = icon->GetComponent<engine::Canvas>();
        if (!layer) layer = icon->AddComponent<engine::Canvas>();
        layer->overrideSorting = true;
        layer->sortingOrder = FLYING_ICON_SORTING_ORDER;
        // Kept hidden at the start point until its turn comes at d.
        icon->SetActive(false);
        ScreenPoints::SetWorldPosition(*icon, start);
        // The move tweens work on the icon's anchored position, so the world target is converted
        // for this icon first.
        const engine::Vec2 to = ScreenPoints::AnchoredPositionFor(*icon, target);
        icon->rect.localScale = {kIconStartScale, kIconStartScale};

        auto s = Seq().CreateSequence();
        s->SetOwner(icon);
        engine::Weak<engine::ScreenObject> shown(icon);
        s->InsertCallback(d, [shown] {
            if (auto* o = shown.get()) o->SetActive(true);
        });
        // Growth runs from the start of the sequence and not from d, so from the fourth icon on,
        // at 0.18 s, an icon appears fully grown.
        s->Insert(0, engine::tween::Scale(icon, kIconGrownScale, kIconGrowSeconds));
        // The two easings bend the path into a curve: halfway through the time, X has covered a
        // quarter of its way and Y three quarters.
        s->Insert(d, engine::tween::MoveX(icon, to.x, ITEM_FLYING_DURATION).SetEase(engine::Ease::InQuad));
        s->Insert(d, engine::tween::MoveY(icon, to.y, ITEM_FLYING_DURATION).SetEase(engine::Ease::OutQuad));
        if (engine::ScreenObject* picture = icon->Find("icon")) {
            if (auto* image = picture->GetComponent<engine::Image>())
                s->Insert(d + kIconVanishAfter, engine::tween::Fade(image, 0, kIconVanishSeconds));
            s->Insert(d + kIconVanishAfter, engine::tween::Scale(picture, 0.0f, kIconVanishSeconds));
        }
        // The landing is reported before the icon is looked up, so the count does not depend on
        // the icon still existing. The icon object itself stays for another second after its
        // picture has vanished.
        s->InsertCallback(d + kIconVanishAfter + kIconVanishSeconds, [self, kind, shown] {
            if (auto* hud = self.get()) hud->IconLanded(kind);
            if (engine::ScreenObject* o = shown.get()) {
                Seq()
                    .DelayedCall(kLandedIconLingers,
                                 [shown] {
                                     if (auto* landed = shown.get()) landed->Destroy();
                                 })
                    ->SetOwner(o);
            }
        });
    }
}

void CurrenciesHudManager::IconLanded(const std::string& kind) {
    int& left = inFlight_[kind];
    // Never drops below zero; the loop stops only when the last icon of this kind, over all
    // flights, is down.
    left = std::max(0, left - 1);
    if (left > 0) return;
    engine::AudioSource* loop = kind == FLYING_COINS     ? coinsLoopSfx.get()
                                : kind == FLYING_TICKETS ? ticketsLoopSfx.get()
                                : kind == FLYING_GEMS    ? gemsLoopSfx.get()
                                                         : xpLoopSfx.get();
    if (loop) loop->Stop();
}

void CurrenciesHudManager::AddCoinsSequence(int addedCoins, int flyingItems, engine::Vec2 origin) {
    StartTask(CoinsSequence(addedCoins, flyingItems, origin));
}

// Differs from CountUp in its order: the counter is raised and the icons launched first, and an
// older coins count-up is completed only after the wait. Until then that older animation may still
// write the text.
engine::Task CurrenciesHudManager::CoinsSequence(int addedCoins, int flyingItems, engine::Vec2 origin) {
    const int from = hudCoinsAmount;
    const int target = SaturatingAdd(from, addedCoins);
    hudCoinsAmount = target;
    engine::Log::Warning("::::::::: anim coins from " + std::to_string(from) + " to " + std::to_string(target));
    ShowFlyingRewards(FLYING_COINS, origin, flyingItems, 0);
    const float wait = COUNT_UP_DELAY;
    co_await engine::Seconds(wait);
    Seq().Kill(COINS_SEQUENCE, true);
    engine::Weak<CurrenciesHudManager> self(this);
    auto s = Seq().CreateSequence();
    s->SetId(COINS_SEQUENCE).SetOwner(this);
    s->Append(engine::tween::CountUp(&object(), from, target, CountUpSeconds(flyingItems), [self](int value) {
        if (auto* hud = self.get()) hud->Write(kCoins, value);
    }));
    s->AppendCallback([self] {
        // Writes the current counter and not target, since the amount may have changed during the
        // wait or the count-up.
        if (auto* hud = self.get()) hud->Write(kCoins, hud->hudCoinsAmount);
    });
}
