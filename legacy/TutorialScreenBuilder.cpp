/*
 * Builds the scripted first game as one tree of panels and hands the pieces to a TutorialManager,
 * which runs the steps; it also builds the lobby's offer and wires it to a
 * TutorialPopUpController. Buttons reach their controller through OnClick, while `targets`
 * collects the ten buttons that the steps point at and is copied to `bingoBtns` at the end. Two
 * kinds of order matter here: that of children, because the controllers find texts, answers and
 * balls by child index, and that of siblings, because later ones lie above earlier ones.
 */
#include "legacy/TutorialScreenBuilder.h"

#include <array>
#include <string>

#include "core/widgets/ButtonLook.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "legacy/LegacyScreenObjects.h"
#include "legacy/OlderScreenParts.h"
#include "legacy/TutorialManager.h"
#include "legacy/TutorialPopUpController.h"
#include "platform/ui.h"

namespace TutorialScreenBuilder {

namespace {

const engine::Color kPanel{0.12f, 0.1f, 0.25f, 0.95f};
using look::kButton;
const engine::Color kCell{0.95f, 0.95f, 1, 1};
const engine::Color kDim{0, 0, 0, 0.55f};

// The listener keeps a weak handle, so a press that comes after the target has gone does nothing.
// `call` is copied into the listener and must not hold references to locals of the builder.
template <class T, class F>
void OnClick(engine::Button* button, T* target, F call) {
    engine::Weak<T> handle(target);
    button->onClick.AddListener([handle, call] {
        if (T* t = handle.get()) call(*t);
    });
}

// The scripted card: the middle row is the line the tutorial completes; its B, I, G and O cells are the
// four balls' numbers and the N cell the one the power-up daubs.
constexpr std::array<std::array<int, 5>, 5> kCard{
    {{3, 21, 36, 47, 66}, {5, 18, 33, 39, 62}, {11, 24, 0, 52, 70}, {8, 27, 41, 58, 64}, {14, 16, 44, 60, 73}}};
// A letter's position is also its card column, so the same string names the cells and picks a
// ball's colour.
constexpr const char* kLetters = "BINGO";
// The balls in the order they roll in: the four to match, then the one under way at the power-up.
constexpr std::array<const char*, 5> kBalls{"B5", "I18", "G39", "O62", "N33"};

// Makes an image that takes no presses. The highlight, the pointing hand and the dimming masks can
// therefore lie over a button without blocking it. Use MakeButton or MakeImage for anything that
// has to catch a press.
engine::ScreenObject* Picture(engine::ScreenObject* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                              engine::Color color, const std::string& sprite = {}) {
    engine::Image* image = engine::MakeImage(parent, name, at, size, color, sprite);
    image->raycastTarget = false;
    return &image->object();
}

}  // namespace

void Build(engine::Screen& screen) {
    engine::ScreenObject* canvas = screen.CreateRoot("TutorialCanvas");
    canvas->rect.Stretch();
    GameCanvasScaler::AddToCanvas(*canvas);
    SafeAreaUIFixer::AddToCanvasRegion(*canvas);
    canvas->AddComponent<engine::Image>()->color = {0.16f, 0.3f, 0.55f, 1};
    // Made before the panels because the button listeners below need it as their target.
    auto* tutorial = screen.CreateRoot("TutorialManager")->AddComponent<TutorialManager>();
    tutorial->daubImage = "cell_daub";
    tutorial->chestSprite = "chest_open";
    tutorial->focusBtnSprite = {"tutorial_focus", "tutorial_focus_powerup"};
    // The two effects are functions that dress an empty root, run when an effect is wanted and not
    // while the screen is built.
    tutorial->daubEffect = [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {150, 150};
        root.AddComponent<engine::Image>()->raycastTarget = false;
        root.GetComponent<engine::Image>()->color = {1, 0.5f, 0.8f, 0.5f};
    };
    tutorial->chestEffect = [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {150, 150};
        auto* image = root.AddComponent<engine::Image>();
        image->raycastTarget = false;
        image->sprite = "wooden_chest";
    };
    // Indexed by step as TutorialManager expects: 0-3 the numbers, 4 the power-up button, 5 the
    // cell it daubs, 6 Bingo, 7-9 the rewards' buttons. Slots start null and are filled as the
    // buttons are made, so a ball in `kBalls` whose number is not on the card would leave its slot
    // null.
    std::array<engine::ScreenObject*, 10> targets{};

    // Card selection.
    engine::Image* selectionImage = engine::MakeImage(canvas, "cardSelectionPanel", {0, 0}, {1080, 1920}, kPanel);
    engine::ScreenObject* selection = &selectionImage->object();
    engine::MakeText(selection, "Title", {0, 500}, {900, 120}, "Your first Bingo game", 64);
    engine::Button* card = engine::MakeButton(selection, "cardButton", {0, 0}, {500, 300}, "1 Card", kButton);
    OnClick(card, tutorial, [](TutorialManager& t) { t.OnclickCardSelection(); });
    tutorial->cardSelectionPanel = selection;
    tutorial->cardButton = card;

    // The round.
    engine::ScreenObject* play = engine::MakeObject(canvas, "gamePlayPanel", {0, 0}, {1080, 1920});
    // The round stays hidden behind the card-selection step; the manager gets the handle to show
    // it.
    play->SetActive(false);
    tutorial->gamePlayPanel = play;
    engine::ScreenObject* lane = engine::MakeObject(play, "ballLane", {0, 700}, {1080, 180});
    lane->AddComponent<engine::Image>()->color = {0, 0, 0, 0.25f};
    // Clips the balls to the lane, so one that rolls past the right edge disappears there.
    lane->AddComponent<engine::Mask>();
    engine::ScreenObject* balls = engine::MakeObject(lane, "bingoBalls", {0, 0}, {1080, 180});
    const char* ballColours[] = {"ball_blue", "ball_red", "ball_white", "ball_green", "ball_yellow"};
    // The children must follow the order of `kBalls`, since the manager takes the k-th child as
    // the k-th ball.
    for (const char* name : kBalls) {
        // "I18" gives 1 and so the red ball, "O62" gives 4 and the yellow one. The modulo below
        // keeps the index inside the five colours.
        const std::size_t letter = std::string(kLetters).find(name[0]);
        engine::ScreenObject* b =
            Picture(balls, name, {-470, 0}, {150, 150}, engine::Color::White(), ballColours[letter % 5]);
        engine::MakeText(b, "Label", {0, 0}, {150, 150}, name, 44)->color = engine::Color::Black();
        b->AddComponent<TutorialBingoBall>();
        // All balls wait at the left end of the lane; a ball rolls only while it is shown.
        b->SetActive(false);
    }
    tutorial->bingoBalls = balls;

    engine::ScreenObject* grid = engine::MakeObject(play, "card", {0, 100}, {850, 850});
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const int number = kCard[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // Cells of 160 on a pitch of 170 leave gaps of 10, centred on the grid. Column 0 lies
            // at x -340 and row 1 at y 170, so B5 sits at (-340, 170) and the free cell in the
            // middle at (0, 0).
            const engine::Vec2 at{170.0f * static_cast<float>(column) - 340, 340 - 170.0f * static_cast<float>(row)};
            // Zero marks the free centre: a plain picture with no button and no listener.
            if (number == 0) {
                Picture(grid, "free", at, {160, 160}, {0.8f, 0.9f, 1, 1}, "cell_free");
                continue;
            }
            // Cells are named by ball ("B5") so a press matches the ball under way.
            const std::string name = std::string(1, kLetters[column]) + std::to_string(number);
            engine::Button* cell = engine::MakeButton(grid, name, at, {160, 160}, std::to_string(number), kCell);
            // The cell passes itself to the manager. Every number is wired, not just the scripted
            // ones, so presses on other numbers reach OnClickButtons too and have to be told apart
            // there.
            engine::Weak<engine::ScreenObject> self(&cell->object());
            OnClick(cell, tutorial, [self](TutorialManager& t) { t.OnClickButtons(self.get()); });
            // The first four balls take slots 0-3 in rolling order, whatever order the grid meets
            // them in: O62 is ball 3 and goes to slot 3.
            for (std::size_t k = 0; k < 4; ++k)
                if (name == kBalls[k]) targets[k] = &cell->object();
            // The fifth ball goes to slot 5 rather than 4, because slot 4 belongs to the power-up
            // button.
            if (name == kBalls[4]) targets[TutorialManager::POWER_UP_CELL] = &cell->object();
        }
    }

