/*
 * Builds the store screen's three pages in code, fills their cards from the downloaded store data,
 * and handles tabs, free rewards and purchases. Layout creates the objects and keeps weak handles
 * to them; Init, which needs those handles, then copies the data, fills the cards and shows a tab.
 * From there Update polls the managers to refresh countdowns and to fill the gem cards once
 * purchasing is ready. A tap goes from a button to its card script and back to the store through a
 * callback holding a weak handle. Tickets and coins are paid for with gems from the wallet, while
 * gem packs go through the platform store and report back later.
 */
#include "store/StoreScreenManager.h"

#include <cmath>
#include <limits>

#include "core/AnalyticsManager.h"
#include "core/CurrenciesManager.h"
#include "core/GameSettingsManager.h"
#include "core/GlobalVars.h"
#include "core/PopupRegistry.h"
#include "core/ServerDataDownloader.h"
#include "core/widgets/FloatingMessageScript.h"
#include "engagement/HourlyBonusManager.h"
#include "platform/audio.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "store/InAppPurchasingManager.h"
#include "store/RewardedVideosManager.h"
#include "store/StoreCards.h"

namespace {

using Video = RewardedVideosManager::RewardedVideo;

// Six cards make two rows of three. Every page gets all six whatever the data holds: spare cards
// are hidden when filling, and items past the sixth have no card.
constexpr int kCardsPerPage = 6;
// Light cards under dark text: the countdowns' own colour is a dark purple.
const engine::Color kCard{0.93f, 0.9f, 0.99f, 1};
const engine::Color kInk = RewardedVideoStoreCardScript::COOLDOWN_COLOR;
const engine::Color kTab{0.36f, 0.3f, 0.6f, 1};
const engine::Color kTabShown{0.93f, 0.9f, 0.99f, 1};
const engine::Color kBuy = HourlyBonusCardScript::CLAIM_COLOR;
const engine::Color kWatch = RewardedVideoStoreCardScript::WATCH_COLOR;
const engine::Color kBadge{0.9f, 0.25f, 0.45f, 1};

// The name serves both as the tab's visible label and as the prefix of object names, so Gems gives
// "GemsTab" and "GemsPage". Renaming a tab here therefore renames its objects too.
const char* TabName(int tab) {
    switch (tab) {
        case StoreScreenManager::GEMS_TAB: return "Gems";
        case StoreScreenManager::COINS_TAB: return "Coins";
        default: return "Tickets";
    }
}

using engine::formats::Lower;

engine::Text* Label(engine::ScreenObject* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                    const std::string& text, float fontSize, engine::Color color = kInk) {
    engine::Text* t = engine::MakeText(parent, name, at, size, text, fontSize);
    t->color = color;
    return t;
}

// One item card: its kind's name, the amount, the picture where flying rewards start, a badge and the buy
// button with the price.
StoreItemCardScript* MakeItemCard(engine::ScreenObject* page, int index, float top, const std::string& picture,
                                  bool gemIconOnPrice) {
    // The remainder picks the column and the integer division picks the row. Index 4 with top 90
    // gives column 1 and row 1, so x is 0 and y is 90 - 320 = -230. The division has to happen
    // before the cast to float, or the rows would drift by fractions.
    const float x = -300.0f + 300.0f * static_cast<float>(index % 3);
    const float y = top - 320.0f * static_cast<float>(index / 3);
    engine::ScreenObject* card = engine::MakeObject(page, "Card " + std::to_string(index + 1), {x, y}, {280, 300});
    card->AddComponent<engine::Image>()->color = kCard;
    auto* script = card->AddComponent<StoreItemCardScript>();
    // The texts start empty. The values arrive later, when FillItemCards or FillGemCards calls
    // Init on the script, so a card must not be shown before it is filled.
    script->itemNameText = engine::Weak(Label(card, "name", {0, 115}, {260, 50}, "", 34));
    engine::Image* icon = engine::MakeImage(card, "icon", {0, 40}, {110, 90});
    icon->sprite = picture;
    script->rewardIconTransform = engine::Weak(&icon->object());
    script->itemAmountText = engine::Weak(Label(card, "amount", {0, -30}, {260, 50}, "", 40));
    engine::Image* badge = engine::MakeImage(card, "banner", {0, 165}, {240, 50}, kBadge);
    script->bannerImage = engine::Weak(&badge->object());
    script->bannerText =
        engine::Weak(Label(&badge->object(), "text", {0, 0}, {240, 50}, "", 28, engine::Color::White()));
    // The badge starts hidden; the fill methods hand each shown card its item's label through
    // SetBadgeFromLabel.
    badge->object().SetActive(false);
    engine::Button* buy = engine::MakeButton(card, "buy button", {0, -105}, {240, 80}, "", kBuy);
    engine::ScreenObject* content = engine::MakeObject(&buy->object(), "content", {0, 0}, {240, 80});
    content->rect.Stretch();
    engine::Image* gem = engine::MakeImage(content, "icon", {-80, 0}, {50, 50});
    gem->sprite = "gems_icon";
    // The icon lies over the buy button, so it is taken out of hit testing to leave taps to the
    // button.
    gem->raycastTarget = false;
    gem->object().SetActive(gemIconOnPrice);
    // With a gem icon at x -80 the price moves 20 to the right to make room. A gem pack has no
    // icon beside its localized price, so its text stays centred.
    engine::Text* price = engine::MakeText(content, "text", {gemIconOnPrice ? 20.0f : 0.0f, 0}, {170, 70}, "", 38);
    price->color = engine::Color::Black();
    script->itemCostText = engine::Weak(price);
    script->button = engine::Weak(buy);
    // The listener keeps a weak handle instead of the raw pointer, so a click that arrives after
    // the card is gone does nothing.
    engine::Weak<StoreItemCardScript> handle(script);
    buy->onClick.AddListener([handle] {
        if (StoreItemCardScript* c = handle.get()) c->OnBuyButtonClicked();
    });
    return script;
}

// Used as a template: ShowMessageBanner passes this function to Instantiate and then expects a
// FloatingMessageScript on the root. The text starts empty and is supplied there through Init.
void BannerTemplate(engine::ScreenObject& root) {
    root.rect.anchoredPosition = {0, -420};
    root.rect.sizeDelta = {800, 120};
    engine::Button* button = engine::MakeButton(&root, "Banner", {0, 0}, {800, 120}, "", engine::Color{0, 0, 0, 0.8f});
    button->object().rect.Stretch();
    Label(&button->object(), "Text", {0, 0}, {760, 110}, "", 40, engine::Color::White());
    root.AddComponent<FloatingMessageScript>();
}

}  // namespace

