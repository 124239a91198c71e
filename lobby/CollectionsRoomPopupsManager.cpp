/*
 * Builds the lobby's popups from their templates and keeps the register of which kinds are open. A
 * Show method goes through Open, which registers the kind and creates the object, then hands the
 * popup its data and callbacks; the exit callback, mostly made by Closed, registers the kind
 * closed and lets the caller go on. The same caller callback is usually passed to Open for a
 * missing template, so a chain of popups does not stall. Callbacks hold the manager and popups
 * through weak handles, since either may be gone when they run. Shared state is the register, the
 * count of loading-screen shows and the one listener for profile changes.
 */
#include "lobby/CollectionsRoomPopupsManager.h"

#include "collections/CollectionCompletedPopupScript.h"
#include "collections/CollectionUnlockedPopupScript.h"
#include "collections/CollectionUnlockedWithPowerupPopupScript.h"
#include "collections/CollectionsAndMaterialsPopupManager.h"
#include "collections/CollectionsDataManager.h"
#include "collections/MilestoneAndInventoryPopupManager.h"
#include "core/CurrenciesManager.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerLevelManager.h"
#include "core/PopupAnimator.h"
#include "engagement/CollectedKeyPostBingoAnimationScript.h"
#include "engagement/EngagementPopups.h"
#include "engagement/MysteryBoxesManager.h"
#include "engagement/MysteryBoxesOpeningScreenManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/GameTutorialsManager.h"
#include "lobby/NextRoundScreenScript.h"
#include "lobby/PlayerAvatarPopupScript.h"
#include "lobby/PlayerCommunityPopupScript.h"
#include "lobby/PlayerUsernamePopupScript.h"
#include "lobby/ProfileAndSettingsPopupScript.h"
#include "lobby/SmallLobbyPopups.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "round/PowerUpDemoScreenScript.h"
#include "round/PowerUpSelectorScreenManager.h"
#include "round/PowerUpsDataManager.h"
#include "round/RoundServices.h"
#include "store/StorePopups.h"
#include "tournaments/DailyTournamentPopupScript.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/LeaderboardPlayerProfilePopupScript.h"
#include "tournaments/TournamentPromotionPopupScript.h"
#include "tournaments/TournamentTiersScreenScript.h"
#include "tournaments/TournamentsResultsPopupScript.h"

