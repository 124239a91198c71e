/*
 * Builds the opening screen and runs it from the first tap to the close. Template lays out the
 * widgets and wires the buttons; Init must follow, since it draws the rewards and gives the boxes
 * their click handlers. A tap goes from a box's button through MysteryBoxesPanelScript back to
 * OnBoxClicked, which books the reward with MysteryBoxesManager and then starts the box, flying
 * key and counter animations side by side. clickLocked holds off further taps until the counter
 * sequence ends, and that sequence also brings the claim button after the last box. Boxes and
 * rewards are paired by index throughout.
 */
#include "engagement/MysteryBoxesOpeningScreenManager.h"

#include <algorithm>

#include "core/GameSettingsManager.h"
#include "engagement/MissionRowLook.h"
#include "engagement/MysteryBoxesManager.h"
#include "engagement/MysteryBoxesPanelScript.h"
#include "platform/frame.h"
#include "platform/random.h"
#include "platform/sequencer.h"
#include "round/ScreenPoints.h"

namespace {

using engine::Seq;

constexpr engine::Color kBoxBack{0.1f, 0.08f, 0.24f, 1};
constexpr engine::Color kClosedBox{0.62f, 0.36f, 0.16f, 1};
constexpr engine::Color kOpenBox{0.85f, 0.6f, 0.3f, 1};
constexpr engine::Color kLock{0.98f, 0.84f, 0.2f, 1};
// Alpha 0 keeps a glow invisible until AnimateOpen sets or fades in its opacity.
constexpr engine::Color kGlow{1, 0.93f, 0.55f, 0};
using mission_rows::kClaim;
using mission_rows::kKey;

// Box i of the screen: its tap target labelled "Box i+1", the closed and open pictures with their
// locks, the glows of the opening and the reward that rises out of it.
MysteryBoxesPanelScript* MakeBox(engine::ScreenObject* parent, int index, engine::Vec2 at) {
    engine::Button* button =
        engine::MakeButton(parent, "MysteryBox " + std::to_string(index + 1), at, {250, 300}, "", kBoxBack);
    engine::ScreenObject* root = button->objectPtr();
    auto* box = root->AddComponent<MysteryBoxesPanelScript>();
    box->button = engine::Weak<engine::Button>(button);
    box->boxRectTransform = engine::Weak<engine::ScreenObject>(root);
    engine::Text* label = engine::MakeText(root, "Label", {0, -120}, {240, 50}, "Box " + std::to_string(index + 1), 34);
    label->color = engine::Color::White();
    // Both glows begin inactive and let taps through, so the larger 300 by 300 picture doesn't
    // take clicks meant for the button.
    auto glow = [&](const char* name) {
        engine::Image* g = engine::MakeImage(root, name, {0, 25}, {300, 300}, kGlow, "box_glow");
        g->raycastTarget = false;
        g->objectPtr()->SetActive(false);
        return engine::Weak<engine::Image>(g);
    };
    box->transitionGlowClosed = glow("closed glow");
    box->transitionGlowOpen = glow("open glow");
    auto picture = [&](const char* name, engine::Vec2 pos, engine::Vec2 size, engine::Color color, const char* sprite,
                       bool shown) {
        engine::Image* image = engine::MakeImage(root, name, pos, size, color, sprite);
        image->raycastTarget = false;
        image->objectPtr()->SetActive(shown);
        return engine::Weak<engine::ScreenObject>(image->objectPtr());
    };
    // The names "closed icon" and "open icon" are looked up by
    // MysteryBoxesPanelScript::ShowReward; renaming them here alone would leave the pictures
    // unswapped there.
    box->closedBoxRectTransform = picture("closed icon", {0, 25}, {210, 210}, kClosedBox, "mystery_box_closed", true);
    box->openBoxRectTransform = picture("open icon", {0, 25}, {210, 210}, kOpenBox, "mystery_box_open", false);
    box->lockClosedRectTransform = picture("lock closed", {0, -60}, {70, 70}, kLock, "lock_closed", true);
    box->lockOpenRectTransform = picture("lock open", {0, -60}, {70, 70}, kLock, "lock_open", false);
    engine::ScreenObject* particles = engine::MakeObject(root, "particles", {0, 25}, {240, 240});
    particles->SetActive(false);
    box->boxParticles = engine::Weak<engine::ScreenObject>(particles);
    // It rises onto the open box; a dark backing keeps the amount readable over the picture.
    engine::ScreenObject* reward =
        engine::MakeObject(root, "reward", {0, 25 - MysteryBoxesPanelScript::REWARD_RISE}, {220, 96});
    reward->AddComponent<engine::Image>()->color = {0.05f, 0.03f, 0.12f, 0.85f};
    reward->GetComponent<engine::Image>()->raycastTarget = false;
    // MysteryBoxesPanelScript::Init finds "icon" and "amount text" by name to fill in the sprite
    // and the amount, so both names have to match the ones used there.
    engine::Image* icon = engine::MakeImage(reward, "icon", {-55, 0}, {80, 80});
    icon->raycastTarget = false;
    engine::Text* amount = engine::MakeText(reward, "amount text", {45, 0}, {130, 80}, "", 44);
    amount->color = engine::Color::White();
    reward->SetActive(false);
    box->rewardParentTransform = engine::Weak<engine::ScreenObject>(reward);
    // The button keeps this listener, so it holds a weak handle: a click after the box is gone
    // does nothing.
    engine::Weak<MysteryBoxesPanelScript> handle(box);
    button->onClick.AddListener([handle] {
        if (auto* b = handle.get()) b->OnBoxClicked();
    });
    return box;
}

// A key a little larger than the 90 by 90 counter icon it starts from. It ignores taps, as it
// passes over the boxes in flight.
engine::Prefab FlyingKey() {
    return [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {110, 110};
        root.AddComponent<engine::Image>()->color = kKey;
        root.GetComponent<engine::Image>()->sprite = "key_icon";
        root.GetComponent<engine::Image>()->raycastTarget = false;
    };
}

}  // namespace

