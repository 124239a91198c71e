/*
 * Builds the lobby's screen tree in code and connects its parts to the CollectionsRoomManager.
 * BuildCollectionsRoomScreen makes the lobby object first, then the currencies strip, bars, store
 * layer, popup layer, map, update prompt, rewards screen, pre-round screen and tap blocker,
 * leaving handles to them in the lobby's fields. Popups and the store are handed over only as
 * templates, to be made when they are needed. Button listeners hold weak handles and look up their
 * target at the tap, so a button can be wired before the part it opens exists. Order matters,
 * since later siblings draw over earlier ones.
 */
#include "lobby/CollectionsRoomScreenBuilder.h"

#include "core/GlobalVars.h"

#include <array>
#include <cctype>
#include <string>

#include "collections/ChestRewardsManager.h"
#include "collections/CollectionUnlockedPopupScript.h"
#include "collections/CollectionUnlockedWithPowerupPopupScript.h"
#include "collections/CollectionsMapLayout.h"
#include "collections/CraftingPopupTemplates.h"
#include "collections/MilestoneMaterialsPanelScript.h"
#include "collections/PlayerMarkerScript.h"
#include "collections/PostBingoChestRewardScript.h"
#include "collections/RewardSequenceTemplates.h"
#include "collections/RewardsScreenManager.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "core/widgets/BingoLogoAnimationScript.h"
#include "core/widgets/ButtonLook.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/ObjectPosition.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "engagement/CollectedKeyPostBingoAnimationScript.h"
#include "engagement/EngagementPopups.h"
#include "engagement/MysteryBoxesOpeningScreenManager.h"
#include "lobby/CollectionsRoomManager.h"
#include "lobby/CollectionsRoomPopupsManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/InAppUpdateManager.h"
#include "lobby/LobbyHudLayout.h"
#include "lobby/LobbyMapAvatars.h"
#include "lobby/NextRoundScreenScript.h"
#include "lobby/PlayerAvatarPopupScript.h"
#include "lobby/PlayerCommunityButtonScript.h"
#include "lobby/PlayerCommunityPopupScript.h"
#include "lobby/PlayerLevelHudScript.h"
#include "lobby/PlayerUsernamePopupScript.h"
#include "lobby/ProfileAndSettingsPopupScript.h"
#include "lobby/RewardedVideoButtonScript.h"
#include "lobby/SaveProfileIDManager.h"
#include "lobby/SaveQRCodeNotifyManager.h"
#include "lobby/SmallLobbyPopups.h"
#include "lobby/StoreButtonScript.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/ui.h"
#include "round/PreBingoScreenLayout.h"
#include "round/PreBingoScreenManager.h"
#include "store/StorePopups.h"
#include "tournaments/DailyTournamentButtonScript.h"
#include "tournaments/DailyTournamentPopupScript.h"
#include "tournaments/LeaderboardPlayerProfilePopupScript.h"
#include "tournaments/TournamentPromotionPopupScript.h"
#include "tournaments/TournamentTiersScreenScript.h"
#include "tournaments/TournamentsResultsPopupScript.h"

