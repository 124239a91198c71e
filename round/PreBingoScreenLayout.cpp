/*
 * Builds the pre-round screen in code: a tree of objects with fixed positions, sizes and starting
 * visibility, whose pointers are written into the fields of the panel scripts. Build creates the
 * screen controller first, since the page builders bind their buttons to it and store their
 * scripts in it. Taps go through weak handles to the controller or, for card counts and power-up
 * slots, to the page's own script. Popups are not built along with the screen: the template
 * functions return closures that fill in a root object whenever one is run.
 */
#include "round/PreBingoScreenLayout.h"

#include <string>

#include "core/widgets/ButtonLook.h"
#include "core/widgets/CardScale.h"
#include "core/widgets/FloatingMessageScript.h"
#include "core/widgets/PressedButtonStateScript.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "round/ChestChanceTooltipScript.h"
#include "round/ChestCollectedTooltipScript.h"
#include "round/ChestsCollectedPanelScript.h"
#include "round/JackpotPrizesTooltipScript.h"
#include "round/PowerUpDemoScreenScript.h"
#include "round/PowerUpPanelScript.h"
#include "round/PowerUpSelectorCardScript.h"
#include "round/PowerUpSelectorScreenManager.h"
#include "round/PreBingoBetPanelScript.h"
#include "round/PreBingoCardsPanelScript.h"
#include "round/PreBingoDaubPanelScript.h"
#include "round/PreBingoPart1Script.h"
#include "round/PreBingoPowerUpProgressbarScript.h"
#include "round/PreBingoPowerupsPanelScript.h"
#include "round/PreBingoScreenManager.h"

namespace {

using engine::Color;
using engine::Vec2;

using look::kButton;
using look::kPanel;
// Black at 45 percent opacity. It serves as the cover over locked or inactive things and as the
// empty track of the chest bar, so a change here shows in all of those places.
constexpr Color kDim{0, 0, 0, 0.45f};
constexpr Color kInfo{0.85f, 0.87f, 0.93f, 1};  // the small info buttons, seen on the white background too

// A dark button's label in white, so it reads on the button.
engine::Button* Light(engine::Button* button) {
    // Works by the child name "Label". A button without such a child, or whose child has no Text,
    // is returned unchanged.
    if (engine::ScreenObject* label = button->object().Find("Label"))
        if (auto* text = label->GetComponent<engine::Text>()) text->color = Color::White();
    // Handing the button back lets the call wrap MakeButton inside a larger expression, for
    // example Bind(Light(MakeButton(...)), ...).
    return button;
}

// Every text of a dark panel in white.
void LightTexts(engine::ScreenObject& root) {
    // Only texts that already exist under `root` are reached, so the templates call this after
    // their last MakeText. A text added later would keep its default colour.
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>(true)) text->color = Color::White();
}

// The lobby raises its currencies strip above the pre-round screen: both pages begin below it.
constexpr float kBelowCurrencies = -160;

// Makes a child that fills its parent. Its children are placed from its centre, so the page
// builders can shift a whole page by changing only this object's anchoredPosition.
engine::ScreenObject* Stretched(engine::ScreenObject* parent, const std::string& name) {
    engine::ScreenObject* o = parent->AddChild(name);
    o->rect.Stretch();
    return o;
}

// A button whose taps call `action` on the screen controller while it lives.
template <class T>
engine::Button* Bind(engine::Button* button, T* target, void (T::*action)()) {
    // The listener holds a weak handle, not `target` itself, so a tap that arrives after the
    // target has gone does nothing instead of calling through a dangling pointer. T is deduced
    // from both `target` and `action`, so the method must belong to exactly the target's class;
    // one inherited from a base will not compile without a cast.
    engine::Weak<T> handle(target);
    button->onClick.AddListener([handle, action] {
        if (T* t = handle.get()) (t->*action)();
    });
    // Returned so that callers can go on to `->object()` and store the finished button in a field.
    return button;
}

// Makes a picture that is only for show and is switched on and off as a whole object. Several
// markers are as large as the button they lie on, so their raycastTarget is cleared; otherwise
// they would take the taps meant for it.
engine::ScreenObject* Marker(engine::ScreenObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                             bool active, const std::string& picture = {}) {
    // With the default empty `picture` the marker is a plain rectangle of `color`.
    engine::Image* image = engine::MakeImage(parent, name, pos, size, color, picture);
    image->raycastTarget = false;
    image->object().SetActive(active);
    return &image->object();
}