// Turns any requested number into a valid tab: gems and coins map to themselves and everything
// else falls back to tickets. Init and OnCurrencyHudClicked pass their argument through here, so
// callers may send an unknown value.
int StoreScreenManager::TabFor(int preSelectedTab) {
    if (preSelectedTab == GEMS_TAB) return GEMS_TAB;
    if (preSelectedTab == COINS_TAB) return COINS_TAB;
    return TICKETS_TAB;
}

// Gives the whole number of gems that a ticket or coin item costs. Halves go to the even
// neighbour, so 2.5 becomes 2 and 3.5 becomes 4. Zero, negative and NaN prices give 0, because the
// negated comparison is also true for NaN.
int StoreScreenManager::RoundGemsPrice(double gems) {
    if (!(gems > 0)) return 0;
    // The limit is checked before the cast because converting a double outside the range of int is
    // undefined behaviour.
    if (gems >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(gems));  // the default rounding mode: halves to even
}

// The card's text is made from the price as it stands in the store data; RoundGemsPrice is applied
// later, when the item is bought.
std::string StoreScreenManager::GemsPriceText(double gems) { return engine::formats::FormatDouble(gems); }

// ---- Layout ----

void StoreScreenManager::Layout() {
    // Has to run once, before Init: the fill methods work through the handles stored here, and the
    // card lists are appended to, so a second run would add another set of cards.
    engine::ScreenObject* container = panel.get();
    SetBody("");
    engine::Weak<StoreScreenManager> self(this);
    // Both arrays are indexed with tab - 1, so the tab constants must stay 1, 2 and 3 in the order
    // tickets, coins, gems. The same number sets the tab's place: tab 1 sits at x -300, tab 2 at 0
    // and tab 3 at 300.
    engine::Weak<engine::ScreenObject>* pages[] = {&ticketsPanel, &coinsPanel, &gemsPanel};
    engine::Weak<engine::Toggle>* toggles[] = {&ticketsTabToggle, &coinsTabToggle, &gemsTabToggle};
    for (int tab : {TICKETS_TAB, COINS_TAB, GEMS_TAB}) {
        const std::string name = TabName(tab);
        engine::ScreenObject* t = engine::MakeObject(container, name + "Tab",
                                                     {-300.0f + 300.0f * static_cast<float>(tab - 1), 490}, {280, 90});
        t->AddComponent<engine::Image>()->color = kTab;
        auto* toggle = t->AddComponent<engine::Toggle>();
        Label(t, "Label", {0, 0}, {260, 80}, name, 40, engine::Color::White());
        // Fires for changes made by the player. SelectTab sets the toggles without notifying, so
        // it does not come back in through this listener.
        toggle->onValueChanged.AddListener([self, tab](bool on) {
            if (StoreScreenManager* s = self.get()) s->OnTabToggled(tab, on);
        });
        *toggles[tab - 1] = engine::Weak(toggle);
        engine::ScreenObject* page = engine::MakeObject(container, name + "Page", {0, -60}, {900, 1000});
        // All pages start hidden; SelectTab shows one of them when Init runs.
        page->SetActive(false);
        *pages[tab - 1] = engine::Weak(page);
    }

    // Tickets: the hourly bonus above the packs.
    engine::ScreenObject* tickets = ticketsPanel.get();
    engine::ScreenObject* hourly = engine::MakeObject(tickets, "HourlyBonusCard", {0, 380}, {880, 220});
    hourly->AddComponent<engine::Image>()->color = kCard;
    auto* bonus = hourly->AddComponent<HourlyBonusCardScript>();
    Label(hourly, "Title", {-220, 65}, {400, 50}, "Free Tickets", 36);
    engine::Image* ticketIcon = engine::MakeImage(hourly, "icon", {-360, -20}, {100, 100});
    ticketIcon->sprite = "tickets_icon";
    bonus->rewardIconTransform = engine::Weak(&ticketIcon->object());
    bonus->itemAmountText = engine::Weak(Label(hourly, "amount", {-220, -20}, {160, 60}, "", 40));
    bonus->bottomText = engine::Weak(Label(hourly, "countdown", {-220, -80}, {300, 50}, "", 34));
    engine::Button* collect = engine::MakeButton(hourly, "CollectButton", {240, 45}, {340, 90}, "Collect", kBuy);
    engine::Button* watchTickets =
        engine::MakeButton(hourly, "WatchForTicketsButton", {240, -60}, {340, 80}, "Watch for Tickets", kWatch);
    bonus->claimButton = engine::Weak(collect);
    bonus->rewardedVideoButton = engine::Weak(watchTickets);
    // Both buttons call the card script, not the store. The store's own reactions are registered
    // on the card in FillHourlyBonusCard, so a new action needs both ends connected.
    engine::Weak<HourlyBonusCardScript> bonusHandle(bonus);
    collect->onClick.AddListener([bonusHandle] {
        if (HourlyBonusCardScript* c = bonusHandle.get()) c->OnClaimButtonClicked();
    });
    watchTickets->onClick.AddListener([bonusHandle] {
        if (HourlyBonusCardScript* c = bonusHandle.get()) c->OnRewardedVideoButtonClicked();
    });
    hourlyBonusCard = engine::Weak(bonus);

    // Coins: the free-coins video above the packs.
    engine::ScreenObject* coins = coinsPanel.get();
    engine::ScreenObject* video = engine::MakeObject(coins, "FreeCoinsCard", {0, 380}, {880, 220});
    video->AddComponent<engine::Image>()->color = kCard;
    auto* videoCard = video->AddComponent<RewardedVideoStoreCardScript>();
    Label(video, "Title", {-220, 65}, {400, 50}, "Free Coins", 36);
    engine::Image* coinIcon = engine::MakeImage(video, "icon", {-360, -20}, {100, 100});
    coinIcon->sprite = "coins_icon";
    videoCard->rewardIconTransform = engine::Weak(&coinIcon->object());
    videoCard->itemAmountText = engine::Weak(Label(video, "amount", {-220, -20}, {160, 60}, "", 40));
    // The count and the cooldown text share the same place, (-220, -80), and would overlap if both
    // were visible. The count has an object of its own around its text.
    engine::ScreenObject* count = engine::MakeObject(video, "count", {-220, -80}, {300, 50});
    videoCard->countText = engine::Weak(Label(count, "text", {0, 0}, {300, 50}, "", 34));
    videoCard->cooldownText = engine::Weak(Label(video, "cooldown", {-220, -80}, {300, 50}, "", 34));
    engine::Button* watchCoins =
        engine::MakeButton(video, "WatchForCoinsButton", {240, 0}, {340, 100}, "Watch for Coins", kWatch);
    videoCard->button = engine::Weak(watchCoins);
    engine::Weak<RewardedVideoStoreCardScript> videoHandle(videoCard);
    watchCoins->onClick.AddListener([videoHandle] {
        if (RewardedVideoStoreCardScript* c = videoHandle.get()) c->OnWatchButtonClicked();
    });
    rewardedVideoCardScript = engine::Weak(videoCard);

    // The ticket and coin grids start at 90 to leave room for the wide card above them, while the
    // gems page has none and starts at 320. The lists keep creation order, so a card's position in
    // its list equals the index passed to its Init and later to CardOf.
    for (int i = 0; i < kCardsPerPage; ++i) {
        ticketsItemCards.emplace_back(MakeItemCard(tickets, i, 90, "tickets_icon", true));
        coinsItemCards.emplace_back(MakeItemCard(coins, i, 90, "coins_icon", true));
        gemsItemsCards.emplace_back(MakeItemCard(gemsPanel.get(), i, 320, "gems_icon", false));
    }
    // Starts hidden and is switched by FillGemCards according to whether purchasing is
    // initialized.
    engine::Text* unavailable = Label(gemsPanel.get(), "StoreUnavailableText", {0, 320}, {860, 80},
                                      InAppPurchasingManager::STORE_UNAVAILABLE, 44);
    unavailable->object().SetActive(false);
    storeUnavailableText = engine::Weak(unavailable);

    messageBannerTemplate = &BannerTemplate;
    // The close button is switched off and a Back button added in its place, so a tap leaves
    // through OnBackButtonClicked, the same method Update calls for the device's back key.
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);
    AddButton("BackButton", "Back",
              [self] {
                  if (StoreScreenManager* s = self.get()) s->OnBackButtonClicked();
              })
        ->object()
        .rect.anchoredPosition = {0, -680};
}