namespace {

using engine::Color;
using Lobby = engine::Weak<CollectionsRoomManager>;

using look::kButton;
constexpr Color kBlue{0.45f, 0.75f, 0.98f, 1};
constexpr Color kPurple{0.6f, 0.4f, 0.95f, 1};

// Binds a button to an action on the lobby. The button must not be null, because it is used at
// once; the action receives the live room as its argument, so it needs no pointer to the lobby of
// its own.
template <class F>
void OnTap(engine::Button* button, Lobby lobby, F action) {
    // The listener keeps copies of the weak handle and the action. A tap that arrives after the
    // lobby is gone finds an empty handle and does nothing, and the button does not keep the lobby
    // alive.
    button->onClick.AddListener([lobby, action] {
        if (CollectionsRoomManager* room = lobby.get()) action(*room);
    });
}

// A "+" on a counter of the currencies strip opens the store on that currency's tab.
void PlusButton(engine::Weak<engine::Text> amount, const char* name, int tab, Lobby lobby) {
    // The counter is found as the parent of its amount text, so the strip's builder has to keep
    // the text a direct child of the counter. With no text or no parent the counter simply gets no
    // button.
    engine::Text* text = amount.get();
    engine::ScreenObject* counter = text ? text->object().parent() : nullptr;
    if (!counter) return;
    // The position is relative to the counter, so the button moves with it. The tab is captured by
    // value, because the listener runs long after this call has returned.
    OnTap(engine::MakeButton(counter, name, {135, 0}, {60, 60}, "+", {0.3f, 0.8f, 0.3f, 1}), lobby,
          [tab](CollectionsRoomManager& room) { room.ShowStoreScreen(tab); });
}

// Returns a function rather than an object: the body runs on the root of each new copy, so nothing
// of the logo exists until the template is instantiated.
engine::Prefab LogoTemplate() {
    return [](engine::ScreenObject& root) {
        root.rect.Stretch();
        root.AddComponent<engine::Image>()->color = {0.1f, 0.05f, 0.25f, 1};
        engine::MakeImage(&root, "Logo", {0, 0}, {700, 400}, Color::White(), "bingo_logo")->raycastTarget = false;
        root.AddComponent<BingoLogoAnimationScript>();
    };
}

// Fills each template field that CollectionsRoomPopupsManager declares. A new kind of popup needs
// its line here as well, since a kind without a template is registered closed again and shows
// nothing. These are only recipes; no popup is made while the lobby is being built.
void SetTemplates(CollectionsRoomPopupsManager& p) {
    p.buyCoinsPopupTemplate = SmallPopup::Template<BuyCoinsPopupScript>("Buy coins", false);
    p.buyTicketsPopupTemplate = SmallPopup::Template<BuyTicketsPopupScript>("Buy tickets", false);
    p.buyGemsPopupTemplate = SmallPopup::Template<BuyGemsPopupScript>("Buy gems", false);
    p.purchaseConfirmationPopupTemplate = SmallPopup::Template<PurchaseConfirmationPopupScript>("Purchase complete");
    p.collectionUnlockedPopupTemplate = RewardSequenceTemplates::CollectionUnlockedPopup();
    p.collectionUnlockedWithPowerUpPopupTemplate = RewardSequenceTemplates::CollectionUnlockedWithPowerupPopup();
    p.dailyMissionsSummaryPopupTemplate = DailyMissionsSummaryScreenManager::Template();
    p.mysteryBoxesOpeningPopupTemplate = MysteryBoxesOpeningScreenManager::Template();
    p.dailyMissionsPopupTemplate = DailyMissionsAndMysteryBoxesPopupManager::Template();
    p.notificationsExplainedPopupTemplate = SmallPopup::Template<NotificationsExplainedPopupScript>("Notifications");
    p.dailyTournamentsPopupTemplate = SmallPopup::Template<DailyTournamentPopupScript>("Daily tournament");
    p.tournamentResultsPopupTemplate = SmallPopup::Template<TournamentsResultsPopupScript>("Tournament results");
    p.tournamentPromotionPopupTemplate = SmallPopup::Template<TournamentPromotionPopupScript>("New tier");
    p.tiersInfoScreenTemplate = SmallPopup::Template<TournamentTiersScreenScript>("Tiers");
    p.rateUsPopupTemplate = SmallPopup::Template<RateUsPopupScript>("Rate us");
    p.collectionCompletedPopupTemplate = CraftingPopupTemplates::CollectionCompletedPopup();
    p.collectionsCraftingPopupTemplate = CraftingPopupTemplates::CollectionsCraftingPopup();
    p.milestoneAndInventoryPopupTemplate = CraftingPopupTemplates::MilestoneAndInventoryPopup();
    p.powerUpSelectorTemplate = PreBingoScreenLayout::PowerUpSelectorTemplate();
    p.keyCollectedAnimationTemplate = CollectedKeyPostBingoAnimationScript::Template();
    p.profileAndSettingsPopupTemplate = SmallPopup::Template<ProfileAndSettingsPopupScript>("Profile");
    p.usernamePopupTemplate = SmallPopup::Template<PlayerUsernamePopupScript>("Your name");
    p.avatarPopupTemplate = SmallPopup::Template<PlayerAvatarPopupScript>("Your picture");
    p.levelUpPopupTemplate = SmallPopup::Template<LevelUpPopupScript>("Level up!");
    p.loadingScreenTemplate = SmallPopup::Template<LoadingScreenScript>("Please wait", false);
    // Takes the local template instead of a SmallPopup one, because the logo covers the full
    // screen and has no popup frame or title.
    p.logoAnimationTemplate = LogoTemplate();
    p.welcomePackPopupTemplate = SmallPopup::Template<WelcomePackPopupScript>("Welcome pack");
    p.dailyBundlePopupTemplate = SmallPopup::Template<DailyBundlePopupScript>("Daily bundle");
    p.newLobbyPopupTemplate = SmallPopup::Template<NewLobbyPopupScript>("New lobby");
    p.powerUpDemoTemplate = PreBingoScreenLayout::PowerUpDemoTemplate();
    p.playerCommunityPopupTemplate = SmallPopup::Template<PlayerCommunityPopupScript>("Community");
    p.nextRoundScreenTemplate = SmallPopup::Template<NextRoundScreenScript>("Next round in", false);
    p.unusedMaterialsPopupTemplate = SmallPopup::Template<UnusedMaterialsPopupScript>("Leftover materials");
    p.leaderboardPlayerProfilePopupTemplate = SmallPopup::Template<LeaderboardPlayerProfilePopupScript>("Player");
}

}  // namespace

