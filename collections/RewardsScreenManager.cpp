/*
 * Runs the reward screen from setup to removal. Init stores the amounts, rolls the chests and
 * hides the screen, so it must come before AnimateEnter, which drives the rest by timed callbacks:
 * the rows slide in, their amounts go to the wallet display, then the chests appear. Once the
 * chests are open, a single claim flies their materials into a summary row and on to the milestone
 * panel, and the continue button ends in Finish. The rolls wait in rolledChests until BuildChest
 * adds them to the per-rarity totals that the claim steps read. Delayed callbacks hold the screen
 * through weak handles and have it as owner.
 */
#include "collections/RewardsScreenManager.h"

#include <algorithm>

#include "collections/ChestRewardsManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CollectionsSpritesManager.h"
#include "collections/MilestoneMaterialsPanelScript.h"
#include "collections/PostBingoChestRewardScript.h"
#include "collections/RewardWidgets.h"
#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "round/GameplayParamsManager.h"
#include "round/ScreenPoints.h"

namespace {

using engine::Seq;

// The order matters: a position in this array also indexes the icon templates, the children of the
// summary row and the panel's counters. BeginClaimAnimation indexes the same containers by the
// enum's numeric value, so the two orders must agree.
constexpr std::array<MaterialType, 5> kRarities{MaterialType::Common, MaterialType::Uncommon, MaterialType::Rare,
                                                MaterialType::Legendary, MaterialType::Unique};
// RollChests pairs this array by position with its array of counts, so a new kind needs an entry
// at the same place in both.
constexpr std::array<ChestType, 6> kKinds{ChestType::Wooden, ChestType::Bronze,   ChestType::Silver,
                                          ChestType::Golden, ChestType::Platinum, ChestType::Unique};

int Rolled(const ChestMaterialsRewards& r, MaterialType type) {
    switch (type) {
        case MaterialType::Common: return r.commonMaterialsAmount;
        case MaterialType::Uncommon: return r.uncommonMaterialsAmount;
        case MaterialType::Rare: return r.rareMaterialsAmount;
        case MaterialType::Legendary: return r.legendaryMaterialsAmount;
        case MaterialType::Unique: return r.uniqueMaterialsAmount;
    }
    return 0;
}

// Returns the address of the panel's own field so that BuildChest can store the new icon there. It
// is null only for a value outside the five rarities; BuildChest dereferences it unchecked because
// it passes entries of kRarities.
engine::Weak<engine::ScreenObject>* MaterialsObjectOf(PostBingoChestRewardScript& panel, MaterialType type) {
    switch (type) {
        case MaterialType::Common: return &panel.commonMaterialsObject;
        case MaterialType::Uncommon: return &panel.uncommonMaterialsObject;
        case MaterialType::Rare: return &panel.rareMaterialsObject;
        case MaterialType::Legendary: return &panel.legendaryMaterialsObject;
        case MaterialType::Unique: return &panel.uniqueMaterialsObject;
    }
    return nullptr;
}

}  // namespace

// Counterpart of the Shown call in Awake; the two must stay paired.
void RewardsScreenManager::OnDestroy() { engine::Announced<RewardsScreenManager>::Gone(*this); }

void RewardsScreenManager::Awake() {
    engine::Announced<RewardsScreenManager>::Shown(*this);
    engine::AudioSource* source = object().GetComponent<engine::AudioSource>();
    // Reuses an audio source already on the object and adds one otherwise, so that PlayRewardMove
    // has a source to play on.
    audioSource_ = engine::Weak<engine::AudioSource>(source ? source : object().AddComponent<engine::AudioSource>());
}

// The total of one rarity over the chests built so far. It is complete only after BuildChests has
// gone through all the rolls.
int RewardsScreenManager::MaterialsCount(MaterialType type) const {
    switch (type) {
        case MaterialType::Common: return commonMaterialsCount;
        case MaterialType::Uncommon: return uncommonMaterialsCount;
        case MaterialType::Rare: return rareMaterialsCount;
        case MaterialType::Legendary: return legendaryMaterialsCount;
        case MaterialType::Unique: return uniqueMaterialsCount;
    }
    return 0;
}

void RewardsScreenManager::PlayRewardMove() { reward_widgets::PlaySfx(audioSource_.get(), rewardMoveSfx); }

// Depends on collectionId_, which Init sets. Without the sprites manager the result is an empty
// name.
std::string RewardsScreenManager::UniqueMaterialSprite() const {
    const CollectionsSpritesManager* sprites = CollectionsSpritesManager::Instance();
    return sprites ? sprites->GetCollectionUniqueMaterialSprite(collectionId_) : std::string{};
}