// ---- Filling ----

void StoreScreenManager::Init(int preSelectedTab) {
    // The data is copied, so cards and purchases work from the store's own lists. If the
    // downloader or its data is missing, the present contents stay as they are, and empty lists
    // simply leave the item cards hidden.
    if (const ServerDataDownloader* downloader = ServerDataDownloader::Instance(); downloader && downloader->storeData)
        storeData = *downloader->storeData;
    if (engine::Toggle* t = ticketsTabToggle.get()) t->SetIsOnWithoutNotify(true);
    // Filling happens on the first call; later calls take the data and pick the tab without
    // setting up the cards again. Update checks the same flag, so it does not touch the gem cards
    // before this point.
    if (!isvalueAssigneds) {
        FillHourlyBonusCard();
        FillRewardedVideoCard();
        FillItemCards();
        isvalueAssigneds = true;
    }
    // Called without comparing against the shown tab, so opening the store registers a tab visit
    // even when the tab is the one shown last.
    SelectTab(TabFor(preSelectedTab));
}

// Without a bonus manager the card shows an amount of 0, is not claimable and displays the
// countdown text for zero. The callbacks hold weak handles because the card stores them for later
// taps.
void StoreScreenManager::FillHourlyBonusCard() {
    HourlyBonusCardScript* card = hourlyBonusCard.get();
    const HourlyBonusManager* bonus = HourlyBonusManager::Instance();
    if (!card) return;
    const bool available = bonus && bonus->IsBonusAvailable();
    card->Init(bonus ? bonus->totalBonusAmount : 0, available);
    engine::Weak<StoreScreenManager> self(this);
    card->SetClaimButtonClickedCallback([self] {
        if (StoreScreenManager* s = self.get()) s->OnHourlyBonusClaimed();
    });
    card->SetRewardedVideoButtonClickedCallback([self] {
        if (StoreScreenManager* s = self.get()) s->OnFreeTicketsButtonClicked();
    });
    if (!available)
        card->UpdateBottomCounterText(bonus ? bonus->GetCountdownString() : HourlyBonusManager::CountdownText(0));
    // The countdown is started even when the bonus is already available. In that case the first
    // refresh in Update finds it available, marks the card collectable and stops the countdown.
    hourlyBonusUpdateTimer = REFRESH_SECONDS;
    hourlyBonusCountdownRunning = true;
}

