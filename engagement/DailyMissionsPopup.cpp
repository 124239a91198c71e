/*
 * Builds and runs the lobby's missions button and the two-tab popup. Template makes the object
 * tree in code, and Init later fills it from the managers, hooks up the reset listener and starts
 * the countdown. A tapped Claim travels from the row to the tab, which reports it to
 * DailyMissionsManager, reads the claimed flags back and, at three claims, calls the popup to fly
 * a key to the boxes tab. Update redraws the key count and both countdowns about once a second
 * until the missions' reset time passes; the reset listener then brings new rows and starts it
 * again. Objects refer to each other by weak handles, so each use checks for null first.
 */
#include "engagement/DailyMissionsPopup.h"

#include <algorithm>

#include "core/GameSettingsManager.h"
#include "core/GlobalVars.h"
#include "core/ServerTimeManager.h"
#include "engagement/CollectedKeyAnimationScript.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/MissionRowLook.h"
#include "engagement/MysteryBoxesManager.h"
#include "engagement/MysteryBoxesTabManager.h"
#include "platform/frame.h"
#include "platform/sequencer.h"

namespace {

using engine::Seq;
using mission_rows::Fill;
using mission_rows::kBarBack;
using mission_rows::kBarFill;
using mission_rows::kClaim;
using mission_rows::kRow;
using mission_rows::kRowReached;
using mission_rows::kTicket;
using mission_rows::Label;
using mission_rows::Progress;

// Backgrounds of the open and the closed tab, set by OnTabChanged; the title colours are fields of
// the popup.
constexpr engine::Color kTabOn{0.42f, 0.3f, 0.8f, 1};
constexpr engine::Color kTabOff{0.2f, 0.15f, 0.38f, 1};
using mission_rows::kKey;
// Seconds for one fade. A claimed row and a grid swap each use it twice, once out and once in.
constexpr float kRowFade = 0.25f;

using engine::Show;

// Without a boxes manager the count is 0, so callers need no check of their own.
int KeysHeld() {
    const MysteryBoxesManager* boxes = MysteryBoxesManager::Instance();
    return boxes ? boxes->GetCollectedKeys() : 0;
}

// The Image and the Toggle must sit on the same object, because OnTabChanged finds the background
// through the toggle's own object. `text` is an output: it receives the title label so the caller
// can restyle it.
engine::Toggle* MakeTab(engine::ScreenObject* parent, const std::string& name, engine::Vec2 at,
                        const std::string& title, engine::Text*& text) {
    engine::ScreenObject* o = engine::MakeObject(parent, name, at, {400, 100});
    o->AddComponent<engine::Image>()->color = kTabOff;
    auto* toggle = o->AddComponent<engine::Toggle>();
    text = Label(o, "Label", {0, 0}, {380, 90}, title, 42);
    return toggle;
}

}  // namespace

// ---- The lobby button ----

void DailyMissionsButtonScript::Start() {
    // Draws the current state at once instead of waiting for the manager's first call.
    UpdateState();
    engine::Weak<DailyMissionsButtonScript> self(this);
    // The manager can hold the callback longer than the button lives, so the callback carries a
    // weak handle and does nothing once the button is gone.
    if (DailyMissionsManager* missions = DailyMissionsManager::Instance())
        missions->SetUpdateHudListener([self] {
            if (DailyMissionsButtonScript* button = self.get()) button->UpdateState();
        });
}

void DailyMissionsButtonScript::OnDestroy() {
    // Replaces the callback from Start with an empty one, so the manager keeps nothing that points
    // to a removed button.
    if (DailyMissionsManager* missions = DailyMissionsManager::Instance()) missions->SetUpdateHudListener(nullptr);
}

