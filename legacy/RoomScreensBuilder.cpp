/*
 * Builds the room selector, card selection and summary screens in code, along with a collection
 * popup for a canvas the caller supplies. Each screen builder makes its canvas, hands the parts on
 * it to the behaviour that runs the screen, and finishes with the shared parts from
 * OlderScreenParts and the internet canvas. OnClick ties buttons to their behaviours through weak
 * handles. GridCell and SelectorPage are passed on as functions, so that a behaviour can fill
 * objects of its own with them. Register ties the builders to screen names, one builder serving
 * both selectors.
 */
#include "legacy/RoomScreensBuilder.h"

#include "core/widgets/ButtonLook.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "legacy/AutoDaubManager.h"
#include "legacy/CardSelection.h"
#include "legacy/CollectItemsScript.h"
#include "legacy/CollectionInSummaryController.h"
#include "legacy/EarlierLobbyScreenBuilder.h"
#include "legacy/GameState.h"
#include "legacy/LegacyScreenObjects.h"
#include "legacy/OlderScreenParts.h"
#include "legacy/RoomInSelector.h"
#include "legacy/RoomSceneController.h"
#include "legacy/ScrollSystem4LevelUnlock.h"
#include "legacy/StoryManager.h"
#include "legacy/collectionPopUpScript.h"
#include "legacy/masterSdkClass.h"
#include "legacy/simulatorScript.h"
#include "platform/animation.h"
#include "platform/ui.h"

