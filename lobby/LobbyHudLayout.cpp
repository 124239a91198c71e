/*
 * Lays out the lobby's HUD in two steps and hands its parts to the scripts that use them.
 * BuildCurrenciesStrip makes a root of its own with three counters, the flying icons and the loop
 * sounds; BuildHud fills the top and bottom bars and stores weak handles in the lobby manager. The
 * strip has to come first, with its manager set in lobby.currenciesHudManager, for BuildHud to
 * link it to the level HUD and the XP bar. If it is not set, that link is left out without an
 * error.
 */
#include "lobby/LobbyHudLayout.h"

#include <string>

#include "core/widgets/TextPanelFixerScript.h"
#include "lobby/CollectionsRoomManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/PlayerCommunityButtonScript.h"
#include "lobby/PlayerLevelHudScript.h"
#include "lobby/RewardedVideoButtonScript.h"
#include "lobby/StoreButtonScript.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kStrip{0.13f, 0.09f, 0.30f, 0.85f};
constexpr Color kBadge{0.93f, 0.16f, 0.22f, 1};
constexpr Color kBarBack{0.10f, 0.07f, 0.22f, 1};
constexpr Color kBarFill{0.35f, 0.85f, 0.35f, 1};

// One counter of the strip: a panel with the kind's icon at its left and the number.
engine::Text* Counter(engine::ScreenObject* strip, const std::string& name, float x, Color iconColour,
                      engine::Weak<engine::ScreenObject>& icon) {
    engine::ScreenObject* panel = engine::MakeObject(strip, name, {x, 0}, {320, 90});
    // Only its "+" takes taps: the strip sits over the top of the pre-round and store screens.
    auto* back = panel->AddComponent<engine::Image>();
    back->color = kStrip;
    back->raycastTarget = false;
    // The panel runs from -160 to 160: the icon takes -160 to -80 and the number -70 to 150, so
    // they do not meet.
    engine::Image* picture = engine::MakeImage(panel, "Icon", {-120, 0}, {80, 80}, iconColour, name + "_icon");
    picture->raycastTarget = false;
    icon = engine::Weak<engine::ScreenObject>(&picture->object());
    engine::Text* amount = engine::MakeText(panel, "Amount", {40, 0}, {220, 80}, "0", 44);
    amount->color = Color::White();
    return amount;
}

// The returned template runs later, when an icon is made, so the sprite name and colour are
// captured by value.
engine::Prefab FlyingIcon(const std::string& sprite, Color colour) {
    return [sprite, colour](engine::ScreenObject& root) {
        root.rect.sizeDelta = {80, 80};
        engine::MakeImage(&root, "icon", {0, 0}, {80, 80}, colour, sprite)->raycastTarget = false;
    };
}

// Puts the looping source on a child of its own, so that one sound can be started and stopped
// apart from the others; nothing is played here.
engine::AudioSource* LoopSound(engine::ScreenObject* strip, const std::string& name, const std::string& clip) {
    auto* source = strip->AddChild(name)->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = true;
    return source;
}

// A bottom button with its badge and the label under it.
template <class Script>
Script* CountdownButton(engine::ScreenObject* parent, const std::string& name, float x, const std::string& caption,
                        Color colour) {
    engine::Button* button = engine::MakeButton(parent, name, {x, -790}, {220, 140}, caption, colour);
    engine::ScreenObject* o = &button->object();
    // Script has to be a component with notificationIcon and bottomText members that take the weak
    // handles below; this lets both bottom buttons share one layout.
    auto* script = o->AddComponent<Script>();
    // The button's corner is at (110, 70) and the badge reaches (115, 75), so it sticks out by 5
    // on both sides.
    engine::Image* badge = engine::MakeImage(o, "Badge", {95, 55}, {40, 40}, kBadge);
    badge->raycastTarget = false;
    script->notificationIcon = engine::Weak<engine::ScreenObject>(&badge->object());
    // Centred at -95 and 50 high, the label begins at -70, the button's lower edge.
    engine::Text* bottom = engine::MakeText(o, "BottomText", {0, -95}, {300, 50}, "", 34);
    bottom->color = Color::White();
    script->bottomText = engine::Weak<engine::Text>(bottom);
    return script;
}

}  // namespace