// Puts the card in one of three states: hidden when there is no manager or no free-coins offer,
// available with the used and allowed counts, or cooling down with a countdown. It runs again
// after each rewarded video, so it must stay repeatable.
void StoreScreenManager::FillRewardedVideoCard() {
    RewardedVideoStoreCardScript* card = rewardedVideoCardScript.get();
    const RewardedVideosManager* videos = RewardedVideosManager::Instance();
    if (!card) return;
    if (!videos || !videos->IsRewardedVideoAvailable(Video::FreeCoins)) {
        card->object().SetActive(false);
        return;
    }
    card->object().SetActive(true);
    engine::Weak<StoreScreenManager> self(this);
    card->SetOnButtonClickedCallback([self] {
        if (StoreScreenManager* s = self.get()) s->OnFreeCoinsButtonClicked();
    });
    if (videos->HasRewardedVideosLeft(Video::FreeCoins)) {
        card->SetAvailable(videos->GetRewardAmount(Video::FreeCoins), videos->GetRewardedVideosUsed(Video::FreeCoins),
                           videos->GetRewardedVideosLimit(Video::FreeCoins));
    } else {
        card->SetCooldownActive();
        card->UpdateBottomCounterText(videos->GetFreeCoinsCountdownString());
        // Starting from 0 makes the next Update refresh at once, since 0 minus a positive dt is
        // below zero. After that the interval is REFRESH_SECONDS.
        freeCoinsUpdateTimer = 0;
        freeCoinsCountdownRunning = true;
    }
}

// One handler serves all item cards. Each card passes back its index, item id and type, which is
// enough for OnItemBuyButtonClicked to find both the data and the card again.
std::function<void(int, int, const std::string&)> StoreScreenManager::BuyHandler() {
    engine::Weak<StoreScreenManager> self(this);
    return [self](int cardIndex, int itemId, const std::string& itemType) {
        if (StoreScreenManager* s = self.get()) s->OnItemBuyButtonClicked(cardIndex, itemId, itemType);
    };
}