    // The power-up bar and its button.
    engine::ScreenObject* bar = engine::MakeObject(play, "powerUpSlider", {-220, -440}, {560, 60});
    bar->AddComponent<engine::Image>()->color = {0, 0, 0, 0.4f};
    engine::Image* fill = engine::MakeImage(bar, "Fill", {0, 0}, {560, 60}, {0.3f, 0.9f, 0.5f, 1});
    fill->raycastTarget = false;
    // The bar starts empty and is then driven through the Slider, which needs this fill image.
    fill->fillAmount = 0;
    auto* slider = bar->AddComponent<Slider>();
    slider->fill = fill;
    tutorial->powerUpSlider = slider;
    for (std::size_t k = 0; k < 4; ++k) {
        // The centres fall at -210, -70, 70 and 210, the middles of the four 140-wide quarters of
        // the 560-wide bar.
        engine::ScreenObject* charge =
            Picture(bar, "charge" + std::to_string(k + 1), {-210.0f + 140.0f * static_cast<float>(k), 60}, {60, 60},
                    {1, 1, 0.4f, 1}, "powerup_charge");
        charge->SetActive(false);
        tutorial->powerUpBarAnimations[k] = charge;
    }
    engine::Button* powerUp = engine::MakeButton(play, "PowerUpButton", {330, -440}, {280, 120}, "PowerUp");
    OnClick(powerUp, tutorial, [](TutorialManager& t) { t.DecreasePowerBar(); });
    engine::ScreenObject* full = Picture(&powerUp->object(), "powerUpFull", {0, 90}, {200, 50}, {1, 0.9f, 0.2f, 1});
    engine::MakeText(full, "Text", {0, 0}, {200, 50}, "FULL", 32);
    full->SetActive(false);
    tutorial->powerUpFull = full;
    targets[TutorialManager::POWER_UP_TARGET] = &powerUp->object();