// Fills the bet panel and wires both sides: the panel script gets pointers to the parts it
// changes, and the buttons report to the screen controller, not to the panel script.
void BuildBetPanel(engine::ScreenObject* parent, PreBingoScreenManager* screen) {
    engine::Image* border = engine::MakeImage(parent, "BetPanel", {0, 380}, {1000, 620}, kPanel);
    border->raycastTarget = false;
    engine::ScreenObject* root = &border->object();
    // The border takes the chosen bet's chest colour, as the bets up to it do: they stand on a dark face
    // inside it, not on the colour itself.
    engine::MakeImage(root, "Face", {0, 0}, {972, 592}, kPanel)->raycastTarget = false;
    auto* bet = root->AddComponent<PreBingoBetPanelScript>();
    // The outermost image doubles as the border. Only the 14 units left around the 972 by 592 face
    // show its colour, as (1000 - 972) / 2 = 14.
    bet->panelBorderImage = border;
    engine::MakeText(root, "Title", {0, 245}, {900, 80}, "CHOOSE YOUR BET", 48)->color = Color::White();
    // The chest preview comes to rest at the panel's middle, between the title and the bets.
    bet->chestRewardIconImage =
        engine::MakeImage(root, "ChestRewardIcon", {0, 0}, {150, 150}, Color::White(), "chest_wooden");
    bet->chestRewardIconImage->raycastTarget = false;
    // Has to exist before the loop below, which hangs the six particle holders under it.
    bet->particlesParent = root->AddChild("ChestParticles");
    // Addresses of the script's fields, so that one loop can fill them all. The order must match
    // kindNames entry for entry, or a chest kind would end up with another kind's particles.
    engine::ScreenObject** kinds[] = {&bet->woodenChestParticles,   &bet->bronzeChestParticles,
                                      &bet->silverChestParticles,   &bet->goldenChestParticles,
                                      &bet->platinumChestParticles, &bet->uniqueChestParticles};
    const char* kindNames[] = {"wooden", "bronze", "silver", "golden", "platinum", "unique"};
    for (int i = 0; i < 6; ++i) *kinds[i] = bet->particlesParent->AddChild(std::string(kindNames[i]) + " particles");
    // Bind returns the button and the address of its object is what gets stored, so the controller
    // knows where the info button stands.
    screen->chestChanceInfoButtonTransform =
        &Bind(engine::MakeButton(root, "ChestChanceInfoButton", {170, 0}, {80, 80}, "i", kInfo), screen,
              &PreBingoScreenManager::OnChestChanceInfoButtonClicked)
             ->object();

    // Six bets, 160 units apart: i = 0 lands at x = -400 and i = 5 at -400 + 800 = 400. Buttons
    // 140 wide leave gaps of 20, and the outer edges at -470 and 470 stay inside the face, which
    // ends at 486.
    for (int i = 0; i < 6; ++i) {
        const int tier = i + 1;
        engine::Button* button = engine::MakeButton(root, "Bet" + std::to_string(tier), {-400.0f + 160 * i, -150},
                                                    {140, 140}, std::to_string(tier), kButton);
        // Bind only takes methods without arguments, so this listener is written out to pass the
        // tier. `tier` is captured by value, which gives every button its own number from 1 to 6.
        engine::Weak<PreBingoScreenManager> handle(screen);
        button->onClick.AddListener([handle, tier] {
            if (auto* s = handle.get()) s->OnBetClicked(tier);
        });
        engine::ScreenObject* b = &button->object();
        // Faint enough that the tier's number still reads through it.
        Marker(b, "selected border", {0, 0}, {150, 150}, {1, 1, 1, 0.3f}, false);
        // No field points to these markers. A script can reach them only through the button
        // object, so their names and parentage are part of the contract with the panel script.
        Marker(b, "selected icon", {0, 45}, {44, 44}, Color::White(), false, "check_mark");
        Marker(b, "locked layer", {0, 0}, {140, 140}, kDim, false);
        Marker(b, "locked icon", {0, -45}, {124, 40}, Color::White(), false, "lock");
        // Stored from 0 while tiers count from 1: tier 3 is betPanels[2], and its image is
        // betPanelsImages[2]. The two arrays must stay in step.
        bet->betPanels[i] = b;
        bet->betPanelsImages[i] = b->GetComponent<engine::Image>();
    }
    Bind(engine::MakeButton(root, "DecreaseBetButton", {-300, -265}, {140, 80}, "-", kButton), screen,
         &PreBingoScreenManager::OnDecreaseBetButtonClicked);
    // Unlike the decrease button, this one is also handed to the panel script, which can therefore
    // act on it directly.
    bet->increaseButton = &Bind(engine::MakeButton(root, "IncreaseBetButton", {300, -265}, {140, 80}, "+", kButton),
                                screen, &PreBingoScreenManager::OnIncreaseBetButtonClicked)
                               ->object();
    screen->betPanelScript = bet;
}