CurrenciesHudManager* LobbyHudLayout::BuildCurrenciesStrip(engine::Screen& screen) {
    engine::ScreenObject* root = screen.CreateRoot("CurrenciesHud");
    root->rect.Stretch();
    root->AddComponent<engine::Canvas>();
    auto* hud = root->AddComponent<CurrenciesHudManager>();
    hud->canvas = engine::Weak<engine::Canvas>(root->GetComponent<engine::Canvas>());
    engine::ScreenObject* strip = engine::MakeObject(root, "Strip", {0, 720}, {1080, 100});
    // Counters 320 wide at -350, 0 and 350 leave gaps of 30 and end at 510, inside the strip's
    // half width of 540.
    hud->ticketsAmountText =
        engine::Weak<engine::Text>(Counter(strip, "tickets", -350, {0.98f, 0.55f, 0.20f, 1}, hud->ticketsHudIcon));
    hud->coinsAmountText =
        engine::Weak<engine::Text>(Counter(strip, "coins", 0, {0.98f, 0.84f, 0.20f, 1}, hud->coinsHudIcon));
    hud->gemsAmountText =
        engine::Weak<engine::Text>(Counter(strip, "gems", 350, {0.40f, 0.85f, 0.98f, 1}, hud->gemsHudIcon));
    // Sprite names and colours match the icons in the strip. Counter builds tickets_icon from its
    // name argument, so renaming a counter means changing the sprite here too.
    hud->ticketFlyingIcon = FlyingIcon("tickets_icon", {0.98f, 0.55f, 0.20f, 1});
    hud->coinFlyingIcon = FlyingIcon("coins_icon", {0.98f, 0.84f, 0.20f, 1});
    hud->gemFlyingIcon = FlyingIcon("gems_icon", {0.40f, 0.85f, 0.98f, 1});
    // XP has a flying icon but no counter in the strip; BuildHud later supplies the XP bar as its
    // position.
    hud->xpFlyingIcon = FlyingIcon("xp_icon", {0.55f, 0.35f, 0.95f, 1});
    hud->ticketsLoopSfx = engine::Weak<engine::AudioSource>(LoopSound(root, "TicketsLoopSfx", "tickets_loop"));
    hud->coinsLoopSfx = engine::Weak<engine::AudioSource>(LoopSound(root, "CoinsLoopSfx", "coins_loop"));
    hud->gemsLoopSfx = engine::Weak<engine::AudioSource>(LoopSound(root, "GemsLoopSfx", "gems_loop"));
    hud->xpLoopSfx = engine::Weak<engine::AudioSource>(LoopSound(root, "XpLoopSfx", "xp_loop"));
    return hud;
}

void LobbyHudLayout::BuildHud(engine::ScreenObject* topBar, engine::ScreenObject* bottomBar,
                              CollectionsRoomManager& lobby) {
    // The level HUD, which is also the profile button.
    engine::ScreenObject* levelRoot = engine::MakeObject(topBar, "PlayerLevelHud", {-180, 860}, {680, 130});
    levelRoot->AddComponent<engine::Canvas>();
    auto* level = levelRoot->AddComponent<PlayerLevelHudScript>();
    engine::Button* player = engine::MakeButton(levelRoot, "PlayerButton", {-270, 0}, {130, 130}, "");
    level->playerButton = engine::Weak<engine::Button>(player);
    level->playerButtonImage = engine::Weak<engine::Image>(player->object().GetComponent<engine::Image>());
    engine::Image* avatar = engine::MakeImage(&player->object(), "Avatar", {0, 0}, {110, 110});
    // The avatar covers most of the button, so it must let taps through to it.
    avatar->raycastTarget = false;
    level->playerAvatarImage = engine::Weak<engine::Image>(avatar);
    engine::Text* levelText = engine::MakeText(levelRoot, "LevelText", {-100, 30}, {180, 60}, "Lvl. 1", 40);
    levelText->color = Color::White();
    level->playerLevelText = engine::Weak<engine::Text>(levelText);
    engine::Text* name = engine::MakeText(levelRoot, "UsernameText", {150, 30}, {320, 60}, "", 36);
    name->color = Color::White();
    // A long username (up to 17 letters) is drawn smaller rather than past its box.
    name->object().AddComponent<TextPanelFixerScript>()->reducedFontSize = 28;
    level->playerUsernameText = engine::Weak<engine::Text>(name);
    engine::MakeImage(levelRoot, "XpBar", {60, -35}, {460, 30}, kBarBack)->raycastTarget = false;
    // Same place and size as the bar behind it, so a partial horizontal fill leaves the rest of
    // the dark back visible.
    engine::Image* fill = engine::MakeImage(levelRoot, "XpBarFill", {60, -35}, {460, 30}, kBarFill);
    fill->raycastTarget = false;
    fill->fillMethod = engine::FillMethod::Horizontal;
    level->progressbarColorImage = engine::Weak<engine::Image>(fill);

    // The community button with its new-survey badge.
    engine::Button* community =
        engine::MakeButton(topBar, "CommunityButton", {400, 860}, {230, 130}, "Community", {0.45f, 0.75f, 0.98f, 1});
    auto* communityScript = community->object().AddComponent<PlayerCommunityButtonScript>();
    engine::Image* surveyBadge = engine::MakeImage(&community->object(), "Badge", {100, 50}, {40, 40}, kBadge);
    surveyBadge->raycastTarget = false;
    communityScript->notificationIcon = engine::Weak<engine::ScreenObject>(&surveyBadge->object());

    // At -405 and 405, each 220 wide, the two bottom buttons mirror each other and keep 25 from
    // the edges of a 1080 wide canvas.
    auto* store = CountdownButton<StoreButtonScript>(bottomBar, "StoreButton", -405, "Store", {0.98f, 0.75f, 0.2f, 1});
    auto* freeCoins = CountdownButton<RewardedVideoButtonScript>(bottomBar, "FreeCoinsButton", 405, "Video",
                                                                 {0.55f, 0.85f, 0.35f, 1});

    lobby.playerLevelHud = engine::Weak<PlayerLevelHudScript>(level);
    lobby.playerCommunityButton = engine::Weak<PlayerCommunityButtonScript>(communityScript);
    lobby.storeButton = engine::Weak<StoreButtonScript>(store);
    lobby.rewardedVideoButton = engine::Weak<RewardedVideoButtonScript>(freeCoins);
    // BuildCurrenciesStrip leaves levelHudScript and xpHudPosition unset, because the level HUD is
    // made only here. The fill object, not the bar behind it, marks the XP position.
    if (CurrenciesHudManager* hud = lobby.currenciesHudManager.get()) {
        hud->levelHudScript = engine::Weak<PlayerLevelHudScript>(level);
        hud->xpHudPosition = engine::Weak<engine::ScreenObject>(&fill->object());
    }
}