// Prepares the whole screen without showing it. The order inside counts: collectionId_ is needed
// by the panel, the panel is filled before the roll, and activeRewardsList is emptied before
// BuildXpAndCoins refills it.
void RewardsScreenManager::Init(int xp, int coins, int tickets, int woodenChests, int bronzeChests, int silverChests,
                                int goldenChests, int platinumChests, int uniqueChests, CurrenciesDisplay* hudManager) {
    xpAmount = xp;
    coinsAmount = coins;
    ticketsAmount = tickets;
    // Chest counts are clamped here because they drive loops. XP, coins and tickets are kept as
    // given, and the later code tests them for being above 0 before paying them out.
    woodenChestAmount = std::max(0, woodenChests);
    bronzeChestAmount = std::max(0, bronzeChests);
    silverChestAmount = std::max(0, silverChests);
    goldenChestAmount = std::max(0, goldenChests);
    platinumChestAmount = std::max(0, platinumChests);
    uniqueChestAmount = std::max(0, uniqueChests);
    currenciesHudManager = engine::Weak<CurrenciesDisplay>(hudManager);
    activeRewardsList.clear();

    GameConfig* config = GameConfig::Instance();
    const int speed = config && config->HasConfigSimpleValue() ? config->ConfigSimpleValue().SkipButtonSpeedX : 1;
    if (speed < 1)
        engine::Log::Warning("skip button speed " + std::to_string(speed) + " is below 1: the skip keeps speed 1");
    // A configured 3 gives speed 3, while 0 gives 1 along with the warning. With no configured
    // value the speed is 1 and nothing is logged.
    skipButtonSpeedX = static_cast<float>(std::max(1, speed));

    // The panel shows what was held before this round's chests: it is filled before they are rolled.
    const GameplayParamsManager* params = GameplayParamsManager::Instance();
    collectionId_ = params ? params->SelectedCollectionId() : std::string{};
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    MilestoneMaterialsPanelScript* panel = materialsPanelScript.get();
    if (progress && progress->IsCollectionCompleted(collectionId_)) {
        if (panel) panel->InitCompleted();
    } else {
        // Set only while the collection is incomplete. It decides later whether materials fly on
        // to the panel, how long the continue button waits, and which method fades the summary
        // row. Without a progress manager the collection counts as incomplete, at level 1 and
        // milestone 1.
        hasPendingMilestones = true;
        const int level = progress ? progress->GetCollectionLevel(collectionId_) : 1;
        const int milestone = progress ? progress->GetCurrentMilestone(collectionId_, level) : 1;
        const CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance();
        const AvailablePiecesMaterials available =
            materials ? materials->GetAvailableMaterials(collectionId_) : AvailablePiecesMaterials{};
        std::optional<RequiredPieceMaterials> required =
            materials ? materials->GetRequiredMaterialsForMilestone(collectionId_, level, milestone) : std::nullopt;
        if (!required)
            engine::Log::Warning("no requirement for milestone " + std::to_string(milestone) + " of level " +
                                 std::to_string(level) + " of " + collectionId_ + ": the panel shows no counter");
        if (panel) panel->Init(collectionId_, level, milestone, available, required.value_or(RequiredPieceMaterials{}));
    }
    RollChests();

    for (engine::ScreenObject* o : {claimButton.get(), openAllButton.get(), collectedMaterialsParent.get()})
        if (o) o->SetActive(false);
    if (panel) panel->object().SetActive(false);
    BuildXpAndCoins();
    // The HUD learns the amounts at setup, well before CollectResources sends them off from the
    // rows.
    if (CurrenciesDisplay* hud = currenciesHudManager.get()) {
        if (coinsAmount > 0) hud->SetCoinsAmountToAnimation(coinsAmount);
        if (xpAmount > 0) hud->SetXpAmountToAnimation(xpAmount);
        if (ticketsAmount > 0) hud->SetTicketsAmountToAnimation(ticketsAmount);
    }
    // Comes last, after the rows and buttons are set up; AnimateEnter switches the screen on
    // again.
    object().SetActive(false);
}

// Rolls each chest once, here and not when the player opens it, and keeps the results in kKinds
// order. Two wooden chests and one golden give the entries wooden, wooden, golden, and BuildChests
// creates the panels in that same order.
void RewardsScreenManager::RollChests() {
    rolledChests.clear();
    const std::array<int, 6> counts{woodenChestAmount, bronzeChestAmount,   silverChestAmount,
                                    goldenChestAmount, platinumChestAmount, uniqueChestAmount};
    bool any = false;
    for (int k : counts) any = any || k > 0;
    // With no chests, the reward manager is neither created nor initialised, and ChestPhase later
    // finds an empty list and finishes.
    if (!any) return;
    ChestRewardsManager rolls;
    rolls.Init();
    MasterDataSaver* store = MasterDataSaver::Instance();
    for (std::size_t k = 0; k < kKinds.size(); ++k)
        for (int i = 0; i < counts[k]; ++i) {
            std::optional<ChestMaterialsRewards> rolled = rolls.GetMaterialsChestRewards(kKinds[k]);
            if (!rolled) {
                engine::Log::Warning("a " + ChestRewardsManager::ChestTypeName(kKinds[k]) +
                                     " chest has no roll: no panel for it");
                // A failed roll leaves no entry and triggers no save; the remaining chests are
                // still rolled.
                continue;
            }
            rolledChests.emplace_back(kKinds[k], *rolled);
            // Once per chest; the saver writes once per frame.
            if (store) store->saveDataToStoredSettings();
        }
}