void DailyMissionsButtonScript::UpdateState() {
    const DailyMissionsManager* missions = DailyMissionsManager::Instance();
    // The target is a fixed three, so the label reads "0/3" when there is no manager and "2/3"
    // after two completed missions.
    if (engine::Text* t = buttonText.get())
        t->text = std::to_string(missions ? missions->GetCompletedMissionsCount() : 0) + "/3";
    // Comes after the text on purpose: while the button is lifted the count still updates, and
    // just the dot is left alone.
    if (sortingOverrideActive) return;
    if (engine::ScreenObject* dot = notificationIcon.get())
        dot->SetActive(missions && missions->HasClaimPendingMissions());
}

// Lifting hides the dot at once. Lowering does not bring it back by itself: the next UpdateState
// does, once the flag no longer stops it.
void DailyMissionsButtonScript::SetOverrideSorting(bool active, int sortingOrder) {
    sortingOverrideActive = active;
    engine::Canvas* canvas = object().GetComponent<engine::Canvas>();
    // The canvas is added on the first call and reused afterwards, so repeated calls do not stack
    // components.
    if (!canvas) canvas = object().AddComponent<engine::Canvas>();
    canvas->overrideSorting = active;
    if (active) canvas->sortingOrder = sortingOrder;
    if (active)
        if (engine::ScreenObject* dot = notificationIcon.get()) dot->SetActive(false);
}

// ---- A row of the missions tab ----

DailyMissionPopupPanelScript* DailyMissionPopupPanelScript::Make(engine::ScreenObject* parent, const std::string& name,
                                                                 engine::Vec2 position) {
    // Both backgrounds share one place and size, as do the Claim button and the "Claimed" label.
    // The state methods below switch between them, so a new state has to set both halves of each
    // pair.
    engine::ScreenObject* root = engine::MakeObject(parent, name, position, {860, 210});
    auto* row = root->AddComponent<DailyMissionPopupPanelScript>();
    row->panelBackground = engine::Weak(engine::MakeImage(root, "Background", {0, 0}, {860, 210}, kRow));
    engine::Image* reached = engine::MakeImage(root, "CompletedBackground", {0, 0}, {860, 210}, kRowReached);
    reached->objectPtr()->SetActive(false);
    row->panelCompletedBackground = engine::Weak(reached);
    engine::Image* icon = engine::MakeImage(root, "MissionIcon", {-350, 0}, {120, 120});
    // Decoration does not take raycasts, so it cannot catch a tap meant for a control.
    icon->raycastTarget = false;
    row->missionIcon = engine::Weak(icon);
    row->missionName = engine::Weak(Label(root, "MissionName", {-60, 55}, {440, 60}, "", 38));
    engine::MakeImage(root, "ProgressBar", {-60, -10}, {440, 40}, kBarBack)->raycastTarget = false;
    engine::Image* fill = engine::MakeImage(root, "ProgressFill", {-60, -10}, {440, 40}, kBarFill);
    // The fill lies exactly over the bar's back and shows a share of its width: 0 is empty, 1 is
    // full.
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    row->progressbarFillColor = engine::Weak(fill);
    row->missionProgress = engine::Weak(Label(root, "MissionProgress", {-60, -62}, {440, 50}, "", 34));
    engine::Image* ticket = engine::MakeImage(root, "RewardIcon", {245, 50}, {84, 84}, kTicket, "tickets_icon");
    ticket->raycastTarget = false;
    row->missionRewardIcon = engine::Weak(ticket);
    row->rewardAmountLabel = engine::Weak(Label(root, "RewardAmount", {340, 50}, {110, 60}, "", 38));
    engine::Button* claim = engine::MakeButton(root, "ClaimButton", {290, -50}, {220, 84}, "Claim", kClaim);
    claim->objectPtr()->SetActive(false);
    row->claimButton = engine::Weak(claim);
    engine::Text* claimed = Label(root, "ClaimedLabel", {290, -50}, {240, 84}, "Claimed", 38);
    claimed->objectPtr()->SetActive(false);
    row->rewardClaimedLabel = engine::Weak(claimed);
    engine::Weak<DailyMissionPopupPanelScript> self(row);
    // The listener is stored in the row's own button, so it captures a weak handle rather than a
    // bare pointer to the row.
    claim->onClick.AddListener([self] {
        if (DailyMissionPopupPanelScript* r = self.get()) r->OnClaimButtonClicked();
    });
    return row;
}