namespace RoomScreensBuilder {

namespace {

const engine::Color kPanel{0.12f, 0.1f, 0.25f, 0.95f};
using look::kButton;
const engine::Color kPage{0.3f, 0.55f, 0.85f, 1};
// Partly clear, so that what lies under a lock still shows through.
const engine::Color kLock{0, 0, 0, 0.7f};

// Connects a click to a call on `target` without keeping it alive: the listener holds a weak
// handle, so a press after the target is gone does nothing. `button` is used unchecked and must
// not be null.
template <class T, class F>
void OnClick(engine::Button* button, T* target, F call) {
    engine::Weak<T> handle(target);
    button->onClick.AddListener([handle, call] {
        if (T* t = handle.get()) call(*t);
    });
}

// A cell of a city's item grid: its picture in the child "Image".
void GridCell(engine::ScreenObject& root) {
    root.AddComponent<engine::Image>()->color = {1, 1, 1, 0.15f};
    // Stretch ties the picture to its cell with a margin of 6 on each side, so the 80 by 80 passed
    // here does not decide its size. That lets one template serve cells of different sizes: a cell
    // of 160 gets a picture of 148.
    engine::MakeImage(&root, "Image", {0, 0}, {80, 80})->object().rect.Stretch({6, 6}, {-6, -6});
}

// The room-locked popup with its two texts and the close button.
engine::ScreenObject* LockedPopup(engine::ScreenObject* canvas, const std::string& name) {
    engine::Image* frame = engine::MakeImage(canvas, name, {0, 0}, {860, 600}, kPanel);
    engine::ScreenObject* popup = &frame->object();
    popup->AddComponent<engine::Animator>();
    engine::MakeText(popup, "Text (1)", {0, 150}, {780, 120}, "This Room opens at level ", 44);
    engine::MakeText(popup, "levelText", {0, 30}, {780, 100}, "", 56);
    // No listener is added here because the two users close it through different behaviours. Both
    // find the button by this name and use the result of Find unchecked, so a rename has to be
    // made in all three places.
    engine::MakeButton(popup, "CloseButton", {0, -190}, {360, 120}, "Close", kButton);
    popup->SetActive(false);
    return popup;
}

// Fills one page of the pager. The page's title is the object's own name, so the object must be
// named before this runs.
void SelectorPage(engine::ScreenObject& root) {
    auto* image = root.AddComponent<engine::Image>();
    image->color = kPage;
    // Drags on a page move the pager behind it.
    image->raycastTarget = false;
    root.AddComponent<engine::Button>();
    engine::MakeText(&root, "RoomName", {0, 300}, {900, 120}, root.name, 64);
    engine::Image* lockImage = engine::MakeImage(&root, "lockImage", {0, -100}, {500, 300}, kLock);
    lockImage->raycastTarget = false;
    // White on the dark veil.
    engine::MakeText(&lockImage->object(), "Caption", {0, 60}, {480, 80}, "Unlocks at level", 40)->color =
        engine::Color::White();
    engine::MakeText(&lockImage->object(), "levelText", {0, -50}, {480, 100}, "", 64)->color = engine::Color::White();
    lockImage->object().SetActive(false);
    // Takes the same place and size as lockImage, so with both shown the veils and captions would
    // lie on top of each other. Only this one is handed to RoomInSelector, whose Lock and Unlock
    // therefore leave lockImage alone.
    engine::Image* lockPanel = engine::MakeImage(&root, "lockPanel", {0, -100}, {500, 300}, kLock);
    lockPanel->raycastTarget = false;
    engine::MakeText(&lockPanel->object(), "Caption", {0, 0}, {480, 100}, "Opens next week", 44)->color =
        engine::Color::White();
    lockPanel->object().SetActive(false);
    engine::ScreenObject* limitedLock = engine::MakeObject(&root, "limitedLock", {0, 100}, {120, 120});
    limitedLock->AddComponent<engine::Image>()->raycastTarget = false;
    limitedLock->SetActive(false);
    // lockGOs is left empty here, so the loop at the end of RoomInSelector::Lock has nothing to
    // hide on a page made by this function.
    auto* lock = root.AddComponent<RoomInSelector>();
    lock->lockPanel = &lockPanel->object();
    lock->limitedLock = limitedLock;
}

// Puts the story call into a behaviour's Start, so that it belongs to the running screen and not
// to the middle of BuildCardSelection, where the parts are still being made.
class CardSelectionStory : public engine::Behaviour {
  public:
    void Start() override { StoryManager::Loading_Card_SelectionScene(); }
};

}  // namespace

// Builds the popup and its locked notice under `canvas` and returns the popup hidden; showing it
// is up to the caller.
engine::ScreenObject* BuildCollectionPopup(engine::Screen& screen, engine::ScreenObject* canvas) {
    // Opaque: the lobby's entries under it would show through its see-through grid.
    engine::Image* frame =
        engine::MakeImage(canvas, "CollectionPopup", {0, 0}, {1000, 1500}, {kPanel.r, kPanel.g, kPanel.b, 1});
    engine::ScreenObject* popupObject = &frame->object();
    auto* popup = popupObject->AddComponent<collectionPopUpScript>();
    popup->labelTxt = engine::MakeText(popupObject, "Title", {0, 650}, {900, 100}, "", 52);
    popup->itemSummeryTxt = engine::MakeText(popupObject, "ItemSummary", {0, 560}, {600, 80}, "", 44);
    // Alpha 0 keeps the picture invisible, though active, until its colour is changed.
    popup->floaterImage = engine::MakeImage(popupObject, "Floater", {380, 600}, {160, 160}, {1, 1, 1, 0});
    // Left empty: the cells are made from cellTemplate. At 850 by 850 it has room for five columns
    // and five rows with a step of 170.
    popup->parentPanel = engine::MakeObject(popupObject, "Grid", {0, 60}, {850, 850});
    popup->cellTemplate = &GridCell;
    engine::Button* play = engine::MakeButton(popupObject, "PlayButton", {0, -500}, {400, 140}, "Play", kButton);
    popup->playBtn = play;
    engine::Button* next = engine::MakeButton(popupObject, "NextCity", {380, -500}, {200, 120}, "Next");
    engine::Button* prev = engine::MakeButton(popupObject, "PreviousCity", {-380, -500}, {200, 120}, "Previous");
    engine::Button* close = engine::MakeButton(popupObject, "CloseCollection", {0, -660}, {300, 100}, "Close");
    OnClick(play, popup, [](collectionPopUpScript& p) { p.loadCardSelectionScene(); });
    OnClick(next, popup, [](collectionPopUpScript& p) { p.loadNextCityCollection(); });
    OnClick(prev, popup, [](collectionPopUpScript& p) { p.loadPreviousCityCollection(); });
    engine::Weak<engine::ScreenObject> popupHandle(popupObject);
    // Closing only hides the popup, so the object and its listeners stay ready for the next
    // opening.
    close->onClick.AddListener([popupHandle] {
        if (engine::ScreenObject* p = legacy::Live(popupHandle)) p->SetActive(false);
    });
    // A sibling of the popup and not its child, so hiding the collection popup does not hide this
    // notice with it; CloseOHNOScreen is the call its own button makes.
    engine::ScreenObject* locked = LockedPopup(canvas, "collectionLockedPopup");
    popup->ohNoPop = locked;
    if (auto* closeLocked = locked->Find("CloseButton")->GetComponent<engine::Button>())
        OnClick(closeLocked, popup, [](collectionPopUpScript& p) { p.CloseOHNOScreen(); });
    (void)screen;
    // Hidden last, once the children and listeners are in place.
    popupObject->SetActive(false);
    return popupObject;
}

// Serves both the classic and the special selector. The layout is the same for both; the room kind
// is applied later by RoomSceneController::Start, and the screen's name matters here only for the
// simulator step.
void BuildSelector(engine::Screen& screen) {
    engine::ScreenObject* canvas = screen.CreateRoot("RoomSelectionCanvas");
    canvas->rect.Stretch();
    GameCanvasScaler::AddToCanvas(*canvas);
    SafeAreaUIFixer::AddToCanvasRegion(*canvas);
    engine::Image* background = canvas->AddComponent<engine::Image>();
    background->color = {0.15f, 0.3f, 0.55f, 1};

    // The catalogue wakes with the selector's panel and the reward canvas, which it switches.
    engine::ScreenObject* btnPanel = engine::MakeObject(canvas, "levelSelctionBtnPanel", {0, 150}, {1080, 1000});
    engine::ScreenObject* pager = engine::MakeObject(btnPanel, "ScrollView", {0, 0}, {1080, 900});
    // The mask takes its shape from this picture and clips the pages to the 1080 by 900 window.
    // The picture itself is not drawn, but it is what drags land on, since the pages let touches
    // through.
    pager->AddComponent<engine::Image>()->color = {0, 0, 0, 0.01f};
    pager->AddComponent<engine::Mask>()->showMaskGraphic = false;
    // Ahead of the scroll view: it takes the touches, and times each drag step before the content moves.
    auto* selector = pager->AddComponent<ScrollSystem4LevelUnlock>();
    auto* scroll = pager->AddComponent<engine::ScrollRect>();
    // Pages lie side by side, so only sideways dragging is wanted.
    scroll->vertical = false;
    engine::ScreenObject* content = engine::MakeObject(pager, "Content", {0, 0}, {1080, 900});
    scroll->content = content;
    engine::ScreenObject* idle = engine::MakeObject(content, "idleBtn", {0, 0}, {1000, 860});
    engine::ScreenObject* temp = engine::MakeObject(canvas, "tempParentPanel", {0, 0}, {10, 10});
    // The two arrows get no listener here; they are handed to the selector further down, and also
    // to the tournament switch, which hides them.
    engine::Button* next = engine::MakeButton(btnPanel, "NextButton", {440, -520}, {180, 120}, "Next");
    engine::Button* prev = engine::MakeButton(btnPanel, "PreviousButton", {-440, -520}, {180, 120}, "Previous");
    engine::MakeText(btnPanel, "AllRoomsCollected", {0, 0}, {900, 200}, "Every limited room is collected!", 48)
        ->object()
        .SetActive(false);

    engine::ScreenObject* rewardCanvas = engine::MakeObject(canvas, "LimitedRewardCanvas", {0, 0}, {1080, 1920});
    engine::Image* reward = engine::MakeImage(rewardCanvas, "LimitedRewardPanel", {0, 0}, {860, 500}, kPanel);
    engine::MakeText(&reward->object(), "Text", {0, 0}, {800, 300}, "Limited rooms reward!", 48);
    // Only the panel is hidden and the canvas object around it stays active, so showing the reward
    // means switching on the panel.
    reward->object().SetActive(false);

    engine::Button* play = engine::MakeButton(canvas, "ButtonPlay", {0, -520}, {500, 160}, "Play", kButton);
    play->object().AddComponent<engine::Animator>();
    // A child of the play button with the same 500 by 160 size, so the veil covers it exactly and
    // moves along with it.
    engine::Image* locker = engine::MakeImage(&play->object(), "playBtnLocker", {0, 0}, {500, 160}, kLock);
    locker->object().SetActive(false);
    // Its onclickimage makes the same call as the listener added to this button further down. Only
    // that listener is connected here; connecting both would run OnClickPlayBtn twice for one
    // press.
    play->object().AddComponent<levelscenebtn>();
    engine::ScreenObject* ohNo = LockedPopup(canvas, "ohNoPopup");

    // The collection strip of the city on the page.
    engine::Image* strip = engine::MakeImage(canvas, "CollectionStrip", {0, -780}, {1000, 300}, kPanel);
    auto* collect = strip->object().AddComponent<CollectItemsScript>();
    collect->itemSummeryTxt = engine::MakeText(&strip->object(), "ItemSummary", {-330, 0}, {320, 80}, "", 36);
    collect->parentPanel = engine::MakeObject(&strip->object(), "Grid", {170, 0}, {260, 260});
    collect->cellTemplate = &GridCell;

    // The frame.
    engine::ScreenObject* frameObject = screen.CreateRoot("RoomSceneController");
    // Awake records just the instance, so the fields can be filled after the component is added;
    // they have to be in place by Start, which reads them.
    auto* frame = frameObject->AddComponent<RoomSceneController>();
    frame->bg = background;
    frame->limitedRoomBG = "limited_room_bg";
    frame->limitedCollectionSprite = "limited_collection";
    frame->limitedTimerOpensIn = "limited_timer_opens_in";
    frame->limitedTimerCloseIn = "limited_timer_closes_in";
    // Shares its place at the top, y = 820, with limitedPanel. Both begin hidden, and
    // RoomSceneController::Start shows this one for special rooms and hides the other.
    engine::ScreenObject* hourly = engine::MakeObject(canvas, "hourlyBonusPanel", {0, 820}, {600, 120});
    engine::MakeText(hourly, "Text", {0, 0}, {600, 120}, "Special Rooms", 48);
    hourly->SetActive(false);
    frame->hourlyBonusPanel = hourly;
    engine::ScreenObject* limited = engine::MakeObject(canvas, "limitedPanel", {0, 820}, {900, 160});
    frame->limitedTimerImg = engine::MakeImage(limited, "limitedTimerImg", {-330, 0}, {120, 120});
    frame->limitTimerText = engine::MakeText(limited, "limitTimerText", {80, 0}, {640, 120}, "", 48);
    limited->SetActive(false);
    frame->limitedPanel = limited;
    // Sits on the strip, so it disappears with the strip when the tournament switch hides it.
    frame->collection = engine::MakeImage(&strip->object(), "CollectionIcon", {450, 100}, {80, 80});

    screen.CreateRoot("GameState")->AddComponent<GameState>();

    // The selector had to be added early, ahead of the scroll view, when the popup, the locker and
    // the strip did not exist yet; its handles are therefore filled here, once everything is made.
    selector->nextButton = next;
    selector->prevButton = prev;
    selector->levelContainer = content;
    selector->parentPanel = content;
    selector->tempParentPanel = temp;
    selector->idleBtn = idle;
    // Passed as a function, not called: the pages are made by the selector, which knows the rooms.
    selector->btnPreFab = &SelectorPage;
    selector->playBtnLocker = &locker->object();
    selector->ohNoPopup = ohNo;
    selector->collectItemsScript = collect;
    selector->SoundClip4swishNext = "swish_next";
    selector->SoundClip4swishPrevious = "swish_previous";
    // Looks the selector up at the time of the press instead of capturing it, so a press with no
    // selector alive does nothing.
    play->onClick.AddListener([] {
        if (ScrollSystem4LevelUnlock* s = ScrollSystem4LevelUnlock::instance.get()) s->OnClickPlayBtn();
    });
    if (auto* close = ohNo->Find("CloseButton")->GetComponent<engine::Button>())
        OnClick(close, selector, [](ScrollSystem4LevelUnlock& s) { s.CloseOHNOScreen(); });
    // Has to come after the arrows and the strip, whose objects it takes.
    OlderScreenParts::BuildTournamentSwitch(screen, canvas, &next->object(), &prev->object(), &strip->object());
    // The simulator slides the classic rooms only.
    if (screen.name() == CLASSIC_SELECTOR)
        OlderScreenParts::BuildSimulatorStep(screen, simulatorScript::Step::RoomSelector);

    EarlierLobbyScreenBuilder::BuildInternetCanvas(screen);
}

// Builds the choice of one to four cards, with the ticket notice, the auto-daub panel, the story
// hint and the tournament overlay around it. CardSelection sits on a root of its own and gets its
// parts as they are made.
void BuildCardSelection(engine::Screen& screen) {
    engine::ScreenObject* canvas = screen.CreateRoot("CardSelectionCanvas");
    canvas->tag = legacy::CANVAS_MAIN_TAG;
    canvas->rect.Stretch();
    GameCanvasScaler::AddToCanvas(*canvas);
    SafeAreaUIFixer::AddToCanvasRegion(*canvas);
    engine::Image* background = canvas->AddComponent<engine::Image>();
    background->color = {0.2f, 0.35f, 0.6f, 1};
    auto* selection = screen.CreateRoot("CardSelection")->AddComponent<CardSelection>();
    selection->BG = background;
    selection->floater = engine::MakeImage(canvas, "floater", {380, 750}, {200, 200}, {1, 1, 1, 0});
    selection->roomNameText = engine::MakeText(canvas, "roomNameText", {0, 780}, {900, 120}, "", 64);
    engine::MakeText(canvas, "Prompt", {0, 620}, {900, 100}, "How many cards?", 48);
    // Lays the cards out two by two: odd numbers go left, and 1 and 2 form the upper row. Card 3
    // is odd and above 2, so it lands at (-230, -150). Steps of 460 and 400 leave a gap of 60
    // between cards of 400 by 340 both ways.
    for (int n = 1; n <= 4; ++n) {
        const float x = (n % 2 == 1) ? -230.0f : 230.0f;
        const float y = n <= 2 ? 250.0f : -150.0f;
        engine::Button* button =
            engine::MakeButton(canvas, "card" + std::to_string(n), {x, y}, {400, 340}, std::to_string(n), kButton);
        engine::ScreenObject* label = button->object().Find("Label");
        // Clears the anchors MakeButton gave the label, because the position and size set next are
        // measured from the anchors. The number then spans y from -40 to 120, clear of the cost
        // text, whose top is at -60.
        label->rect = {};
        label->rect.anchoredPosition = {0, 40};
        label->rect.sizeDelta = {380, 160};
        label->GetComponent<engine::Text>()->fontSize = 96;
        selection->cardCostTexts.emplace_back(
            engine::MakeText(&button->object(), "cost", {0, -100}, {380, 80}, "", 40));
        engine::Image* lock = engine::MakeImage(&button->object(), "lock", {0, 0}, {400, 340}, kLock);
        // The lock gets a Button of its own with no listener, so that a press on the veil is meant
        // for the lock and not for the card under it.
        lock->object().AddComponent<engine::Button>();
        // Above the card's number, which the lock's veil leaves readable.
        engine::MakeText(&lock->object(), "Text", {0, 135}, {380, 60}, "Level 2", 40)->color = engine::Color::White();
        lock->object().SetActive(false);
        // cardCostTexts, cardButtons and cardButtonLocks grow together, one entry per round, so
        // card n is at index n - 1 in all three. Skipping an entry for one card would shift the
        // later ones.
        selection->cardButtons.emplace_back(button);
        selection->cardButtonLocks.emplace_back(&lock->object());
        // Copies n, because the loop goes on changing it; the handler receives the card count from
        // 1 to 4, not the index.
        OnClick(button, selection, [n](CardSelection& s) { s.OnClickCardBtn(n); });
    }
    selection->cardSelectionSound = "card_selection";

    engine::Button* home = engine::MakeButton(canvas, "HomeButton", {-400, 860}, {200, 110}, "Rooms");
    OnClick(home, selection, [](CardSelection& s) { s.OnClickHomeBtn(); });

    // The tickets panel: shown when the tickets are short.
    engine::Image* shortPanel = engine::MakeImage(canvas, "notEnoughBT", {0, 0}, {860, 500}, kPanel);
    engine::MakeText(&shortPanel->object(), "Text", {0, 80}, {800, 200}, "Not enough tickets", 52);
    engine::Button* closeShort =
        engine::MakeButton(&shortPanel->object(), "CloseButton", {0, -150}, {300, 110}, "Close", kButton);
    OnClick(closeShort, selection, [](CardSelection& s) { s.CloseNotEnoughBTSCreen(); });
    selection->notEnoughBT = &shortPanel->object();

    // The auto-daub panel.
    engine::Button* openAutoDaub = engine::MakeButton(canvas, "AutoDaubButton", {0, -480}, {500, 130}, "Auto-Daub");
    // The static call needs no handle, which is why the button can be connected before the manager
    // is made.
    openAutoDaub->onClick.AddListener([] { AutoDaubManager::ActivateAutoDaubPanel(); });
    engine::Image* autoPanelImage = engine::MakeImage(canvas, "autoDaubPanel", {0, 0}, {900, 1000}, kPanel);
    engine::ScreenObject* autoPanel = &autoPanelImage->object();
    // The manager sits on the very panel it is given, so hiding that panel also deactivates the
    // object carrying the manager.
    auto* autoDaub = autoPanel->AddComponent<AutoDaubManager>();
    autoDaub->autoDaubPanel = autoPanel;
    engine::MakeText(autoPanel, "Title", {0, 420}, {800, 100}, "Auto-Daub", 56);
    engine::MakeText(autoPanel, "CardsCaption", {-200, 280}, {400, 80}, "Cards", 40);
    autoDaub->totalCardsText = engine::MakeText(autoPanel, "totalCardsText", {200, 280}, {200, 80}, "", 44);
    autoDaub->DecreaseBtn = engine::MakeButton(autoPanel, "DecreaseBtn", {-250, 150}, {140, 120}, "-");
    autoDaub->nCardToAutoDubText = engine::MakeText(autoPanel, "nCardToAutoDubText", {0, 150}, {200, 100}, "", 56);
    autoDaub->IncreaseBtn = engine::MakeButton(autoPanel, "IncreaseBtn", {250, 150}, {140, 120}, "+");
    autoDaub->nGemCostText = engine::MakeText(autoPanel, "nGemCostText", {0, 40}, {400, 80}, "", 44);
    engine::Button* finder = engine::MakeButton(autoPanel, "bingoFinderBtn", {-150, -100}, {400, 120}, "Bingo Finder");
    // Takes the picture of the button itself, so the two sprite names below apply to the button's
    // face.
    autoDaub->bingoFinderBtn = finder->object().GetComponent<engine::Image>();
    autoDaub->activeSprite = "bingo_finder_on";
    autoDaub->inActiveSprite = "bingo_finder_off";
    autoDaub->bingoFindCostText = engine::MakeText(autoPanel, "bingoFindCostText", {200, -100}, {200, 80}, "", 44);
    engine::Button* playAuto =
        engine::MakeButton(autoPanel, "PlayWithAutoDaub", {-200, -350}, {360, 130}, "Play With Auto-Daub", kButton);
    engine::Button* justPlay = engine::MakeButton(autoPanel, "JustPlay", {200, -350}, {360, 130}, "Just Play");
    // A child of the auto-daub panel, so it cannot be seen while that panel is hidden, even if it
    // is switched on.
    engine::Image* iap = engine::MakeImage(autoPanel, "iappanel", {0, 0}, {700, 300}, kPanel);
    engine::MakeText(&iap->object(), "Text", {0, 0}, {650, 200}, "Not enough gems", 48);
    iap->object().SetActive(false);
    autoDaub->iappanel = &iap->object();
    // The handles were filled just above and their buttons belong to the panel, so get() yields
    // live buttons for OnClick, which does not check.
    OnClick(autoDaub->DecreaseBtn.get(), autoDaub, [](AutoDaubManager& a) { a.DecreaseAutoDaubCards(); });
    OnClick(autoDaub->IncreaseBtn.get(), autoDaub, [](AutoDaubManager& a) { a.IncreaseAutoDaubCards(); });
    OnClick(finder, autoDaub, [](AutoDaubManager& a) { a.ToggelBingoFinder(); });
    OnClick(playAuto, autoDaub, [](AutoDaubManager& a) { a.PlayWithAutoDaud(); });
    OnClick(justPlay, autoDaub, [](AutoDaubManager& a) { a.OnClickJustPlay(); });

    // The mascot with the story hint.
    selection->storyUi = OlderScreenParts::BuildStoryHint(screen, canvas);
    screen.CreateRoot("StoryTrigger")->AddComponent<CardSelectionStory>();
    OlderScreenParts::BuildTournamentOverlay(screen);
    // Needs no check of the screen's name, unlike in the selector: this builder is registered
    // under one name only.
    OlderScreenParts::BuildSimulatorStep(screen, simulatorScript::Step::CardSelection);

    EarlierLobbyScreenBuilder::BuildInternetCanvas(screen);
}

// Builds the screen shown for a city's collection: the round's items in a row, the full grid of
// cells under it, and a button back to the rooms.
void BuildSummary(engine::Screen& screen) {
    engine::ScreenObject* canvas = screen.CreateRoot("SummaryCanvas");
    canvas->rect.Stretch();
    GameCanvasScaler::AddToCanvas(*canvas);
    SafeAreaUIFixer::AddToCanvasRegion(*canvas);
    canvas->AddComponent<engine::Image>()->color = {0.18f, 0.25f, 0.45f, 1};
    // The city is read once, while the screen is built, so it must be set before loading; a later
    // change does not reach this title.
    engine::MakeText(canvas, "Title", {0, 800}, {900, 120}, GameState::currentCity + " Collection", 56);
    engine::ScreenObject* row = engine::MakeObject(canvas, "RoundItems", {0, 550}, {1000, 160});
    auto* layout = row->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Horizontal;
    // With items 140 wide, six take 6 * 140 + 5 * 20 = 940 of the row's 1000; a seventh would run
    // over.
    layout->spacing = 20;
    engine::ScreenObject* grid = engine::MakeObject(canvas, "itemsContainer", {0, -100}, {850, 850});
    const std::string letters = CityCollection::CELL_LETTERS;
    for (std::size_t at = 0; at < letters.size(); ++at) {
        // The same layout as the popup's grid: columns of five, top to bottom.
        const int i = static_cast<int>(at) / 5;
        const int j = static_cast<int>(at) % 5 + 1;
        // Each cell is named by its letter, which is how it can be found. Columns i count from 0
        // and rows j from 1: at = 7 gives i = 1 and j = 3, so x = 170 - 340 = -170 and y = 425 -
        // 510 + 85 = 0. The centres run from -340 to 340 both ways, which fits 25 letters; a 26th
        // would start a column at x = 510, outside the grid.
        engine::ScreenObject* cell = engine::MakeObject(
            grid, std::string(1, letters[at]),
            {170.0f * static_cast<float>(i) - 340, 425 - 170.0f * static_cast<float>(j) + 85}, {160, 160});
        // Called directly, since the cells are made here and not by a behaviour.
        GridCell(*cell);
    }
    auto* controller =
        screen.CreateRoot("CollectionInSummaryController")->AddComponent<CollectionInSummaryController>();
    controller->parentPanel = row;
    // Sets the size on the root as well as on the picture, so that the row's layout has a real
    // width to place.
    controller->itemTemplate = [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {140, 140};
        engine::MakeImage(&root, "Image", {0, 0}, {140, 140});
    };
    controller->itemsContainer = grid;
    controller->particleSpark = [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {60, 60};
        root.AddComponent<engine::Image>()->color = {1, 0.9f, 0.3f, 1};
    };
    controller->leftClip = "collection_appear";
    controller->rightClip = "collection_land";
    engine::Button* next = engine::MakeButton(canvas, "ContinueButton", {0, -750}, {400, 140}, "Continue", kButton);
    // Leads to the classic selector whatever kind of room was played.
    next->onClick.AddListener([] { legacy::LoadScreen(CLASSIC_SELECTOR); });
    OlderScreenParts::BuildSimulatorStep(screen, simulatorScript::Step::Summary);
    EarlierLobbyScreenBuilder::BuildInternetCanvas(screen);
}

// Legible recolours texts once the builder has returned, so it covers only those that exist by
// then. Texts made later from a template such as SelectorPage must set a readable colour
// themselves.
void Register(engine::ScreenManager& screens) {
    screens.Register(CLASSIC_SELECTOR, OlderScreenParts::Legible(&BuildSelector));
    screens.Register(SPECIAL_SELECTOR, OlderScreenParts::Legible(&BuildSelector));
    screens.Register(CARD_SELECTION, OlderScreenParts::Legible(&BuildCardSelection));
    screens.Register(SUMMARY, OlderScreenParts::Legible(&BuildSummary));
}

}  // namespace RoomScreensBuilder