// Two rows share the 90-unit height: the count row spans -2 to 42 and the countdown row -44 to -4,
// so they do not overlap when both are visible.
void BuildChestCounter(engine::ScreenObject* parent, PreBingoScreenManager* screen) {
    engine::ScreenObject* root = engine::MakeObject(parent, "ChestsCollectedPanel", {0, 10}, {700, 90});
    auto* panel = root->AddComponent<ChestsCollectedPanelScript>();
    screen->chestsCollectedPanelScript = panel;
    panel->chestCountPanel = engine::MakeObject(root, "ChestCountPanel", {-40, 20}, {560, 44});
    panel->chestMessageText =
        engine::MakeText(panel->chestCountPanel, "Label", {-170, 0}, {220, 44}, "Chests today", 30);
    panel->chestCountText = engine::MakeText(panel->chestCountPanel, "ChestCountText", {-10, 0}, {100, 44}, "", 30);
    // Despite its name, filledImage is the dim track. fillImage has the same place and size and is
    // made after it, so the green part lies on the track.
    panel->filledImage = engine::MakeImage(panel->chestCountPanel, "FillBackground", {170, 0}, {220, 24}, kDim);
    panel->fillImage =
        engine::MakeImage(panel->chestCountPanel, "FillImage", {170, 0}, {220, 24}, Color{0.3f, 0.75f, 0.35f, 1});
    // Progress is shown by fillAmount, not by resizing: 0 draws nothing and 0.5 would draw half of
    // the 220-unit width. It starts empty.
    panel->fillImage->fillMethod = engine::FillMethod::Horizontal;
    panel->fillImage->fillAmount = 0;
    panel->countdownPanel = engine::MakeObject(root, "CountdownPanel", {-40, -24}, {560, 40});
    panel->countdownTimeText = engine::MakeText(panel->countdownPanel, "CountdownTimeText", {0, 0}, {560, 40}, "", 28);
    screen->chestCollectedInfoButtonTransform =
        &Bind(engine::MakeButton(root, "ChestsCollectedInfoButton", {300, 0}, {80, 80}, "i", kInfo), screen,
              &PreBingoScreenManager::OnChestsCollectedInfoButtonClicked)
             ->object();
}

void BuildCardsPanel(engine::ScreenObject* parent, PreBingoScreenManager* screen) {
    engine::ScreenObject* root = engine::MakeObject(parent, "CardsPanel", {0, -470}, {1000, 700});
    // Short phone screens get the smaller card box, in the same place.
    auto* box = root->AddComponent<CardScale>();
    // Copied from the rect rather than typed again, so moving CardsPanel in MakeObject above keeps
    // both in agreement. The copy is taken once; a later move of the rect would not reach these
    // fields.
    box->_xPosition = root->rect.anchoredPosition.x;
    box->_yPosition = root->rect.anchoredPosition.y;
    auto* cards = root->AddComponent<PreBingoCardsPanelScript>();
    engine::ScreenObject* jackpot = engine::MakeObject(root, "JackpotPanel", {0, 230}, {800, 160});
    // The jackpot's picture, reward text and info button all sit under this one group, so the
    // script can treat them as a single unit.
    cards->jackpotPanel = jackpot->AddComponent<engine::CanvasGroup>();
    cards->jackpotSizeImage =
        engine::MakeImage(jackpot, "JackpotSize", {-200, 0}, {300, 120}, Color::White(), "jackpot_mini");
    cards->jackpotSizeImage->raycastTarget = false;
    cards->jackpotRewardText = engine::MakeText(jackpot, "JackpotReward", {120, 0}, {300, 100}, "0", 44);
    screen->jackpotInfoButtonTransform =
        &Bind(engine::MakeButton(jackpot, "JackpotInfoButton", {340, 0}, {80, 80}, "i", kInfo), screen,
              &PreBingoScreenManager::OnJackpotPanelInfoButtonClicked)
             ->object();
    // The four handlers take no argument, so the card count is expressed by which method is bound.
    // Entry i belongs to the button labelled i + 1; reordering the table would make a button
    // choose a different number of cards than it shows.
    void (PreBingoCardsPanelScript::*handlers[])() = {
        &PreBingoCardsPanelScript::OnOneCardButtonClicked, &PreBingoCardsPanelScript::OnTwoCardsButtonClicked,
        &PreBingoCardsPanelScript::OnThreeCardsButtonClicked, &PreBingoCardsPanelScript::OnFourCardsButtonClicked};
    for (int i = 0; i < 4; ++i) {
        // The cards stand 250 apart at x = -375, -125, 125 and 375. At 220 wide they leave gaps of
        // 30 and reach 485 on either side of the panel's 500.
        engine::ScreenObject* card =
            engine::MakeObject(root, "Card" + std::to_string(i + 1), {-375.0f + 250 * i, -60}, {220, 320});
        engine::Button* button = engine::MakeButton(card, "button", {0, 0}, {220, 320}, "", kButton);
        // These taps go to the cards panel script itself, not to the screen controller as on the
        // bet panel.
        Bind(button, cards, handlers[i]);
        engine::MakeText(&button->object(), "cards count", {0, 60}, {200, 120}, std::to_string(i + 1), 72);
        engine::ScreenObject* container = engine::MakeObject(&button->object(), "container", {0, -100}, {200, 80});
        // The cost in tickets: the tickets' picture before the number.
        engine::MakeImage(container, "ticket icon", {-55, 0}, {60, 50}, Color::White(), "tickets_icon")->raycastTarget =
            false;
        engine::MakeText(container, "cost text", {30, 0}, {120, 80}, "0", 40);
        Marker(&button->object(), "selected icon", {75, 125}, {50, 50}, Color::White(), false, "check_mark");
        // The outer holder is stored, not the button. The cost text, for one, lies below it at
        // "button/container/cost text", so renaming any of these objects breaks lookups by name.
        cards->cards[i] = card;
    }
    screen->cardsPanelScript = cards;
}