void RewardsScreenManager::BuildXpAndCoins() {
    struct Row {
        engine::ScreenObject* row;
        engine::Text* label;
        int amount;
        bool always;
    };
    // The order here is the order in which the rows slide in. The XP row is shown even at 0, while
    // tickets and coins disappear when there are none: 50 XP, 0 tickets and 20 coins leave two
    // entries, labelled x50 and x20.
    for (const Row& r : {Row{xpRewardParent.get(), xpAmountText.get(), xpAmount, true},
                         Row{ticketsRewardParent.get(), ticketsAmountText.get(), ticketsAmount, false},
                         Row{coinsRewardParent.get(), coinsAmountText.get(), coinsAmount, false}}) {
        if (!r.row) continue;
        if (!r.always && r.amount <= 0) {
            r.row->SetActive(false);
            continue;
        }
        if (r.label) r.label->text = "x" + std::to_string(r.amount);
        if (engine::ScreenObject* content = r.row->child(0)) {
            // Only the content is hidden; the row above it stays active. AnimateRewardsEnter moves
            // this content and looks for the animator on its parent, the row.
            content->SetActive(false);
            activeRewardsList.emplace_back(content);
        }
    }
}

// The timeline of the first half: rows enter at 0, title and resources leave at 1.75 s, and the
// chests take over at CHEST_PHASE_AT. The three steps are independent insertions, so a longer
// entrance does not push the later ones back.
void RewardsScreenManager::AnimateEnter() {
    object().SetActive(true);
    AnimateTitleEnter();
    engine::Weak<RewardsScreenManager> self(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->InsertCallback(0, [self] {
        if (auto* me = self.get()) me->AnimateRewardsEnter();
    });
    s->InsertCallback(1.75f, [self] {
        RewardsScreenManager* me = self.get();
        if (!me) return;
        if (engine::Text* title = me->titleText.get()) Seq().Play(engine::tween::Fade(title, 0, 0.3f))->SetOwner(me);
        me->CollectResources();
    });
    s->InsertCallback(CHEST_PHASE_AT, [self] {
        if (auto* me = self.get()) me->ChestPhase();
    });
}

// The title shrinks from double size to 0.9 in 0.3 s, then settles at 1 in another 0.1 s. Colour
// and scale are reset first because ChestPhase plays this a second time, after the title has faded
// out.
void RewardsScreenManager::AnimateTitleEnter() {
    engine::Text* title = titleText.get();
    if (!title) return;
    title->color = engine::Color{1, 1, 1, 0};
    engine::ScreenObject* t = title->objectPtr();
    t->rect.localScale = {2, 2};
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->Insert(0, engine::tween::Fade(title, 1, 0.3f));
    s->Insert(0, engine::tween::Scale(t, 0.9f, 0.3f));
    s->Insert(0.3f, engine::tween::Scale(t, 1.0f, 0.1f));
}

void RewardsScreenManager::AnimateTitleExit() {
    if (engine::Text* title = titleText.get()) Seq().Play(engine::tween::Fade(title, 0, 0.3f))->SetOwner(this);
}

void RewardsScreenManager::AnimateExit() { object().SetActive(false); }

// Slides the rows in one after another. For the third entry (k = 2) the start is at 0.15 s, it
// rests at 0.375 s, its amount begins to fade in at 0.825 s after a pause of 0.45 s, and the
// sequence ends at 1.175 s.
void RewardsScreenManager::AnimateRewardsEnter() {
    engine::Weak<RewardsScreenManager> self(this);
    for (std::size_t i = 0; i < activeRewardsList.size(); ++i) {
        engine::ScreenObject* entry = activeRewardsList[i].get();
        if (!entry) continue;
        const float k = static_cast<float>(i);
        engine::Text* amount = reward_widgets::ComponentAt<engine::Text>(entry, "amount text");
        if (amount) amount->SetAlpha(0);
        engine::Animator* animator = entry->parent() ? entry->parent()->GetComponent<engine::Animator>() : nullptr;
        // The animator stays off until the sequence ends, so that it does not compete with the
        // tweens for the same row.
        if (animator) animator->SetEnabled(false);
        entry->SetActive(false);
        entry->rect.anchoredPosition = {400, 0};
        engine::Weak<engine::ScreenObject> handle(entry);
        engine::Weak<engine::Animator> animatorHandle(animator);
        auto s = Seq().CreateSequence();
        s->SetOwner(this).AppendInterval(0.075f * k);
        s->AppendCallback([self, handle] {
            RewardsScreenManager* me = self.get();
            if (engine::ScreenObject* o = handle.get()) o->SetActive(true);
            if (me) me->PlayRewardMove();
        });
        // Overshoots to -15 and comes back to 0, which gives the slide a small bounce.
        s->Append(engine::tween::MoveX(entry, -15, 0.125f));
        s->Append(engine::tween::MoveX(entry, 0, 0.1f));
        s->AppendInterval(0.1f * k + 0.25f);
        if (amount) s->Append(engine::tween::Fade(amount, 1, 0.35f));
        s->AppendCallback([animatorHandle] {
            if (engine::Animator* a = animatorHandle.get()) a->SetEnabled(true);
        });
    }
}

// Sends XP, tickets and coins off at 0, 0.1 and 0.2 s, then reports at 1.2 s, after the last row
// has shrunk away. The report is made even when there was nothing to collect.
void RewardsScreenManager::CollectResources() {
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    engine::Weak<RewardsScreenManager> self(this);
    // Fades a collected row away: scale and opacity to 0.
    auto collapse = [this](engine::ScreenObject* row, float seconds) {
        if (!row) return;
        Seq().Play(engine::tween::Scale(row, 0.0f, seconds))->SetOwner(this);
        if (auto* group = row->GetComponent<engine::CanvasGroup>())
            Seq().Play(engine::tween::Fade(group, 0, seconds))->SetOwner(this);
    };
    // XP at once; with none the row stays and nothing flies to the level bar.
    if (xpAmount > 0) {
        engine::ScreenObject* row = xpRewardParent.get();
        // The full amount is passed along with a second number capped at 10: 250 XP passes 250 and
        // 10, while 4 XP passes 4 and 4. The origin is read before collapse starts to shrink the
        // row.
        if (wallet) wallet->AddUIXPOnly(xpAmount, std::min(xpAmount, 10), reward_widgets::WorldPosition(row));
        collapse(row, 0.3f);
    }
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    // The collapse helper captures the screen as a plain pointer, so the weak handle has to be
    // checked before it is called. The coins step below follows the same rule.
    s->InsertCallback(0.1f, [self, wallet, collapse] {
        RewardsScreenManager* me = self.get();
        if (!me) return;
        engine::ScreenObject* row = me->ticketsRewardParent.get();
        if (engine::Text* label = me->ticketsAmountText.get())
            Seq().Play(engine::tween::Fade(label, 0, 0.15f))->SetOwner(me);
        if (me->ticketsAmount > 0 && wallet)
            wallet->AddUITicketsOnly(me->ticketsAmount, std::min(me->ticketsAmount, 10),
                                     reward_widgets::WorldPosition(row));
        collapse(row, 0.2f);
    });
    s->InsertCallback(0.2f, [self, wallet, collapse] {
        RewardsScreenManager* me = self.get();
        if (!me) return;
        engine::ScreenObject* row = me->coinsRewardParent.get();
        if (engine::Text* label = me->coinsAmountText.get())
            Seq().Play(engine::tween::Fade(label, 0, 0.15f))->SetOwner(me);
        if (me->coinsAmount > 0 && wallet)
            wallet->AddUICoinsOnly(me->coinsAmount, std::min(me->coinsAmount, 10), reward_widgets::WorldPosition(row));
        collapse(row, 0.2f);
    });
    s->InsertCallback(1.2f, [self] {
        RewardsScreenManager* me = self.get();
        if (me && me->resourcesCollectedCallback) me->resourcesCollectedCallback();
    });
}

// Without any chest panel there is nothing to claim, so the screen finishes at once, and with
// false because the milestone panel was never brought in. Otherwise the title that faded out
// earlier returns with the chest text.
void RewardsScreenManager::ChestPhase() {
    BuildChests();
    if (rewardChestsList.empty()) {
        Finish(false);
        return;
    }
    if (engine::Text* title = titleText.get()) title->text = CHESTS_TITLE;
    AnimateTitleEnter();
    AnimateChestsEnter();
}

void RewardsScreenManager::BuildChests() {
    // The list still holds the XP, ticket and coin rows from the first half.
    activeRewardsList.clear();
    rewardChestsList.clear();
    for (const auto& [kind, rolled] : rolledChests) BuildChest(kind, rolled);
    if (rewardChestsList.empty()) return;
    engine::ScreenObject* row = collectedMaterialsParent.get();
    if (!row) return;
    // Runs after all chests are built, since only then are the totals final. Children of the row
    // are matched to rarities by position, and those with a total of 0 are switched off, which
    // PlayIdle later uses to skip them.
    for (std::size_t r = 0; r < kRarities.size(); ++r) {
        engine::ScreenObject* child = row->child(r);
        if (!child) continue;
        child->SetActive(MaterialsCount(kRarities[r]) > 0);
        if (kRarities[r] == MaterialType::Unique && uniqueMaterialsCount > 0)
            if (auto* icon = reward_widgets::ComponentAt<engine::Image>(child, "parent/icon"))
                icon->sprite = UniqueMaterialSprite();
    }
    // The row waits hidden until BeginClaimAnimation; the active flags just set on its children
    // are kept.
    row->SetActive(false);
}

// Creates one chest panel, adds its roll to the screen's totals and registers it for clicks. The
// totals are not reset here or in BuildChests, so each roll must be built only once.
void RewardsScreenManager::BuildChest(ChestType chestType, const ChestMaterialsRewards& materialsRewards) {
    engine::ScreenObject* grid = rewardsGridParent ? rewardsGridParent.get() : &object();
    const auto kind = static_cast<std::size_t>(chestType);
    engine::ScreenObject* chest =
        grid->Instantiate(kind < chestTemplates.size() ? chestTemplates[kind] : engine::Prefab{},
                          ChestRewardsManager::ChestTypeName(chestType));
    auto* panel = chest->GetComponent<PostBingoChestRewardScript>();
    if (!panel) {
        engine::Log::Warning("the " + ChestRewardsManager::ChestTypeName(chestType) +
                             " chest template has no chest panel");
        chest->Destroy();
        // Leaves before the totals are touched, so a chest that cannot be shown adds nothing to
        // the summary row.
        return;
    }
    engine::ScreenObject* iconsParent = panel->chestMaterialsParent ? panel->chestMaterialsParent.get() : chest;
    for (std::size_t r = 0; r < kRarities.size(); ++r) {
        const int amount = Rolled(materialsRewards, kRarities[r]);
        // Only rarities with a positive roll get an icon, created in kRarities order.
        // BeginClaimAnimation later pairs the grid's children with the panel's material list by
        // position, so the creation order matters.
        if (amount <= 0) continue;
        switch (kRarities[r]) {
            // The totals run over all chests: rolls of 3 and 2 common materials make
            // commonMaterialsCount 5.
            case MaterialType::Common: commonMaterialsCount += amount; break;
            case MaterialType::Uncommon: uncommonMaterialsCount += amount; break;
            case MaterialType::Rare: rareMaterialsCount += amount; break;
            case MaterialType::Legendary: legendaryMaterialsCount += amount; break;
            case MaterialType::Unique: uniqueMaterialsCount += amount; break;
        }
        engine::ScreenObject* icon =
            BuildChestRewards(materialIconTemplates[r], iconsParent, amount, kRarities[r] == MaterialType::Unique);
        *MaterialsObjectOf(*panel, kRarities[r]) = engine::Weak<engine::ScreenObject>(icon);
    }
    // The list size before the panel is appended is the index the panel will have, 0 for the
    // first. OnChestOpenClicked uses this index for its lookup, so Init has to come before the
    // append below.
    panel->Init(static_cast<int>(rewardChestsList.size()), materialsRewards);
    engine::Weak<RewardsScreenManager> self(this);
    panel->SetButtonCallback([self](int index) {
        if (auto* me = self.get()) me->OnChestOpenClicked(index);
    });
    if (engine::ScreenObject* first = chest->child(0)) activeRewardsList.emplace_back(first);
    rewardChestsList.emplace_back(panel);
}

// The parent must not be null; BuildChest falls back to the chest itself. An amount of 3 reads x3,
// or Unique x3 for the unique material, which also takes the collection's own picture. The content
// starts hidden.
engine::ScreenObject* RewardsScreenManager::BuildChestRewards(const engine::Prefab& iconTemplate,
                                                              engine::ScreenObject* parent, int amount, bool isUnique) {
    engine::ScreenObject* icon = parent->Instantiate(iconTemplate, "material");
    if (auto* label = reward_widgets::ComponentAt<engine::Text>(icon, "parent/amount text"))
        label->text = (isUnique ? "Unique x" : "x") + std::to_string(amount);
    if (isUnique)
        if (auto* picture = reward_widgets::ComponentAt<engine::Image>(icon, "parent/icon"))
            picture->sprite = UniqueMaterialSprite();
    if (engine::ScreenObject* content = icon->child(0)) content->SetActive(false);
    return icon;
}

// Chests enter 0.275 s apart, and each amount fades in a little later with every chest. For the
// third (k = 2) the entrance is at 0.55 s and the amount starts at 1.0 s.
void RewardsScreenManager::AnimateChestsEnter() {
    engine::Weak<RewardsScreenManager> self(this);
    const std::size_t n = rewardChestsList.size();
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i);
        engine::Weak<PostBingoChestRewardScript> panel = rewardChestsList[i];
        s->InsertCallback(0.275f * k, [self, panel] {
            PostBingoChestRewardScript* p = panel.get();
            if (p) p->AnimateChestEnter();
            if (auto* me = self.get()) me->PlayRewardMove();
        });
        if (PostBingoChestRewardScript* p = panel.get())
            if (engine::Text* amount = p->amountText.get())
                s->Insert(0.275f * k + 0.1f * k + 0.25f, engine::tween::Fade(amount, 1, 0.35f));
    }
    auto buttons = Seq().CreateSequence();
    buttons->SetOwner(this);
    // The wait grows with the number of chests: with three, the open buttons come at 1.1 s and the
    // open-all button at 1.45 s.
    const float at = 0.2f * static_cast<float>(n) + 0.5f;
    buttons->InsertCallback(at, [self] {
        if (RewardsScreenManager* me = self.get())
            for (auto& panel : me->rewardChestsList)
                if (PostBingoChestRewardScript* p = panel.get()) p->ShowOpenButton();
    });
    buttons->InsertCallback(at + 0.35f, [self] {
        if (auto* me = self.get()) me->ShowOpenAllButton();
    });
}