namespace {

using engine::Color;

// An alpha of 0.92 lets a trace of the lobby show through behind the rewards.
constexpr Color kBackdrop{0.05f, 0.03f, 0.12f, 0.92f};
using look::kPanel;
constexpr Color kWhite = Color::White();
// The position of a name is also the index into materialsCounter and materialIconTemplates, so
// reordering the list shifts both. The names serve as object names and, after "material_", as
// sprite names: index 2 gives "material_rare".
constexpr std::array<const char*, 5> kRarityNames{"common", "uncommon", "rare", "legendary", "unique"};

// A button at the bottom edge, whose anchored y the screen animates; it fades as a group.
engine::ScreenObject* BottomButton(engine::ScreenObject* parent, const std::string& name, float x,
                                   const std::string& label, RewardsScreenManager* screen,
                                   void (RewardsScreenManager::*handler)()) {
    // The handler is a member function pointer, so one helper serves the open-all, claim and
    // continue buttons, which differ only in name, label and handler.
    engine::Button* button = engine::MakeButton(parent, name, {x, 115}, {420, 130}, label, kButton);
    engine::ScreenObject* o = button->objectPtr();
    // Equal minimum and maximum anchors pin the button to the middle of the bottom edge without
    // stretching it, so the y of 115 counts up from that edge whatever the screen's height.
    o->rect.anchorMin = o->rect.anchorMax = {0.5f, 0};
    o->AddComponent<engine::CanvasGroup>();
    engine::Weak<RewardsScreenManager> handle(screen);
    // The screen is held weakly and checked at the tap, so a listener that outlives the screen
    // calls nothing.
    button->onClick.AddListener([handle, handler] {
        if (RewardsScreenManager* s = handle.get()) (s->*handler)();
    });
    return o;
}

// A reward row: a fading group with an animator, its content first with "icon" and "amount text".
engine::ScreenObject* RewardRow(engine::ScreenObject* parent, const std::string& name, float y, const std::string& icon,
                                engine::Weak<engine::Text>& label) {
    // The row is returned and its amount text goes out through `label`, so a caller gets both
    // handles from one call. The group and the animator sit on the row, while the visible parts
    // hang under "content", which leaves the row itself free to be faded as one.
    engine::ScreenObject* row = engine::MakeObject(parent, name, {0, y}, {600, 130});
    row->AddComponent<engine::CanvasGroup>();
    row->AddComponent<engine::Animator>();
    engine::ScreenObject* content = engine::MakeObject(row, "content", {0, 0}, {600, 130});
    engine::MakeImage(content, "icon", {-120, 0}, {120, 120}, kWhite, icon)->raycastTarget = false;
    // "x0" is a placeholder until the rewards screen writes the real amount through the label
    // handle. Left alignment keeps the "x" beside the icon however many digits follow.
    engine::Text* amount = engine::MakeText(content, "amount text", {90, 0}, {300, 100}, "x0", 64);
    amount->alignment = engine::TextAnchor::MiddleLeft;
    amount->color = kWhite;  // on the dark backdrop
    label = engine::Weak<engine::Text>(amount);
    return row;
}

// A round chest on the rewards screen: the chest art of the milestone chests with captions and an open button.
engine::Prefab PostBingoChestTemplate(ChestType kind) {
    // The type's name does two jobs: unchanged it is the caption, and in lower case it picks the
    // art, so a name "Golden" gives "chest_golden". Changing what ChestTypeName returns therefore
    // changes the art that is looked up.
    const std::string name = ChestRewardsManager::ChestTypeName(kind);
    std::string lower = name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const engine::Prefab art = RewardSequenceTemplates::ChestTemplate("chest_" + lower);
    // The art template and the name are captured by value, so the returned template stays usable
    // after this function's locals are gone.
    return [art, name](engine::ScreenObject& root) {
        // The art has to run first: the lookups below search for children that it creates, and it
        // must supply one called "parent".
        art(root);
        // The same size as a cell of the rewards grid, 250 by 380. If one changes, the other and
        // the spotlight below should change with it.
        root.rect.sizeDelta = {250, 380};
        engine::ScreenObject* parent = root.Find("parent");
        // Only the art is shrunk. The title, amount and button are children of the root, so they
        // keep their full size.
        parent->rect.localScale = {0.38f, 0.38f};
        // Shown when the chest opens.
        if (engine::ScreenObject* panel = parent->Find("Rewards Panel")) panel->SetActive(false);
        auto* chest = root.AddComponent<PostBingoChestRewardScript>();
        // The art brings a caption of its own, which is hidden because the title made just below
        // replaces it.
        if (engine::ScreenObject* caption = parent->Find("reward name text")) caption->SetActive(false);
        engine::Text* title = engine::MakeText(&root, "title", {0, 165}, {250, 50}, name, 36);
        engine::Text* amount = engine::MakeText(&root, "amount", {0, 125}, {250, 40}, "Chest", 28);
        chest->titleText = engine::Weak<engine::Text>(title);
        chest->amountText = engine::Weak<engine::Text>(amount);
        chest->parentObject = engine::Weak<engine::ScreenObject>(parent);
        chest->chestParent = engine::Weak<engine::ScreenObject>(parent->Find("chest"));
        chest->chestRewardsParent = engine::Weak<engine::ScreenObject>(parent->Find("Rewards Panel"));
        // A path through nested children: the grid is where the materials from an opened chest
        // belong. It is found even though the panel above it was switched off.
        chest->chestMaterialsParent = engine::Weak<engine::ScreenObject>(parent->Find("Rewards Panel/container/grid"));
        engine::Button* open = engine::MakeButton(&root, "OpenButton", {0, -150}, {200, 76}, "OPEN", kButton);
        open->objectPtr()->AddComponent<engine::CanvasGroup>();
        engine::Weak<PostBingoChestRewardScript> handle(chest);
        // The chest script is held weakly, so a tap on a button whose script is already gone does
        // nothing.
        open->onClick.AddListener([handle] {
            if (PostBingoChestRewardScript* c = handle.get()) c->OnButtonClicked();
        });
        chest->button = engine::Weak<engine::ScreenObject>(open->objectPtr());
        // Stored as a template and not built here, so the chest has no light until its script
        // makes one. The light ignores taps, so it cannot block the open button beneath it.
        chest->spotlightTemplate = [](engine::ScreenObject& light) {
            light.rect.sizeDelta = {250, 380};
            engine::MakeImage(&light, "light", {0, 0}, {250, 380}, {1, 0.95f, 0.7f, 0.12f})->raycastTarget = false;
        };
    };
}

// The milestone panel: a counter per rarity and the milestone's reward, and its completed face.
MilestoneMaterialsPanelScript* MaterialsPanel(engine::ScreenObject* parent) {
    // The panel slides in and out along its own x at y 0: a holder gives it its place.
    engine::ScreenObject* holder = engine::MakeObject(parent, "MilestoneMaterials", {0, -610}, {1000, 330});
    // This is the object that carries the script and slides, so it starts at 0, 0 inside the
    // holder. Moving the panel on the screen means moving the holder.
    engine::ScreenObject* root = engine::MakeObject(holder, "MilestoneMaterialsPanel", {0, 0}, {1000, 330});
    auto* panel = root->AddComponent<MilestoneMaterialsPanelScript>();
    // The two faces, "milestone" and "completed", have the same size and place under one root; the
    // script has a handle to each, so it can swap them without touching the sliding.
    engine::ScreenObject* face = engine::MakeObject(root, "milestone", {0, 0}, {1000, 330});
    engine::MakeImage(face, "panel", {0, 0}, {1000, 330}, kPanel);
    panel->milestoneMaterialsPanel = engine::Weak<engine::ScreenObject>(face);
    for (std::size_t r = 0; r < kRarityNames.size(); ++r) {
        const std::string rarity = kRarityNames[r];
        // The counters step 150 units to the right from -380: common is at -380, rare at -80 and
        // unique at 220. That leaves the right end of the 1000-wide panel for the reward at 400.
        engine::ScreenObject* counter =
            engine::MakeObject(face, rarity, {-380 + 150.0f * static_cast<float>(r), 20}, {140, 200});
        counter->AddComponent<engine::Animator>();
        // Made before the icon, so it lies behind it; the other four rarities have no background.
        if (rarity == "unique")
            engine::MakeImage(counter, "material background", {0, 20}, {130, 130}, kWhite, "material_background");
        engine::MakeImage(counter, "material icon", {0, 20}, {120, 120}, kWhite, "material_" + rarity);
        // Lies over the icon and dims it when switched on. It starts off, as does the check mark
        // that follows, so a new counter looks neither dimmed nor completed.
        engine::MakeImage(counter, "material dark layer", {0, 20}, {120, 120}, {0, 0, 0, 0.4f})
            ->object()
            .SetActive(false);
        engine::MakeImage(counter, "completed icon", {45, 65}, {50, 50}, kWhite, "check_mark")
            ->object()
            .SetActive(false);
        engine::MakeText(counter, "amount", {0, -75}, {140, 50}, "0/0", 34);
        // The loop index ties the counter to its rarity, so materialsCounter must have room for as
        // many entries as kRarityNames.
        panel->materialsCounter[r] = engine::Weak<engine::ScreenObject>(counter);
    }
    panel->rewardImage =
        engine::Weak<engine::Image>(engine::MakeImage(face, "reward", {400, 20}, {140, 140}, kWhite, "reward_coins"));
    // Starts empty, since the amount depends on the milestone that the panel is later given.
    panel->rewardAmountText =
        engine::Weak<engine::Text>(engine::MakeText(face, "reward amount", {400, -75}, {160, 50}, "", 34));
    panel->rewardAmountText->color = kWhite;
    engine::ScreenObject* done = engine::MakeObject(root, "completed", {0, 0}, {1000, 330});
    engine::MakeImage(done, "panel", {0, 0}, {1000, 330}, kPanel);
    engine::MakeText(done, "text", {0, 0}, {900, 80}, "COLLECTION COMPLETED", 48)->color = kWhite;
    // Hidden at first; otherwise it would cover the milestone face, being the later sibling.
    done->SetActive(false);
    panel->completedCollectionPanel = engine::Weak<engine::ScreenObject>(done);
    return panel;
}

}  // namespace