    // The mask that sets the Bingo button apart, the button itself and the bingo banner.
    engine::ScreenObject* mask = Picture(play, "bingoMask", {0, 0}, {1080, 1920}, kDim);
    // Hidden until the Bingo step; it lies over the cells and the power-up bar, which are made
    // before it.
    mask->SetActive(false);
    tutorial->bingoMask = mask;
    // Made after the mask so that it stays bright above the dimming. Moving this ahead of the mask
    // would dim the button along with the card.
    engine::Button* bingo =
        engine::MakeButton(play, TutorialManager::BINGO_BUTTON, {0, -680}, {420, 150}, "Bingo", kButton);
    engine::Weak<engine::ScreenObject> bingoHandle(&bingo->object());
    // Goes through the same handler as the number cells, which receives the pressed object.
    OnClick(bingo, tutorial, [bingoHandle](TutorialManager& t) { t.OnClickButtons(bingoHandle.get()); });
    targets[6] = &bingo->object();
    engine::ScreenObject* banner = Picture(play, "bingoPanel", {0, 100}, {900, 300}, {1, 0.55f, 0.1f, 1});
    engine::MakeText(banner, "Text", {0, 0}, {900, 300}, "BINGO!", 120);
    banner->SetActive(false);
    tutorial->bingoPanel = banner;

    // Rewards: the round's bonuses, then the chest.
    engine::ScreenObject* rewards = Picture(canvas, "rewardsPanel", {0, 0}, {1080, 1920}, kPanel);
    engine::ScreenObject* bonuses = engine::MakeObject(rewards, "rewardsContent", {0, 0}, {1080, 1920});
    engine::MakeText(bonuses, "Title", {0, 60}, {900, 120}, "Round rewards", 64);
    engine::MakeText(bonuses, "Text", {0, -80}, {900, 160}, "+120 XP   +50 Coins   +2 Tickets", 48);
    engine::Button* next = engine::MakeButton(bonuses, "RewardContinue", {0, -300}, {400, 140}, "Continue", kButton);
    OnClick(next, tutorial, [](TutorialManager& t) { t.OnClickRewardContinue(); });
    targets[7] = &next->object();
    engine::ScreenObject* chestPanel = engine::MakeObject(rewards, "openChestPanel", {0, 0}, {1080, 1920});
    engine::Image* chest =
        engine::MakeImage(chestPanel, "chestImage", {0, -60}, {360, 360}, engine::Color::White(), "wooden_chest");
    chest->raycastTarget = false;
    engine::Button* open = engine::MakeButton(chestPanel, "chestBtn", {0, -330}, {400, 140}, "Open Chest", kButton);
    OnClick(open, tutorial, [](TutorialManager& t) { t.OnOpenChest(); });
    targets[8] = &open->object();
    // Fully transparent: the picture serves as a holder for its text.
    engine::ScreenObject* effect = Picture(chestPanel, "rewardEffect", {0, 175}, {800, 100}, {1, 1, 1, 0});
    engine::MakeText(effect, "Text", {0, 0}, {800, 120}, "+3 crafting materials", 52);
    effect->SetActive(false);
    engine::Button* done =
        engine::MakeButton(chestPanel, "finalContinueBtn", {0, -500}, {400, 140}, "Continue", kButton);
    OnClick(done, tutorial, [](TutorialManager& t) { t.ToHome(); });
    // Hidden at first but still registered as target 9, so the manager can point at it once it is
    // shown.
    done->object().SetActive(false);
    targets[9] = &done->object();
    // Hidden separately from its parent, so showing `rewardsPanel` brings up the bonuses alone and
    // the chest waits for its own step.
    chestPanel->SetActive(false);
    rewards->SetActive(false);
    tutorial->rewardsPanel = rewards;
    tutorial->openChestPanel = chestPanel;
    tutorial->chestImage = chest;
    tutorial->chestBtn = &open->object();
    tutorial->rewardEffect = effect;
    tutorial->finalContinueBtn = &done->object();