// Builds the three speed buttons from one table. It also sets screen->daubPanelScript, which
// BuildPart1 reads straight afterwards.
void BuildDaubPanel(engine::ScreenObject* parent, PreBingoScreenManager* screen) {
    engine::ScreenObject* root = Stretched(parent, "DaubSpeedPanel");
    auto* daub = root->AddComponent<PreBingoDaubPanelScript>();
    // One row per speed: what to show, where, which controller method to call, and which field of
    // `daub` receives the button. `field` holds the address of that field, so `daub` has to be
    // created before the table.
    struct Toggle {
        const char* name;
        const char* label;
        float y;
        void (PreBingoScreenManager::*handler)();
        engine::ScreenObject** field;
    } toggles[] = {
        {"SlowSpeedToggle", "SLOW", 250, &PreBingoScreenManager::OnSlowSpeedToggleClicked, &daub->slowSpeedToggle},
        {"RegularSpeedToggle", "REGULAR", 0, &PreBingoScreenManager::OnRegularSpeedToggleClicked,
         &daub->regularSpeedToggle},
        {"FastSpeedToggle", "FAST", -250, &PreBingoScreenManager::OnFastSpeedToggleClicked, &daub->fastSpeedToggle}};
    for (const Toggle& t : toggles) {
        engine::Button* button = Light(engine::MakeButton(root, t.name, {0, t.y}, {800, 200}, t.label, kPanel));
        Bind(button, screen, t.handler);
        // Ten units larger than the 800 by 200 button on each side, so it shows as a rim as well
        // as a faint tint over the face.
        Marker(&button->object(), "active card background", {0, 0}, {820, 220}, {1, 1, 1, 0.3f}, false);
        Marker(&button->object(), "active circle", {-330, 0}, {60, 60}, kButton, false);
        *t.field = &button->object();
    }
    screen->daubPanelScript = daub;
}

// Assembles the first page. The builders it calls leave their scripts in `screen`, and the wiring
// at the end picks the daub script up from there, so that part cannot move above the
// BuildDaubPanel call.
void BuildPart1(engine::ScreenObject* parent, PreBingoScreenManager* screen) {
    engine::ScreenObject* panel = Stretched(parent, "Panel1");
    // The page is stretched, so this moves all its content down together: the tabs, placed at y =
    // 760, end up 600 above the middle of the screen.
    panel->rect.anchoredPosition.y = kBelowCurrencies;
    auto* part1 = panel->AddComponent<PreBingoPart1Script>();
    engine::Button* betTab =
        Light(engine::MakeButton(panel, "BetAndCardsTab", {-260, 760}, {480, 120}, "BET & CARDS", kPanel));
    Bind(betTab, screen, &PreBingoScreenManager::OnBetAndCardsTabClicked);
    // The two tabs start in opposite states: this dim layer is off and the one on the speed tab is
    // on, so bets and cards read as the chosen tab at first.
    Marker(&betTab->object(), "inactive layer", {0, 0}, {480, 120}, kDim, false);
    engine::Button* speedTab =
        Light(engine::MakeButton(panel, "DaubSpeedTab", {260, 760}, {480, 120}, "DAUB SPEED", kPanel));
    Bind(speedTab, screen, &PreBingoScreenManager::OnDaubSpeedTabClicked);
    Marker(&speedTab->object(), "inactive layer", {0, 0}, {480, 120}, kDim, true);
    Marker(&speedTab->object(), "unlocked icon", {210, 40}, {50, 50}, kButton, false);
    engine::ScreenObject* betAndCards = Stretched(panel, "BetAndCardsPanel");
    BuildBetPanel(betAndCards, screen);
    BuildChestCounter(betAndCards, screen);
    BuildCardsPanel(betAndCards, screen);
    BuildDaubPanel(panel, screen);
    part1->betAndCardsPanel = betAndCards;
    // Reads the script that BuildDaubPanel has just stored; before that call the pointer would not
    // be set for this screen.
    part1->daubSpeedPanel = screen->daubPanelScript->objectPtr();
    part1->betAndCardsTabButton = &betTab->object();
    part1->daubSpeedTabButton = &speedTab->object();
    part1->daubPanelScript = screen->daubPanelScript;
    screen->part1Script = part1;
    // Both fields refer to the same object, as they do for the second page. Replacing the page
    // means updating both.
    screen->panel1Object = screen->panel1RectTransform = panel;
}