// Returns a function that fills an empty root object. The frame has to be built first, because
// panel and bodyText, used right after, come from it. The boxes made here have no click handler
// and no reward until Init runs.
engine::Prefab MysteryBoxesOpeningScreenManager::Template() {
    return [](engine::ScreenObject& root) {
        auto* screen = root.AddComponent<MysteryBoxesOpeningScreenManager>();
        screen->BuildFrame(root, "Mystery boxes", false);
        engine::ScreenObject* panel = screen->panel.get();
        if (engine::Text* body = screen->bodyText.get()) {
            body->objectPtr()->rect.anchoredPosition = {0, 500};
            body->objectPtr()->rect.sizeDelta = {880, 80};
        }
        engine::ScreenObject* keys = engine::MakeObject(panel, "KeysRemainingPanel", {0, 400}, {520, 100});
        engine::Text* caption = engine::MakeText(keys, "Caption", {-130, 0}, {240, 90}, "Keys left", 40);
        caption->color = engine::Color::White();
        engine::Image* key = engine::MakeImage(keys, "KeyIcon", {50, 0}, {90, 90}, kKey, "key_icon");
        key->raycastTarget = false;
        engine::Text* count = engine::MakeText(keys, "KeysRemainingText", {150, 0}, {100, 90}, "0", 60);
        count->color = engine::Color::White();
        screen->keysRemainingPanel = engine::Weak<engine::ScreenObject>(keys);
        screen->keyIcon = engine::Weak<engine::ScreenObject>(key->objectPtr());
        screen->keysRemainingText = engine::Weak<engine::Text>(count);
        // Two rows of three, and the seventh box alone under them.
        for (int i = 0; i < BOX_COUNT; ++i) {
            // Box 4 (i = 4) gets column 4 % 3 = 1, so x = -290 + 290 = 0, and the second row at y
            // = -160. Box 6 falls outside the grid and sits centred at y = -480.
            const engine::Vec2 at =
                i < 6 ? engine::Vec2{-290.0f + 290.0f * static_cast<float>(i % 3), i < 3 ? 170.0f : -160.0f}
                      : engine::Vec2{0, -480};
            // The position in mysteryBoxes is the box's index, which Init, OnBoxClicked and
            // AnimateRewards also use for rewardsList; the order of creation must stay.
            screen->mysteryBoxes.emplace_back(MakeBox(panel, i, at));
        }
        engine::Button* claim = engine::MakeButton(panel, "ClaimButton", {0, -680}, {420, 110}, "Claim", kClaim);
        engine::Weak<MysteryBoxesOpeningScreenManager> self(screen);
        claim->onClick.AddListener([self] {
            if (auto* s = self.get()) s->OnClaimButton();
        });
        // The button and the "Claimed!" text share one place and both start hidden.
        // ShowClaimButton shows the first, and OnClaimButton swaps it for the second.
        claim->objectPtr()->SetActive(false);
        screen->claimButton = engine::Weak<engine::ScreenObject>(claim->objectPtr());
        engine::Text* claimed = engine::MakeText(panel, "ClaimedText", {0, -680}, {600, 110}, "Claimed!", 50);
        claimed->color = engine::Color::White();
        claimed->objectPtr()->SetActive(false);
        screen->claimedText = engine::Weak<engine::ScreenObject>(claimed->objectPtr());
        screen->keyPrefab = FlyingKey();
        screen->boxSelectedSfx = "box_selected";
        screen->boxOpeningSfx = "box_opening";
    };
}

