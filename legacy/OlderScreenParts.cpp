/*
 * Builds the parts that several older screens share: leaderboard, tournament panels, story hint,
 * fading and simulator objects. A builder creates the objects, adds the controlling component,
 * stores the created objects in its fields and connects buttons to its methods, so a field left
 * unset here stays unset for the controller. Both tournament builders reuse BuildLeaderboard,
 * whose controller receives LeaderboardRow as the template for its rows. Legible works
 * differently: it wraps a whole screen builder and adjusts text colours once that has run.
 */
#include "legacy/OlderScreenParts.h"

#include "core/widgets/ButtonLook.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "legacy/Fading.h"
#include "legacy/LegacyScreenObjects.h"
#include "legacy/StoryPopUpAnim.h"
#include "legacy/TournamentSelection.h"
#include "platform/ui.h"

namespace OlderScreenParts {

namespace {

const engine::Color kPanel{0.12f, 0.1f, 0.25f, 0.97f};
using look::kButton;
const engine::Color kRow{0.25f, 0.3f, 0.55f, 1};

// The listener holds a weak handle, not the raw pointer, so a click that arrives after the target
// is destroyed does nothing.
template <class T, class F>
void OnClick(engine::Button* button, T* target, F call) {
    engine::Weak<T> handle(target);
    button->onClick.AddListener([handle, call] {
        if (T* t = handle.get()) call(*t);
    });
}

// Fills an object handed in by the caller, so it can serve as a row template. The row has two
// views of the same size in the same place, a summary and the scores by round, and a click on it
// calls the player component to change between them.
void LeaderboardRow(engine::ScreenObject& root) {
    root.rect.sizeDelta = {900, 96};
    root.AddComponent<engine::Image>()->color = kRow;
    // The click is connected at the end of this function through GetComponent, so the button has
    // to be added before that.
    root.AddComponent<engine::Button>();
    auto* row = root.AddComponent<LeaderboardPlayer>();
    engine::ScreenObject* face = engine::MakeObject(&root, "defaultView", {0, 0}, {900, 96});
    row->rankText = engine::MakeText(face, "rankText", {-400, 0}, {80, 80}, "", 36);
    row->levelText = engine::MakeText(face, "levelText", {-300, 0}, {100, 80}, "", 32);
    row->nameText = engine::MakeText(face, "nameText", {-80, 0}, {320, 80}, "", 36);
    row->cardPlayedText = engine::MakeText(face, "cardPlayedText", {160, 0}, {120, 80}, "", 32);
    row->totalScoreText = engine::MakeText(face, "totalScoreText", {340, 0}, {200, 80}, "", 36);
    engine::ScreenObject* details = engine::MakeObject(&root, "RoundDetailsView", {0, 0}, {900, 96});
    const char* rounds[] = {"r1", "r2", "r3"};
    // Pointers to the component's separate fields for each round, so one loop can fill all three.
    // Their order must match the names in `rounds`.
    engine::Weak<engine::Image>* images[] = {&row->r1compleImage, &row->r2compleImage, &row->r3compleImage};
    engine::Weak<engine::Text>* scores[] = {&row->r1scoreText, &row->r2scoreText, &row->r3scoreText};
    for (int r = 0; r < 3; ++r) {
        // The rounds stand 220 apart, at x = -330, -110 and 110. Each puts its mark 70 to the left
        // of that and its score 30 to the right.
        const float x = -330.0f + 220.0f * static_cast<float>(r);
        engine::Image* done = engine::MakeImage(details, std::string(rounds[r]) + "compleImage", {x - 70, 0}, {40, 40},
                                                {0.3f, 0.9f, 0.4f, 1}, "round_complete");
        // The mark lies over the row's button; as a raycast target it would take the click meant
        // for the row.
        done->raycastTarget = false;
        // Starts hidden, so a round does not look finished before the player component shows its
        // mark.
        done->object().SetActive(false);
        *images[r] = done;
        *scores[r] = engine::MakeText(details, std::string(rounds[r]) + "scoreText", {x + 30, 0}, {160, 80}, "", 32);
    }
    row->nCardPlayedinDetailed = engine::MakeText(details, "nCardPlayedinDetailed", {380, 0}, {120, 80}, "", 32);
    row->defaultView = face;
    row->RoundDetailsView = details;
    OnClick(root.GetComponent<engine::Button>(), row, [](LeaderboardPlayer& p) { p.ToglePlayerScoreView(); });
}

// A panel with a title, a text and a "Close" that hides it.
engine::ScreenObject* InfoPanel(engine::ScreenObject* parent, const std::string& name, const std::string& title,
                                const std::string& text) {
    // The frame and its texts share one object tree, so hiding the frame hides the title, text and
    // button with it.
    engine::Image* frame = engine::MakeImage(parent, name, {0, 0}, {900, 1000}, kPanel);
    engine::ScreenObject* panel = &frame->object();
    engine::MakeText(panel, "Title", {0, 400}, {800, 100}, title, 56);
    engine::MakeText(panel, "Text", {0, 50}, {800, 500}, text, 40);
    engine::Button* close = engine::MakeButton(panel, "CloseButton", {0, -400}, {300, 110}, "Close");
    engine::Weak<engine::ScreenObject> handle(panel);
    close->onClick.AddListener([handle] {
        if (engine::ScreenObject* p = legacy::Live(handle)) p->SetActive(false);
    });
    // The panel starts hidden and the caller keeps the returned pointer to show it later.
    panel->SetActive(false);
    return panel;
}

}  // namespace

// Returns a builder that runs `build` and then turns texts white where they stand on a dark
// picture. Hidden texts are included, but texts added after the build, such as leaderboard rows
// made later, are not reached.
engine::ScreenManager::Builder Legible(void (*build)(engine::Screen&)) {
    return [build](engine::Screen& screen) {
        build(screen);
        for (const auto& root : screen.roots())
            for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true)) {
                // Walks from the text's own object up through its parents to the nearest picture,
                // which is taken as the background.
                for (const engine::ScreenObject* o = text->objectPtr(); o; o = o->parent()) {
                    // Checked before the picture, because a button usually carries its own image;
                    // texts on buttons thus keep their colour.
                    if (o->GetComponent<engine::Button>()) break;
                    const engine::Image* under = o->GetComponent<engine::Image>();
                    // An object without a picture shows nothing behind the text, so the search
                    // goes on to its parent.
                    if (!under) continue;
                    const engine::Color c = under->color;
                    // The weighted sum is the perceived brightness. For kPanel it is 0.036 + 0.059
                    // + 0.0275 = 0.1225, below 0.42, and its alpha of 0.97 is above 0.5, so the
                    // text turns white. A picture at half opacity or less changes nothing.
                    if (c.a > 0.5f && 0.3f * c.r + 0.59f * c.g + 0.11f * c.b < 0.42f)
                        text->color = engine::Color::White();
                    // The nearest picture decides even when the colour was left alone; pictures
                    // further up are covered by it.
                    break;
                }
            }
    };
}