// `index` counts from 1, which sets the x position: 1 gives -420, 3 gives 0 and 5 gives 420. Slots
// 190 wide leave gaps of 20.
void BuildPowerUpSlot(engine::ScreenObject* parent, PreBingoPowerupsPanelScript* panel, int index) {
    engine::Button* button = engine::MakeButton(parent, "PowerUp" + std::to_string(index),
                                                {-420.0f + 210 * (index - 1), 380}, {190, 280}, "", kPanel);
    // The panel script is held weakly for the same reason as in Bind, which cannot be used here
    // because the slot's number has to travel with the tap.
    engine::Weak<PreBingoPowerupsPanelScript> handle(panel);
    button->onClick.AddListener([handle, index] {
        if (auto* p = handle.get()) p->OnPowerUpCardClicked(index);
    });
    engine::ScreenObject* o = &button->object();
    auto* slot = o->AddComponent<PowerUpPanelScript>();
    // The button's own image serves as the slot background, so a change to it also changes the
    // face that takes the taps.
    slot->backgroundImage = o->GetComponent<engine::Image>();
    slot->iconImage = engine::MakeImage(o, "Icon", {0, 40}, {140, 140});
    slot->iconImage->raycastTarget = false;
    slot->nameText = engine::MakeText(o, "Name", {0, -70}, {180, 60}, "", 26);
    slot->rarityText = engine::MakeText(o, "Rarity", {0, -115}, {180, 40}, "", 22);
    // Light words on the slot's dark rarity background.
    slot->nameText->color = slot->rarityText->color = Color::White();
    // The slot ends 140 below its centre and this strip covers -180 to -140, so it hangs directly
    // under the card instead of covering the rarity text.
    slot->coinsHud = Marker(o, "CoinsHud", {0, -160}, {120, 40}, kButton, false);
    slot->notificationIcon = Marker(o, "NewDot", {80, 125}, {36, 36}, {1, 0.2f, 0.2f, 1}, false);
    // The append order fixes the slot's place in the vector, so the calls must come in ascending
    // `index`. Slot 1 becomes element 0.
    panel->powerUpPanels.push_back(slot);
}

// Assembles the second page. The panel script is added first because each slot needs it, both as
// the target of its taps and as the list it joins.
void BuildPart2(engine::ScreenObject* parent, PreBingoScreenManager* screen) {
    engine::ScreenObject* root = Stretched(parent, "Panel2");
    root->rect.anchoredPosition.y = kBelowCurrencies;
    auto* panel = root->AddComponent<PreBingoPowerupsPanelScript>();
    engine::MakeText(root, "Title", {0, 700}, {900, 100}, "YOUR POWERUPS", 52);
    for (int i = 1; i <= 5; ++i) BuildPowerUpSlot(root, panel, i);

    // Laid out at full size, 140 by 1005, and shrunk as a whole at the end. Children use the
    // full-size coordinates; at a scale of 0.35 the bar appears about 49 by 352.
    engine::ScreenObject* bar = engine::MakeObject(root, "PowerUpRatingBar", {0, -40}, {140, 1005});
    bar->AddComponent<engine::AudioSource>()->clip = "powerup_bar_fill";
    auto* rating = bar->AddComponent<PreBingoPowerUpProgressbarScript>();
    rating->fillBarsParent = bar;
    // Placed at the lower end of the bar: half of 1005 is 502.5. The starting height of 515
    // therefore reaches from -502.5 to 12.5, a little above the middle.
    rating->fillBarImage = engine::MakeImage(bar, "Fill", {0, -502.5f}, {128, 515}, rating->filledColor);
    rating->fillBarImage->raycastTarget = false;
    // With the pivot on the bottom edge, a change of height moves only the top, so the fill grows
    // upwards. A centred pivot would make it grow both ways and leave the bar at the bottom.
    rating->fillBarImage->object().rect.pivot = {0.5f, 0};
    panel->powerUpProgressbarScript = rating;
    bar->rect.localScale = {0.35f, 0.35f};

    // In a holder of its own: the use-power-ups tutorial lifts the button's parent above its overlay.
    engine::ScreenObject* holder = engine::MakeObject(root, "PlayButtonHolder", {0, -420}, {640, 170});
    // Sits at the holder's origin with the same size. To move the button, move the holder, so that
    // the two stay together.
    engine::Button* play = engine::MakeButton(holder, "PlayWithPowerupsButton", {0, 0}, {640, 170}, "PLAY", kButton);
    Bind(play, screen, &PreBingoScreenManager::OnPlayWithPowerupsButtonClicked);
    // The panel script finds the divider, the coin and the cost text by these names below the play
    // button, so they cannot be renamed here alone. The cost text is also passed on directly.
    engine::ScreenObject* container = engine::MakeObject(&play->object(), "container", {180, 0}, {260, 100});
    Marker(container, "divider", {-130, 0}, {4, 90}, Color::Black(), true);
    Marker(container, "coin icon", {-80, 0}, {60, 60}, Color::White(), true, "coins_icon");
    panel->powerupsCostText = engine::MakeText(container, "coins cost text", {40, 0}, {160, 80}, "0", 40);
    // The label keeps clear of the cost on the button's right.
    if (engine::ScreenObject* label = play->object().Find("Label")) label->rect.anchoredPosition = {-140, 0};
    panel->playButton = &play->object();
    engine::Button* withoutPowerups = Light(
        engine::MakeButton(root, "PlayWithoutPowerupsButton", {0, -640}, {640, 140}, "PLAY WITHOUT POWERUPS", kPanel));
    Bind(withoutPowerups, screen, &PreBingoScreenManager::OnPlayWithoutPowerupsButtonClicked);
    PressedButtonStateScript::AddTo(*withoutPowerups);
    engine::Button* video =
        Light(engine::MakeButton(root, "WatchVideoButton", {0, -230}, {640, 130}, "WATCH A VIDEO", kPanel));
    Bind(video, screen, &PreBingoScreenManager::OnWatchVideoButtonClicked);
    // Starts hidden, so the offer appears only once availability of a video has been reported to
    // the panel.
    video->object().SetActive(false);
    panel->watchVideoButton = &video->object();
    panel->debuggerText = engine::MakeText(root, "DebuggerText", {0, 860}, {900, 100}, "", 28);
    screen->powerupsPanelScript = panel;
    screen->panel2Object = screen->panel2RectTransform = root;
}

}  // namespace

