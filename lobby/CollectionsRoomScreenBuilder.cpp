#include "lobby/CollectionsRoomScreenBuilder.h"

#include "collections/CollectionsMapLayout.h"
#include "collections/CollectionsStandInPopups.h"
#include "collections/PlayerMarkerScript.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "core/widgets/BingoLogoAnimationScript.h"
#include "engagement/EngagementPopups.h"
#include "lobby/CollectionsRoomManager.h"
#include "lobby/CollectionsRoomPopupsManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/InAppUpdateManager.h"
#include "lobby/LobbyHudLayout.h"
#include "lobby/LobbyMapAvatars.h"
#include "lobby/PlayerCommunityButtonScript.h"
#include "lobby/PlayerCommunityPopupScript.h"
#include "lobby/PlayerLevelHudScript.h"
#include "lobby/RewardedVideoButtonScript.h"
#include "lobby/SmallLobbyPopups.h"
#include "lobby/StoreButtonScript.h"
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

constexpr Color kButton{0.98f, 0.75f, 0.2f, 1};
constexpr Color kBlue{0.45f, 0.75f, 0.98f, 1};
constexpr Color kPurple{0.6f, 0.4f, 0.95f, 1};

template <class F>
void OnTap(engine::Button* button, Lobby lobby, F action) {
    button->onClick.AddListener([lobby, action] {
        if (CollectionsRoomManager* room = lobby.get()) action(*room);
    });
}

// A "+" on a counter of the currencies strip opens the store on that currency's tab.
void PlusButton(engine::Weak<engine::Text> amount, const char* name, int tab, Lobby lobby) {
    engine::Text* text = amount.get();
    engine::ScreenObject* counter = text ? text->object().parent() : nullptr;
    if (!counter) return;
    OnTap(engine::MakeButton(counter, name, {135, 0}, {60, 60}, "+", {0.3f, 0.8f, 0.3f, 1}), lobby,
          [tab](CollectionsRoomManager& room) { room.ShowStoreScreen(tab); });
}

engine::Prefab KeyAnimationTemplate() {
    return [](engine::ScreenObject& root) {
        root.rect.Stretch();
        engine::ScreenObject* background = root.AddChild("background");
        background->rect.Stretch();
        background->AddComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
        auto* script = root.AddComponent<CollectedKeyPostBingoAnimationScript>();
        engine::Image* key = engine::MakeImage(&root, "Key", {0, 0}, {140, 140}, {0.98f, 0.84f, 0.2f, 1}, "key_icon");
        key->raycastTarget = false;
        script->key = engine::Weak<engine::ScreenObject>(&key->object());
    };
}

engine::Prefab LogoTemplate() {
    return [](engine::ScreenObject& root) {
        root.rect.Stretch();
        root.AddComponent<engine::Image>()->color = {0.1f, 0.05f, 0.25f, 1};
        engine::MakeImage(&root, "Logo", {0, 0}, {700, 400}, Color::White(), "bingo_logo")->raycastTarget = false;
        root.AddComponent<BingoLogoAnimationScript>();
    };
}