// Gives null both for an index out of range and for a box already destroyed, so callers need a
// single check.
MysteryBoxesPanelScript* MysteryBoxesOpeningScreenManager::Box(int index) const {
    if (index < 0 || index >= static_cast<int>(mysteryBoxes.size())) return nullptr;
    return mysteryBoxes[static_cast<std::size_t>(index)].get();
}

// The loop stops at the shorter of the two lists: with seven boxes and five rewards, boxes 5 and 6
// don't count as openable even though they are closed.
bool MysteryBoxesOpeningScreenManager::HasBoxToOpen() const {
    for (int i = 0; i < static_cast<int>(mysteryBoxes.size()) && i < static_cast<int>(rewardsList.size()); ++i)
        if (const MysteryBoxesPanelScript* box = Box(i); box && !box->isOpen) return true;
    return false;
}

// Takes a fresh rewards list and hands each box its reward and a click handler. Without a manager
// the list is empty, so the boxes are all switched off and the claim button comes up at once.
void MysteryBoxesOpeningScreenManager::Init(int keys) {
    // A negative count becomes 0, which the test at the end of Init treats as nothing to open.
    keysCollected = std::max(0, keys);
    const MysteryBoxesManager* manager = MysteryBoxesManager::Instance();
    rewardsList = manager ? manager->GetMysteryBoxesRewards() : std::vector<MysteryBoxReward>{};
    if (engine::Text* text = keysRemainingText.get()) text->text = std::to_string(keysCollected);
    idleBoxesIndex.clear();
    engine::Weak<MysteryBoxesOpeningScreenManager> self(this);
    for (int i = 0; i < static_cast<int>(mysteryBoxes.size()); ++i) {
        MysteryBoxesPanelScript* box = Box(i);
        if (!box) continue;
        if (i >= static_cast<int>(rewardsList.size())) {
            box->SetWithoutReward();
            continue;
        }
        // Boxes with a reward are the candidates for the idle hop; OnBoxClicked takes each one out
        // as it opens.
        idleBoxesIndex.push_back(i);
        const MysteryBoxReward& reward = rewardsList[static_cast<std::size_t>(i)];
        box->Init(i, reward.ItemAmount, reward.itemSprite, [self](int index) {
            if (auto* s = self.get()) s->OnBoxClicked(index);
        });
    }
    SetBody(keysCollected > 0 ? "Open a box with each key" : "");
    // With no key or no box to open, no tap could lead to the claim button, so it is shown right
    // away to give the player a way out.
    if (keysCollected == 0 || !HasBoxToOpen()) ShowClaimButton();
}