// Fades a button in while it drops from 240 past its resting height to 105 and back up to 115.
// Only the vertical position is touched.
void RewardsScreenManager::ShowButton(engine::ScreenObject* button) {
    if (!button) return;
    button->SetActive(true);
    auto* group = button->GetComponent<engine::CanvasGroup>();
    if (group) {
        // Presses are ignored until the fade completes. A button without a canvas group skips the
        // fade and this lock.
        group->interactable = false;
        group->alpha = 0;
        engine::Weak<engine::CanvasGroup> handle(group);
        Seq().Play(engine::tween::Fade(group, 1, 0.15f))->SetOwner(this).OnComplete([handle] {
            if (engine::CanvasGroup* g = handle.get()) g->interactable = true;
        });
    }
    button->rect.anchoredPosition.y = 240;
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->Insert(0, engine::tween::MoveY(button, 105, 0.2f));
    s->Insert(0.2f, engine::tween::MoveY(button, 115, 0.1f));
}

void RewardsScreenManager::HideButton(engine::ScreenObject* button) {
    if (!button) return;
    auto* group = button->GetComponent<engine::CanvasGroup>();
    if (!group) {
        button->SetActive(false);
        return;
    }
    // Blocks input at once, so that a second press during the 0.15 s fade has no effect; the
    // object is switched off only at the end.
    group->interactable = false;
    engine::Weak<engine::ScreenObject> handle(button);
    Seq().Play(engine::tween::Fade(group, 0, 0.15f))->SetOwner(this).OnComplete([handle] {
        if (engine::ScreenObject* o = handle.get()) o->SetActive(false);
    });
}