// Builds the screen that presents a round's rewards and returns its manager, with the root
// switched off. The manager is created before the controls because the buttons and reward rows
// need it, and its templates are filled before the collected row copies them.
RewardsScreenManager* BuildRewardsScreen(engine::Screen& screen) {
    engine::ScreenObject* root = screen.CreateRoot("RewardsScreen");
    root->rect.Stretch();
    // One below the constant, so that the currencies strip, when raised to that order, draws over
    // this screen and its counters stay visible.
    root->AddComponent<engine::Canvas>()->sortingOrder = CurrenciesHudManager::REWARDS_SCREEN_SORTING_ORDER - 1;
    root->AddComponent<engine::AudioSource>();
    SafeAreaUIFixer::AddToCanvasRegion(*root);
    auto* rewards = root->AddComponent<RewardsScreenManager>();
    engine::Image* backdrop = engine::MakeImage(root, "Background", {0, 0}, {0, 0}, kBackdrop);
    backdrop->objectPtr()->rect.Stretch();
    rewards->background = engine::Weak<engine::Image>(backdrop);
    rewards->titleText =
        engine::Weak<engine::Text>(engine::MakeText(root, "Title", {0, 630}, {1000, 110}, "ROUND REWARDS", 72));

    // One statement fills two fields: RewardRow writes the amount text into the field passed by
    // reference, and the row it returns becomes the parent handle. The three rows stand 150 apart,
    // at 300, 150 and 0.
    rewards->xpRewardParent =
        engine::Weak<engine::ScreenObject>(RewardRow(root, "XpReward", 300, "xp_icon", rewards->xpAmountText));
    rewards->ticketsRewardParent = engine::Weak<engine::ScreenObject>(
        RewardRow(root, "TicketsReward", 150, "tickets_icon", rewards->ticketsAmountText));
    rewards->coinsRewardParent =
        engine::Weak<engine::ScreenObject>(RewardRow(root, "CoinsReward", 0, "coins_icon", rewards->coinsAmountText));

    // Sized for two rows of four chests: four cells of 250 with three gaps of 10 take 1030 of the
    // 1040 width, and two cells of 380 with one gap take 770 of the 780 height. Bigger cells or
    // more columns would spill over.
    engine::ScreenObject* grid = engine::MakeObject(root, "RewardsGrid", {0, 200}, {1040, 780});
    auto* layout = grid->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Grid;
    layout->cellSize = {250, 380};
    layout->columns = 4;
    layout->spacing = 10;
    rewards->rewardsGridParent = engine::Weak<engine::ScreenObject>(grid);
    // The enum value is the index, so chestTemplates can be read directly by chest type. A new
    // type has to be added to this list, or its slot stays empty.
    for (ChestType kind : {ChestType::Wooden, ChestType::Bronze, ChestType::Silver, ChestType::Golden,
                           ChestType::Platinum, ChestType::Unique})
        rewards->chestTemplates[static_cast<std::size_t>(kind)] = PostBingoChestTemplate(kind);
    // This must come before the collected materials below, which are instantiated from these very
    // templates.
    for (std::size_t r = 0; r < kRarityNames.size(); ++r)
        rewards->materialIconTemplates[r] =
            RewardSequenceTemplates::RewardIconTemplate(std::string("material_") + kRarityNames[r]);

    engine::ScreenObject* collected = engine::MakeObject(root, "CollectedMaterials", {0, -330}, {1000, 200});
    collected->AddComponent<engine::CanvasGroup>();
    for (std::size_t r = 0; r < kRarityNames.size(); ++r) {
        // The copy is named after its rarity, without the "material_" prefix that the template's
        // sprite name has.
        engine::ScreenObject* child = collected->Instantiate(rewards->materialIconTemplates[r], kRarityNames[r]);
        // Spreads the five icons evenly about the centre, 200 apart: the first is at -400, the
        // middle one at 0 and the last at 400.
        child->rect.anchoredPosition = {-400 + 200.0f * static_cast<float>(r), 0};
    }
    rewards->collectedMaterialsParent = engine::Weak<engine::ScreenObject>(collected);
    rewards->materialsPanelScript = engine::Weak<MilestoneMaterialsPanelScript>(MaterialsPanel(root));

    rewards->openAllButton = engine::Weak<engine::ScreenObject>(
        BottomButton(root, "OpenAllButton", 0, "OPEN ALL", rewards, &RewardsScreenManager::OnOpenAllButtonClicked));
    rewards->claimButton = engine::Weak<engine::ScreenObject>(
        BottomButton(root, "ClaimButton", 0, "CLAIM", rewards, &RewardsScreenManager::OnClaimButtonClicked));
    // Shares the exact place of the open-all and claim buttons, all at x 0, so it is switched off
    // until the screen wants it; as the last of the three it would otherwise cover the others.
    engine::ScreenObject* next =
        BottomButton(root, "ContinueButton", 0, "CONTINUE", rewards, &RewardsScreenManager::OnContinueButtonClicked);
    next->SetActive(false);
    rewards->continueButton = engine::Weak<engine::ScreenObject>(next);
    engine::Button* skip = engine::MakeButton(root, "SkipButton", {420, 860}, {200, 90}, "SKIP", kPanel);
    // The label is looked up by name and may be absent, in which case the button keeps its default
    // text colour.
    if (engine::ScreenObject* label = skip->object().Find("Label"))
        label->GetComponent<engine::Text>()->color = engine::Color::White();  // on the dark button
    engine::Weak<RewardsScreenManager> handle(rewards);
    skip->onClick.AddListener([handle] {
        if (RewardsScreenManager* s = handle.get()) s->OnSkipButtonClicked();
    });
    // Switched off last, after the tree is complete, so the lobby opens without the rewards over
    // it. Whoever shows the screen has to activate the root.
    root->SetActive(false);
    return rewards;
}