namespace {

using Popups = CollectionsRoomPopupsManager;

// Calling an empty std::function throws, and many callers pass nullptr when nothing has to follow,
// so optional callbacks are run through this guard.
void Run(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace

// Opens and closes have to stay paired for a kind: a close that is left out would keep the kind in
// the register, and the ShowAuto methods would go on queueing instead of opening. Without a
// register this does nothing and popups still open.
void CollectionsRoomPopupsManager::Registered(PopupType kind, bool open) {
    if (!activePopupsManager) return;
    if (open) activePopupsManager->SetPopupOpened(kind);
    else activePopupsManager->SetPopupClosed(kind);
}

// Creates a popup of one kind and returns its script, or null after cleaning up and running
// `onMissing`. A caller that gets null just returns, because the continuation has already run.
// `marks` is a set of bits tested one by one. T needs SetBackgroundLayerDisabled even if it is
// opened without the Sequence mark, since the call is compiled for each T.
template <class T>
T* CollectionsRoomPopupsManager::Open(PopupType kind, const engine::Prefab& prefab, int marks,
                                      const std::function<void()>& onMissing) {
    const char* name = CollectionsRoomActivePopupsManager::PopupTypeName(kind);
    // The kind counts as open before the object exists, so anything that runs while it is being
    // created already sees it in the register. The failure branch below has to take this back.
    Registered(kind, true);
    engine::ScreenObject* layer = popupCanvasParent;
    // An AboveLayer popup is created in the parent of the popup layer, outside the layer that
    // holds the ordinary popups. A layer without a parent is used itself.
    if ((marks & AboveLayer) && layer && layer->parent()) layer = layer->parent();
    engine::ScreenObject* o = prefab && layer ? layer->Instantiate(prefab, name) : nullptr;
    T* popup = o ? o->GetComponent<T>() : nullptr;
    // Three cases end here: no template, no layer, or a template whose object lacks the script T.
    // Only in the last is there an object to destroy.
    if (!popup) {
        engine::Log::Warning(std::string("CollectionsRoomPopupsManager: no template for ") + name + ", popup skipped");
        if (o) o->Destroy();
        // Closed before `onMissing` runs, so that a continuation which opens the next popup does
        // not find this kind still registered.
        Registered(kind, false);
        Run(onMissing);
        return nullptr;
    }
    // Popups of the lobby sequence drop their own background layer while the next-round flow is
    // on. Popups opened without the Sequence mark keep theirs even then.
    if ((marks & Sequence) && nextRoundFlowActive) popup->SetBackgroundLayerDisabled();
    return popup;
}

// Makes the usual exit callback: first the kind is registered closed, then `then` runs, so a
// follow-up popup opens with this one already out of the register. `then` runs even if the manager
// is gone by that time, so what it captures must allow for that. Popups that need the opposite
// order build their own callback instead.
std::function<void()> CollectionsRoomPopupsManager::Closed(PopupType kind, std::function<void()> then) {
    engine::Weak<Popups> self(this);
    return [self, kind, then = std::move(then)] {
        if (Popups* popups = self.get()) popups->Registered(kind, false);
        Run(then);
    };
}

// The tutorial overlay is not created by Open, so its owner reports it here and it takes a place
// in the register like a popup.
void CollectionsRoomPopupsManager::SetTutorialScreenActive(bool screenActive) {
    Registered(PopupType::TutorialScreen, screenActive);
}

// ---- Profile ----

void CollectionsRoomPopupsManager::ShowProfileAndSettingsPopup() {
    // No continuation is given for a missing template. This also ends the chain when the edit
    // popups fall back to this one and it cannot be created either.
    auto* popup = Open<ProfileAndSettingsPopupScript>(PopupType::ProfileAndSettingsPopup,
                                                      profileAndSettingsPopupTemplate, None, nullptr);
    if (!popup) return;
    engine::Weak<Popups> self(this);
    popup->editProfileCallback = [self] {
        if (Popups* p = self.get()) p->ShowEditProfilePopup();
    };
    popup->editAvatarCallback = [self] {
        if (Popups* p = self.get()) p->ShowSelectAvatarPopup();
    };
    popup->exitCallback = Closed(PopupType::ProfileAndSettingsPopup, nullptr);
}

// Leads back to the profile popup in both outcomes: `reopen` runs when this popup closes and also
// when its template is missing. The profile popup that comes back is a new instance, so it is set
// up again from the start.
void CollectionsRoomPopupsManager::ShowEditProfilePopup() {
    engine::Weak<Popups> self(this);
    auto reopen = [self] {
        if (Popups* p = self.get()) p->ShowProfileAndSettingsPopup();
    };
    auto* popup = Open<PlayerUsernamePopupScript>(PopupType::EditProfilePopup, usernamePopupTemplate, None, reopen);
    if (!popup) return;
    // The first callback is for a changed name, the second for a changed avatar, because this
    // popup can change both.
    popup->Init(
        [self] {
            if (Popups* p = self.get()) p->OnPlayerUsernameChanged();
        },
        [self] {
            if (Popups* p = self.get()) p->OnPlayerAvatarChanged();
        });
    popup->exitCallback = Closed(PopupType::EditProfilePopup, reopen);
}

// Uses the same template and script as the edit-profile popup but is registered as its own kind.
// It belongs to the lobby sequence, so closing it continues with `finishedCallback` rather than
// with the profile popup.
void CollectionsRoomPopupsManager::ShowUsernamePopup(std::function<void()> finishedCallback) {
    auto* popup =
        Open<PlayerUsernamePopupScript>(PopupType::UsernamePopup, usernamePopupTemplate, Sequence, finishedCallback);
    if (!popup) return;
    engine::Weak<Popups> self(this);
    popup->Init(
        [self] {
            if (Popups* p = self.get()) p->OnPlayerUsernameChanged();
        },
        [self] {
            if (Popups* p = self.get()) p->OnPlayerAvatarChanged();
        });
    // The callback can be moved here because Open, which took it by reference for the
    // missing-template case, has already returned.
    popup->exitCallback = Closed(PopupType::UsernamePopup, std::move(finishedCallback));
}

// Works like the edit-profile popup, with only the avatar to change, and returns to the profile
// popup on close or when the template is missing.
void CollectionsRoomPopupsManager::ShowSelectAvatarPopup() {
    engine::Weak<Popups> self(this);
    auto reopen = [self] {
        if (Popups* p = self.get()) p->ShowProfileAndSettingsPopup();
    };
    auto* popup = Open<PlayerAvatarPopupScript>(PopupType::AvatarPopup, avatarPopupTemplate, None, reopen);
    if (!popup) return;
    popup->Init([self] {
        if (Popups* p = self.get()) p->OnPlayerAvatarChanged();
    });
    popup->exitCallback = Closed(PopupType::AvatarPopup, reopen);
}

// The lobby's own callback runs first, then the listener that the daily tournaments popup sets
// while it is open. At other times the listener is empty and Run skips it.
void CollectionsRoomPopupsManager::OnPlayerUsernameChanged() {
    Run(usernameChangedCallback);
    Run(profileChangedListener);
}

void CollectionsRoomPopupsManager::OnPlayerAvatarChanged() {
    Run(avatarChangedCallback);
    Run(profileChangedListener);
}

// ---- Level up and collections ----

void CollectionsRoomPopupsManager::ShowLevelUpPopup(std::function<void()> popupClosedCallback) {
    // The continuation is handed over by copy further down, because both the missing-template path
    // and the delayed close need it.
    auto* popup =
        Open<LevelUpPopupScript>(PopupType::LevelUpPopup, levelUpPopupTemplate, Sequence, popupClosedCallback);
    if (!popup) return;
    const PlayerLevelManager* levels = PlayerLevelManager::Instance();
    // Reward and level are read once, at opening. The claim callback captures this reward, so the
    // amount paid is the amount the popup was given, even if the level manager has moved on.
    // Without a level manager both are 0.
    const int reward = levels ? levels->GetLevelUpReward() : 0;
    const int level = levels ? levels->targetLevel : 0;
    engine::Weak<Popups> self(this);
    engine::Weak<LevelUpPopupScript> handle(popup);
    // Handles the claim: pays the tickets, logs them, and after a delay closes the popup and goes
    // on. The popup is looked up again only for the place the tickets fly from; if it is gone they
    // start from a default position, and the payment is made all the same.
    popup->Init(level, reward, [self, handle, reward, popupClosedCallback] {
        LevelUpPopupScript* p = handle.get();
        if (CurrenciesManager* wallet = CurrenciesManager::Instance())
            wallet->AddTickets(reward, LEVEL_UP_FLYING_TICKETS, p ? p->RewardIconPosition() : engine::Vec2{});
        RoundServices::Current().LogEvent("earned_tickets",
                                          {{"source", std::string("level_up")}, {"amount", std::int64_t{reward}}});
        Popups* popups = self.get();
        if (!popups) return;
        // The close waits for LEVEL_UP_CLOSE_DELAY after the payment. The delayed call is owned by
        // the manager, not by the popup, and looks both up again when it fires.
        engine::Engine::Current()
            .sequencer()
            .DelayedCall(LEVEL_UP_CLOSE_DELAY,
                         [self, handle, popupClosedCallback] {
                             // The level is registered before the continuation runs. The lobby
                             // shows one popup per level reached, so a continuation that checks
                             // for a further level must find this one already counted.
                             if (PlayerLevelManager* levelManager = PlayerLevelManager::Instance())
                                 levelManager->RegisterLevelUp();
                             if (LevelUpPopupScript* again = handle.get()) again->AnimateExit();
                             if (Popups* owner = self.get()) owner->Registered(PopupType::LevelUpPopup, false);
                             Run(popupClosedCallback);
                         })
            ->SetOwner(popups);
    });
    popup->AnimateEnter();
}

// Chooses between two templates that share one popup kind. The power-up version is used only if
// the collection brings a power-up that the catalogue does not yet list as unlocked; a collection
// without one, a power-up already owned or a missing catalogue gives the plain version.
void CollectionsRoomPopupsManager::ShowCollectionUnlockedPopup(const std::string& collectionId,
                                                               std::function<void()> popupClosedCallback) {
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const PowerUpType power = data ? data->GetCollectionPowerUpType(collectionId) : PowerUpType::none;
    PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance();
    const bool withPowerUp = power != PowerUpType::none && catalogue && !catalogue->IsPowerUpUnlocked(power);
    // If the data manager is absent or does not know the collection, its id is shown in place of
    // the name.
    const std::string name = data ? data->GetCollectionName(collectionId).value_or(collectionId) : collectionId;
    // Held as the common base class, so that the exit callback and the enter animation are set up
    // once for both versions.
    PopupAnimator* popup = nullptr;
    if (withPowerUp) {
        auto* p = Open<CollectionUnlockedWithPowerupPopupScript>(
            PopupType::CollectionUnlockedPopup, collectionUnlockedWithPowerUpPopupTemplate, None, popupClosedCallback);
        if (p) p->Init(name, collectionId);
        popup = p;
    } else {
        auto* p = Open<CollectionUnlockedPopupScript>(PopupType::CollectionUnlockedPopup,
                                                      collectionUnlockedPopupTemplate, None, popupClosedCallback);
        if (p) p->Init(name, collectionId);
        popup = p;
    }
    // In either branch Open has already run `popupClosedCallback` when it found no template, so
    // nothing is left to do.
    if (!popup) return;
    popup->exitCallback = Closed(PopupType::CollectionUnlockedPopup, std::move(popupClosedCallback));
    popup->AnimateEnter();
}

void CollectionsRoomPopupsManager::ShowCollectionCompletedPopup(const std::string& completedCollectionId,
                                                                std::function<void()> popupClosedCallback) {
    // The callback is copied into the exit callback below rather than moved, and Open uses it too
    // if the template is missing.
    auto* popup = Open<CollectionCompletedPopupScript>(PopupType::CollectionCompletedPopup,
                                                       collectionCompletedPopupTemplate, None, popupClosedCallback);
    if (!popup) return;
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    popup->Init(
        data ? data->GetCollectionName(completedCollectionId).value_or(completedCollectionId) : completedCollectionId,
        completedCollectionId);
    engine::Weak<Popups> self(this);
    // The caller's callback runs before the kind is registered closed.
    popup->exitCallback = [self, popupClosedCallback] {
        Run(popupClosedCallback);
        if (Popups* p = self.get()) p->Registered(PopupType::CollectionCompletedPopup, false);
    };
}

// The callback given to Init opens the buy-coins popup over this one. The crafting popup stays
// open and registered unless the player goes on to the store from there.
void CollectionsRoomPopupsManager::ShowCollectionsCraftingPopup(StoreOpener storeButtonCallback) {
    auto* popup = Open<CollectionsAndMaterialsPopupManager>(PopupType::CollectionsCraftingPopup,
                                                            collectionsCraftingPopupTemplate, None, nullptr);
    if (!popup) return;
    popup->SetPreEnterState();
    engine::Weak<Popups> self(this);
    engine::Weak<CollectionsAndMaterialsPopupManager> crafting(popup);
    // The opener passed on is wrapped: the buy popup calls it with a tab, and the wrapper closes
    // the crafting popup before it forwards the tab. With the coins popup's store button the order
    // is coins popup closed, crafting popup closed, then the store opened on COINS_TAB.
    popup->Init([self, crafting, storeButtonCallback] {
        Popups* popups = self.get();
        if (!popups) return;
        // Its store button closes the buy popup, then the crafting popup, then opens the store.
        popups->ShowBuyCoinsPopup(
            [self, crafting, storeButtonCallback](int tab) {
                if (Popups* p = self.get()) p->Registered(PopupType::CollectionsCraftingPopup, false);
                if (CollectionsAndMaterialsPopupManager* c = crafting.get()) c->AnimateExit();
                if (storeButtonCallback) storeButtonCallback(tab);
            },
            nullptr);
    });
    popup->exitCallback = Closed(PopupType::CollectionsCraftingPopup, nullptr);
}

// The popup is returned so that the caller can go on working with it. Null means it could not be
// created, and callers must check for that.
MilestoneAndInventoryPopupManager* CollectionsRoomPopupsManager::ShowMilestoneAndInventoryPopup(
    const std::string& collectionId, int collectionLevel, int milestoneIndex) {
    auto* popup = Open<MilestoneAndInventoryPopupManager>(PopupType::MilestoneAndInventoryPopup,
                                                          milestoneAndInventoryPopupTemplate, None, nullptr);
    if (!popup) return nullptr;
    popup->Init(collectionId, collectionLevel, milestoneIndex);
    popup->exitCallback = Closed(PopupType::MilestoneAndInventoryPopup, nullptr);
    return popup;
}

// Purely informative for the flow: nothing is chained to it, so neither a missing template nor the
// close runs a continuation.
void CollectionsRoomPopupsManager::ShowUnusedMaterialsPopup(const std::string& completedCollectionId,
                                                            int unusedMaterialsCount, int materialsCoinsRewardAmount) {
    auto* popup =
        Open<UnusedMaterialsPopupScript>(PopupType::UnusedMaterialsPopup, unusedMaterialsPopupTemplate, None, nullptr);
    if (!popup) return;
    popup->Init(completedCollectionId, unusedMaterialsCount, materialsCoinsRewardAmount);
    popup->exitCallback = Closed(PopupType::UnusedMaterialsPopup, nullptr);
}

// ---- Buying ----

void CollectionsRoomPopupsManager::ShowBuyTicketsPopup(StoreOpener storeButtonCallback) {
    // The log event on the next line comes before the null check, so running out of tickets is
    // recorded even if the popup could not be shown. The coins, gems and purchase confirmation
    // popups do the same.
    auto* popup = Open<BuyTicketsPopupScript>(PopupType::BuyTicketsPopup, buyTicketsPopupTemplate, None, nullptr);
    RoundServices::Current().LogEvent("out_of_tickets_popup", {});
    if (!popup) return;
    engine::Weak<Popups> self(this);
    engine::Weak<BuyTicketsPopupScript> handle(popup);
    // The first callback opens the gems popup on top and leaves this one open. The second leaves
    // for the store: it registers this kind closed and starts the exit before the opener runs, so
    // the store does not open over a popup that still counts as open.
    popup->Init(
        [self, storeButtonCallback] {
            if (Popups* p = self.get()) p->ShowBuyGemsPopup(storeButtonCallback);
        },
        [self, handle, storeButtonCallback] {
            if (Popups* p = self.get()) p->Registered(PopupType::BuyTicketsPopup, false);
            if (BuyTicketsPopupScript* b = handle.get()) b->AnimateExit();
            if (storeButtonCallback) storeButtonCallback(StoreScreenManager::TICKETS_TAB);
        });
    popup->exitCallback = Closed(PopupType::BuyTicketsPopup, nullptr);
    popup->AnimateEnter();
}

// `exitCallback` runs when the popup is closed without a template problem and also, through Open,
// when there is no template. The lobby can therefore wait on it in both cases.
void CollectionsRoomPopupsManager::ShowBuyCoinsPopup(StoreOpener storeButtonCallback,
                                                     std::function<void()> exitCallback) {
    auto* popup = Open<BuyCoinsPopupScript>(PopupType::BuyCoinsPopup, buyCoinsPopupTemplate, None, exitCallback);
    RoundServices::Current().LogEvent("out_of_coins_popup", {});
    if (!popup) return;
    engine::Weak<Popups> self(this);
    engine::Weak<BuyCoinsPopupScript> handle(popup);
    popup->Init(
        [self, storeButtonCallback] {
            if (Popups* p = self.get()) p->ShowBuyGemsPopup(storeButtonCallback);
        },
        [self, handle, storeButtonCallback] {
            if (Popups* p = self.get()) p->Registered(PopupType::BuyCoinsPopup, false);
            if (BuyCoinsPopupScript* b = handle.get()) b->AnimateExit();
            if (storeButtonCallback) storeButtonCallback(StoreScreenManager::COINS_TAB);
        });
    popup->exitCallback = Closed(PopupType::BuyCoinsPopup, std::move(exitCallback));
    popup->AnimateEnter();
}

void CollectionsRoomPopupsManager::ShowBuyGemsPopup(StoreOpener storeButtonCallback) {
    auto* popup = Open<BuyGemsPopupScript>(PopupType::BuyGemsPopup, buyGemsPopupTemplate, None, nullptr);
    RoundServices::Current().LogEvent("out_of_gems_popup", {});
    if (!popup) return;
    engine::Weak<Popups> self(this);
    // The purchase callbacks are set before Init, so they are in place for whatever Init starts.
    // Started and finished form a pair around the loading screen, which counts its shows; one
    // without the other would leave the count off by one.
    popup->purchaseStartedCallback = [self] {
        if (Popups* p = self.get()) p->ShowLoadingScreen();
    };
    popup->purchaseFinishedCallback = [self] {
        if (Popups* p = self.get()) p->HideLoadingScreen(nullptr);
    };
    popup->purchaseConfirmedCallback = [self] {
        if (Popups* p = self.get()) p->ShowPurchaseConfirmationPopup();
    };
    popup->Init();
    engine::Weak<BuyGemsPopupScript> handle(popup);
    // Set separately from Init because it needs the weak handle to the popup, to start its exit
    // from inside its own callback.
    popup->storeButtonCallback = [self, handle, storeButtonCallback] {
        if (Popups* p = self.get()) p->Registered(PopupType::BuyGemsPopup, false);
        if (BuyGemsPopupScript* b = handle.get()) b->AnimateExit();
        if (storeButtonCallback) storeButtonCallback(StoreScreenManager::GEMS_TAB);
    };
    popup->exitCallback = Closed(PopupType::BuyGemsPopup, nullptr);
    popup->AnimateEnter();
}

void CollectionsRoomPopupsManager::ShowPurchaseConfirmationPopup() {
    auto* popup = Open<PurchaseConfirmationPopupScript>(PopupType::PurchaseConfirmationPopup,
                                                        purchaseConfirmationPopupTemplate, None, nullptr);
    RoundServices::Current().LogEvent("pf5_show_purchasing_popup", {});
    if (!popup) return;
    popup->exitCallback = Closed(PopupType::PurchaseConfirmationPopup, nullptr);
}

// Gives the welcome pack and the daily bundle the same purchase steps as the gems popup: show the
// loading screen, hide it, show the confirmation. The callbacks capture only the manager, so they
// do not depend on the offer popup still being there.
void CollectionsRoomPopupsManager::WireOfferPurchaseFlow(OfferPopupScript& popup) {
    engine::Weak<Popups> self(this);
    popup.SetPurchaseFlowCallbacks(
        [self] {
            if (Popups* p = self.get()) p->ShowLoadingScreen();
        },
        [self] {
            if (Popups* p = self.get()) p->HideLoadingScreen(nullptr);
        },
        [self] {
            if (Popups* p = self.get()) p->ShowPurchaseConfirmationPopup();
        });
}

void CollectionsRoomPopupsManager::ShowWelcomePackPopup() {
    auto* popup = Open<WelcomePackPopupScript>(PopupType::WelcomePackPopup, welcomePackPopupTemplate, None, nullptr);
    if (!popup) return;
    popup->Init();
    WireOfferPurchaseFlow(*popup);
    popup->exitCallback = Closed(PopupType::WelcomePackPopup, nullptr);
}

// Part of the lobby sequence, unlike the welcome pack, so it takes a continuation and drops its
// background during the next-round flow.
void CollectionsRoomPopupsManager::ShowDailyBundlePopup(std::function<void()> closedCallback) {
    auto* popup =
        Open<DailyBundlePopupScript>(PopupType::DailyBundlePopup, dailyBundlePopupTemplate, Sequence, closedCallback);
    if (!popup) return;
    popup->Init();
    WireOfferPurchaseFlow(*popup);
    engine::Weak<Popups> self(this);
    // The caller's callback runs before the kind is registered closed.
    popup->exitCallback = [self, closedCallback] {
        Run(closedCallback);
        if (Popups* p = self.get()) p->Registered(PopupType::DailyBundlePopup, false);
    };
}

// ---- Missions, boxes, notifications, rate us, new lobby, community ----

void CollectionsRoomPopupsManager::ShowDailyMissionsSummaryPopup(std::function<void()> onExitCallback) {
    // There are two ways out. Closing goes straight on with `onExitCallback`; claiming missions
    // plays the key animation first and then goes on with the same callback.
    auto* popup = Open<DailyMissionsSummaryScreenManager>(PopupType::DailyMissionsSummaryPopup,
                                                          dailyMissionsSummaryPopupTemplate, Sequence, onExitCallback);
    if (!popup) return;
    engine::Weak<Popups> self(this);
    // The kind stays registered open during the key animation, so a ShowAuto popup that arrives
    // meanwhile is queued. This callback takes its own copy of `onExitCallback`, which is why the
    // line that sets the exit callback may move the original.
    popup->missionsClaimedCallback = [self, onExitCallback] {
        Popups* p = self.get();
        if (!p) return;
        p->ShowKeyAnimation([self, onExitCallback] {
            if (Popups* again = self.get()) again->Registered(PopupType::DailyMissionsSummaryPopup, false);
            Run(onExitCallback);
        });
    };
    popup->exitCallback = Closed(PopupType::DailyMissionsSummaryPopup, std::move(onExitCallback));
}

// Flies a key to the missions button and then runs `finished`. It does not go through Open and is
// no popup kind, so the caller keeps its own kind open for as long as this lasts. Without a
// template `finished` runs at once.
void CollectionsRoomPopupsManager::ShowKeyAnimation(std::function<void()> finished) {
    engine::ScreenObject* o =
        keyCollectedAnimationTemplate && popupCanvasParent
            ? popupCanvasParent->Instantiate(keyCollectedAnimationTemplate, "KeyCollectedAnimation")
            : nullptr;
    auto* key = o ? o->GetComponent<CollectedKeyPostBingoAnimationScript>() : nullptr;
    if (!key) {
        engine::Log::Warning("CollectionsRoomPopupsManager: no template for the key animation, skipped");
        Run(finished);
        return;
    }
    // The counterpart of SetBackgroundLayerDisabled for an object that is not a popup: during the
    // next-round flow its child named "background" is switched off, if there is one.
    if (nextRoundFlowActive)
        if (engine::ScreenObject* background = o->Find("background")) background->SetActive(false);
    // The target is the centre of the button's rectangle on screen, worked out now because the
    // button's position depends on the layout. If the button is gone, the default position is
    // used.
    engine::Vec2 target{};
    if (engine::ScreenObject* button = missionsButtonTransform.get())
        target = engine::Engine::Current().WorldRect(*button).Center();
    key->MoveKeyToButton(target, std::move(finished));
}

void CollectionsRoomPopupsManager::ShowMysteryBoxesOpeningPopup(std::function<void()> onExitCallback) {
    auto* popup = Open<MysteryBoxesOpeningScreenManager>(PopupType::MysteryBoxesOpeningPopup,
                                                         mysteryBoxesOpeningPopupTemplate, Sequence, onExitCallback);
    if (!popup) return;
    const MysteryBoxesManager* boxes = MysteryBoxesManager::Instance();
    // The number of keys is read at opening and passed by value; without a boxes manager it is 0.
    popup->Init(boxes ? boxes->GetCollectedKeys() : 0);
    popup->exitCallback = Closed(PopupType::MysteryBoxesOpeningPopup, std::move(onExitCallback));
}

// For boxes that become due outside the sequence. If anything is registered open, only the kind is
// queued and no popup is created; otherwise, or without a register, it opens immediately.
void CollectionsRoomPopupsManager::ShowAutoMysteryBoxesOpeningPopup() {
    if (activePopupsManager && activePopupsManager->HasActivePopups()) {
        activePopupsManager->SetPendingPopup(PopupType::MysteryBoxesOpeningPopup);
        return;
    }
    ShowMysteryBoxesOpeningPopup(nullptr);
}

void CollectionsRoomPopupsManager::ShowDailyMissionsPopup(std::function<void()> onExitCallback) {
    auto* popup = Open<DailyMissionsAndMysteryBoxesPopupManager>(PopupType::DailyMissionsPopup,
                                                                 dailyMissionsPopupTemplate, None, onExitCallback);
    if (!popup) return;
    // The currency display is passed as a plain pointer and may be null if the display has gone.
    popup->Init(currenciesHudManager.get());
    popup->exitCallback = Closed(PopupType::DailyMissionsPopup, std::move(onExitCallback));
}

void CollectionsRoomPopupsManager::ShowNotificationsExplainedPopup(std::function<void(bool)> onExitCallback) {
    // Open gets no continuation because this popup's callback takes an answer, which Open cannot
    // supply. The branch below therefore handles the missing template itself.
    auto* popup = Open<NotificationsExplainedPopupScript>(PopupType::NotificationsExplainedPopup,
                                                          notificationsExplainedPopupTemplate, Sequence, nullptr);
    if (!popup) {
        // Neither accepted nor declined: the caller goes on as after a decline.
        if (onExitCallback) onExitCallback(false);
        return;
    }
    // The answer goes through Init, while the exit callback only releases the kind. The sequence
    // is thus continued by the player's answer and not by the exit callback.
    popup->Init(std::move(onExitCallback));
    popup->exitCallback = Closed(PopupType::NotificationsExplainedPopup, nullptr);
}

void CollectionsRoomPopupsManager::ShowRateUsPopup(std::function<void()> callback) {
    auto* popup = Open<RateUsPopupScript>(PopupType::RateUsPopup, rateUsPopupTemplate, Sequence, callback);
    if (!popup) return;
    // Set before Init, so that the continuation is already attached when Init starts its work.
    popup->exitCallback = Closed(PopupType::RateUsPopup, std::move(callback));
    popup->Init();
}

void CollectionsRoomPopupsManager::ShowNewLobbyPopup(std::function<void()> onExitCallback) {
    auto* popup = Open<NewLobbyPopupScript>(PopupType::NewLobbyPopup, newLobbyPopupTemplate, Sequence, onExitCallback);
    if (!popup) return;
    popup->exitCallback = Closed(PopupType::NewLobbyPopup, std::move(onExitCallback));
}

// Opened outside the popup layer and returned to the caller for further setup; null when the
// template is missing.
PlayerCommunityPopupScript* CollectionsRoomPopupsManager::ShowPlayerCommunityPopup() {
    auto* popup = Open<PlayerCommunityPopupScript>(PopupType::PlayerCommunityPopup, playerCommunityPopupTemplate,
                                                   AboveLayer, nullptr);
    if (!popup) return nullptr;
    popup->exitCallback = Closed(PopupType::PlayerCommunityPopup, nullptr);
    return popup;
}

// Opened without the Sequence mark, so it keeps its background during the next-round flow, in
// which the sequence popups drop theirs. The caller gets the screen and attaches the rest; it must
// check for null.
NextRoundScreenScript* CollectionsRoomPopupsManager::ShowNextRoundScreen() {
    auto* screen = Open<NextRoundScreenScript>(PopupType::NextRoundScreen, nextRoundScreenTemplate, None, nullptr);
    if (!screen) return nullptr;
    screen->exitCallback = Closed(PopupType::NextRoundScreen, nullptr);
    return screen;
}

// ---- Tournaments ----

DailyTournamentPopupScript* CollectionsRoomPopupsManager::ShowDailyTournamentsPopup(
    std::function<void()> onExitCallback) {
    auto* popup = Open<DailyTournamentPopupScript>(PopupType::DailyTournamentsPopup, dailyTournamentsPopupTemplate,
                                                   None, onExitCallback);
    if (!popup) return nullptr;
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    engine::Weak<Popups> self(this);
    // The leaderboard is given once at opening, null without a tournaments manager. The tier for
    // the info screen is instead looked up at each tap, so it reflects the tier at that moment,
    // with 0 as the fallback.
    popup->Init(tournaments ? tournaments->currentTierLeaderboardData : nullptr, [self] {
        const DailyTournamentsManager* t = DailyTournamentsManager::Instance();
        if (Popups* p = self.get()) p->ShowTiersInfoScreen(t ? t->GetPlayerCurrentTierId() : 0);
    });
    popup->rowClickedCallback = [self](const LeaderboardPlayerData& row) {
        Popups* p = self.get();
        if (!p) return;
        // A tap on the player's own row opens the editable profile; another row opens that
        // player's profile. Without a data saver no row can be recognised as the player's own.
        const MasterDataSaver* store = MasterDataSaver::Instance();
        // The row's account id serves only this test and the other player's profile request.
        if (store && row.playerID == store->playerID) p->ShowProfileAndSettingsPopup();
        else p->ShowLeaderboardPlayerProfilePopup(row);
    };
    engine::Weak<DailyTournamentPopupScript> handle(popup);
    // There is a single listener slot, which this popup fills while it is open, so that a new name
    // or avatar chosen from its own row shows up in the leaderboard. The exit callback empties it
    // again.
    profileChangedListener = [handle] {
        if (DailyTournamentPopupScript* t = handle.get()) t->UpdatePlayerRow();
    };
    popup->exitCallback = [self, onExitCallback] {
        if (Popups* p = self.get()) {
            p->profileChangedListener = nullptr;
            p->Registered(PopupType::DailyTournamentsPopup, false);
        }
        Run(onExitCallback);
    };
    return popup;
}

void CollectionsRoomPopupsManager::ShowTournamentResultsPopup(std::function<void()> onExitCallback) {
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    const TournamentResultData* pending = tournaments ? tournaments->GetTournamentResultData() : nullptr;
    if (!pending) {
        // Nothing to claim: no popup, and the caller goes on at once.
        Run(onExitCallback);
        return;
    }
    // A copy, because the exit callback uses the result after the reward may have been claimed,
    // when the manager's pending entry need not exist any longer.
    const TournamentResultData result = *pending;
    auto* popup = Open<TournamentsResultsPopupScript>(PopupType::TournamentResultsPopup, tournamentResultsPopupTemplate,
                                                      Sequence, onExitCallback);
    if (!popup) return;
    // Both flags are set only once the popup really exists, so a missing template leaves them as
    // they were.
    tournamentResultsPopupActivated = true;
    // A lower tier id is a better tier: moving from 3 to 2 gives 2 < 3 and counts as a promotion,
    // while 3 to 4 or staying at 3 does not.
    promotedInLastTournamentResult = result.nextTierId < result.curTierId;
    engine::Weak<Popups> self(this);
    popup->Init(result, [self] {
        const DailyTournamentsManager* t = DailyTournamentsManager::Instance();
        if (Popups* p = self.get()) p->ShowTiersInfoScreen(t ? t->GetPlayerCurrentTierId() : 0);
    });
    // Captures nothing and works only on the tournaments manager, so a claim does not depend on
    // this popup manager. The two positions are where the flying tickets and coins start.
    popup->onClaimCallback = [](int rewardId, engine::Vec2 ticketsIcon, engine::Vec2 coinsIcon) {
        if (DailyTournamentsManager* t = DailyTournamentsManager::Instance())
            t->ClaimDailyTournamentReward(rewardId, TOURNAMENT_FLYING_ICONS, TOURNAMENT_FLYING_ICONS, ticketsIcon,
                                          coinsIcon);
    };
    popup->exitCallback = [self, result, onExitCallback] {
        Popups* p = self.get();
        if (!p) return;
        // Any change of tier leads to the next screen, downwards as well: 3 to 2 and 3 to 4 both
        // show it, and only an unchanged tier goes straight on to the caller.
        if (result.curTierId != result.nextTierId) {
            // The promotion screen is open before the results close, so that nothing queued slips in
            // between; the caller waits for the promotion screen.
            p->ShowTournamentPromotedScreen(result, onExitCallback);
            p->Registered(PopupType::TournamentResultsPopup, false);
            return;
        }
        p->Registered(PopupType::TournamentResultsPopup, false);
        Run(onExitCallback);
    };
}

// Queues or opens by the same test as the mystery boxes. When queued, only the kind is remembered,
// so `closedCallback` is used only if the popup opens right away.
void CollectionsRoomPopupsManager::ShowAutoTournamentResultsPopup(std::function<void()> closedCallback) {
    if (activePopupsManager && activePopupsManager->HasActivePopups()) {
        activePopupsManager->SetPendingPopup(PopupType::TournamentResultsPopup);
        return;
    }
    ShowTournamentResultsPopup(std::move(closedCallback));
}

void CollectionsRoomPopupsManager::ShowTournamentPromotedScreen(const TournamentResultData& result,
                                                                std::function<void()> exitCallback) {
    auto* popup = Open<TournamentPromotionPopupScript>(PopupType::TournamentPromotionScreen,
                                                       tournamentPromotionPopupTemplate, None, exitCallback);
    if (!popup) return;
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    // Without a tournaments manager the screen gets an empty list of tiers, so it must cope with
    // having none to draw.
    popup->Init(tournaments ? tournaments->GetTournamentTiers() : std::vector<TierData>{}, result);
    popup->exitCallback = Closed(PopupType::TournamentPromotionScreen, std::move(exitCallback));
}

// Reached from the daily tournaments and results popups, which stay open beneath it; that is why
// it is created above the popup layer.
void CollectionsRoomPopupsManager::ShowTiersInfoScreen(int playerTierId) {
    auto* popup =
        Open<TournamentTiersScreenScript>(PopupType::TiersInfoScreen, tiersInfoScreenTemplate, AboveLayer, nullptr);
    if (!popup) return;
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    popup->Init(tournaments ? tournaments->GetTournamentTiers() : std::vector<TierData>{}, playerTierId);
    popup->exitCallback = Closed(PopupType::TiersInfoScreen, nullptr);
}

void CollectionsRoomPopupsManager::ShowLeaderboardPlayerProfilePopup(
    const LeaderboardPlayerData& leaderboardPlayerData) {
    auto* popup = Open<LeaderboardPlayerProfilePopupScript>(PopupType::LeaderboardPlayerProfilePopup,
                                                            leaderboardPlayerProfilePopupTemplate, None, nullptr);
    if (!popup) return;
    popup->Init(leaderboardPlayerData);
    popup->exitCallback = Closed(PopupType::LeaderboardPlayerProfilePopup, nullptr);
}

// ---- Loading screen and logo ----

void CollectionsRoomPopupsManager::ShowLoadingScreen() {
    ++loadingScreenShows;
    if (currentLoadingScreen) return;
    auto* screen = Open<LoadingScreenScript>(PopupType::LoadingScreen, loadingScreenTemplate, None, nullptr);
    if (!screen) return;
    currentLoadingScreen = engine::Weak<PopupAnimator>(screen);
    screen->AnimateEnter();
}

// Takes back one show. With a count of 2 the first hide leaves 1, keeps the overlay and runs the
// callback at once; the second reaches 0, closes the overlay and runs the callback when the exit
// animation has ended.
void CollectionsRoomPopupsManager::HideLoadingScreen(std::function<void()> callback) {
    PopupAnimator* screen = currentLoadingScreen.get();
    if (!screen) {
        // No overlay exists, for instance because its template was missing when it was shown.
        // Resetting the count keeps those shows from holding up a later overlay.
        loadingScreenShows = 0;
        return;
    }
    if (--loadingScreenShows > 0) {
        // Another show still holds the overlay.
        Run(callback);
        return;
    }
    loadingScreenShows = 0;
    // The kind is released when the exit begins, not when the animation ends.
    Registered(PopupType::LoadingScreen, false);
    screen->exitAnimationFinishedCallback = std::move(callback);
    screen->AnimateExit();
    // Forgotten at once, although the object is still animating out, so that a new show creates a
    // fresh overlay instead of relying on the one that is leaving.
    currentLoadingScreen = {};
}

// The callback runs after a fixed time and is not tied to the end of the animation, so the caller
// waits equally long when the template is missing. The logo is not entered in the register.
void CollectionsRoomPopupsManager::ShowLogoAnimation(std::function<void()> callback) {
    if (logoAnimationTemplate && popupCanvasParent)
        popupCanvasParent->Instantiate(logoAnimationTemplate, "LogoAnimation");
    else engine::Log::Warning("CollectionsRoomPopupsManager: no template for the logo animation, skipped");
    engine::Engine::Current().sequencer().DelayedCall(LOGO_ANIMATION_SECONDS, std::move(callback))->SetOwner(this);
}

// ---- Power-ups ----

void CollectionsRoomPopupsManager::ShowPowerUpSelectorScreen(PowerUpType selectedPowerUpId,
                                                             std::function<void()> onExitCallback) {
    auto* selector = Open<PowerUpSelectorScreenManager>(PopupType::PowerUpSelectorScreen, powerUpSelectorTemplate, None,
                                                        onExitCallback);
    if (!selector) return;
    // The exit callback is attached in full before the tutorial is considered, so the selector
    // closes properly whether or not a tutorial starts.
    selector->Init(selectedPowerUpId);
    engine::Weak<Popups> self(this);
    selector->SetOnDemoButtonClickedCallback([self] {
        if (Popups* p = self.get()) p->ShowPowerUpDemoScreen(nullptr);
    });
    // The tutorial is finished here if the player leaves the selector while it is still active,
    // after the caller's callback has run. Otherwise it would stay active and start again at the
    // next opening.
    selector->exitCallback = [self, onExitCallback] {
        if (Popups* p = self.get()) p->Registered(PopupType::PowerUpSelectorScreen, false);
        Run(onExitCallback);
        if (GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
            tutorials && tutorials->powerUpTutorialActive)
            tutorials->FinishPowerUpUnlockTutorial();
    };
    // From here on only the power-up tutorial is concerned; in ordinary use the selector is
    // complete at this point.
    GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
    if (!tutorials || !tutorials->powerUpTutorialActive) return;
    const PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance();
    const PowerUpType newPowerUp = catalogue ? catalogue->GetNewUnlockedPowerUpId() : PowerUpType::none;
    if (!selector->HasCardOf(newPowerUp)) {
        // No card to point at: no overlay, and the tutorial is over.
        tutorials->FinishPowerUpUnlockTutorial();
        return;
    }
    StartSelectorTutorial(selector, newPowerUp);
}

// Guides the player in two steps: first to the card of the new power-up, then, once that card is
// tapped, to the equip button. Each step shows its overlay after a delay, and both delayed calls
// are owned by the selector.
void CollectionsRoomPopupsManager::StartSelectorTutorial(PowerUpSelectorScreenManager* selector,
                                                         PowerUpType newPowerUp) {
    selector->SetNewPowerUpTutorialActive(newPowerUp, true);
    // Taps stay locked until the first overlay appears; otherwise the player could tap a card
    // before being shown which one.
    selector->SetTapLocked(true);
    engine::Weak<PowerUpSelectorScreenManager> handle(selector);
    engine::ScreenObject* canvas = popupCanvasParent;
    auto& sequencer = engine::Engine::Current().sequencer();
    sequencer
        .DelayedCall(
            SELECTOR_TUTORIAL_DELAY,
            [handle, newPowerUp, canvas] {
                // The selector may have been closed during the delay, so it is looked up again.
                // The card's position is also asked for only now, when the overlay is about to
                // point at it.
                PowerUpSelectorScreenManager* s = handle.get();
                GameTutorialsManager* t = GameTutorialsManager::Instance();
                if (!s || !t) return;
                s->SetTapLocked(false);
                t->ShowPowerUpSelectionTutorial(s->GetTutorialCardScreenPosition(newPowerUp), canvas);
            },
            true)
        ->SetOwner(selector);
    selector->SetTutorialCardClickedCallback([handle, newPowerUp, canvas] {
        PowerUpSelectorScreenManager* s = handle.get();
        GameTutorialsManager* t = GameTutorialsManager::Instance();
        if (!s || !t) return;
        // The first step is cleared away, its mark and overlay included, before the equip button
        // is enabled and the second overlay is scheduled, so the two overlays are not up together.
        s->FinishTutorialCardTutorial();
        s->SetNewPowerUpTutorialActive(newPowerUp, false);
        t->DestroyActiveTutorialScreen();
        s->SetTutorialEquipButtonActive(true);
        engine::Engine::Current()
            .sequencer()
            .DelayedCall(EQUIP_TUTORIAL_DELAY,
                         [handle, newPowerUp, canvas] {
                             PowerUpSelectorScreenManager* again = handle.get();
                             GameTutorialsManager* tm = GameTutorialsManager::Instance();
                             // The second overlay points at the equip button as well as the card,
                             // so it is skipped if the selector has no such button.
                             if (!again || !tm || !again->equipButton) return;
                             tm->ShowPowerUpEquipTutorial(
                                 again->GetTutorialCardScreenPosition(newPowerUp),
                                 engine::Engine::Current().WorldRect(*again->equipButton).Center(), canvas);
                         })
            ->SetOwner(s);
    });
}

// Created above the popup layer because the selector that opens it stays open underneath. From
// there it is opened with no continuation, and closing it only releases its kind.
void CollectionsRoomPopupsManager::ShowPowerUpDemoScreen(std::function<void()> onExitCallback) {
    auto* demo =
        Open<PowerUpDemoScreenScript>(PopupType::PowerUpDemoScreen, powerUpDemoTemplate, AboveLayer, onExitCallback);
    if (!demo) return;
    demo->exitCallback = Closed(PopupType::PowerUpDemoScreen, std::move(onExitCallback));
}