void SetTemplates(CollectionsRoomPopupsManager& p) {
    p.buyCoinsPopupTemplate = SmallPopup::Template<BuyCoinsPopupScript>("Buy coins");
    p.buyTicketsPopupTemplate = SmallPopup::Template<BuyTicketsPopupScript>("Buy tickets");
    p.buyGemsPopupTemplate = SmallPopup::Template<BuyGemsPopupScript>("Buy gems");
    p.purchaseConfirmationPopupTemplate = SmallPopup::Template<PurchaseConfirmationPopupScript>("Purchase complete");
    p.collectionUnlockedPopupTemplate = SmallPopup::Template<CollectionUnlockedPopupScript>("Collection unlocked");
    p.collectionUnlockedWithPowerUpPopupTemplate =
        SmallPopup::Template<CollectionUnlockedWithPowerupPopupScript>("Collection unlocked");
    p.dailyMissionsSummaryPopupTemplate = SmallPopup::Template<DailyMissionsSummaryScreenManager>("Daily missions");
    p.mysteryBoxesOpeningPopupTemplate = SmallPopup::Template<MysteryBoxesOpeningScreenManager>("Mystery boxes");
    p.dailyMissionsPopupTemplate = SmallPopup::Template<DailyMissionsAndMysteryBoxesPopupManager>("Daily missions");
    p.notificationsExplainedPopupTemplate = SmallPopup::Template<NotificationsExplainedPopupScript>("Notifications");
    p.dailyTournamentsPopupTemplate = SmallPopup::Template<DailyTournamentPopupScript>("Daily tournament");
    p.tournamentResultsPopupTemplate = SmallPopup::Template<TournamentsResultsPopupScript>("Tournament results");
    p.tournamentPromotionPopupTemplate = SmallPopup::Template<TournamentPromotionPopupScript>("New tier");
    p.tiersInfoScreenTemplate = SmallPopup::Template<TournamentTiersScreenScript>("Tiers");
    p.rateUsPopupTemplate = SmallPopup::Template<RateUsPopupScript>("Rate us");
    p.collectionCompletedPopupTemplate = SmallPopup::Template<CollectionCompletedPopupScript>("Collection completed");
    p.collectionsCraftingPopupTemplate = SmallPopup::Template<CollectionsAndMaterialsPopupManager>("Collections");
    p.milestoneAndInventoryPopupTemplate = SmallPopup::Template<MilestoneAndInventoryPopupManager>("Milestone");
    p.powerUpSelectorTemplate = PreBingoScreenLayout::PowerUpSelectorTemplate();
    p.keyCollectedAnimationTemplate = KeyAnimationTemplate();
    p.profileAndSettingsPopupTemplate = SmallPopup::Template<ProfileAndSettingsPopupScript>("Profile");
    p.usernamePopupTemplate = SmallPopup::Template<PlayerUsernamePopupScript>("Username");
    p.avatarPopupTemplate = SmallPopup::Template<PlayerAvatarPopupScript>("Avatar");
    p.levelUpPopupTemplate = SmallPopup::Template<LevelUpPopupScript>("Level up!");
    p.loadingScreenTemplate = SmallPopup::Template<LoadingScreenScript>("Please wait", false);
    p.logoAnimationTemplate = LogoTemplate();
    p.welcomePackPopupTemplate = SmallPopup::Template<WelcomePackPopupScript>("Welcome pack");
    p.dailyBundlePopupTemplate = SmallPopup::Template<DailyBundlePopupScript>("Daily bundle");
    p.newLobbyPopupTemplate = SmallPopup::Template<NewLobbyPopupScript>("New lobby");
    p.powerUpDemoTemplate = PreBingoScreenLayout::PowerUpDemoTemplate();
    p.playerCommunityPopupTemplate = SmallPopup::Template<PlayerCommunityPopupScript>("Community");
    p.nextRoundScreenTemplate = SmallPopup::Template<NextRoundScreenScript>("Next round");
    p.unusedMaterialsPopupTemplate = SmallPopup::Template<UnusedMaterialsPopupScript>("Leftover materials");
    p.leaderboardPlayerProfilePopupTemplate = SmallPopup::Template<LeaderboardPlayerProfilePopupScript>("Player");
}

}  // namespace

