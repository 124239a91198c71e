/*
 * Paints one collection onto a reusable map panel and animates its changes. ConfigureCell passes a
 * new collection to Init, which chooses between the completed, unlocked and locked looks, then
 * lays out the stars and fills the three milestone nodes. Later changes arrive through
 * SetCollectionUnlocked, UpdateLevel and SetCollectionCompleted, which alter only the parts
 * concerned. The stored collection id and level are shared by these steps, by the click callback
 * and by the level colours. The position getters let callers aim at a star or a milestone.
 */
#include "collections/CollectionCirclePanelScript.h"

#include "collections/CollectionMilestonesNodesScript.h"
#include "collections/CollectionNodeScript.h"
#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/PowerupRevealAnimationController.h"
#include "collections/TutorialTapMode.h"
#include "core/GameConfig.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/PowerUpsDataManager.h"

namespace {

using engine::Show;
// Shown only over the power-up of a locked collection; hidden, it neither watches nor plays.
void ShowReveal(PowerupRevealAnimationController* reveal, bool shown) {
    if (reveal) reveal->object().SetActive(shown);
}
using engine::Seq;

}  // namespace

void CollectionCirclePanelScript::ConfigureCell(const CollectionCirclePanelData& panelData, int index) {
    // A panel already showing this collection returns here and keeps its look and its index, so
    // new data for the same collection needs a direct Init or one of the update methods.
    if (panelData.collectionId == collectionId) return;
    panelIndex = index;
    // One count shared by all panels. It grows with each fill, so the number in the object's name
    // tells fills apart, not panels.
    static int instances = 0;
    object().name = "Panel " + std::to_string(index) + " : " + std::to_string(++instances);
    Init(panelData);
}

engine::Image* CollectionCirclePanelScript::StarImage(int starIndex) const {
    return starIndex == 3 ? starImage3 : starIndex == 2 ? starImage2 : starImage1;
}

const engine::Color* CollectionCirclePanelScript::LevelColor(int level) const {
    switch (level) {
        case 1: return &bronzeCollectionColor;
        case 2: return &silverCollectionColor;
        case 3: return &goldCollectionColor;
        default: return nullptr;
    }
}

void CollectionCirclePanelScript::ShowWonStars(int level) {
    if (level < 1 || level > 3) return;
    Show(starImage1, level >= 2);
    Show(starImage2, level >= 3);
    // A level alone does not light star 3: level 3 shows two stars, and the third comes with
    // completion in Init or SetCollectionCompleted.
    Show(starImage3, false);
}

void CollectionCirclePanelScript::ShowPlayButtonOfCompleted() {
    if (!playButton) return;
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const int count = data ? data->GetCollectionsCount() : 0;
    // Hiding needs both the config switch and an index below the collection count. Without
    // gameplay data the button stays, and without the data manager the count is 0, which no index
    // from 0 up is below.
    const bool hidden = gameplay && gameplay->disable_completed_collections &&
                        CollectionsDataManager::GetCollectionIndex(collectionId) < count;
    playButton->object().SetActive(!hidden);
}

// Runs again on a panel that still carries another collection's look, so parts must be switched
// off as well as on. A new visual part needs a value in each of the three branches below.
void CollectionCirclePanelScript::Init(const CollectionCirclePanelData& panelData) {
    collectionId = panelData.collectionId;
    collectionLevel = panelData.collectionLevel;
    if (collectionNameText) collectionNameText->text = panelData.collectionName;
    SetCollectionCardSprite(panelData.collectionImageSprite);
    hasPowerUpReward = panelData.powerUpRewardId != PowerUpType::none;
    if (powerupRevealAnimationController) powerupRevealAnimationController->Reset();
    // Hidden for each collection first; only the locked branch turns it on again, and then only if
    // there is a power-up to reveal.
    ShowReveal(powerupRevealAnimationController, false);

    const PowerUpsDataManager* powerUps = PowerUpsDataManager::Instance();
    const std::string bar =
        powerUps && hasPowerUpReward ? powerUps->GetPowerUpBarSprite(panelData.powerUpRewardId) : "";
    const std::string lockedBar =
        powerUps && hasPowerUpReward ? powerUps->GetPowerUpLockedBarSprite(panelData.powerUpRewardId) : "";
    if (rewardImage) {
        Show(rewardImage, hasPowerUpReward);
        if (hasPowerUpReward) rewardImage->sprite = bar;
    }

    // Tested before the unlocked flag, so a completed collection gets the gold border and all
    // stars whatever that flag says.
    if (panelData.completedCollection) {
        if (borderImage) borderImage->color = goldCollectionColor;
        Show(rewardShadowImage, false);
        Show(starImage1, true);
        Show(starImage2, true);
        Show(starImage3, true);
        ShowPlayButtonOfCompleted();
    } else {
        if (rewardShadowImage) {
            // The shadow with the locked picture stays on until completion, for unlocked and
            // locked collections alike.
            Show(rewardShadowImage, hasPowerUpReward);
            if (hasPowerUpReward) rewardShadowImage->sprite = lockedBar;
        }
        if (panelData.unlockedCollection) {
            if (const engine::Color* c = LevelColor(collectionLevel); c && borderImage) borderImage->color = *c;
            ShowWonStars(collectionLevel);
            if (playButton) playButton->object().SetActive(true);
        } else {
            ShowReveal(powerupRevealAnimationController, hasPowerUpReward);
            if (borderImage) borderImage->color = disabledCollectionColor;
            Show(starImage1, false);
            Show(starImage2, false);
            Show(starImage3, false);
            if (playButton) playButton->object().SetActive(false);
        }
    }

    SetStarsCount(panelData.starsCount);
    if (!nodesPanelScript) return;
    nodesPanelScript->Init(collectionId, collectionLevel);
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    for (int m = 1; m <= 3; ++m) {
        // Without the progress manager a milestone counts as neither unlocked nor crafted, and
        // without the data manager it gets an empty reward. The nodes are still filled, so nothing
        // of the former collection's milestones is passed on.
        const bool unlocked = progress && progress->IsMilestoneUnlocked(m, collectionId, collectionLevel);
        const bool crafted = progress && progress->IsMilestoneCrafted(m, collectionId, collectionLevel);
        const MilestoneReward reward =
            data ? data->GetCollectionMilestoneRewardId(collectionId, collectionLevel, m) : MilestoneReward{};
        nodesPanelScript->InitMilestone(m, collectionLevel, unlocked, crafted, reward);
    }
}