void RewardsScreenManager::ShowClaimButton() { ShowButton(claimButton.get()); }

// Opens one chest and, if it was the last closed one, schedules the claim. An index outside the
// list is ignored.
void RewardsScreenManager::OnChestOpenClicked(int chestIndex) {
    if (chestIndex < 0 || static_cast<std::size_t>(chestIndex) >= rewardChestsList.size()) return;
    if (PostBingoChestRewardScript* panel = rewardChestsList[static_cast<std::size_t>(chestIndex)].get())
        panel->OpenChest(0);
    // Counts on OpenChest having set isOpen by the time it returns; otherwise the last click would
    // not lead to the claim. Panels that no longer exist do not hold it up.
    for (auto& panel : rewardChestsList)
        if (PostBingoChestRewardScript* p = panel.get(); p && !p->isOpen) return;
    HideOpenAllButton();
    engine::Weak<RewardsScreenManager> self(this);
    Seq()
        .DelayedCall(2.5f,
                     [self] {
                         if (auto* me = self.get()) me->StartClaim();
                     })
        ->SetOwner(this);
}

void RewardsScreenManager::OnOpenAllButtonClicked() {
    int opened = 0;
    for (auto& panel : rewardChestsList)
        if (PostBingoChestRewardScript* p = panel.get(); p && !p->isOpen) {
            p->OpenChest(0);
            ++opened;
        }
    HideOpenAllButton();
    // Nothing was closed any more, so no claim is scheduled from here. When the player opened the
    // chests singly, the last click has already scheduled it.
    if (opened == 0) return;
    engine::Weak<RewardsScreenManager> self(this);
    Seq()
        .DelayedCall(3.0f,
                     [self] {
                         if (auto* me = self.get()) me->StartClaim();
                     })
        ->SetOwner(this);
}