namespace {

// The backup reminder: a banner on the lobby's lower part, clear of the map's play buttons and under
// every popup and screen the lobby opens.
void BuildBackupReminder(engine::ScreenObject* lobbyCanvas, engine::ScreenObject* popupCanvas) {
    // The manager sits on an object of its own and not on the banner, so that hiding the banner
    // does not switch off the script that shows it.
    auto* reminder = lobbyCanvas->AddChild("SaveQRCodeNotifyManager")->AddComponent<SaveQRCodeNotifyManager>();
    engine::ScreenObject* banner = engine::MakeObject(lobbyCanvas, "SaveQRCodeNotifyPanel", {0, -560}, {980, 170});
    banner->AddComponent<engine::Image>()->color = engine::Color{0.12f, 0.1f, 0.3f, 0.95f};
    engine::Text* text = engine::MakeText(banner, "Text", {-140, 0}, {660, 150},
                                          "Back up your account to keep your progress on any device", 34);
    text->color = Color::White();
    // Weak handles, because the two listeners below keep them and may run after the banner or the
    // popup layer has been destroyed.
    engine::Weak<engine::ScreenObject> panel(banner);
    engine::Weak<engine::ScreenObject> layer(popupCanvas);
    engine::MakeButton(banner, "BackupButton", {300, 0}, {220, 110}, "BACK UP", kButton)
        ->onClick.AddListener([panel, layer] {
            // The banner goes first, so the reminder is not left behind the popup. The popup is
            // made in the popup layer, not in the lobby's canvas, to cover the lobby like the
            // other popups do.
            if (engine::ScreenObject* p = panel.get()) p->SetActive(false);
            if (engine::ScreenObject* l = layer.get())
                l->Instantiate(SaveProfileIDManager::Template(), "SaveProfilePopup");
        });
    engine::MakeButton(banner, "CloseButton", {445, 55}, {60, 60}, "X", Color{0.85f, 0.3f, 0.3f, 1})
        ->onClick.AddListener([panel] {
            if (engine::ScreenObject* p = panel.get()) p->SetActive(false);
        });
    // The manager gets the banner while it is still active; it is hidden on the next line and from
    // then on appears only when activated through a handle.
    reminder->popupPanel = panel;
    banner->SetActive(false);
}

}  // namespace