// Lays out the star places and moves the reward beside them. Places are used from the last one
// back: one star uses place 3, two stars use places 2 and 3. For two stars they stand at x -55 and
// 55, with the reward at 115. This switches the place objects, while the level and completion
// methods switch the star images.
void CollectionCirclePanelScript::SetStarsCount(int starsCount) {
    struct Place {
        bool shown;
        engine::Vec2 position;
        float rotation;
    };
    Place places[3];
    engine::Vec2 reward;
    switch (starsCount) {
        case 3:
            places[0] = {true, {-110, -17}, 0};
            places[1] = {true, {0, 5}, 0};
            places[2] = {true, {110, -17}, 0};
            reward = {160, -31};
            break;
        case 2:
            places[0] = {false, {}, 0};
            places[1] = {true, {-55, 5}, 7};
            places[2] = {true, {55, 0}, 7};
            reward = {115, -14};
            break;
        case 1:
            places[0] = {false, {}, 0};
            places[1] = {false, {}, 0};
            places[2] = {true, {0, 5}, 15};
            reward = {60, -14};
            break;
        // Any other count keeps the present layout, reward position included.
        default: return;
    }
    engine::ScreenObject* transforms[3] = {starTransform1, starTransform2, starTransform3};
    for (int i = 0; i < 3; ++i) {
        if (!transforms[i]) continue;
        transforms[i]->SetActive(places[i].shown);
        if (!places[i].shown) continue;
        transforms[i]->rect.anchoredPosition = places[i].position;
        transforms[i]->rect.rotation = places[i].rotation;
    }
    if (rewardTransform) rewardTransform->rect.anchoredPosition = reward;
}

// The play button appears even if the level has no colour; border and stars change only for levels
// 1 to 3. The border blends over half a second here, where Init sets it at once.
void CollectionCirclePanelScript::SetCollectionUnlocked() {
    if (playButton) playButton->object().SetActive(true);
    const engine::Color* c = LevelColor(collectionLevel);
    if (!c) return;
    if (borderImage) Seq().Play(engine::tween::Color(borderImage, *c, 0.5f))->SetOwner(this);
    ShowWonStars(collectionLevel);
}

void CollectionCirclePanelScript::UpdateLevel(int updatedCollectionLevel) {
    collectionLevel = updatedCollectionLevel;
    if (nodesPanelScript) nodesPanelScript->UpdateCollectionLevel(updatedCollectionLevel);
    AnimatePanelLevel(updatedCollectionLevel);
    if (updatedCollectionLevel == 1) {
        Show(starImage1, false);
        Show(starImage2, false);
        Show(starImage3, false);
    } else {
        ShowWonStars(updatedCollectionLevel);
    }
}