// Goes through StartClaim, so a press and a delayed claim that is still pending cannot both run
// the animation.
void RewardsScreenManager::OnClaimButtonClicked() {
    HideClaimButton();
    StartClaim();
}

void RewardsScreenManager::StartClaim() {
    // Opening every chest one by one, then pressing open-all, would schedule it twice.
    if (claimStarted_) return;
    // Set before the task starts and not cleared anywhere in these methods: one claim for each
    // screen.
    claimStarted_ = true;
    StartTask(BeginClaimAnimation());
}

// Flies the materials of every chest into the summary row while that row counts up. The loop only
// schedules tweens and does not wait for them, so all the delays are measured from the same
// moment.
engine::Task RewardsScreenManager::BeginClaimAnimation() {
    using namespace engine::tween;
    AnimateTitleExit();
    engine::ScreenObject* row = collectedMaterialsParent.get();
    engine::CanvasGroup* rowGroup = row ? row->GetComponent<engine::CanvasGroup>() : nullptr;
    if (row) row->SetActive(true);
    // The row is active but invisible for one frame before its children's positions are read as
    // flight targets, and then it fades in.
    if (rowGroup) rowGroup->alpha = 0;
    co_await engine::NextFrame();

    if (rowGroup) Seq().Play(Fade(rowGroup, 1, 0.2f))->SetOwner(this).SetDelay(0.2f);
    if (rewardChestsList.empty()) {
        GlobalVars::ShowLog("stopping");
        co_return;
    }
    for (std::size_t c = 0; c < rewardChestsList.size(); ++c) {
        PostBingoChestRewardScript* panel = rewardChestsList[c].get();
        if (!panel) continue;
        const float chestDelay = 0.1f * static_cast<float>(c);
        const std::vector<MaterialType> list = panel->GetChestMaterialsList();
        if (auto* chestGroup = reward_widgets::ComponentAt<engine::CanvasGroup>(&panel->object(), "parent/chest"))
            Seq().Play(Fade(chestGroup, 0, 0.3f))->SetOwner(this);
        engine::ScreenObject* rewardsPanel = panel->object().Find("parent/Rewards Panel");
        if (auto* container = reward_widgets::ComponentAt<engine::Image>(rewardsPanel, "container"))
            Seq().Play(Fade(container, 0, 0.25f))->SetOwner(this);
        engine::ScreenObject* grid = rewardsPanel ? rewardsPanel->Find("container/grid") : nullptr;
        for (std::size_t p = 0; p < list.size(); ++p) {
            const MaterialType r = list[p];
            const auto ri = static_cast<std::size_t>(r);
            // The enum's numeric value selects the row child, the icon template and the list of
            // flying icons, whereas p is only the position within this chest's grid.
            engine::ScreenObject* collected = row ? row->child(ri) : nullptr;
            const engine::Vec2 target = reward_widgets::WorldPosition(collected);
            engine::ScreenObject* gridChild = grid ? grid->child(p) : nullptr;
            const engine::Vec2 from = reward_widgets::WorldPosition(gridChild);
            // Limits the number of icons in flight, not the amount granted; the counter below
            // still runs to the full total.
            const int k = std::min(panel->RolledAmount(r), MAX_FLYING_MATERIALS);
            for (int i = 0; i < k && rewardsPanel; ++i) {
                engine::ScreenObject* icon = rewardsPanel->Instantiate(materialIconTemplates[ri], "flying material");
                ScreenPoints::SetWorldPosition(*icon, from);
                // The icon comes from the same template as the chest's rewards, so its amount,
                // glow and animator are turned off and just the picture flies.
                reward_widgets::SetActive(icon, "parent/amount text", false);
                reward_widgets::SetActive(icon, "parent/glow", false);
                if (auto* animator = icon->GetComponent<engine::Animator>()) animator->SetEnabled(false);
                if (r == MaterialType::Unique)
                    if (auto* picture = reward_widgets::ComponentAt<engine::Image>(icon, "parent/icon"))
                        picture->sprite = UniqueMaterialSprite();
                // Kept because MoveMaterialsToCraftingPanel reuses the first icon of each rarity.
                // For the same reason the landing callback below hides the icon instead of
                // destroying it.
                materialsAnimationObjects[ri].emplace_back(icon);
                engine::Weak<engine::ScreenObject> handle(icon);
                // Staggered by chest, material and icon. Second chest, third material, fourth
                // icon: 0.1 + 0.07 + 0.105 = 0.275 s, with the landing 0.5 s later.
                const float delay = chestDelay + 0.035f * static_cast<float>(p) + 0.035f * static_cast<float>(i);
                MoveMaterialIcon(icon, target, 0.8f, delay, [handle] {
                    if (engine::ScreenObject* o = handle.get()) o->SetActive(false);
                });
            }
            // Hidden only after its position was taken as the starting point of the flying icons.
            if (gridChild) gridChild->SetActive(false);
            if (auto* label = reward_widgets::ComponentAt<engine::Text>(collected, "parent/amount text")) {
                label->text.clear();
                label->object().SetActive(true);
                // Counts to the total over all chests, not to this chest's share, so two chests
                // with 3 and 2 common materials end at x5.
                IncreaseMaterialsCounter(label, MaterialsCount(r), chestDelay, 1.0f);
            }
        }
    }
    StartMaterialsSequence();
}