// Creates the whole screen under `parent` and returns its controller. The controller is a
// component of the new root object and lives as long as that object does, so callers must not
// delete it. `popupCanvas` is only stored here, and nothing is added to it.
PreBingoScreenManager* PreBingoScreenLayout::Build(engine::ScreenObject* parent, engine::ScreenObject* popupCanvas) {
    engine::ScreenObject* root = Stretched(parent, "PreBingoScreen");
    SafeAreaUIFixer::AddToCanvasRegion(*root);
    root->AddComponent<engine::AudioSource>();
    auto* screen = root->AddComponent<PreBingoScreenManager>();
    // Made before the pages so that it lies behind them. It is created with no size and then
    // stretched, and its alpha of 0 keeps it invisible until another colour is set.
    screen->backgroundImage = engine::MakeImage(root, "Background", {0, 0}, {0, 0}, {1, 1, 1, 0});
    screen->backgroundImage->object().rect.Stretch();
    BuildPart1(root, screen);
    BuildPart2(root, screen);
    // A child of the root rather than of a page, so it serves both pages and is not lowered by
    // kBelowCurrencies.
    screen->backButton = &Bind(engine::MakeButton(root, "BackButton", {-440, 875}, {140, 110}, "<", kButton), screen,
                               &PreBingoScreenManager::OnBackButtonClick)
                              ->object();
    screen->popupCanvas = popupCanvas;
    // These four assignments store closures and create no objects. Each popup comes into being
    // only when its template is run on a root.
    screen->messageBannerTemplate = MessageBannerTemplate();
    screen->chestChanceTooltipTemplate = ChestChanceTooltipTemplate();
    screen->chestCollectedTooltipTemplate = ChestCollectedTooltipTemplate();
    screen->jackpotTooltipTemplate = JackpotTooltipTemplate();
    return screen;
}

// The closure captures nothing and reads only constants, so one template can be run for any number
// of banners without them sharing state. The same holds for the tooltip templates.
engine::Prefab PreBingoScreenLayout::MessageBannerTemplate() {
    return [](engine::ScreenObject& root) {
        root.rect.anchoredPosition = {0, 600};
        root.rect.sizeDelta = {900, 140};
        root.AddComponent<engine::Image>()->color = kPanel;
        root.AddComponent<engine::Button>();
        root.AddComponent<engine::CanvasGroup>();
        engine::Text* text = engine::MakeText(&root, "Text", {0, 0}, {860, 120}, "", 40);
        text->color = Color::White();
        // Added after the image, button, group and text, and given no pointers, so the script has
        // to find those parts on its own object and its children.
        root.AddComponent<FloatingMessageScript>();
    };
}

// Three lines at y = 80, 0 and -80 fill the 260-unit height. The texts start empty, and the script
// holds the pointers through which they are filled in for the chosen chest.
engine::Prefab PreBingoScreenLayout::ChestChanceTooltipTemplate() {
    return [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {600, 260};
        root.AddComponent<engine::Image>()->color = kPanel;
        root.AddComponent<engine::CanvasGroup>();
        auto* tip = root.AddComponent<ChestChanceTooltipScript>();
        tip->chestTypeText = engine::MakeText(&root, "ChestType", {0, 80}, {560, 70}, "", 40);
        tip->chestMaterialsText = engine::MakeText(&root, "ChestMaterials", {0, 0}, {560, 60}, "", 32);
        tip->chestChanceText = engine::MakeText(&root, "ChestChance", {0, -80}, {560, 60}, "", 32);
        LightTexts(root);
    };
}