void CollectionCirclePanelScript::AnimatePanelLevel(int level) {
    const engine::Color* c = LevelColor(level);
    if (!c) return;
    // Copied so the callback holds the colour itself and not a pointer into a panel that may be
    // gone by then.
    const engine::Color color = *c;
    auto seq = Seq().CreateSequence();
    seq->SetOwner(this);
    if (borderAnimationImage) {
        // Setting the whole colour also brings back the alpha that the fade of an earlier run took
        // to 0.
        borderAnimationImage->color = color;
        borderAnimationImage->object().rect.localScale = {0.95f, 0.95f};
        borderAnimationImage->object().SetActive(true);
        seq->Insert(0.4f, engine::tween::Scale(&borderAnimationImage->object(), 1.1f, 0.8f));
        seq->Insert(0.9f, engine::tween::Fade(borderAnimationImage, 0, 0.3f));
    }
    // The callbacks run later, so they hold the panel weakly and do nothing once it is gone.
    engine::Weak<CollectionCirclePanelScript> self(this);
    seq->InsertCallback(0.4f, [self, color] {
        CollectionCirclePanelScript* panel = self.get();
        if (panel && panel->borderImage) panel->borderImage->color = color;
    });
    if (collectionImage) {
        seq->Insert(0.4f, engine::tween::Scale(&collectionImage->object(), 1.1f, 0.2f));
        seq->Insert(0.6f, engine::tween::Scale(&collectionImage->object(), 1.0f, 0.2f));
    }
    seq->InsertCallback(1.2f, [self] {
        CollectionCirclePanelScript* panel = self.get();
        if (panel && panel->borderAnimationImage) panel->borderAnimationImage->object().SetActive(false);
    });
}

// Gives stars, reward and play button the state Init gives a completed collection, without a full
// refill. The border is not touched here.
void CollectionCirclePanelScript::SetCollectionCompleted() {
    Show(starImage1, true);
    Show(starImage2, true);
    Show(starImage3, true);
    if (hasPowerUpReward) {
        Show(rewardImage, true);
        Show(rewardShadowImage, false);
    }
    ShowPlayButtonOfCompleted();
}

engine::Vec2 CollectionCirclePanelScript::GetStarPosition(int starClicked) const {
    // The panel's own x is the base, so the result moves with the panel. With the panel at 1000
    // and the two-star layout, star 2 gives 1000 + 307.5 - 55 = 1252.5. The height is fixed by
    // star number and is not read from the place.
    const float x0 = GetPosition() + CIRCLE_CENTRE;
    // Over the star's own place: a panel with fewer stars lays them out nearer its centre (collection 1's
    // one star sits in the middle, not where the third of three would).
    auto across = [](const engine::ScreenObject* place, float threeStars) {
        return place ? place->rect.anchoredPosition.x : threeStars;
    };
    switch (starClicked) {
        case 1: return {x0 + across(starTransform1, -110), 150};
        case 2: return {x0 + across(starTransform2, 0), 175};
        case 3: return {x0 + across(starTransform3, 110), 150};
        default: return {x0, 0};
    }
}

engine::Vec2 CollectionCirclePanelScript::GetMilestonePosition(int milestoneIndex) const {
    // The nodes' centre is counted from the picture's centre, so both offsets are added. For a
    // panel at 0, milestone 2 lies at 307.5 + 650 - 18 = 939.5.
    const float x0 = GetPosition() + CIRCLE_CENTRE + NODES_CENTRE;
    switch (milestoneIndex) {
        case 1: return {x0 - 165, -170};
        case 2: return {x0 - 18, -50};
        case 3: return {x0 + 165, -160};
        default: return {x0, 0};
    }
}

engine::Vec2 CollectionCirclePanelScript::GetWorldStarPosition(int starIndex) const {
    const engine::Image* star = StarImage(starIndex);
    if (!star) return {};
    return engine::Engine::Current().WorldRect(star->object()).Center();
}

// Relative to the star's anchor, unlike the canvas position above; a missing image gives a zero
// vector.
engine::Vec2 CollectionCirclePanelScript::GetLocalStarPosition(int starIndex) const {
    const engine::Image* star = StarImage(starIndex);
    return star ? star->object().rect.anchoredPosition : engine::Vec2{};
}

void CollectionCirclePanelScript::SetTutorialTapModeActive(bool active) {
    if (playButton) TutorialTapMode::Set(playButton->object(), active);
}

// Reads the state held by the nodes, so the answer is as fresh as their last update. Craftable
// counts as unlocked, other states do not, and a missing node is passed over.
bool CollectionCirclePanelScript::HasUnlockedMilestones() const {
    if (!nodesPanelScript) return false;
    for (int m = 1; m <= 3; ++m)
        if (const CollectionNodeScript* node = nodesPanelScript->GetMilestoneNode(m))
            if (node->currentState == CollectionNodeScript::STATE_UNLOCKED ||
                node->currentState == CollectionNodeScript::STATE_CRAFTABLE)
                return true;
    return false;
}

void CollectionCirclePanelScript::OnPlayButtonClicked() {
    // Sends the id held at the moment of the tap, so a callback set once still fits after the
    // panel has been refilled.
    if (playButtonClickedCallback) playButtonClickedCallback(collectionId);
}

void CollectionCirclePanelScript::OnPanelStarClicked(int starIndex) {
    if (panelStarClickedCallback) panelStarClickedCallback(starIndex, this);
}

void CollectionCirclePanelScript::SetCollectionCardSprite(const std::string& sprite) {
    if (collectionImage) collectionImage->sprite = sprite;
}