void StoreScreenManager::FillItemCards() {
    const auto buy = BuyHandler();
    // With 8 ticket items and 6 cards this logs "8 Tickets items for 6 cards; the first 6 are
    // shown". Fewer items than cards is normal and logs nothing.
    auto tooMany = [](const char* kind, std::size_t items, std::size_t cards) {
        if (items > cards)
            engine::Log::Warning("StoreScreenManager: " + std::to_string(items) + " " + kind + " items for " +
                                 std::to_string(cards) + " cards; the first " + std::to_string(cards) + " are shown");
    };
    // Works for tickets and coins alike. Their id fields have different names, so the caller
    // passes a small function that reads the id from an item.
    auto fill = [&](auto& items, const std::vector<engine::Weak<StoreItemCardScript>>& cards, const char* type,
                    auto id) {
        tooMany(type, items.size(), cards.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            StoreItemCardScript* card = cards[i].get();
            if (!card) continue;
            // With 4 items, cards 0 to 3 are switched on and cards 4 and 5 off. The skip that
            // follows must stay ahead of items[i], which would otherwise read past the end of the
            // list.
            card->object().SetActive(i < items.size());
            if (i >= items.size()) continue;
            const auto& item = items[i];
            card->Init(static_cast<int>(i), id(item), type, item.quantity, GemsPriceText(item.gems), buy);
            card->SetBadgeFromLabel(item.label);
        }
    };
    fill(storeData.tickets, ticketsItemCards, "Tickets", [](const TicketsItem& t) { return t.tickets_Id; });
    fill(storeData.coins, coinsItemCards, "Coins", [](const CoinsItem& c) { return c.coins_Id; });
    // The gem count is checked here and not in FillGemCards, because Update can call that method
    // again and the warning would be repeated.
    tooMany("Gems", storeData.gems.size(), gemsItemsCards.size());
    FillGemCards();
}

// Can run more than once: from the first Init, and from Update when purchasing becomes ready after
// having been unavailable. It therefore sets every card's visibility afresh instead of relying on
// the earlier state.
void StoreScreenManager::FillGemCards() {
    const auto buy = BuyHandler();
    InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    storeUnavailable_ = !purchasing || !purchasing->IsInitialized();
    // The retry's outcome is not awaited. storeUnavailable_ stays true, and Update watches for
    // initialization and calls this method again.
    if (storeUnavailable_ && purchasing) purchasing->RetryInitialization();
    if (engine::Text* notice = storeUnavailableText.get()) notice->object().SetActive(storeUnavailable_);
    for (std::size_t i = 0; i < gemsItemsCards.size(); ++i) {
        StoreItemCardScript* card = gemsItemsCards[i].get();
        if (!card) continue;
        // A pack the purchasing service does not know cannot be bought: its card stays hidden.
        const bool known =
            i < storeData.gems.size() && purchasing && purchasing->ExistsItem(storeData.gems[i].android_id);
        card->object().SetActive(known);
        if (!known) continue;
        const GemsItem& pack = storeData.gems[i];
        // The manager is used without a check because known is true only when it exists. The price
        // is the store's localized text, not a gem amount, so GemsPriceText plays no part here.
        card->Init(static_cast<int>(i), pack.gems_Id, "Gems", pack.quantity,
                   purchasing->GetLocalizedPrice(pack.android_id), buy);
        card->SetBadgeFromLabel(pack.label_en);
    }
}

// Changes visibility alone and leaves the count, countdown and callback as they were, unlike
// FillRewardedVideoCard. Without a manager the card is hidden.
void StoreScreenManager::RefreshRewardedVideoCardVisibility() {
    RewardedVideoStoreCardScript* card = rewardedVideoCardScript.get();
    const RewardedVideosManager* videos = RewardedVideosManager::Instance();
    if (card) card->object().SetActive(videos && videos->IsRewardedVideoAvailable(Video::FreeCoins));
}

// ---- Tabs ----

engine::Toggle* StoreScreenManager::ToggleOf(int tab) const {
    switch (tab) {
        case GEMS_TAB: return gemsTabToggle.get();
        case COINS_TAB: return coinsTabToggle.get();
        default: return ticketsTabToggle.get();
    }
}

// Shows one page and brings the toggles and their colours in line with it. Toggles are set without
// notifying, otherwise each change would call OnTabToggled from inside this method. Each call also
// registers a visit, so callers reacting to taps first compare with SELECTED_TAB.
void StoreScreenManager::SelectTab(int tab) {
    SELECTED_TAB = tab;
    if (engine::ScreenObject* p = ticketsPanel.get()) p->SetActive(tab == TICKETS_TAB);
    if (engine::ScreenObject* p = coinsPanel.get()) p->SetActive(tab == COINS_TAB);
    if (engine::ScreenObject* p = gemsPanel.get()) p->SetActive(tab == GEMS_TAB);
    for (int other : {TICKETS_TAB, COINS_TAB, GEMS_TAB})
        if (engine::Toggle* t = ToggleOf(other)) {
            t->SetIsOnWithoutNotify(other == tab);
            // The tab shown is light like its page's cards.
            if (auto* image = t->object().GetComponent<engine::Image>()) image->color = other == tab ? kTabShown : kTab;
            if (engine::ScreenObject* label = t->object().Find("Label"))
                if (auto* text = label->GetComponent<engine::Text>())
                    text->color = other == tab ? kInk : engine::Color::White();
        }
    AnalyticsManager::RegisterCustomEvent(tab == GEMS_TAB    ? "pf0_visit_gems_tab"
                                          : tab == COINS_TAB ? "pf0_visit_coins_tab"
                                                             : "pf0_visit_tickets_tab");
}

// With coins shown, a tap on gems arrives as on for a different tab and selects it. A tap on coins
// arrives as off for the shown tab and is turned back on, so one tab stays lit. Other combinations
// need no action.
void StoreScreenManager::OnTabToggled(int tab, bool on) {
    if (on && tab != SELECTED_TAB) {
        SelectTab(tab);
    } else if (!on && tab == SELECTED_TAB) {
        // A tap on the tab shown leaves it shown.
        if (engine::Toggle* t = ToggleOf(tab)) t->SetIsOnWithoutNotify(true);
    }
}