// Builds the hint popup under the canvas and the mascot under a root of its own, so hiding one
// does not hide the other. The returned popup has a text child, as LoadingGuiManager::storyUi
// needs for its hint.
engine::ScreenObject* BuildStoryHint(engine::Screen& screen, engine::ScreenObject* canvas) {
    engine::ScreenObject* storyUi = engine::MakeObject(canvas, "storyUi", {0, -700}, {900, 240});
    engine::MakeText(storyUi, "hint", {0, 0}, {880, 220}, "", 40);
    storyUi->SetActive(false);
    engine::ScreenObject* mascotRoot = screen.CreateRoot("mascotPopup");
    engine::ScreenObject* cat = engine::MakeObject(mascotRoot, "cat", {-380, -1200}, {200, 200});
    engine::ScreenObject* bubble = engine::MakeObject(mascotRoot, "speechBubble", {0, -700}, {900, 240});
    bubble->AddChild("content");
    // At zero scale the bubble is active but invisible until something scales it up.
    bubble->rect.localScale = {0, 0};
    auto* anim = mascotRoot->AddComponent<StoryPopUpAnim>();
    anim->cat = cat;
    anim->speechBubble = bubble;
    // Equal to the cat's starting height above, so a change to one needs the same change to the
    // other.
    anim->minY = -1200;
    anim->maxY = -850;
    anim->temporaryY = -820;
    return storyUi;
}

// The controller sits on the panel, while its rows go into the separate list object, so the layout
// does not move the title or the close button. Ten rows of 96 with nine gaps of 10 take 1050 of
// the list's 1060 units.
engine::ScreenObject* BuildLeaderboard(engine::ScreenObject* parent, const std::string& name) {
    engine::Image* frame = engine::MakeImage(parent, name, {0, 0}, {1000, 1400}, kPanel);
    engine::ScreenObject* panel = &frame->object();
    engine::MakeText(panel, "Title", {0, 620}, {900, 100}, "Leaderboard", 56);
    engine::ScreenObject* list = engine::MakeObject(panel, "players", {0, 20}, {900, 1060});
    auto* layout = list->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Vertical;
    layout->spacing = 10;
    auto* controller = panel->AddComponent<LeaderboardController>();
    controller->rowTemplate = &LeaderboardRow;
    controller->playersParent = list;
    engine::Button* close = engine::MakeButton(panel, "CloseButton", {0, -620}, {300, 110}, "Close");
    OnClick(close, controller, [](LeaderboardController& c) { c.CloseLeaderboard(); });
    return panel;
}