void MysteryBoxesOpeningScreenManager::Awake() {
    SmallPopup::Awake();
    engine::Announced<MysteryBoxesOpeningScreenManager>::Shown(*this);
}

void MysteryBoxesOpeningScreenManager::Start() {
    SmallPopup::Start();
    // PlaySfx stays silent until this is set, and also afterwards if the object has no audio
    // source.
    popupAudioSource = engine::Weak(object().GetComponent<engine::AudioSource>());
    StartIdleLoop();
}

// Runs an endless loop that makes one random closed box hop after each pause.
void MysteryBoxesOpeningScreenManager::StartIdleLoop() {
    // Drawn once for the whole loop: a pause of 4.3 seconds, say, repeats on every round.
    const float pause = engine::Random::Range(4.0f, 5.0f);
    engine::Weak<MysteryBoxesOpeningScreenManager> self(this);
    auto s = Seq().CreateSequence();
    s->SetId(IDLE_SEQUENCE_ID);
    s->SetOwner(this);
    s->AppendInterval(pause);
    s->AppendCallback([self] {
        MysteryBoxesOpeningScreenManager* screen = self.get();
        // An empty list skips the round but leaves the loop running.
        if (!screen || screen->idleBoxesIndex.empty()) return;
        // The size is passed as the upper end, so the pick relies on that end being excluded; an
        // index equal to the size would be past the last entry.
        const int pick = engine::Random::Range(0, static_cast<int>(screen->idleBoxesIndex.size()));
        if (MysteryBoxesPanelScript* box = screen->Box(screen->idleBoxesIndex[static_cast<std::size_t>(pick)]))
            box->AnimateIdle();
    });
    s->SetLoops(-1);
}

void MysteryBoxesOpeningScreenManager::OnDestroy() {
    engine::Announced<MysteryBoxesOpeningScreenManager>::Gone(*this);
    // The idle loop has no end of its own, so it is stopped by its id here.
    Seq().Kill(IDLE_SEQUENCE_ID);
    SmallPopup::OnDestroy();
}

// Plays the clip if there is a source, a clip name and settings with sound switched on; otherwise
// it does nothing, so callers needn't test.
void MysteryBoxesOpeningScreenManager::PlaySfx(const std::string& clip) {
    const GameSettingsManager* settings = GameSettingsManager::Instance();
    engine::AudioSource* source = popupAudioSource.get();
    if (source && !clip.empty() && settings && settings->IsSoundEnabled()) source->PlayOneShot(clip);
}

// Spends one key on a box. The order matters: the reward is booked before any animation, and both
// the key count and the box's isOpen are updated before CountDownKeys, which works out from them
// whether this was the last box.
void MysteryBoxesOpeningScreenManager::OnBoxClicked(int boxIndex) {
    MysteryBoxesPanelScript* box = Box(boxIndex);
    // Each refusal leaves the state untouched, so a tap during another box's opening is dropped
    // rather than queued.
    if (clickLocked || keysCollected <= 0 || !box || box->isOpen || boxIndex >= static_cast<int>(rewardsList.size()))
        return;
    // Released at the end of the CountDownKeys sequence, about 1.4 seconds later, or 1.6 after the
    // last box.
    clickLocked = true;
    std::erase(idleBoxesIndex, boxIndex);
    // The manager spends the key and credits the reward now, so closing the screen during the
    // animation loses nothing.
    if (MysteryBoxesManager* manager = MysteryBoxesManager::Instance())
        manager->OnBoxOpened(rewardsList[static_cast<std::size_t>(boxIndex)]);
    --keysCollected;
    // Sets isOpen at once, long before the picture changes.
    box->AnimateOpen();
    PlaySfx(boxSelectedSfx);
    engine::Vec2 target{};
    // The closed picture is still shown at this point; its position is where the key flies.
    // Without it the target stays at the default coordinates.
    if (engine::ScreenObject* closed = box->closedBoxRectTransform.get()) target = ScreenPoints::WorldPosition(*closed);
    engine::Weak<MysteryBoxesOpeningScreenManager> self(this);
    // The opening sound waits for the key's arrival, 1.35 seconds after the tap, just before the
    // box changes to its open picture at 1.45.
    AnimateKey(target, [self] {
        if (auto* s = self.get()) s->PlaySfx(s->boxOpeningSfx);
    });
    CountDownKeys();
}