// Does nothing when the wanted tab is already shown, which keeps repeated taps from registering
// further visits.
void StoreScreenManager::OnCurrencyHudClicked(int preSelectedTab) {
    const int tab = TabFor(preSelectedTab);
    if (tab != SELECTED_TAB) SelectTab(tab);
}

// ---- Refreshes ----

void StoreScreenManager::Update(float dt) {
    // While the flag is set the whole update is skipped: the back key is ignored and both timers
    // stand still instead of catching up afterwards.
    if (const GlobalVars* vars = GlobalVars::Instance(); vars && vars->BWhileRecovery) return;
    // The device's back key leaves the store as its back button does, unless a popup lies over it.
    if (engine::Engine::Current().input().backKeyDown && PopupRegistry::IsTopmost(*this)) {
        OnBackButtonClicked();
        return;
    }
    // Polls for purchasing that became ready after the cards were filled. FillGemCards then clears
    // storeUnavailable_, so this stops by itself.
    if (storeUnavailable_ && isvalueAssigneds)
        if (const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
            purchasing && purchasing->IsInitialized())
            FillGemCards();
    // The timer decides how often the card is refreshed, not how long the wait is. The remaining
    // time is read from the manager at each refresh, so an uneven dt cannot make the shown
    // countdown drift.
    if (hourlyBonusCountdownRunning) {
        hourlyBonusUpdateTimer -= dt;
        if (hourlyBonusUpdateTimer < 0) {
            const HourlyBonusManager* bonus = HourlyBonusManager::Instance();
            HourlyBonusCardScript* card = hourlyBonusCard.get();
            // Once the bonus is available the polling ends, and OnHourlyBonusClaimed starts it
            // again. If the manager is missing, the old text stays and the check is repeated after
            // the next interval.
            if (bonus && bonus->IsBonusAvailable()) {
                hourlyBonusCountdownRunning = false;
                if (card) card->SetCollectable();
            } else {
                hourlyBonusUpdateTimer = REFRESH_SECONDS;
                if (card && bonus) card->UpdateBottomCounterText(bonus->GetCountdownString());
            }
        }
    }
    // Works like the hourly countdown, with videos being left again as the sign that the cooldown
    // is over. The card then goes straight back to its available state with fresh counts.
    if (freeCoinsCountdownRunning) {
        freeCoinsUpdateTimer -= dt;
        if (freeCoinsUpdateTimer < 0) {
            const RewardedVideosManager* videos = RewardedVideosManager::Instance();
            RewardedVideoStoreCardScript* card = rewardedVideoCardScript.get();
            if (videos && videos->HasRewardedVideosLeft(Video::FreeCoins)) {
                freeCoinsCountdownRunning = false;
                if (card)
                    card->SetAvailable(videos->GetRewardAmount(Video::FreeCoins),
                                       videos->GetRewardedVideosUsed(Video::FreeCoins),
                                       videos->GetRewardedVideosLimit(Video::FreeCoins));
            } else {
                freeCoinsUpdateTimer = REFRESH_SECONDS;
                if (card && videos) card->UpdateBottomCounterText(videos->GetFreeCoinsCountdownString());
            }
        }
    }
}

// ---- Free videos and the hourly bonus ----

void StoreScreenManager::OnFreeCoinsButtonClicked() {
    RewardedVideosManager* videos = RewardedVideosManager::Instance();
    // The card's button is off once the day's videos are used; a tap that still arrives shows none.
    if (!videos || !videos->IsRewardedVideoAvailable(Video::FreeCoins) ||
        !videos->HasRewardedVideosLeft(Video::FreeCoins))
        return;
    // Here the player is still entitled to a video but none is loaded, so a message explains why
    // nothing plays. The cases above return without one.
    if (!videos->IsRewardedVideoLoaded(Video::FreeCoins)) {
        ShowMessageBanner("Video not available");
        return;
    }
    // The callback may arrive when the screen is gone. The reward does not depend on it: the use
    // is recorded and the coins are added either way, with a default position for the flying icons
    // when there is no card.
    engine::Weak<StoreScreenManager> self(this);
    videos->ShowFreeCoinsRewardedVideo([self](bool earned) {
        RewardedVideosManager* v = RewardedVideosManager::Instance();
        if (!earned || !v) return;
        v->RewardedVideoUsed(Video::FreeCoins);
        AnalyticsManager::RegisterCustomEvent("reward_video_coins");
        AnalyticsManager::RegisterCustomEvent("reward_video");
        StoreScreenManager* s = self.get();
        RewardedVideoStoreCardScript* card = s ? s->rewardedVideoCardScript.get() : nullptr;
        if (CurrenciesManager* wallet = CurrenciesManager::Instance())
            wallet->AddCoins(v->GetRewardAmount(Video::FreeCoins), VIDEO_FLYING_ICONS,
                             card ? card->RewardIconPosition() : engine::Vec2{});
        // Must follow RewardedVideoUsed, so that the card shows the new count, or starts the
        // cooldown if this was the last video.
        if (s) s->FillRewardedVideoCard();
    });
}