    // The instruction box, the highlight and the pointing hand above everything.
    engine::ScreenObject* box = Picture(canvas, "Instractions", {0, -820}, {1000, 200}, {1, 1, 1, 0.9f});
    // This extra level is needed: the text is looked up as the first child of the box's first
    // child.
    engine::ScreenObject* boxContent = engine::MakeObject(box, "content", {0, 0}, {1000, 200});
    engine::MakeText(boxContent, "Text", {0, 0}, {960, 180}, "Choose how many cards to play", 40)->color =
        engine::Color::Black();
    tutorial->Instractions = box;
    engine::ScreenObject* focusLayer = engine::MakeObject(canvas, "focus", {0, 0}, {1080, 1920});
    engine::ScreenObject* focus = Picture(focusLayer, "focusBtn", {0, 0}, {180, 180}, {1, 1, 0.5f, 0.35f});
    tutorial->focusBtn = focus;
    engine::ScreenObject* hand = Picture(canvas, "indicator", {-300, 0}, {120, 120}, {1, 1, 1, 1}, "tutorial_hand");
    tutorial->indicator = hand;
    // Made last to cover everything else on the canvas. MakeImage is used instead of Picture
    // because the manager holds the Image itself, not its object.
    engine::Image* fader = engine::MakeImage(canvas, "fader", {0, 0}, {1080, 1920}, engine::Color::Black());
    fader->raycastTarget = false;
    fader->object().SetActive(false);
    tutorial->fader = fader;

    // Copied in index order, so `bingoBtns[k]` is the target of step k; skipping a null here would
    // shift the later ones.
    for (engine::ScreenObject* t : targets) tutorial->bingoBtns.emplace_back(t);
}

// The child order is a contract with TutorialPopUpController::Yes: the offer holds the dialog and
// then the pointer, and the dialog holds the content, the mascot, "Yes" and "No". Inserting a
// child between them would make it hide or rewrite the wrong one.
void BuildOffer(engine::Screen& screen, engine::ScreenObject* canvas) {
    // Made before the offer so that the dimming lies under it.
    engine::ScreenObject* mask = Picture(canvas, "maskPanel", {0, 0}, {1080, 1920}, kDim);
    mask->SetActive(false);
    engine::ScreenObject* offer = engine::MakeObject(canvas, "tuteIns", {0, -170}, {900, 380});
    engine::Image* dialogImage = engine::MakeImage(offer, "dialog", {0, 0}, {900, 380}, kPanel);
    engine::ScreenObject* dialog = &dialogImage->object();
    engine::ScreenObject* content = engine::MakeObject(dialog, "content", {0, 60}, {860, 200});
    engine::MakeText(content, "Text", {0, 0}, {860, 200}, "New to Bingo? Play a guided first game!", 44);
    Picture(dialog, "mascot", {-420, 190}, {100, 100}, {1, 1, 1, 1}, "mascot");
    engine::Button* yes = engine::MakeButton(dialog, "YesButton", {-200, -110}, {300, 120}, "Yes", kButton);
    engine::Button* no = engine::MakeButton(dialog, "NoButton", {200, -110}, {300, 120}, "No");
    // Placed relative to the offer, which sits at y -170, so 820 puts the hand 650 above the
    // canvas centre.
    engine::ScreenObject* pointer = Picture(offer, "pointer", {380, 820}, {120, 120}, {1, 1, 1, 1}, "tutorial_hand");
    pointer->SetActive(false);
    // Stays hidden until the controller's Start decides whether to show it.
    offer->SetActive(false);
    auto* controller = screen.CreateRoot("TutorialPopUpController")->AddComponent<TutorialPopUpController>();
    controller->tuteIns = offer;
    controller->maskPanel = mask;
    OnClick(yes, controller, [](TutorialPopUpController& c) { c.Yes(); });
    OnClick(no, controller, [](TutorialPopUpController& c) { c.NO(); });
}

void Register(engine::ScreenManager& screens) {
    // The offer is not registered, since it is no screen of its own: BuildOffer adds it to a
    // canvas that the caller provides.
    screens.Register(TutorialManager::SCREEN_NAME, OlderScreenParts::Legible(&Build));
}

}  // namespace TutorialScreenBuilder