// Puts the row back into its open state before applying the new mission, because the same three
// rows are reused after a reset. Call it before SetReward and SetClaimedReward. A mission at its
// target, such as 3 of 3, goes on to SetCompletedMission at the end and shows Claim.
void DailyMissionPopupPanelScript::Init(int index, int id, const std::string& name, const std::string& icon,
                                        int currentSteps, int total, std::function<void(int, int)> claimCallback) {
    missionId = id;
    missionIndex = index;
    totalSteps = total;
    claimButtonClickedCallback = std::move(claimCallback);
    if (engine::Image* i = missionIcon.get()) i->sprite = icon;
    if (engine::Text* t = missionName.get()) t->text = name;
    if (engine::Text* t = missionProgress.get()) t->text = Progress(currentSteps, total);
    if (engine::Button* b = claimButton.get()) {
        // A former claim left the button locked and its image faded to 0; both are undone here, or
        // the next mission's Claim would be invisible and dead.
        b->interactable = true;
        if (auto* image = b->object().GetComponent<engine::Image>()) image->color.a = 1;
    }
    Show(claimButton.get(), false);
    Show(rewardClaimedLabel.get(), false);
    if (engine::Image* f = progressbarFillColor.get()) f->fillAmount = Fill(currentSteps, total);
    Show(panelBackground.get(), true);
    Show(panelCompletedBackground.get(), false);
    if (currentSteps >= total) SetCompletedMission();
}

void DailyMissionPopupPanelScript::SetReward(const std::string& rewardIcon, int rewardAmount) {
    // An empty icon name keeps the ticket picture that Make set.
    if (engine::Image* i = missionRewardIcon.get(); i && !rewardIcon.empty()) i->sprite = rewardIcon;
    if (engine::Text* t = rewardAmountLabel.get()) t->text = "x" + std::to_string(rewardAmount);
}

// The state between reached and claimed: the completed background with a lit Claim. The text is
// written as total of total, so steps beyond the target do not show.
void DailyMissionPopupPanelScript::SetCompletedMission() {
    Show(panelBackground.get(), false);
    Show(panelCompletedBackground.get(), true);
    Show(claimButton.get(), true);
    Show(rewardClaimedLabel.get(), false);
    if (engine::Text* t = missionProgress.get()) t->text = Progress(totalSteps, totalSteps);
    if (engine::Image* f = progressbarFillColor.get()) f->fillAmount = 1;
}

// Leaves the backgrounds as Init chose them and swaps just the button for the label. It has to
// follow Init, which hides the label and may light Claim.
void DailyMissionPopupPanelScript::SetClaimedReward() {
    Show(claimButton.get(), false);
    Show(rewardClaimedLabel.get(), true);
    if (engine::Text* t = missionProgress.get()) t->text = Progress(totalSteps, totalSteps);
    if (engine::Image* f = progressbarFillColor.get()) f->fillAmount = 1;
}