// Reached from the second button of the hourly bonus card. Free tickets have their own video kind
// and count, separate from free coins, and a video that was not earned gives nothing and uses
// nothing up.
void StoreScreenManager::OnFreeTicketsButtonClicked() {
    RewardedVideosManager* videos = RewardedVideosManager::Instance();
    if (!videos || !videos->HasRewardedVideosLeft(Video::FreeTickets)) return;
    engine::Weak<StoreScreenManager> self(this);
    videos->ShowFreeTicketsRewardedVideo([self](bool earned) {
        RewardedVideosManager* v = RewardedVideosManager::Instance();
        if (!earned || !v) return;
        AnalyticsManager::RegisterCustomEvent("reward_video_tickets");
        AnalyticsManager::RegisterCustomEvent("reward_video");
        StoreScreenManager* s = self.get();
        HourlyBonusCardScript* card = s ? s->hourlyBonusCard.get() : nullptr;
        if (CurrenciesManager* wallet = CurrenciesManager::Instance())
            wallet->AddTickets(v->GetRewardAmount(Video::FreeTickets), VIDEO_FLYING_ICONS,
                               card ? card->RewardIconPosition() : engine::Vec2{});
        // The use is recorded after the reward amount has been read and before the card's button
        // is updated, so the button reflects the new count.
        v->RewardedVideoUsed(Video::FreeTickets);
        if (card) card->UpdateRewardedVideoButton();
    });
}

// Update switched the countdown off when the bonus became collectable. It has to be switched on
// again here, or the card would neither count down to the next bonus nor turn collectable again.
void StoreScreenManager::OnHourlyBonusClaimed() {
    HourlyBonusManager* bonus = HourlyBonusManager::Instance();
    HourlyBonusCardScript* card = hourlyBonusCard.get();
    const engine::Vec2 at = card ? card->RewardIconPosition() : engine::Vec2{};
    if (bonus) bonus->OnBonusCollected(at.x, at.y, VIDEO_FLYING_ICONS);
    hourlyBonusUpdateTimer = REFRESH_SECONDS;
    hourlyBonusCountdownRunning = true;
}

// ---- Buying ----

StoreItemCardScript* StoreScreenManager::CardOf(const std::vector<engine::Weak<StoreItemCardScript>>& cards,
                                                int index) const {
    // Gives null for an index outside the list and for a card that no longer exists. Callers treat
    // that as having no icon position and use a default one, so a purchase does not fail over a
    // missing card.
    return index >= 0 && static_cast<std::size_t>(index) < cards.size() ? cards[static_cast<std::size_t>(index)].get()
                                                                        : nullptr;
}

// Runs a copy because the callback may replace or clear the very member it was called from, which
// would destroy the function while it is running. An empty callback is skipped.
void StoreScreenManager::Call(const std::function<void()>& callback) const {
    if (callback) {
        auto copy = callback;
        copy();
    }
}

// A missing settings manager counts as sound switched off. The audio source is added the first
// time it is needed and reused after that.
void StoreScreenManager::PlayPurchaseSound() {
    const GameSettingsManager* switches = GameSettingsManager::Instance();
    if (!switches || !switches->IsSoundEnabled() || purchaseConfirmationSfx.empty()) return;
    auto* source = object().GetComponent<engine::AudioSource>();
    if (!source) source = object().AddComponent<engine::AudioSource>();
    source->PlayOneShot(purchaseConfirmationSfx);
}