// Updates the key counter after a tap, ends the opening if it was the last one, and releases the
// click lock. The number changes 0.8 + 0.15 + 0.15 = 1.1 seconds after the tap, while the text is
// shrunk to half size.
void MysteryBoxesOpeningScreenManager::CountDownKeys() {
    engine::Text* text = keysRemainingText.get();
    engine::ScreenObject* o = text ? text->objectPtr() : nullptr;
    engine::Weak<MysteryBoxesOpeningScreenManager> self(this);
    // The opening ends once every key is spent, or every box with a reward is open (the keys left wait
    // for the next opening).
    const bool last = keysCollected <= 0 || !HasBoxToOpen();
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(0.8f);
    // The scalings are left out if the text is gone, but the callbacks stay in the sequence, so
    // the click lock is still released.
    if (o) {
        s->Append(engine::tween::Scale(o, 1.2f, 0.15f));
        s->Append(engine::tween::Scale(o, 0.5f, 0.15f));
    }
    s->AppendCallback([self] {
        MysteryBoxesOpeningScreenManager* screen = self.get();
        engine::Text* t = screen ? screen->keysRemainingText.get() : nullptr;
        if (!t) return;
        t->text = std::to_string(screen->keysCollected);
        t->objectPtr()->SetActive(true);
    });
    // For the last box the number fades to grey by 1.3 seconds, the manager is told that the
    // opening is over, and the claim button follows one second later, at 2.3. By then the last
    // reward, which finishes rising at about 2.05, is in place.
    if (last) {
        if (text) s->Append(engine::tween::Color(text, noKeysRemainingColor, 0.2f));
        s->AppendCallback([self] {
            MysteryBoxesOpeningScreenManager* screen = self.get();
            if (!screen) return;
            if (MysteryBoxesManager* manager = MysteryBoxesManager::Instance()) manager->OnMysteryBoxesOpened();
            // Owned by the screen rather than by the sequence that starts it, as that sequence
            // ends earlier.
            Seq()
                .DelayedCall(CLAIM_BUTTON_DELAY,
                             [self] {
                                 if (auto* again = self.get()) again->ShowClaimButton();
                             })
                ->SetOwner(screen);
        });
    }
    if (o) {
        s->Append(engine::tween::Scale(o, 1.25f, 0.15f));
        s->Append(engine::tween::Scale(o, 1, 0.15f));
    }
    // Must remain the last step: unlocking earlier would let a second counter sequence scale the
    // same text while this one still runs.
    s->AppendCallback([self] {
        if (auto* screen = self.get()) screen->clickLocked = false;
    });
}