void DailyMissionPopupPanelScript::OnClaimButtonClicked() {
    engine::Button* button = claimButton.get();
    if (!button || !button->interactable) return;
    // Locks the button before anything else runs, so a second tap during the fade cannot claim
    // again. Init unlocks it.
    button->interactable = false;
    Show(rewardClaimedLabel.get(), true);
    if (claimButtonClickedCallback) {
        // Calls a copy, because the callback leads into other objects and the member could be
        // reassigned by an Init while it is still running.
        auto callback = claimButtonClickedCallback;
        callback(missionId, missionIndex);
    }
    engine::Text* claimed = rewardClaimedLabel.get();
    // The label is already active but starts transparent, so the fade below has something to bring
    // in.
    if (claimed) claimed->color.a = 0;
    engine::Weak<DailyMissionPopupPanelScript> self(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    if (auto* image = button->object().GetComponent<engine::Image>())
        s->Append(engine::tween::Fade(image, 0, kRowFade));
    // Steps run in order: the button fades for 0.25 s, is switched off, and then the label fades
    // in for 0.25 s, half a second in all. Hiding the button earlier would cut its fade short.
    s->AppendCallback([self] {
        if (DailyMissionPopupPanelScript* row = self.get()) Show(row->claimButton.get(), false);
    });
    if (claimed) s->Append(engine::tween::Fade(claimed, 1, kRowFade));
}

// ---- The missions tab ----

void DailyMissionsTabManager::Init(const std::vector<ActiveMissionData>& missions, CurrenciesDisplay* currenciesHud,
                                   std::function<void()> keyCollected) {
    currenciesHudManager = currenciesHud;
    keyCollectedCallback = std::move(keyCollected);
    RefreshMissionsData(missions);
}

void DailyMissionsTabManager::RefreshMissionsData(const std::vector<ActiveMissionData>& missions) {
    // Keeps its own copy, since ShowHeader counts the claimed flags in it and
    // OnMissionClaimedCallback updates them later.
    activeMissionsData = missions;
    engine::Weak<DailyMissionsTabManager> self(this);
    // One callback serves all rows; each passes back its own mission id and the index it got from
    // Init.
    auto onClaim = [self](int id, int row) {
        if (DailyMissionsTabManager* tab = self.get()) tab->OnMissionClaimedCallback(id, row);
    };
    const DailyMissionsManager* manager = DailyMissionsManager::Instance();
    // Takes the shorter of the two lists. Five missions fill three rows; two missions fill rows 0
    // and 1 and leave row 2 untouched.
    const std::size_t rows = std::min(missions.size(), missionPanels.size());
    for (std::size_t i = 0; i < rows; ++i) {
        DailyMissionPopupPanelScript* row = missionPanels[i].get();
        if (!row) continue;
        const ActiveMissionData& m = missions[i];
        // The manager picks the icon from the mission's logicId; without a manager the sprite name
        // in the data is used.
        row->Init(static_cast<int>(i), m.missionId, m.name,
                  manager ? manager->GetMissionIconSprite(m.logicId) : m.missionIconSprite, m.currentSteps,
                  m.missionSteps, onClaim);
        row->SetReward(manager ? manager->GetRewardIconSprite(m.rewardType) : m.rewardIconSprite, m.rewardAmount);
        // Must come last: for a claimed mission at its target, Init has just lit Claim, and this
        // takes it away again.
        if (m.claimed) row->SetClaimedReward();
    }
    ShowHeader();
}

void DailyMissionsTabManager::ShowHeader() {
    // A mission reached in a round counts as completed at the next start, lit Claim and all: the day is
    // done only once all three are claimed.
    const auto claimed = std::count_if(activeMissionsData.begin(), activeMissionsData.end(),
                                       [](const ActiveMissionData& m) { return m.claimed; });
    // Exactly one of the two headers shows. Two claimed of three keeps the open header, and so
    // does an empty list.
    if (engine::ScreenObject* o = completedMissionsText.get()) o->SetActive(claimed == 3);
    if (engine::ScreenObject* o = activeMissionsText.get()) o->SetActive(claimed != 3);
}

// Swaps the rows while they are invisible: 0.25 s out, new data, 0.2 s pause, 0.25 s in, 0.7 s
// together. Without a grid the data is still swapped, with no fade.
void DailyMissionsTabManager::UpdateActiveMissions(const std::vector<ActiveMissionData>& missions) {
    engine::CanvasGroup* grid = gridCanvasGroup.get();
    engine::Weak<DailyMissionsTabManager> self(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    if (grid) s->Append(engine::tween::Fade(grid, 0, kRowFade));
    // `missions` is captured by value, because the caller's vector may be gone by the time the
    // fade ends and this runs.
    s->AppendCallback([self, missions] {
        DailyMissionsTabManager* tab = self.get();
        if (!tab) return;
        tab->RefreshMissionsData(missions);
        // The grid takes taps again from the swap on, before the new rows have fully faded in.
        if (engine::CanvasGroup* g = tab->gridCanvasGroup.get()) g->interactable = g->blocksRaycasts = true;
    });
    s->AppendInterval(0.2f);
    if (grid) s->Append(engine::tween::Fade(grid, 1, kRowFade));
}

// Runs inside the row's click handler. The order matters: the manager records the claim first,
// then the flags are read back, then the header and the key depend on them.
void DailyMissionsTabManager::OnMissionClaimedCallback(int id, int rowIndex) {
    DailyMissionsManager* manager = DailyMissionsManager::Instance();
    if (!manager) return;
    // The tickets start from the centre of the row's reward icon; if the row or icon is gone, the
    // zero position stands in.
    engine::Vec2 from{};
    if (rowIndex >= 0 && rowIndex < static_cast<int>(missionPanels.size()))
        if (DailyMissionPopupPanelScript* row = missionPanels[static_cast<std::size_t>(rowIndex)].get())
            if (engine::Image* icon = row->missionRewardIcon.get())
                from = engine::Engine::Current().WorldRect(icon->object()).Center();
    manager->MissionClaimed(id, DailyMissionsAndMysteryBoxesPopupManager::FLYING_TICKETS, from);
    // Matches by mission id rather than position, so the two lists need not be in the same order.
    // A mission the manager does not list keeps its old flag.
    for (ActiveMissionData& shown : activeMissionsData)
        for (const ActiveMissionData& m : manager->GetActiveMissions())
            if (m.missionId == shown.missionId) shown.claimed = m.claimed;
    ShowHeader();
    // The third claim earns the key. The count comes from the manager, not from the local copy, so
    // claims made elsewhere count too.
    if (manager->GetClaimedMissionsCount() == 3 && keyCollectedCallback) {
        auto callback = keyCollectedCallback;
        callback();
    }
}

// ---- The popup ----

engine::Prefab DailyMissionsAndMysteryBoxesPopupManager::Template() {
    // The lambda builds a whole popup on the given root. BuildFrame comes first, because the panel
    // that everything else hangs on is read from the popup right after it.
    return [](engine::ScreenObject& root) {
        auto* popup = root.AddComponent<DailyMissionsAndMysteryBoxesPopupManager>();
        popup->BuildFrame(root, "Daily Missions", true);
        // Start looks this source up on the root to play the key sounds.
        root.AddComponent<engine::AudioSource>();
        engine::ScreenObject* panel = popup->panel.get();
        engine::Text* missionsTitle = nullptr;
        engine::Text* boxesTitle = nullptr;
        engine::Toggle* missionsTab = MakeTab(panel, "MissionsTab", {-220, 470}, "Missions", missionsTitle);
        engine::Toggle* boxesTab = MakeTab(panel, "MysteryBoxesTab", {220, 470}, "Mystery Boxes", boxesTitle);
        popup->dailyMissionsTabToggle = engine::Weak(missionsTab);
        popup->mysteryBoxesTabToggle = engine::Weak(boxesTab);
        popup->dailyMissionsTabText = engine::Weak(missionsTitle);
        popup->mysteryBoxesTabText = engine::Weak(boxesTitle);
        engine::Weak<DailyMissionsAndMysteryBoxesPopupManager> self(popup);
        for (engine::Toggle* t : {missionsTab, boxesTab})
            t->onValueChanged.AddListener([self, t](bool on) {
                DailyMissionsAndMysteryBoxesPopupManager* p = self.get();
                if (!p) return;
                // One tab is always on: a tap on the open tab keeps it open; a tap on the other switches.
                engine::Toggle* other = t == p->dailyMissionsTabToggle.get() ? p->mysteryBoxesTabToggle.get()
                                                                             : p->dailyMissionsTabToggle.get();
                // Traced with Missions open: tapping it gives on = false with the other tab off,
                // so it is set back on; tapping Mystery Boxes gives on = true, and Missions is
                // switched off. The silent setter keeps these corrections from calling this
                // listener again.
                if (!on && other && !other->isOn()) t->SetIsOnWithoutNotify(true);
                else if (on && other) other->SetIsOnWithoutNotify(false);
                p->OnTabChanged();
            });

        // The missions tab.
        engine::ScreenObject* missions = engine::MakeObject(panel, "MissionsTabContent", {0, -40}, {900, 1000});
        popup->tab1Content = engine::Weak(missions);
        auto* tab = missions->AddComponent<DailyMissionsTabManager>();
        popup->dailyMissionsTabManager = engine::Weak(tab);
        popup->missionsResetText = engine::Weak(Label(missions, "MissionsResetText", {0, 420}, {880, 60}, "", 38));
        engine::Text* open =
            Label(missions, "ActiveMissionsText", {0, 350}, {880, 60}, "Claim all three for a mystery box key", 34);
        tab->activeMissionsText = engine::Weak(open->objectPtr());
        engine::Text* done =
            Label(missions, "CompletedMissionsText", {0, 350}, {880, 60}, "All done today! New missions soon", 34);
        done->objectPtr()->SetActive(false);
        tab->completedMissionsText = engine::Weak(done->objectPtr());
        engine::ScreenObject* grid = engine::MakeObject(missions, "MissionsGrid", {0, -20}, {880, 700});
        tab->gridCanvasGroup = engine::Weak(grid->AddComponent<engine::CanvasGroup>());
        // Rows stand at y 230, 0 and -230; at a height of 210 that leaves 20 between them. Their
        // order in missionPanels is the row index that a claim reports back.
        for (int i = 0; i < 3; ++i)
            tab->missionPanels.emplace_back(DailyMissionPopupPanelScript::Make(
                grid, "Mission " + std::to_string(i + 1), {0, 230.0f - 230.0f * static_cast<float>(i)}));

        // The mystery-boxes tab.
        engine::ScreenObject* boxes = engine::MakeObject(panel, "MysteryBoxesTabContent", {0, -40}, {900, 1000});
        popup->tab2Content = engine::Weak(boxes);
        popup->mysteryBoxOpeningText = engine::Weak(Label(boxes, "MysteryBoxOpeningText", {0, 420}, {880, 60}, "", 38));
        Label(boxes, "Explanation", {0, 300}, {860, 120},
              "Every day all three missions claimed earn a key. When the week ends, each key opens a box", 34);
        engine::ScreenObject* keys = engine::MakeObject(boxes, "MysteryBoxesTab", {0, 60}, {520, 160});
        auto* keysTab = keys->AddComponent<MysteryBoxesTabManager>();
        Label(keys, "Caption", {-130, 0}, {240, 100}, "Keys", 44);
        engine::Image* glow = engine::MakeImage(keys, "KeyGlow", {50, 0}, {160, 160}, {1, 0.93f, 0.55f, 0}, "key_glow");
        glow->raycastTarget = false;
        // Glow and particles start switched off; their handles go to the keys tab below.
        glow->objectPtr()->SetActive(false);
        engine::Image* key = engine::MakeImage(keys, "KeyIcon", {50, 0}, {110, 110}, kKey, "key_icon");
        key->raycastTarget = false;
        engine::Text* count = Label(keys, "CollectedKeysText", {160, 0}, {120, 110}, "0", 64);
        engine::ScreenObject* particles = engine::MakeObject(keys, "KeyParticles", {50, 0}, {200, 200});
        particles->SetActive(false);
        keysTab->collectedKeysText = engine::Weak(count);
        keysTab->keyImage = engine::Weak(key);
        keysTab->keyGlowImage = engine::Weak(glow);
        keysTab->keyParticles = engine::Weak(particles);
        popup->mysteryBoxesTabManager = engine::Weak(keysTab);
        // Hidden to match Init, which opens the popup on the missions tab.
        boxes->SetActive(false);

        popup->collectedKeyAnimationPopup = CollectedKeyAnimationScript::Template();
    };
}

void DailyMissionsAndMysteryBoxesPopupManager::Init(CurrenciesDisplay* currenciesHudManager) {
    currenciesHud = currenciesHudManager;
    SetBody("");
    // Both toggles are set silently and OnTabChanged is called once afterwards, so the tab
    // listener does not run in between, while the pair is half set.
    if (engine::Toggle* t = dailyMissionsTabToggle.get()) t->SetIsOnWithoutNotify(true);
    if (engine::Toggle* t = mysteryBoxesTabToggle.get()) t->SetIsOnWithoutNotify(false);
    OnTabChanged();
    object().SetActive(true);
    DailyMissionsManager* missions = DailyMissionsManager::Instance();
    engine::Weak<DailyMissionsAndMysteryBoxesPopupManager> self(this);
    // Without a manager the tab gets an empty list: no row is filled and the open header shows.
    if (DailyMissionsTabManager* tab = dailyMissionsTabManager.get())
        tab->Init(missions ? missions->GetActiveMissions() : std::vector<ActiveMissionData>{}, currenciesHud, [self] {
            if (auto* p = self.get()) p->OnKeyCollected();
        });
    if (MysteryBoxesTabManager* tab = mysteryBoxesTabManager.get()) tab->Init(KeysHeld());
    if (missions) dailyMissionsResetTime = missions->GetNextResetTime();
    if (const MysteryBoxesManager* boxes = MysteryBoxesManager::Instance())
        mysteryBoxOpeningTime = boxes->GetNextResetTime();
    StartCountdownCheck();
    // If the missions reset while the popup is open, this leads to RefreshActiveMissions, which
    // swaps the rows and restarts the countdown.
    if (missions)
        missions->SetMissionsResetListener([self] {
            if (auto* p = self.get()) p->RefreshActiveMissions();
        });
}

// A zero timer makes the next Update draw straight away instead of a second later. The reset time
// is read anew because after a reset the old one lies in the past, and Update would stop after a
// single pass.
void DailyMissionsAndMysteryBoxesPopupManager::StartCountdownCheck() {
    countdownRunning = true;
    updateTimer = 0;
    if (const DailyMissionsManager* missions = DailyMissionsManager::Instance())
        dailyMissionsResetTime = missions->GetNextResetTime();
}

void DailyMissionsAndMysteryBoxesPopupManager::Start() {
    keyAudioSource = engine::Weak(object().GetComponent<engine::AudioSource>());
    SmallPopup::Start();
}

void DailyMissionsAndMysteryBoxesPopupManager::OnDestroy() {
    // The listener from Init is withdrawn before the base class tears down.
    if (DailyMissionsManager* missions = DailyMissionsManager::Instance()) missions->SetMissionsResetListener(nullptr);
    SmallPopup::OnDestroy();
}

void DailyMissionsAndMysteryBoxesPopupManager::OnTabChanged() {
    const engine::Toggle* missionsTab = dailyMissionsTabToggle.get();
    // The missions toggle alone decides, so the two contents cannot both show. If that toggle is
    // missing, the missions are shown.
    const bool missionsShown = !missionsTab || missionsTab->isOn();
    if (engine::ScreenObject* o = tab1Content.get()) o->SetActive(missionsShown);
    if (engine::ScreenObject* o = tab2Content.get()) o->SetActive(!missionsShown);
    auto style = [this](engine::Text* title, engine::Toggle* toggle, bool selected) {
        if (title) {
            title->color = selected ? selectedTabTextColor : unselectedTabTextColor;
            title->font = selected ? selectedTabTextFont : unselectedTabTextFont;
        }
        if (toggle)
            if (auto* back = toggle->object().GetComponent<engine::Image>()) back->color = selected ? kTabOn : kTabOff;
    };
    style(dailyMissionsTabText.get(), dailyMissionsTabToggle.get(), missionsShown);
    style(mysteryBoxesTabText.get(), mysteryBoxesTabToggle.get(), !missionsShown);
}

void DailyMissionsAndMysteryBoxesPopupManager::Update(float dt) {
    const GlobalVars* globals = GlobalVars::Instance();
    // While the flag is set the timer stands still too, so the rest of the wait continues
    // afterwards.
    if (!countdownRunning || (globals && globals->BWhileRecovery)) return;
    updateTimer -= dt;
    if (updateTimer > 0) return;
    const ServerTimeManager* serverClock = ServerTimeManager::Instance();
    const engine::DateTime now = serverClock ? serverClock->serverTime : engine::DateTime{};
    // At or past the reset time this is the last pass, and it still draws the texts below. With
    // 0.4 s left the countdown goes on; a second later the difference is -0.6 and it stops until
    // StartCountdownCheck.
    if ((dailyMissionsResetTime - now).TotalSeconds() <= 0) countdownRunning = false;
    // Set to 1 rather than increased by 1, so a long frame does not cause several catch-up passes.
    updateTimer = 1;
    // The tab's Init doubles as a refresh, so keys gained while the popup is open show within
    // about a second.
    if (MysteryBoxesTabManager* tab = mysteryBoxesTabManager.get()) tab->Init(KeysHeld());
    const DailyMissionsManager* missions = DailyMissionsManager::Instance();
    if (engine::Text* t = missionsResetText.get())
        t->text = "Daily Missions reset in: " + (missions ? missions->GetCountdownString() : std::string("0h 00m 00s"));
    const MysteryBoxesManager* boxes = MysteryBoxesManager::Instance();
    if (engine::Text* t = mysteryBoxOpeningText.get())
        t->text = "Mystery Box opening in: " + (boxes ? boxes->GetCountdownString() : std::string("0h 00m 00s"));
}

// Without a missions manager the rows stay as they are, but the countdown still restarts.
void DailyMissionsAndMysteryBoxesPopupManager::RefreshActiveMissions() {
    GlobalVars::ShowLog("start refreshing active missions in popup");
    const DailyMissionsManager* missions = DailyMissionsManager::Instance();
    if (DailyMissionsTabManager* tab = dailyMissionsTabManager.get(); tab && missions)
        tab->UpdateActiveMissions(missions->GetActiveMissions());
    StartCountdownCheck();
}

void DailyMissionsAndMysteryBoxesPopupManager::PlaySfx(const std::string& clip) {
    // A missing settings manager counts as sound off.
    const GameSettingsManager* settings = GameSettingsManager::Instance();
    engine::AudioSource* source = keyAudioSource.get();
    if (source && !clip.empty() && settings && settings->IsSoundEnabled()) source->PlayOneShot(clip);
}

void DailyMissionsAndMysteryBoxesPopupManager::OnKeyCollected() {
    // The flying key is placed beside the popup, not inside it, so that closing the popup does not
    // take the key away in mid-flight.
    engine::ScreenObject* parent = object().parent();
    if (!parent || !collectedKeyAnimationPopup) return;
    engine::ScreenObject* copy = parent->Instantiate(collectedKeyAnimationPopup, "CollectedKeyAnimation");
    auto* key = copy ? copy->GetComponent<CollectedKeyAnimationScript>() : nullptr;
    if (!key) return;
    PlaySfx(keyAppearSfx);
    // The key heads for the centre of the Mystery Boxes tab button, which is visible whichever tab
    // is open.
    engine::Vec2 target{};
    if (engine::Toggle* tab = mysteryBoxesTabToggle.get())
        target = engine::Engine::Current().WorldRect(tab->object()).Center();
    engine::Weak<DailyMissionsAndMysteryBoxesPopupManager> self(this);
    // The popup may have been closed during the flight: then the key only lands.
    key->MoveKeyToTab(target, [self] {
        DailyMissionsAndMysteryBoxesPopupManager* popup = self.get();
        if (!popup) return;
        popup->PlaySfx(popup->keyHudSfx);
        // The notifying setter is used here, unlike in Init: the tab listener has to run to switch
        // Missions off and bring up the boxes content. That happens before AnimateKey, so the
        // count changes in view.
        if (engine::Toggle* tab = popup->mysteryBoxesTabToggle.get()) tab->SetIsOn(true);
        if (MysteryBoxesTabManager* tab = popup->mysteryBoxesTabManager.get()) tab->AnimateKey(KeysHeld());
    });
}
