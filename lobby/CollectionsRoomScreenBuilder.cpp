#include "lobby/CollectionsRoomScreenBuilder.h"

#include <array>
#include <cctype>
#include <string>

#include "collections/ChestRewardsManager.h"
#include "collections/CollectionsMapLayout.h"
#include "collections/MilestoneMaterialsPanelScript.h"
#include "collections/PlayerMarkerScript.h"
#include "collections/PostBingoChestRewardScript.h"
#include "collections/RewardSequenceTemplates.h"
#include "collections/RewardsScreenManager.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "lobby/CollectionsRoomManager.h"
#include "lobby/CollectionsRoomPopupsManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/LobbyHudLayout.h"
#include "lobby/LobbyMapAvatars.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "round/PreBingoScreenLayout.h"
#include "round/PreBingoScreenManager.h"

namespace {

using engine::Color;

constexpr Color kBackdrop{0.05f, 0.03f, 0.12f, 0.92f};
constexpr Color kPanel{0.16f, 0.2f, 0.38f, 1};
constexpr Color kButton{0.98f, 0.75f, 0.2f, 1};
constexpr Color kWhite = Color::White();
constexpr std::array<const char*, 5> kRarityNames{"common", "uncommon", "rare", "legendary", "unique"};

// A button at the bottom edge, whose anchored y the screen animates; it fades as a group.
engine::ScreenObject* BottomButton(engine::ScreenObject* parent, const std::string& name, float x,
                                   const std::string& label, RewardsScreenManager* screen,
                                   void (RewardsScreenManager::*handler)()) {
    engine::Button* button = engine::MakeButton(parent, name, {x, 115}, {420, 130}, label, kButton);
    engine::ScreenObject* o = button->objectPtr();
    o->rect.anchorMin = o->rect.anchorMax = {0.5f, 0};
    o->AddComponent<engine::CanvasGroup>();
    engine::Weak<RewardsScreenManager> handle(screen);
    button->onClick.AddListener([handle, handler] {
        if (RewardsScreenManager* s = handle.get()) (s->*handler)();
    });
    return o;
}

// A reward row: a fading group with an animator, its content first with "icon" and "amount text".
engine::ScreenObject* RewardRow(engine::ScreenObject* parent, const std::string& name, float y, const std::string& icon,
                                engine::Weak<engine::Text>& label) {
    engine::ScreenObject* row = engine::MakeObject(parent, name, {0, y}, {600, 130});
    row->AddComponent<engine::CanvasGroup>();
    row->AddComponent<engine::Animator>();
    engine::ScreenObject* content = engine::MakeObject(row, "content", {0, 0}, {600, 130});
    engine::MakeImage(content, "icon", {-120, 0}, {120, 120}, kWhite, icon)->raycastTarget = false;
    engine::Text* amount = engine::MakeText(content, "amount text", {90, 0}, {300, 100}, "x0", 64);
    amount->alignment = engine::TextAnchor::MiddleLeft;
    label = engine::Weak<engine::Text>(amount);
    return row;
}

// A round chest on the rewards screen: the chest art of the milestone chests with captions and an open button.
engine::Prefab PostBingoChestTemplate(ChestType kind) {
    const std::string name = ChestRewardsManager::ChestTypeName(kind);
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const engine::Prefab art = RewardSequenceTemplates::ChestTemplate("chest_" + lower);
    return [art, name](engine::ScreenObject& root) {
        art(root);
        root.rect.sizeDelta = {250, 380};
        engine::ScreenObject* parent = root.Find("parent");
        parent->rect.localScale = {0.38f, 0.38f};
        // Shown when the chest opens.
        if (engine::ScreenObject* panel = parent->Find("Rewards Panel")) panel->SetActive(false);
        auto* chest = root.AddComponent<PostBingoChestRewardScript>();
        if (engine::ScreenObject* caption = parent->Find("reward name text")) caption->SetActive(false);
        engine::Text* title = engine::MakeText(&root, "title", {0, 165}, {250, 50}, name, 36);
        engine::Text* amount = engine::MakeText(&root, "amount", {0, 125}, {250, 40}, "Chest", 28);
        chest->titleText = engine::Weak<engine::Text>(title);
        chest->amountText = engine::Weak<engine::Text>(amount);
        chest->parentObject = engine::Weak<engine::ScreenObject>(parent);
        chest->chestParent = engine::Weak<engine::ScreenObject>(parent->Find("chest"));
        chest->chestRewardsParent = engine::Weak<engine::ScreenObject>(parent->Find("Rewards Panel"));
        chest->chestMaterialsParent = engine::Weak<engine::ScreenObject>(parent->Find("Rewards Panel/container/grid"));
        engine::Button* open = engine::MakeButton(&root, "OpenButton", {0, -150}, {200, 76}, "OPEN", kButton);
        open->objectPtr()->AddComponent<engine::CanvasGroup>();
        engine::Weak<PostBingoChestRewardScript> handle(chest);
        open->onClick.AddListener([handle] {
            if (PostBingoChestRewardScript* c = handle.get()) c->OnButtonClicked();
        });
        chest->button = engine::Weak<engine::ScreenObject>(open->objectPtr());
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
    engine::ScreenObject* root = engine::MakeObject(holder, "MilestoneMaterialsPanel", {0, 0}, {1000, 330});
    auto* panel = root->AddComponent<MilestoneMaterialsPanelScript>();
    engine::ScreenObject* face = engine::MakeObject(root, "milestone", {0, 0}, {1000, 330});
    engine::MakeImage(face, "panel", {0, 0}, {1000, 330}, kPanel);
    panel->milestoneMaterialsPanel = engine::Weak<engine::ScreenObject>(face);
    for (std::size_t r = 0; r < kRarityNames.size(); ++r) {
        const std::string rarity = kRarityNames[r];
        engine::ScreenObject* counter =
            engine::MakeObject(face, rarity, {-380 + 150.0f * static_cast<float>(r), 20}, {140, 200});
        counter->AddComponent<engine::Animator>();
        if (rarity == "unique")
            engine::MakeImage(counter, "material background", {0, 20}, {130, 130}, kWhite, "material_background");
        engine::MakeImage(counter, "material icon", {0, 20}, {120, 120}, kWhite, "material_" + rarity);
        engine::MakeImage(counter, "material dark layer", {0, 20}, {120, 120}, {0, 0, 0, 0.4f})
            ->object()
            .SetActive(false);
        engine::MakeImage(counter, "completed icon", {45, 65}, {50, 50}, kWhite, "check_mark")
            ->object()
            .SetActive(false);
        engine::MakeText(counter, "amount", {0, -75}, {140, 50}, "0/0", 34);
        panel->materialsCounter[r] = engine::Weak<engine::ScreenObject>(counter);
    }
    panel->rewardImage =
        engine::Weak<engine::Image>(engine::MakeImage(face, "reward", {400, 20}, {140, 140}, kWhite, "reward_coins"));
    panel->rewardAmountText =
        engine::Weak<engine::Text>(engine::MakeText(face, "reward amount", {400, -75}, {160, 50}, "", 34));
    engine::ScreenObject* done = engine::MakeObject(root, "completed", {0, 0}, {1000, 330});
    engine::MakeImage(done, "panel", {0, 0}, {1000, 330}, kPanel);
    engine::MakeText(done, "text", {0, 0}, {900, 80}, "COLLECTION COMPLETED", 48);
    done->SetActive(false);
    panel->completedCollectionPanel = engine::Weak<engine::ScreenObject>(done);
    return panel;
}

}  // namespace

RewardsScreenManager* BuildRewardsScreen(engine::Screen& screen) {
    engine::ScreenObject* root = screen.CreateRoot("RewardsScreen");
    root->rect.Stretch();
    root->AddComponent<engine::Canvas>()->sortingOrder = CurrenciesHudManager::REWARDS_SCREEN_SORTING_ORDER - 1;
    root->AddComponent<engine::AudioSource>();
    auto* rewards = root->AddComponent<RewardsScreenManager>();
    engine::Image* backdrop = engine::MakeImage(root, "Background", {0, 0}, {0, 0}, kBackdrop);
    backdrop->objectPtr()->rect.Stretch();
    rewards->background = engine::Weak<engine::Image>(backdrop);
    rewards->titleText =
        engine::Weak<engine::Text>(engine::MakeText(root, "Title", {0, 690}, {1000, 110}, "ROUND REWARDS", 72));

    rewards->xpRewardParent =
        engine::Weak<engine::ScreenObject>(RewardRow(root, "XpReward", 300, "xp_icon", rewards->xpAmountText));
    rewards->ticketsRewardParent = engine::Weak<engine::ScreenObject>(
        RewardRow(root, "TicketsReward", 150, "tickets_icon", rewards->ticketsAmountText));
    rewards->coinsRewardParent =
        engine::Weak<engine::ScreenObject>(RewardRow(root, "CoinsReward", 0, "coins_icon", rewards->coinsAmountText));

    engine::ScreenObject* grid = engine::MakeObject(root, "RewardsGrid", {0, 200}, {1040, 780});
    auto* layout = grid->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Grid;
    layout->cellSize = {250, 380};
    layout->columns = 4;
    layout->spacing = 10;
    rewards->rewardsGridParent = engine::Weak<engine::ScreenObject>(grid);
    for (ChestType kind : {ChestType::Wooden, ChestType::Bronze, ChestType::Silver, ChestType::Golden,
                           ChestType::Platinum, ChestType::Unique})
        rewards->chestTemplates[static_cast<std::size_t>(kind)] = PostBingoChestTemplate(kind);
    for (std::size_t r = 0; r < kRarityNames.size(); ++r)
        rewards->materialIconTemplates[r] =
            RewardSequenceTemplates::RewardIconTemplate(std::string("material_") + kRarityNames[r]);

    engine::ScreenObject* collected = engine::MakeObject(root, "CollectedMaterials", {0, -330}, {1000, 200});
    collected->AddComponent<engine::CanvasGroup>();
    for (std::size_t r = 0; r < kRarityNames.size(); ++r) {
        engine::ScreenObject* child = collected->Instantiate(rewards->materialIconTemplates[r], kRarityNames[r]);
        child->rect.anchoredPosition = {-400 + 200.0f * static_cast<float>(r), 0};
    }
    rewards->collectedMaterialsParent = engine::Weak<engine::ScreenObject>(collected);
    rewards->materialsPanelScript = engine::Weak<MilestoneMaterialsPanelScript>(MaterialsPanel(root));

    rewards->openAllButton = engine::Weak<engine::ScreenObject>(
        BottomButton(root, "OpenAllButton", 0, "OPEN ALL", rewards, &RewardsScreenManager::OnOpenAllButtonClicked));
    rewards->claimButton = engine::Weak<engine::ScreenObject>(
        BottomButton(root, "ClaimButton", 0, "CLAIM", rewards, &RewardsScreenManager::OnClaimButtonClicked));
    engine::ScreenObject* next =
        BottomButton(root, "ContinueButton", 0, "CONTINUE", rewards, &RewardsScreenManager::OnContinueButtonClicked);
    next->SetActive(false);
    rewards->continueButton = engine::Weak<engine::ScreenObject>(next);
    engine::Button* skip = engine::MakeButton(root, "SkipButton", {420, 860}, {200, 90}, "SKIP", kPanel);
    engine::Weak<RewardsScreenManager> handle(rewards);
    skip->onClick.AddListener([handle] {
        if (RewardsScreenManager* s = handle.get()) s->OnSkipButtonClicked();
    });
    root->SetActive(false);
    return rewards;
}

void BuildCollectionsRoomScreen(engine::Screen& screen) {
    auto* lobby = screen.CreateRoot("CollectionsRoomManager")->AddComponent<CollectionsRoomManager>();
    lobby->currenciesHudManager = engine::Weak<CurrenciesHudManager>(LobbyHudLayout::BuildCurrenciesStrip(screen));

    engine::ScreenObject* canvas = screen.CreateRoot("LobbyCanvas");
    canvas->rect.Stretch();
    engine::ScreenObject* content = canvas->AddChild("LobbyContent");
    content->rect.Stretch();
    lobby->lobbyContent = content->AddComponent<engine::CanvasGroup>();
    LobbyHudLayout::BuildHud(content, *lobby);
    engine::ScreenObject* popupCanvas = screen.CreateRoot("PopupCanvas");
    popupCanvas->rect.Stretch();
    popupCanvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    auto* popups = popupCanvas->AddComponent<CollectionsRoomPopupsManager>();
    popups->popupCanvas = popupCanvas;
    popups->powerUpSelectorTemplate = PreBingoScreenLayout::PowerUpSelectorTemplate();
    popups->powerUpDemoTemplate = PreBingoScreenLayout::PowerUpDemoTemplate();
    lobby->popupsManager = popups;

    // The collections map, the lobby's centre, on the lobby's own width.
    ScrollableCollectionsPanelScript* map =
        CollectionsMapLayout::Build(content, popupCanvas, engine::Engine::kReferenceResolution.x);
    map->playerMarkerScript->avatarSprites =
        engine::Weak<MapAvatarSprites>(lobby->object().AddComponent<LobbyMapAvatars>());
    lobby->collectionsMap = map;
    lobby->canvasWidth = engine::Engine::kReferenceResolution.x;

    lobby->rewardsScreenManager = engine::Weak<RewardsScreenManager>(BuildRewardsScreen(screen));
    lobby->postBingoCanvasParent = engine::Weak<engine::ScreenObject>(&lobby->rewardsScreenManager->object());

    lobby->preBingoScreenManager = PreBingoScreenLayout::Build(canvas, popupCanvas);
    lobby->preBingoScreen = &lobby->preBingoScreenManager->object();
}