engine::Prefab PreBingoScreenLayout::ChestCollectedTooltipTemplate() {
    return [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {640, 240};
        root.AddComponent<engine::Image>()->color = kPanel;
        root.AddComponent<engine::CanvasGroup>();
        auto* tip = root.AddComponent<ChestCollectedTooltipScript>();
        // A single text takes the whole message. The box is 600 by 220 inside a 640 by 240 panel,
        // so longer wording has to fit there or the sizes must grow together.
        tip->text = engine::MakeText(&root, "Text", {0, 0}, {600, 220}, "", 30);
        LightTexts(root);
    };
}

engine::Prefab PreBingoScreenLayout::JackpotTooltipTemplate() {
    return [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {520, 620};
        root.AddComponent<engine::Image>()->color = kPanel;
        root.AddComponent<engine::CanvasGroup>();
        auto* tip = root.AddComponent<JackpotPrizesTooltipScript>();
        tip->titleText = engine::MakeText(&root, "Title", {0, 260}, {480, 70}, "JACKPOT PRIZES", 40);
        // Row n stands at 240 - 60 * n: the first at 180, below the title, and the eighth at -240,
        // inside the panel's lower edge at -310. More rows would need a taller panel and a larger
        // tournamentPointsTexts.
        for (int n = 1; n <= 8; ++n) {
            engine::MakeText(&root, "Gems" + std::to_string(n), {-150, 240.0f - 60 * n}, {160, 50},
                             std::to_string(n) + " gems", 28);
            // The gems labels are fixed and not kept, while the points texts start empty and are
            // stored from 0, so the row for 5 gems is element 4.
            tip->tournamentPointsTexts[n - 1] = engine::MakeText(&root, "TournamentPointsText" + std::to_string(n),
                                                                 {120, 240.0f - 60 * n}, {240, 50}, "", 28);
        }
        LightTexts(root);
    };
}

// Builds one card of the selector. The order of creation is the order of layers: border, face,
// icon, banners, and the locked covers last.
engine::Prefab PreBingoScreenLayout::PowerUpSelectorCardTemplate() {
    return [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {360, 500};
        root.AddComponent<engine::CanvasGroup>();
        // The card takes taps over its whole face; the face is drawn by the rarity's colour above the
        // selection border, which every card keeps on and which shows as a rim around it.
        root.AddComponent<engine::Image>()->color = {1, 1, 1, 0};
        auto* card = root.AddComponent<PowerUpSelectorCardScript>();
        // Larger than the 360 by 500 face by 12 units on each side, which is the width of the rim
        // that stays visible. It must be created before the face, or it would cover it.
        card->selectedBorderImage = engine::MakeImage(&root, "SelectedBorder", {0, 0}, {384, 524}, Color::White());
        card->selectedBorderImage->raycastTarget = false;
        card->selectedBorderImage->object().SetActive(false);
        card->powerUpRarityColorImage = engine::MakeImage(&root, "Face", {0, 0}, {360, 500});
        card->powerUpRarityColorImage->raycastTarget = false;
        engine::Weak<PowerUpSelectorCardScript> handle(card);
        root.AddComponent<engine::Button>()->onClick.AddListener([handle] {
            if (auto* c = handle.get()) c->OnCardClicked();
        });
        card->powerUpIconImage = engine::MakeImage(&root, "Icon", {0, 60}, {240, 240});
        card->powerUpShadowImage = engine::MakeImage(&root, "Shadow", {0, 60}, {240, 240});
        // The icon and the shadow share one place and size. Both let taps through to the
        // transparent image on the root, which belongs to the card's button.
        for (engine::Image* i : {card->powerUpIconImage, card->powerUpShadowImage}) i->raycastTarget = false;
        card->powerUpNameText = engine::MakeText(&root, "Name", {0, -150}, {340, 80}, "", 34);
        card->equippedBanner = Marker(&root, "EquippedBanner", {0, 220}, {300, 50}, {0.2f, 0.8f, 0.3f, 1}, false);
        engine::MakeText(card->equippedBanner, "Label", {0, 0}, {280, 50}, "EQUIPPED", 30);
        card->newBanner = Marker(&root, "NewBanner", {120, 220}, {100, 50}, {1, 0.2f, 0.2f, 1}, false);
        engine::MakeText(card->newBanner, "Label", {0, 0}, {90, 50}, "NEW", 30);
        // The lock and both locked covers start visible while the banners start hidden, so a card
        // looks locked until its script says otherwise.
        card->lockImage = Marker(&root, "Lock", {0, 60}, {100, 100}, Color::Black(), true);
        card->lockedCollectionPanel = Marker(&root, "LockedCollectionPanel", {0, -200}, {340, 80}, kDim, true);
        card->lockedCollectionLayer = Marker(&root, "LockedCollectionLayer", {0, 0}, {360, 500}, kDim, true);
    };
}