// Flies a key from the counter to boxPosition and then calls finishedCallback. The flight starts
// after 0.75 seconds and takes 0.6.
void MysteryBoxesOpeningScreenManager::AnimateKey(engine::Vec2 boxPosition, std::function<void()> finishedCallback) {
    engine::ScreenObject* key = keyPrefab ? object().Instantiate(keyPrefab, "FlyingKey") : nullptr;
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(0.75f);
    if (key) {
        key->SetActive(true);
        // The start is converted through world positions, because the flying key and the counter
        // icon needn't share a parent.
        if (engine::ScreenObject* from = keyIcon.get())
            ScreenPoints::SetWorldPosition(*key, ScreenPoints::WorldPosition(*from));
        s->Append(engine::tween::MoveWorldX(key, boxPosition.x, 0.6f).SetEase(engine::Ease::OutBack));
        s->Join(engine::tween::MoveWorldY(key, boxPosition.y, 0.6f).SetEase(engine::Ease::OutBack));
        // Inserted times count from the start of the sequence, so the 0.75 wait is added by hand.
        // The key swells to double size from 0.75 to 1.05 and shrinks back from 1.15 to 1.35,
        // landing at normal size.
        s->Insert(0.75f, engine::tween::Scale(key, 2, 0.3f));
        s->Insert(0.75f + 0.4f, engine::tween::Scale(key, 1, 0.2f));
        engine::Weak<engine::ScreenObject> flying(key);
        // Hidden on landing at 1.35 and destroyed at 1.75, after the tweens that use it have
        // ended.
        s->InsertCallback(0.75f + 0.6f, [flying] {
            if (engine::ScreenObject* k = flying.get()) k->SetActive(false);
        });
        s->InsertCallback(0.75f + 1.0f, [flying] {
            if (engine::ScreenObject* k = flying.get()) k->Destroy();
        });
    }
    // Placed outside the key branch so that the callback comes at 1.35 seconds even if no key
    // could be made.
    s->InsertCallback(0.75f + 0.6f, std::move(finishedCallback));
}

// Starts the flights of the opened boxes one step apart. The amounts are already in the record, so
// this is the visible claim and not the payment.
float MysteryBoxesOpeningScreenManager::AnimateRewards() {
    MysteryBoxesManager* manager = MysteryBoxesManager::Instance();
    int opened = 0;
    for (int i = 0; i < static_cast<int>(mysteryBoxes.size()) && i < static_cast<int>(rewardsList.size()); ++i) {
        MysteryBoxesPanelScript* box = Box(i);
        if (!box || !box->isOpen) continue;
        engine::Vec2 from{};
        if (engine::ScreenObject* reward = box->rewardParentTransform.get())
            from = ScreenPoints::WorldPosition(*reward);
        // The delay counts opened boxes, not indexes: with boxes 0, 3 and 4 open, the flights
        // start at 0, 0.1 and 0.2 seconds and the method returns 0.3.
        if (manager)
            manager->ClaimBoxReward(rewardsList[static_cast<std::size_t>(i)], from,
                                    CLAIM_STEP_SECONDS * static_cast<float>(opened));
        ++opened;
    }
    return CLAIM_STEP_SECONDS * static_cast<float>(opened);
}

// Ends the opening phase: the key counter goes, the boxes still closed lose their click handler,
// and the claim button appears.
void MysteryBoxesOpeningScreenManager::ShowClaimButton() {
    if (engine::ScreenObject* keys = keysRemainingPanel.get()) keys->SetActive(false);
    // The boxes left closed wait for next week's keys.
    for (const auto& box : mysteryBoxes)
        if (MysteryBoxesPanelScript* b = box.get(); b && !b->isOpen) b->SetWithoutReward();
    // The claimed_ test keeps the button from coming back once it has been used.
    if (engine::ScreenObject* claim = claimButton.get(); claim && !claimed_) claim->SetActive(true);
    SetBody("");
}

void MysteryBoxesOpeningScreenManager::OnClaimButton() {
    // Set on the first tap and not reset here, so a second tap can't start the flights and the
    // close again.
    if (claimed_) return;
    claimed_ = true;
    if (engine::ScreenObject* claim = claimButton.get()) claim->SetActive(false);
    if (engine::ScreenObject* text = claimedText.get()) text->SetActive(true);
    const float flights = AnimateRewards();
    engine::Weak<MysteryBoxesOpeningScreenManager> self(this);
    // The close waits for the flights to start plus 0.6 seconds: three opened boxes give 0.3 + 0.6
    // = 0.9, and none gives 0.6.
    Seq()
        .DelayedCall(
            flights + EXIT_AFTER_CLAIM_SECONDS,
            [self] {
                if (auto* screen = self.get()) screen->Close();
            },
            true)
        ->SetOwner(this);
}