// Assembles the lobby on the given screen. The order of steps carries meaning: the handle is
// needed by the listeners, the HUD fields are filled before they are wired, and the order of
// children decides what covers what.
void BuildCollectionsRoomScreen(engine::Screen& screen) {
    auto* lobby = screen.CreateRoot("CollectionsRoomManager")->AddComponent<CollectionsRoomManager>();
    const Lobby handle(lobby);
    CurrenciesHudManager* hud = LobbyHudLayout::BuildCurrenciesStrip(screen);
    lobby->currenciesHudManager = engine::Weak<CurrenciesHudManager>(hud);
    // The plus buttons can be added only now, as they attach to the amount texts that the strip's
    // builder has just made.
    PlusButton(hud->ticketsAmountText, "TicketsPlusButton", StoreScreenManager::TICKETS_TAB, handle);
    PlusButton(hud->coinsAmountText, "CoinsPlusButton", StoreScreenManager::COINS_TAB, handle);
    PlusButton(hud->gemsAmountText, "GemsPlusButton", StoreScreenManager::GEMS_TAB, handle);
    SafeAreaUIFixer::AddToCanvasRegion(hud->object());

    engine::ScreenObject* canvas = screen.CreateRoot("LobbyCanvas");
    canvas->rect.Stretch();
    GameCanvasScaler::AddToCanvas(*canvas);
    // The lobby's bars, panels and map keep out of a notch; its dark layer covers the whole screen.
    engine::ScreenObject* content = canvas->AddChild("LobbyContent");
    content->rect.Stretch();
    SafeAreaUIFixer::AddToCanvasRegion(*content);
    // Scaled into a notched screen, the map's next panels and the bars moved out of sight stay out of it.
    content->AddComponent<engine::Mask>();
    // The upper bar, bottom bar and panels are separate children, so the lobby can move or fade
    // each one by itself. They are created in drawing order, with the panels on top.
    engine::ScreenObject* top = content->AddChild("UpperHud");
    top->rect.Stretch();
    lobby->upperHudTransform = engine::Weak<engine::ScreenObject>(top);
    engine::ScreenObject* bottom = content->AddChild("BottomHud");
    bottom->rect.Stretch();
    lobby->bottomHudCanvas = engine::Weak<engine::CanvasGroup>(bottom->AddComponent<engine::CanvasGroup>());
    engine::ScreenObject* panels = content->AddChild("Panels");
    panels->rect.Stretch();
    lobby->panelsCanvas = engine::Weak<engine::CanvasGroup>(panels->AddComponent<engine::CanvasGroup>());
    // Has to run before the wiring below, which reads the level, community, store and video
    // buttons from the lobby's fields. A field left empty there means that button is skipped.
    LobbyHudLayout::BuildHud(top, bottom, *lobby);

    if (PlayerLevelHudScript* level = lobby->playerLevelHud.get())
        if (engine::Button* profile = level->playerButton.get())
            OnTap(profile, handle, [](CollectionsRoomManager& room) {
                // Checked at the tap: popupsManager is assigned much further down, after this
                // listener has been added.
                if (room.popupsManager) room.popupsManager->ShowProfileAndSettingsPopup();
            });
    if (PlayerCommunityButtonScript* community = lobby->playerCommunityButton.get())
        if (auto* button = community->object().GetComponent<engine::Button>())
            OnTap(button, handle, [](CollectionsRoomManager& room) {
                if (PlayerCommunityButtonScript* c = room.playerCommunityButton.get()) c->OnButtonClicked();
            });
    if (StoreButtonScript* store = lobby->storeButton.get())
        if (auto* button = store->object().GetComponent<engine::Button>())
            OnTap(button, handle, [](CollectionsRoomManager& room) { room.ShowStoreScreen(0); });
    if (RewardedVideoButtonScript* video = lobby->rewardedVideoButton.get())
        if (auto* button = video->object().GetComponent<engine::Button>())
            OnTap(button, handle, [](CollectionsRoomManager& room) {
                if (RewardedVideoButtonScript* v = room.rewardedVideoButton.get()) v->OnVideoButtonClicked();
            });

    // Mirrors the collections button about the centre: at -135 and 135 with a width of 220, the
    // two leave a gap of 50 between them.
    engine::Button* missions =
        engine::MakeButton(bottom, "DailyMissionsButton", {-135, -790}, {220, 140}, "Missions", kPurple);
    auto* missionsScript = missions->object().AddComponent<DailyMissionsButtonScript>();
    missions->object().AddComponent<engine::Canvas>();
    engine::Text* missionsCount = engine::MakeText(&missions->object(), "BottomText", {0, -95}, {300, 50}, "", 34);
    missionsCount->color = Color::White();
    missionsScript->buttonText = engine::Weak<engine::Text>(missionsCount);
    engine::Image* claimDot = engine::MakeImage(&missions->object(), "NotificationIcon", {95, 55}, {44, 44},
                                                {0.95f, 0.2f, 0.2f, 1}, "notification_dot");
    // The dot overlaps the button's corner, so it lets taps through to the button; it stays hidden
    // until the script has something to announce.
    claimDot->raycastTarget = false;
    claimDot->objectPtr()->SetActive(false);
    missionsScript->notificationIcon = engine::Weak(claimDot->objectPtr());
    lobby->dailyMissionsButton = engine::Weak<DailyMissionsButtonScript>(missionsScript);
    OnTap(missions, handle, [](CollectionsRoomManager& room) {
        // Opened by the player's own tap, so nothing has to follow the popup's exit and no
        // callback is passed.
        if (room.popupsManager) room.popupsManager->ShowDailyMissionsPopup(nullptr);
    });
    OnTap(engine::MakeButton(bottom, "CollectionsButton", {135, -790}, {220, 140}, "Collections", kBlue), handle,
          [](CollectionsRoomManager& room) {
              if (!room.popupsManager) return;
              // The store callback outlives this tap, so it takes a fresh weak handle in place of
              // the `room` reference, which is only good during the call.
              const Lobby self(&room);
              room.popupsManager->ShowCollectionsCraftingPopup([self](int tab) {
                  if (CollectionsRoomManager* r = self.get()) r->OnVisitStoreButtonCallback(tab);
              });
          });

    engine::Button* tournament =
        engine::MakeButton(panels, "DailyTournamentButton", {-380, 480}, {280, 140}, "Tournament", kButton);
    auto* tournamentScript = DailyTournamentButtonScript::Build(*tournament);
    lobby->dailyTournamentButton = engine::Weak<DailyTournamentButtonScript>(tournamentScript);
    OnTap(tournament, handle, [](CollectionsRoomManager& room) {
        if (DailyTournamentButtonScript* t = room.dailyTournamentButton.get()) t->OnButtonClicked();
    });

    engine::ScreenObject* offers = engine::MakeObject(panels, "SpecialOffersPanel", {380, 400}, {280, 340});
    // The canvas keeps its shape on short screens and iPads (it is letterboxed), so the offers keep
    // their place there too.
    auto* offersPlace = offers->AddComponent<ObjectPosition>();
    // Read back from the object's own rectangle, so the position is written just once, in the
    // MakeObject call above.
    offersPlace->_xPosition = offers->rect.anchoredPosition.x;
    offersPlace->_yPosition = offers->rect.anchoredPosition.y;
    // Filled in by Build through the pointers passed to it. Both must be set when it returns,
    // because OnTap uses the buttons without a check.
    engine::Button* welcome = nullptr;
    engine::Button* bundle = nullptr;
    auto* offersScript = SpecialOffersPanelScript::Build(*offers, &welcome, &bundle);
    lobby->specialOffersPanel = engine::Weak<SpecialOffersPanelScript>(offersScript);
    OnTap(welcome, handle, [](CollectionsRoomManager& room) {
        if (SpecialOffersPanelScript* o = room.specialOffersPanel.get()) o->OnWelcomePackButtonClicked();
    });
    OnTap(bundle, handle, [](CollectionsRoomManager& room) {
        if (SpecialOffersPanelScript* o = room.specialOffersPanel.get()) o->OnDailyBundleButtonClicked();
    });

    // The dark layer over the lobby until it has opened.
    engine::ScreenObject* dark = canvas->AddChild("DarkBackgroundLayer");
    dark->rect.Stretch();
    // It only darkens: taps reach the lobby through it.
    auto* darkImage = dark->AddComponent<engine::Image>();
    darkImage->color = {0.05f, 0.03f, 0.12f, 1};
    darkImage->raycastTarget = false;
    // The group lets the lobby fade the layer out as a whole; the image itself stays opaque.
    lobby->darkBackgroundLayerCanvas = engine::Weak<engine::CanvasGroup>(dark->AddComponent<engine::CanvasGroup>());

    engine::ScreenObject* storeCanvas = screen.CreateRoot("StoreCanvas");
    storeCanvas->rect.Stretch();
    storeCanvas->AddComponent<engine::Canvas>()->sortingOrder = 3;
    GameCanvasScaler::AddToCanvas(*storeCanvas);
    // Scaled as the currencies strip over it is, so that its title stays clear of the strip; its dim
    // reaches past the safe area.
    SafeAreaUIFixer::AddToCanvasRegion(*storeCanvas);
    // Only the parent and the template are kept. The store is built under this canvas when it is
    // opened, so it costs nothing while the lobby loads.
    lobby->storeScreenCanvasParent = engine::Weak<engine::ScreenObject>(storeCanvas);
    lobby->storeScreenTemplate = SmallPopup::Template<StoreScreenManager>("Store");

    engine::ScreenObject* popupRoot = screen.CreateRoot("PopupRoot");
    popupRoot->rect.Stretch();
    GameCanvasScaler::AddToCanvas(*popupRoot);
    // Under the currencies strip when it is raised over the buy popups.
    popupRoot->AddComponent<engine::Canvas>()->sortingOrder = CurrenciesHudManager::POPUP_SORTING_ORDER - 1;
    engine::ScreenObject* popupCanvas = popupRoot->AddChild("PopupCanvas");
    popupCanvas->rect.Stretch();
    // Popups open inside the safe area; their backgrounds reach back over the whole screen.
    SafeAreaUIFixer::AddToCanvasRegion(*popupCanvas, false);
    auto* popups = popupCanvas->AddComponent<CollectionsRoomPopupsManager>();
    popups->popupCanvasParent = popupCanvas;
    // Lets the popups find the missions button, which lives under another canvas, without
    // searching the tree for it.
    popups->missionsButtonTransform = engine::Weak<engine::ScreenObject>(&missions->object());
    // Must be done before the manager is asked for a popup, since without a template a request
    // ends with nothing on the screen.
    SetTemplates(*popups);
    lobby->popupsManager = popups;
    lobby->popupLayer = engine::Weak<engine::ScreenObject>(popupCanvas);
    // Over the lobby's own layer (and its dark layer), under the pre-round screen built below.
    BuildBackupReminder(canvas, popupCanvas);

    // The collections map, the lobby's centre, on the lobby's own width, under the bars and panels.
    ScrollableCollectionsPanelScript* map =
        CollectionsMapLayout::Build(content, popupCanvas, engine::Engine::kReferenceResolution.x);
    // The sprites component lives on the lobby's object, so the map's marker holds it weakly and
    // does not own it.
    map->playerMarkerScript->avatarSprites =
        engine::Weak<MapAvatarSprites>(lobby->object().AddComponent<LobbyMapAvatars>());
    // The builder may nest the map inside other objects, so this climbs from the map to the
    // ancestor that is a direct child of the content. Only that one can be ordered against the
    // bars: for content, frame, map it is the frame that moves to the back. If no such ancestor
    // exists, the order is left alone.
    for (engine::ScreenObject* o = &map->object(); o; o = o->parent())
        if (o->parent() == content) {
            o->SetAsFirstSibling();
            break;
        }
    lobby->collectionsMap = map;
    // The same width that was passed to the map's builder; the two must agree, or the lobby would
    // measure the map by a different width than it was laid out for.
    lobby->canvasWidth = engine::Engine::kReferenceResolution.x;

    // The update prompt's own layer, over everything the lobby shows.
    engine::ScreenObject* updateCanvas = screen.CreateRoot("UpdateCanvas");
    updateCanvas->rect.Stretch();
    updateCanvas->AddComponent<engine::Canvas>()->sortingOrder = InAppUpdateManager::SORTING_ORDER;
    SafeAreaUIFixer::AddToCanvasRegion(*updateCanvas, false);
    auto* update = updateCanvas->AddComponent<InAppUpdateManager>();
    update->popupCanvasParent = engine::Weak<engine::ScreenObject>(updateCanvas);
    // Without the globals the address keeps its default, and the rest of the prompt is still set
    // up.
    if (const GlobalVars* globals = GlobalVars::Instance()) update->storePageUrl = globals->storePageURL;
    // The prompt reports its opening and closing to the lobby through weak handles, so it can
    // finish even when the lobby has gone first.
    update->promptOpenedCallback = [handle] {
        if (CollectionsRoomManager* room = handle.get()) room->OnAppUpdatePromptOpened();
    };
    update->promptClosedCallback = [handle] {
        if (CollectionsRoomManager* room = handle.get()) room->OnAppUpdatePromptClosed();
    };
    lobby->inAppUpdateManager = engine::Weak<InAppUpdateManager>(update);

    lobby->rewardsScreenManager = engine::Weak<RewardsScreenManager>(BuildRewardsScreen(screen));
    // The rewards screen's own root doubles as the parent for the post-round objects, so whatever
    // is put there is hidden and shown together with that screen.
    lobby->postBingoCanvasParent = engine::Weak<engine::ScreenObject>(&lobby->rewardsScreenManager->object());

    // Built late on the lobby's canvas, so that it covers the bars, the dark layer and the backup
    // banner made before it.
    lobby->preBingoScreenManager = PreBingoScreenLayout::Build(canvas, popupCanvas);
    lobby->preBingoScreen = &lobby->preBingoScreenManager->object();
    // Hidden until PLAY opens it: the lobby's first frame shows the lobby, not both pre-round pages.
    lobby->preBingoScreen->SetActive(false);

    // Over everything, invisible; it takes the taps once a round is on its way.
    engine::ScreenObject* blocker = screen.CreateRoot("InputBlocker");
    blocker->rect.Stretch();
    blocker->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    // Fully transparent, yet needed: the image is what catches the taps, and an object without one
    // would let them fall through to the lobby.
    blocker->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    // Must start switched off, since while active it covers the whole screen and the lobby would
    // receive no taps.
    blocker->SetActive(false);
    lobby->inputBlocker = engine::Weak<engine::ScreenObject>(blocker);
}