// Handles both kinds of purchase. The type is compared in lower case, so the "Gems" sent by a card
// matches "gems". An unknown type or an id absent from the store data ends the method without a
// purchase, with productName left empty.
void StoreScreenManager::OnItemBuyButtonClicked(int cardIndex, int itemId, const std::string& itemType) {
    productName.clear();
    const std::string type = Lower(itemType);
    if (type == "gems") {
        const GemsItem* pack = nullptr;
        for (const GemsItem& g : storeData.gems)
            if (g.gems_Id == itemId) {
                pack = &g;
                break;
            }
        if (!pack) return;
        AnalyticsManager::RegisterCustomEvent("pf1_press_card_product",
                                              {engine::AnalyticsParameter::Integer("product_id", itemId)});
        Call(purchaseStartedCallback);
        // The result arrives later, and by then Init may have replaced the store data that pack
        // points into, so the values are copied for the callback.
        const std::string androidId = pack->android_id;
        const std::string iosId = pack->ios_id;
        const int quantity = pack->quantity;
        engine::Weak<StoreScreenManager> self(this);
        InAppPurchasingManager::BeginStorePurchaseAfter(
            PURCHASE_START_DELAY, androidId, iosId, this, [self, cardIndex, androidId, quantity](bool completed) {
                if (StoreScreenManager* screen = self.get())
                    screen->OnGemsPurchaseResult(completed, cardIndex, androidId, quantity);
            });
        return;
    }
    if (type != "tickets" && type != "coins") return;
    // A separate flag records whether the item was found, since an amount or price of 0 could not
    // tell a missing item from a free one.
    int amount = 0;
    double gems = 0;
    bool found = false;
    if (type == "tickets") {
        for (const TicketsItem& t : storeData.tickets)
            if (t.tickets_Id == itemId) {
                amount = t.quantity, gems = t.gems, productName = t.name, found = true;
                break;
            }
    } else {
        for (const CoinsItem& c : storeData.coins)
            if (c.coins_Id == itemId) {
                amount = c.quantity, gems = c.gems, productName = c.name, found = true;
                break;
            }
    }
    if (!found) return;
    // The wallet check and the purchase use the same rounded price: an item at 12.5 gems needs and
    // costs 12.
    const int price = RoundGemsPrice(gems);
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    if (!wallet || !wallet->HasEnoughGems(price)) {
        GlobalVars::ShowLog("no enough gems (" + std::to_string(price) + ") for item!");
        // A player short of gems is taken to the page that sells them. A missing wallet is treated
        // the same way.
        SelectTab(GEMS_TAB);
        return;
    }
    // The index is valid within one page's list, so the type has to pick the list first. Index 2
    // means the third ticket card or the third coin card.
    StoreItemCardScript* card = CardOf(type == "tickets" ? ticketsItemCards : coinsItemCards, cardIndex);
    const engine::Vec2 from = card ? card->RewardIconPosition() : engine::Vec2{};
    if (InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance())
        purchasing->BeginLocalPurchase(itemType, productName, price, amount, from, from, FLYING_ICONS);
    PlayPurchaseSound();
    if (card) card->AnimateButton();
}

// A purchase that was not completed calls the finished callback at once and nothing more. A
// completed one runs a timed sequence: sound and finished callback, then the gem counter, then the
// confirmed callback. The confirmed callback therefore marks success, while the finished one comes
// in both cases.
void StoreScreenManager::OnGemsPurchaseResult(bool completed, int cardIndex, const std::string& androidId,
                                              int quantity) {
    // A first purchase makes the player a payer, for whom free coins may be gone.
    RefreshRewardedVideoCardVisibility();
    if (!completed) {
        Call(purchaseFinishedCallback);
        return;
    }
    InAppPurchasingManager::ReportGemPackAdded(androidId, quantity);
    engine::Weak<StoreScreenManager> self(this);
    // The intervals add up: the counter moves FINISHED_DELAY plus GEMS_DELAY after the result, and
    // the confirmation follows CONFIRMED_DELAY later. Each step checks the weak handle again,
    // because the screen may close between two of them.
    engine::Engine::Current()
        .sequencer()
        .CreateSequence()
        ->SetOwner(this)
        .AppendInterval(FINISHED_DELAY)
        .AppendCallback([self] {
            if (StoreScreenManager* s = self.get()) {
                s->PlayPurchaseSound();
                s->Call(s->purchaseFinishedCallback);
            }
        })
        .AppendInterval(GEMS_DELAY)
        .AppendCallback([self, cardIndex, quantity] {
            // The counter needs both the screen and the wallet. A missing card merely changes
            // where the flying icons start.
            StoreScreenManager* s = self.get();
            StoreItemCardScript* card = s ? s->CardOf(s->gemsItemsCards, cardIndex) : nullptr;
            // The purchasing manager credited the pack already: the counter only counts it in.
            if (CurrenciesManager* wallet = CurrenciesManager::Instance(); s && wallet)
                wallet->AddUIGemsOnly(quantity, FLYING_ICONS, card ? card->RewardIconPosition() : engine::Vec2{});
        })
        .AppendInterval(CONFIRMED_DELAY)
        .AppendCallback([self] {
            if (StoreScreenManager* s = self.get()) s->Call(s->purchaseConfirmedCallback);
        });
}

// ---- Banner ----

void StoreScreenManager::ShowMessageBanner(const std::string& text) {
    // Sends the previous banner out before the new one appears. Its removal is still done by its
    // own delayed call below, which holds a handle to that banner and so cannot destroy the newer
    // one.
    if (FloatingMessageScript* old = currentFloatingMessage.get()) old->AnimateExit();
    // Falls back to the screen's own object when the panel is not there, so the message still has
    // a parent.
    engine::ScreenObject* parent = panel ? panel.get() : &object();
    if (!messageBannerTemplate || !parent) return;
    engine::ScreenObject* banner = parent->Instantiate(messageBannerTemplate, "message banner");
    FloatingMessageScript* message = banner->GetComponent<FloatingMessageScript>();
    if (!message) message = banner->AddComponent<FloatingMessageScript>();
    message->Init(text);
    currentFloatingMessage = engine::Weak<FloatingMessageScript>(message);
    engine::Weak<FloatingMessageScript> handle(message);
    // The extra 1 lets the banner outlast its stated duration before it is destroyed: a duration
    // of 2 gives a delay of 3. The handle is weak because the banner may be gone by then.
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(message->duration + 1,
                     [handle] {
                         if (FloatingMessageScript* m = handle.get()) m->object().Destroy();
                     })
        ->SetOwner(this);
}