void BuildCollectionsRoomScreen(engine::Screen& screen) {
    auto* lobby = screen.CreateRoot("CollectionsRoomManager")->AddComponent<CollectionsRoomManager>();
    const Lobby handle(lobby);
    CurrenciesHudManager* hud = LobbyHudLayout::BuildCurrenciesStrip(screen);
    lobby->currenciesHudManager = engine::Weak<CurrenciesHudManager>(hud);
    PlusButton(hud->ticketsAmountText, "TicketsPlusButton", StoreScreenManager::TICKETS_TAB, handle);
    PlusButton(hud->coinsAmountText, "CoinsPlusButton", StoreScreenManager::COINS_TAB, handle);
    PlusButton(hud->gemsAmountText, "GemsPlusButton", StoreScreenManager::GEMS_TAB, handle);

    engine::ScreenObject* canvas = screen.CreateRoot("LobbyCanvas");
    canvas->rect.Stretch();
    engine::ScreenObject* content = canvas->AddChild("LobbyContent");
    content->rect.Stretch();
    engine::ScreenObject* top = content->AddChild("UpperHud");
    top->rect.Stretch();
    lobby->upperHudTransform = engine::Weak<engine::ScreenObject>(top);
    engine::ScreenObject* bottom = content->AddChild("BottomHud");
    bottom->rect.Stretch();
    lobby->bottomHudCanvas = engine::Weak<engine::CanvasGroup>(bottom->AddComponent<engine::CanvasGroup>());
    engine::ScreenObject* panels = content->AddChild("Panels");
    panels->rect.Stretch();
    lobby->panelsCanvas = engine::Weak<engine::CanvasGroup>(panels->AddComponent<engine::CanvasGroup>());
    LobbyHudLayout::BuildHud(top, bottom, *lobby);

    if (PlayerLevelHudScript* level = lobby->playerLevelHud.get())
        if (engine::Button* profile = level->playerButton.get())
            OnTap(profile, handle, [](CollectionsRoomManager& room) {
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

    engine::Button* missions = engine::MakeButton(bottom, "DailyMissionsButton", {-135, -790}, {220, 140}, "Missions", kPurple);
    auto* missionsScript = missions->object().AddComponent<DailyMissionsButtonScript>();
    missions->object().AddComponent<engine::Canvas>();
    engine::Text* missionsCount = engine::MakeText(&missions->object(), "BottomText", {0, -95}, {300, 50}, "", 34);
    missionsCount->color = Color::White();
    missionsScript->countText = engine::Weak<engine::Text>(missionsCount);
    lobby->dailyMissionsButton = engine::Weak<DailyMissionsButtonScript>(missionsScript);
    OnTap(missions, handle, [](CollectionsRoomManager& room) {
        if (room.popupsManager) room.popupsManager->ShowDailyMissionsPopup(nullptr);
    });
    OnTap(engine::MakeButton(bottom, "CollectionsButton", {135, -790}, {220, 140}, "Collections", kBlue), handle,
          [](CollectionsRoomManager& room) {
              if (!room.popupsManager) return;
              const Lobby self(&room);
              room.popupsManager->ShowCollectionsCraftingPopup([self](int tab) {
                  if (CollectionsRoomManager* r = self.get()) r->OnVisitStoreButtonCallback(tab);
              });
          });

    engine::Button* tournament = engine::MakeButton(panels, "DailyTournamentButton", {-380, 480}, {280, 140}, "Tournament", kButton);
    auto* tournamentScript = tournament->object().AddComponent<DailyTournamentButtonScript>();
    engine::Text* tier = engine::MakeText(&tournament->object(), "TierText", {0, -95}, {300, 50}, "", 34);
    tier->color = Color::White();
    tournamentScript->stateText = engine::Weak<engine::Text>(tier);
    lobby->dailyTournamentButton = engine::Weak<DailyTournamentButtonScript>(tournamentScript);
    OnTap(tournament, handle, [](CollectionsRoomManager& room) {
        if (DailyTournamentButtonScript* t = room.dailyTournamentButton.get()) t->OnButtonClicked();
    });

    engine::ScreenObject* offers = engine::MakeObject(panels, "SpecialOffersPanel", {380, 400}, {280, 320});
    auto* offersScript = offers->AddComponent<SpecialOffersPanelScript>();
    engine::Button* welcome = engine::MakeButton(offers, "WelcomePackButton", {0, 80}, {280, 140}, "Welcome pack", kPurple);
    engine::Button* bundle = engine::MakeButton(offers, "DailyBundleButton", {0, -80}, {280, 140}, "Daily bundle", kPurple);
    offersScript->welcomePackPanel = engine::Weak<engine::ScreenObject>(&welcome->object());
    offersScript->dailyBundlePanel = engine::Weak<engine::ScreenObject>(&bundle->object());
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
    lobby->darkBackgroundLayerCanvas = engine::Weak<engine::CanvasGroup>(dark->AddComponent<engine::CanvasGroup>());

    engine::ScreenObject* storeCanvas = screen.CreateRoot("StoreCanvas");
    storeCanvas->rect.Stretch();
    storeCanvas->AddComponent<engine::Canvas>()->sortingOrder = 3;
    lobby->storeScreenCanvasParent = engine::Weak<engine::ScreenObject>(storeCanvas);
    lobby->storeScreenTemplate = SmallPopup::Template<StoreScreenManager>("Store");

    engine::ScreenObject* popupRoot = screen.CreateRoot("PopupRoot");
    popupRoot->rect.Stretch();
    // Under the currencies strip when it is raised over the buy popups.
    popupRoot->AddComponent<engine::Canvas>()->sortingOrder = CurrenciesHudManager::POPUP_SORTING_ORDER - 1;
    engine::ScreenObject* popupCanvas = popupRoot->AddChild("PopupCanvas");
    popupCanvas->rect.Stretch();
    auto* popups = popupCanvas->AddComponent<CollectionsRoomPopupsManager>();
    popups->popupCanvasParent = popupCanvas;
    popups->missionsButtonTransform = engine::Weak<engine::ScreenObject>(&missions->object());
    SetTemplates(*popups);
    lobby->popupsManager = popups;
    lobby->popupLayer = engine::Weak<engine::ScreenObject>(popupCanvas);

    // The collections map, the lobby's centre, on the lobby's own width, under the bars and panels.
    ScrollableCollectionsPanelScript* map = CollectionsMapLayout::Build(content, popupCanvas, engine::Engine::kReferenceResolution.x);
    map->playerMarkerScript->avatarSprites = engine::Weak<MapAvatarSprites>(lobby->object().AddComponent<LobbyMapAvatars>());
    for (engine::ScreenObject* o = &map->object(); o; o = o->parent())
        if (o->parent() == content) {
            o->SetAsFirstSibling();
            break;
        }
    lobby->collectionsMap = map;
    lobby->canvasWidth = engine::Engine::kReferenceResolution.x;

    auto* update = popupRoot->AddChild("InAppUpdateManager")->AddComponent<InAppUpdateManager>();
    update->popupCanvasParent = engine::Weak<engine::ScreenObject>(popupCanvas);
    lobby->inAppUpdateManager = engine::Weak<InAppUpdateManager>(update);

    lobby->preBingoScreenManager = PreBingoScreenLayout::Build(canvas, popupCanvas);
    lobby->preBingoScreen = &lobby->preBingoScreenManager->object();
}