// Moves an icon along a curve by easing the two axes differently. Halfway through, X has covered
// 75% of its way and Y 25%: from (0, 0) to (100, 80) the icon is then at (75, 20). The callback
// runs on landing, 0.5 s after the delay; with a null icon it does not run.
void RewardsScreenManager::MoveMaterialIcon(engine::ScreenObject* iconTransform, engine::Vec2 targetPosition,
                                            float targetScale, float delay, std::function<void()> completedCallback) {
    if (!iconTransform) return;
    using namespace engine::tween;
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->Insert(delay, MoveWorldX(iconTransform, targetPosition.x, 0.5f).SetEase(engine::Ease::OutQuad));
    s->Insert(delay, MoveWorldY(iconTransform, targetPosition.y, 0.5f).SetEase(engine::Ease::InQuad));
    s->Insert(delay, Scale(iconTransform, targetScale, 0.5f));
    if (completedCallback) s->InsertCallback(delay + 0.5f, std::move(completedCallback));
}

void RewardsScreenManager::IncreaseMaterialsCounter(engine::Text* text, int amount, float delay, float duration) {
    if (!text) return;
    engine::Weak<engine::Text> label(text);
    auto write = [label](int value) {
        if (engine::Text* t = label.get()) t->text = "x" + std::to_string(value);
    };
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->Insert(delay, engine::tween::CountUp(text->objectPtr(), 0, amount, duration, write));
    // Writes the exact amount at the end, so the label does not depend on the value of the last
    // counting step.
    s->InsertCallback(delay + duration, [write, amount] { write(amount); });
}

// Starts the idle animation on the visible children with a shifted offset. j advances only for
// active ones, so the spacing has no gaps: with a step of -0.1 and three visible children the
// offsets are 0, -0.1 and -0.2. A step of 0 puts them all in phase.
void RewardsScreenManager::PlayIdle(float offsetStep) {
    engine::ScreenObject* row = collectedMaterialsParent.get();
    if (!row) return;
    int j = 0;
    for (const auto& child : row->children()) {
        if (!child->activeSelf()) continue;
        if (auto* animator = child->GetComponent<engine::Animator>())
            animator->Play(IDLE_COLLECTED_STATE, offsetStep * static_cast<float>(j));
        ++j;
    }
}