void BuildTournamentSwitch(engine::Screen& screen, engine::ScreenObject* canvas, engine::ScreenObject* leftArrow,
                           engine::ScreenObject* rightArrow, engine::ScreenObject* collectionBtn) {
    // Built before the switch, so its rows are drawn before the switch hides it.
    engine::ScreenObject* leaderboard = BuildLeaderboard(canvas, "leaderboard");
    auto* selection = screen.CreateRoot("TournamentSelection")->AddComponent<TournamentSelection>();
    selection->tournamentBtn = engine::MakeButton(canvas, "tournamentBtn", {420, 880}, {240, 100}, "Tournament");
    // Placed exactly over the tournament button, so one of the two has to be hidden at any time.
    selection->tournamentBackBtn = engine::MakeButton(canvas, "tournamentBackBtn", {420, 880}, {240, 100}, "Back");
    engine::Image* panelImage = engine::MakeImage(canvas, "tournamentPanel", {0, -780}, {1000, 300}, kPanel);
    engine::ScreenObject* panel = &panelImage->object();
    engine::MakeText(panel, "Title", {0, 80}, {900, 100}, "Tournament: 3 rounds, best total wins", 40);
    engine::Button* show = engine::MakeButton(panel, "LeaderboardButton", {0, -60}, {400, 110}, "Leaderboard");
    OnClick(show, selection, [](TournamentSelection& s) { s.ShowLeaderboard(); });
    selection->tournamentPanel = panel;
    selection->leftArrow = leftArrow;
    selection->rightArrow = rightArrow;
    selection->collectionBtn = collectionBtn;
    selection->leaderboard = leaderboard;
    // Siblings are drawn in order, so this lifts the leaderboard over the buttons and panel
    // created after it.
    leaderboard->SetAsLastSibling();
}

void BuildTournamentOverlay(engine::Screen& screen) {
    engine::ScreenObject* overlay = screen.CreateRoot("tournamentCanvus");
    overlay->rect.Stretch();
    GameCanvasScaler::AddToCanvas(*overlay);
    SafeAreaUIFixer::AddToCanvasRegion(*overlay);
    // The order of 20 draws the overlay above canvases with a lower one.
    overlay->AddComponent<engine::Canvas>()->sortingOrder = 20;
    overlay->AddComponent<engine::Image>()->color = {0.05f, 0.05f, 0.15f, 0.96f};
    auto* tournament = overlay->AddComponent<TournamentCardSelection>();
    tournament->tournamentCanvus = overlay;
    engine::MakeText(overlay, "Title", {0, 800}, {900, 120}, "Tournament", 64);
    engine::Button* play =
        engine::MakeButton(overlay, "PlayTournament", {0, 300}, {500, 150}, "Play Tournament", kButton);
    engine::Button* prize = engine::MakeButton(overlay, "PrizeDetailsButton", {0, 100}, {500, 130}, "Prize Details");
    engine::Button* rules = engine::MakeButton(overlay, "RulesButton", {0, -60}, {500, 130}, "Rules");
    engine::Button* board = engine::MakeButton(overlay, "LeaderboardButton", {0, -220}, {500, 130}, "Leaderboard");
    engine::Button* exit = engine::MakeButton(overlay, "CloseTournament", {0, -420}, {500, 130}, "Exit Tournament");
    OnClick(play, tournament, [](TournamentCardSelection& t) { t.PlayTournamentBtn(); });
    OnClick(prize, tournament, [](TournamentCardSelection& t) { t.ShowPrizeDetails(); });
    OnClick(rules, tournament, [](TournamentCardSelection& t) { t.ShowRules(); });
    OnClick(board, tournament, [](TournamentCardSelection& t) { t.ShowLeaderboard(); });
    OnClick(exit, tournament, [](TournamentCardSelection& t) { t.CloseTournament(); });
    tournament->prizeDetails = InfoPanel(overlay, "prizeDetails", "Prizes", "Top places win coins and tickets.");
    tournament->rulesDetails =
        InfoPanel(overlay, "rulesDetails", "Rules", "Play three rounds; your three scores add up to your total.");
    engine::ScreenObject* leaderboard = BuildLeaderboard(overlay, "leaderboard");
    // BuildLeaderboard returns the panel visible, unlike InfoPanel, so it is hidden here.
    leaderboard->SetActive(false);
    tournament->leaderboard = leaderboard;
    engine::ScreenObject* grand = InfoPanel(overlay, "grandPrize", "Grand Prize", "Win the tournament's grand prize!");
    tournament->grandPrize = grand;
    // The name has to match the button created in InfoPanel.
    if (auto* close = grand->Find("CloseButton")->GetComponent<engine::Button>()) {
        // InfoPanel's own listener hides the panel directly. It is removed so that closing goes
        // through CloseGrandPrize alone.
        close->onClick.RemoveAllListeners();
        OnClick(close, tournament, [](TournamentCardSelection& t) { t.CloseGrandPrize(); });
    }
}

void BuildFading(engine::Screen& screen) {
    auto* fading = screen.CreateRoot("Fading")->AddComponent<Fading>();
    fading->fadeOutTexture = "screen_fade";
}

void BuildSimulatorStep(engine::Screen& screen, simulatorScript::Step step) {
    screen.CreateRoot("SimulatorStep")->AddComponent<SimulatorScreenStep>()->step = step;
}

void BuildSimulator(engine::Screen& screen) {
    // With the debug switch off nothing is created here, and LobbyController::StartSimulation
    // refuses to run as well.
    if (!legacy::DebugOn()) return;
    engine::ScreenObject* root = screen.CreateRoot("simulatorScript");
    root->AddComponent<simulatorScript>();
    root->AddComponent<SaveSimulatorData>();
}

}  // namespace OlderScreenParts