// Builds the full-screen selector: a dimmed background on the root and a 1080 by 1600 container
// with everything else, so the content can be moved without moving the dimmer.
engine::Prefab PreBingoScreenLayout::PowerUpSelectorTemplate() {
    return [](engine::ScreenObject& root) {
        root.rect.Stretch();
        auto* background = root.AddComponent<engine::Image>();
        background->sprite = PopupAnimator::DIMMER_PICTURE;
        root.AddComponent<engine::CanvasGroup>();
        auto* selector = root.AddComponent<PowerUpSelectorScreenManager>();
        selector->backgroundImage = engine::Weak<engine::Image>(background);
        engine::ScreenObject* container = engine::MakeObject(&root, "Container", {0, 0}, {1080, 1600});
        selector->containerRectTransform = engine::Weak<engine::ScreenObject>(container);
        // Left empty here. The selector gets this row together with the card template below, and
        // the row's height of 520 is meant for cards 500 high.
        selector->cardsParent = engine::MakeObject(container, "Cards", {0, 350}, {1080, 520});
        selector->powerUpCardTemplate = PowerUpSelectorCardTemplate();
        // Made after the card row, whose ends they overlap: the row reaches 540 to each side and
        // the arrows stand between 430 and 530. Created earlier, they would lie under the cards.
        Bind(engine::MakeButton(container, "LeftArrow", {-480, 350}, {100, 160}, "<", kButton), selector,
             &PowerUpSelectorScreenManager::OnLeftArrowClicked);
        Bind(engine::MakeButton(container, "RightArrow", {480, 350}, {100, 160}, ">", kButton), selector,
             &PowerUpSelectorScreenManager::OnRightArrowClicked);
        selector->descriptionPanelColorImage = engine::MakeImage(container, "DescriptionPanel", {0, -250}, {960, 520});
        selector->descriptionPanelColorImage->raycastTarget = false;
        // One object fills two roles: its image carries the colour and the object itself is the
        // panel. Hiding the panel hides the colour and all five texts with it.
        engine::ScreenObject* description = &selector->descriptionPanelColorImage->object();
        selector->powerUpDescriptionPanel = description;
        selector->descriptionText = engine::MakeText(description, "Description", {0, 180}, {900, 100}, "", 32);
        selector->activationText = engine::MakeText(description, "Activation", {0, 80}, {900, 70}, "", 30);
        selector->deactivationText = engine::MakeText(description, "Deactivation", {0, 10}, {900, 70}, "", 30);
        selector->cooldownText = engine::MakeText(description, "Cooldown", {0, -60}, {900, 70}, "", 30);
        selector->unlockText = engine::MakeText(description, "Unlock", {0, -130}, {900, 70}, "", 30);
        // Covers exactly the description's rectangle but is its sibling, so the two can be
        // switched on and off independently. It starts hidden.
        selector->powerUpLockedPanel = Marker(container, "LockedPanel", {0, -250}, {960, 520}, kDim, false);
        selector->equipButton =
            &Bind(engine::MakeButton(container, "EquipButton", {180, -640}, {400, 140}, "EQUIP", kButton), selector,
                  &PowerUpSelectorScreenManager::OnEquipButtonClicked)
                 ->object();
        selector->demoButton =
            &Bind(Light(engine::MakeButton(container, "DemoButton", {-240, -640}, {300, 140}, "DEMO", kPanel)),
                  selector, &PowerUpSelectorScreenManager::OnDemoButtonClicked)
                 ->object();
        Bind(engine::MakeButton(container, "BackButton", {-440, 740}, {140, 120}, "<", kButton), selector,
             &PowerUpSelectorScreenManager::OnBackButtonClicked);
    };
}

// Builds the demo popup with the same split as the selector: the dimmer on the root and the
// content in a container. Here the container has a dark face of its own, hence the white title.
engine::Prefab PreBingoScreenLayout::PowerUpDemoTemplate() {
    return [](engine::ScreenObject& root) {
        root.rect.Stretch();
        auto* background = root.AddComponent<engine::Image>();
        background->sprite = PopupAnimator::DIMMER_PICTURE;
        auto* demo = root.AddComponent<PowerUpDemoScreenScript>();
        demo->backgroundImage = engine::Weak<engine::Image>(background);
        engine::ScreenObject* container = engine::MakeObject(&root, "Container", {0, 0}, {960, 1200});
        container->AddComponent<engine::Image>()->color = kPanel;
        demo->containerRectTransform = engine::Weak<engine::ScreenObject>(container);
        demo->powerUpTitleText = engine::MakeText(container, "Title", {0, 520}, {900, 100}, "", 48);
        demo->powerUpTitleText->color = Color::White();
        // Replay and close stand at x = -200 and 200, each 300 wide, which leaves 100 between
        // them. Both report to the demo script through weak handles, so a late tap on a popup
        // whose script has gone is ignored.
        Bind(engine::MakeButton(container, "ReplayButton", {-200, -500}, {300, 130}, "REPLAY", kButton), demo,
             &PowerUpDemoScreenScript::OnReplayButtonClicked);
        Bind(engine::MakeButton(container, "CloseButton", {200, -500}, {300, 130}, "CLOSE", kButton), demo,
             &PowerUpDemoScreenScript::OnCloseButtonClicked);
    };
}