void RewardsScreenManager::StartMaterialsSequence() {
    engine::Weak<RewardsScreenManager> self(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->InsertCallback(0.75f, [self] {
        RewardsScreenManager* me = self.get();
        if (!me) return;
        if (MilestoneMaterialsPanelScript* panel = me->materialsPanelScript.get()) {
            panel->object().SetActive(true);
            panel->AnimateEnter();
        }
        me->PlayIdle(-0.1f);
    });
    s->InsertCallback(0.75f + 1.5f, [self] {
        if (auto* me = self.get()) me->PlayIdle(-0.1f);
    });
    s->InsertCallback(0.75f + 1.5f + 1.25f, [self] {
        RewardsScreenManager* me = self.get();
        if (!me) return;
        me->PlayIdle(0);
        me->MoveMaterialsToCraftingPanel();
    });
    s->InsertCallback(0.75f + 1.5f + 1.25f + (hasPendingMilestones ? 2.0f : 0.75f), [self] {
        if (auto* me = self.get()) me->ShowContinueButton();
    });
}

void RewardsScreenManager::MoveMaterialsToCraftingPanel() {
    // For a completed collection the row stays visible, and OnContinueButtonClicked fades it
    // instead.
    if (!hasPendingMilestones) return;
    engine::ScreenObject* row = collectedMaterialsParent.get();
    if (auto* group = row ? row->GetComponent<engine::CanvasGroup>() : nullptr)
        Seq().Play(engine::tween::Fade(group, 0, 0.2f))->SetOwner(this);
    MilestoneMaterialsPanelScript* panel = materialsPanelScript.get();
    if (!panel) return;
    engine::Weak<MilestoneMaterialsPanelScript> panelHandle(panel);
    for (std::size_t r = 0; r < kRarities.size(); ++r) {
        const int count = MaterialsCount(kRarities[r]);
        // Rarities that were not won, or that the current milestone does not ask for, stay out of
        // the panel.
        if (count <= 0 || MilestoneMaterialsPanelScript::Required(panel->requiredMaterials, kRarities[r]) <= 0)
            continue;
        // One icon stands for the whole count: five common materials send a single icon, and
        // AddMaterials receives 5 when it lands. That icon was hidden at the end of its first
        // flight, so it is switched on again and starts from the summary row.
        engine::ScreenObject* icon =
            materialsAnimationObjects[r].empty() ? nullptr : materialsAnimationObjects[r].front().get();
        if (!icon) continue;
        icon->SetActive(true);
        engine::Weak<engine::ScreenObject> handle(icon);
        const MaterialType type = kRarities[r];
        MoveMaterialIcon(icon, reward_widgets::WorldPosition(panel->materialsCounter[r].get()), 1.2f, 0,
                         [handle, panelHandle, type, count] {
                             if (engine::ScreenObject* o = handle.get()) o->SetActive(false);
                             if (MilestoneMaterialsPanelScript* p = panelHandle.get()) p->AddMaterials(type, count);
                         });
    }
}

void RewardsScreenManager::OnContinueButtonClicked() {
    // A second press must not run Finish again.
    if (finished_) return;
    HideContinueButton();
    if (!hasPendingMilestones)
        if (auto* group =
                collectedMaterialsParent ? collectedMaterialsParent->GetComponent<engine::CanvasGroup>() : nullptr)
            Seq().Play(engine::tween::Fade(group, 0, 0.2f))->SetOwner(this);
    Finish(true);
}

void RewardsScreenManager::Finish(bool exitPanel) {
    // Set before the callback runs, so that a continue press or a skip made from inside it already
    // returns early.
    finished_ = true;
    // The receiver is told now, while the screen is still in place; the object itself goes 0.5 s
    // later, which leaves the panel time for its exit.
    if (auto done = std::move(sequenceFinishedCallback)) done();
    if (engine::Image* backdrop = background.get()) backdrop->object().SetActive(false);
    if (exitPanel)
        if (MilestoneMaterialsPanelScript* panel = materialsPanelScript.get()) panel->AnimateExit();
    engine::Weak<engine::ScreenObject> screen(&object());
    Seq()
        .DelayedCall(0.5f,
                     [screen] {
                         if (engine::ScreenObject* o = screen.get()) {
                             o->SetActive(false);
                             o->Destroy();
                         }
                     })
        ->SetOwner(this);
}

// The scale belongs to the sequencer and not to this screen, so other scaled animations speed up
// too. It is assigned, not multiplied, and repeated presses therefore keep the same speed.
void RewardsScreenManager::IncreaseAnimationSpeed() { Seq().timeScale = skipButtonSpeedX; }

void RewardsScreenManager::OnSkipButtonClicked() {
    // Once the lobby has the screen back, a late skip must not speed up the rest of the visit.
    if (finished_) return;
    IncreaseAnimationSpeed();
    // The skip is recorded even when the configured speed is 1 and nothing visibly changes.
    if (GameplayParamsManager* params = GameplayParamsManager::Instance()) params->postBingoSkipped = true;
}
