/*
 * Pays the reward of a milestone chest and plays its opening, from the chest sliding in to the
 * icons flying to the HUD. ShowReward stores the reward first and keeps the amounts for display;
 * Show builds the chest and an icon for each amount above zero; BeginChestSequence then lines up
 * the timed steps that end in CloseAndFly and Finish. The animation itself never changes the
 * stored balance, so cutting it short loses nothing. The timed steps reach the panel and its
 * objects through weak handles, since either may be gone when a step runs.
 */
#include "collections/ChestCollectedPanelScript.h"

#include <algorithm>

#include "collections/ChestRewardsManager.h"
#include "collections/RewardWidgets.h"
#include "core/CurrenciesManager.h"
#include "core/HapticFeedbackManager.h"
#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"

namespace {

using engine::Seq;

constexpr const char* kGoldStarPrefix = "gold_star_chest_";
constexpr const char* kRegularPrefix = "regular_chest_";

}  // namespace

// The more rewards, the lower both positions. The clamp makes 0 use the values for one reward and
// anything above 3 those for three.
ChestCollectedPanelScript::Placement ChestCollectedPanelScript::PlacementFor(int rewardsAmount) {
    switch (std::clamp(rewardsAmount, 1, 3)) {
        case 3: return {-320, -455};
        case 2: return {-270, -380};
        default: return {-220, -305};
    }
}

// Looks only at the start of the name, so "gold_star_chest_huge" counts as gold star here although
// IsMilestoneChest does not know it.
bool ChestCollectedPanelScript::IsGoldStarChest(const std::string& chestType) {
    return chestType.rfind(kGoldStarPrefix, 0) == 0;
}

// Accepts exactly eight names, two prefixes times four levels; the whole name must match.
bool ChestCollectedPanelScript::IsMilestoneChest(const std::string& chestType) {
    for (const char* prefix : {kRegularPrefix, kGoldStarPrefix})
        for (const char* level : {"easy", "medium", "hard", "very_hard"})
            if (chestType == std::string(prefix) + level) return true;
    return false;
}

// An audio source assigned beforehand is kept; one is added only when there is none.
void ChestCollectedPanelScript::Awake() {
    if (!audioSource) audioSource = engine::Weak<engine::AudioSource>(object().AddComponent<engine::AudioSource>());
}

void ChestCollectedPanelScript::CreditReward(const MilestoneChestRewardsData& reward) {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    // A negative amount counts as 0, so a reward can never lower a balance.
    const int coins = std::max(0, reward.coins);
    const int tickets = std::max(0, reward.tickets);
    const int gems = std::max(0, reward.gems);
    if (coins + tickets + gems == 0) return;
    store->nCoins = SaturatingAdd(store->nCoins, coins);
    store->nBingoTickets = SaturatingAdd(store->nBingoTickets, tickets);
    store->nGems = SaturatingAdd(store->nGems, gems);
    // Saved once, after all three balances have changed, so no save holds only part of the reward.
    store->saveDataToStoredSettings();
}

void ChestCollectedPanelScript::ShowReward(const std::string& chestType, std::function<void()> callback) {
    // Paid at the pick: a lobby left before the chest has opened keeps the reward.
    const std::optional<MilestoneChestRewardsData> reward = ChestRewardsManager().GetMilestoneChestRewards(chestType);
    if (reward) CreditReward(*reward);
    ShowReward(chestType, reward, std::move(callback));
}

// Pays nothing: it is for a reward the caller has already credited, and the overload above comes
// through here after paying. Calling it with an unpaid reward would show amounts the player never
// got.
void ChestCollectedPanelScript::ShowReward(const std::string& chestType,
                                           const std::optional<MilestoneChestRewardsData>& creditedReward,
                                           std::function<void()> callback) {
    // Clamped as in CreditReward, so that the amounts shown are the ones that were paid.
    coinsAmount = creditedReward ? std::max(0, creditedReward->coins) : 0;
    ticketsAmount = creditedReward ? std::max(0, creditedReward->tickets) : 0;
    gemsAmount = creditedReward ? std::max(0, creditedReward->gems) : 0;
    if (coinsAmount + ticketsAmount + gemsAmount == 0)
        engine::Log::Warning("milestone chest \"" + chestType + "\" has no reward to show: nothing paid");
    Show(chestType, std::move(callback));
}

// Returns null and counts nothing without a grid. Each icon built raises rewardsAmount, which
// later chooses the resting positions.
engine::ScreenObject* ChestCollectedPanelScript::BuildRewardIcon(const engine::Prefab& iconTemplate,
                                                                 engine::ScreenObject* grid, int amount) {
    if (!grid) return nullptr;
    engine::ScreenObject* icon = grid->Instantiate(iconTemplate, "reward");
    if (auto* label = reward_widgets::ComponentAt<engine::Text>(icon, "parent/amount text"))
        label->text = "x" + std::to_string(amount);
    if (engine::ScreenObject* content = icon->child(0)) content->SetActive(false);
    ++rewardsAmount;
    return icon;
}

void ChestCollectedPanelScript::Show(const std::string& chestType, std::function<void()> callback) {
    animationFinishedCallback = std::move(callback);
    // Has to start from 0 for each chest, or the icons of an earlier one would be counted and the
    // placement would be wrong.
    rewardsAmount = 0;
    if (!IsMilestoneChest(chestType))
        engine::Log::Warning("\"" + chestType + "\" is no milestone chest: shown as a regular one");
    // Without a reward parent the chest is put directly under this object.
    engine::ScreenObject* parent = rewardParent ? rewardParent.get() : &object();
    engine::ScreenObject* chest =
        parent->Instantiate(IsGoldStarChest(chestType) ? goldStarChestTemplate : regularChestTemplate, "chest");
    chest_ = engine::Weak<engine::ScreenObject>(chest);
    reward_widgets::SetActive(chest, "parent/reward name text", false);

    engine::ScreenObject* grid = chest->Find("parent/Rewards Panel/container/grid");
    if (coinsAmount > 0) coinsRewardTransform = BuildRewardIcon(coinsIconTemplate, grid, coinsAmount);
    if (ticketsAmount > 0) ticketsRewardTransform = BuildRewardIcon(ticketsIconTemplate, grid, ticketsAmount);
    if (gemsAmount > 0) gemsRewardTransform = BuildRewardIcon(gemsIconTemplate, grid, gemsAmount);

    if (engine::Image* backdrop = backgroundImage.get()) {
        // Made transparent before the tween starts, so that the fade has its full way to go.
        backdrop->SetAlpha(0);
        Seq().Play(engine::tween::Fade(backdrop, 1, 0.25f))->SetOwner(this);
    }
    // Comes after the icons are built, because it reads rewardsAmount for the placement.
    BeginChestSequence(chest->Find("parent/chest"), chest->Find("parent/Rewards Panel"));
}

void ChestCollectedPanelScript::BeginChestSequence(engine::ScreenObject* chestTransform,
                                                   engine::ScreenObject* chestRewardPanel) {
    using namespace engine::tween;
    if (chestTransform) {
        // The laid-out x is kept as the target; the chest is then put 1500 to its right and slides
        // back in 0.3 s, before the sequence below starts at 0.4 s.
        const float x = chestTransform->rect.anchoredPosition.x;
        chestTransform->rect.anchoredPosition.x = x + 1500;
        Seq().Play(MoveX(chestTransform, x, 0.3f))->SetOwner(this);
    }
    const Placement place = PlacementFor(rewardsAmount);
    const float rest = place.chestRestingY;
    engine::ScreenObject* container = chestRewardPanel ? chestRewardPanel->Find("container") : nullptr;
    // Read before anything moves the container, as the panel later starts 150 below this height
    // and rises back to it.
    const float containerY = container ? container->rect.anchoredPosition.y : 0;
    if (chestRewardPanel) {
        chestRewardPanel->rect.anchoredPosition = {0, place.rewardsPanelY};
        chestRewardPanel->SetActive(false);
    }

    // The steps below run up to four seconds later, so they capture weak handles and test them; a
    // raw pointer could dangle by then.
    engine::Weak<ChestCollectedPanelScript> self(this);
    engine::Weak<engine::ScreenObject> chestHandle(chestTransform);
    engine::Weak<engine::ScreenObject> panelHandle(chestRewardPanel);
    auto s = Seq().CreateSequence();
    // The times given in the comments below count from this call and include the 0.4 s delay.
    s->SetOwner(this).SetDelay(0.4f);
    s->AppendCallback([self] {
        if (auto* me = self.get()) reward_widgets::PlaySfx(me->audioSource.get(), me->chestMoveSfx);
    });
    // A joined tween runs beside the one before it and adds no time, so these moves take 0.06 +
    // 0.06 + 0.25 + 0.15 = 0.52 s.
    if (chestTransform) {
        s->Append(MoveY(chestTransform, -15, 0.06f));
        s->Append(MoveY(chestTransform, 45, 0.06f));
        s->Append(MoveY(chestTransform, rest, 0.25f)).Join(Rotate(chestTransform, -10, 0.25f));
        s->Append(MoveY(chestTransform, rest + 45, 0.15f)).Join(Rotate(chestTransform, 0, 0.15f));
    } else {
        // As long as the moves it stands in for, so the later steps keep their times when there is
        // no chest to move. The other two intervals in else branches do the same; change them
        // together with the moves.
        s->AppendInterval(0.52f);
    }
    // 0.4 + 0.52 = 0.92 s: the closed pictures give way to the open ones, with haptics and sound.
    // These two still come when the chest object is missing.
    s->AppendCallback([self, chestHandle] {
        ChestCollectedPanelScript* me = self.get();
        if (!me) return;
        if (engine::ScreenObject* chest = chestHandle.get()) {
            reward_widgets::SetActive(chest, "closed icon glow", false);
            reward_widgets::SetActive(chest, "closed icon", false);
            reward_widgets::SetActive(chest, "open icon glow", true);
            reward_widgets::SetActive(chest, "open icon", true);
        }
        if (HapticFeedbackManager* haptics = HapticFeedbackManager::Instance()) haptics->ChestOpenFeedback();
        reward_widgets::PlaySfx(me->audioSource.get(), me->chestOpenSfx);
    });
    if (chestTransform) s->Append(MoveY(chestTransform, rest, 0.1f)).Join(Rotate(chestTransform, 6, 0.1f));
    else s->AppendInterval(0.1f);
    // 1.02 s: a particle system is played; an object without one is only switched on.
    s->AppendCallback([chestHandle] {
        engine::ScreenObject* chest = chestHandle.get();
        engine::ScreenObject* particles = chest ? chest->Find("reward chest particles") : nullptr;
        if (!particles) return;
        if (auto* system = particles->GetComponent<engine::ParticleSystem>()) system->Play();
        else particles->SetActive(true);
    });
    // 0.15 + 0.1 = 0.25 s, matched by the interval in the other branch.
    if (chestTransform) {
        s->Append(MoveY(chestTransform, rest + 15, 0.15f)).Join(Rotate(chestTransform, 0, 0.15f));
        s->Append(MoveY(chestTransform, rest, 0.1f));
    } else {
        s->AppendInterval(0.25f);
    }
    s->AppendInterval(0.25f);
    // 1.52 s: the rewards panel comes in.
    s->AppendCallback([self, panelHandle, containerY] {
        ChestCollectedPanelScript* me = self.get();
        engine::ScreenObject* panel = panelHandle.get();
        if (!me || !panel) return;
        panel->SetActive(true);
        engine::ScreenObject* box = panel->Find("container");
        if (!box) return;
        // Starts with no width and 150 below its place, then widens and rises together in 0.25 s.
        box->rect.localScale = {0, 1};
        box->rect.anchoredPosition = {0, containerY - 150};
        // Played on their own and not appended, so they run beside the sequence. Its next interval
        // of 0.35 s outlasts them by 0.1 s, and the box is at rest before the icons appear.
        Seq().Play(Scale(box, engine::Vec2{1, 1}, 0.25f))->SetOwner(me);
        Seq().Play(MoveY(box, containerY, 0.25f))->SetOwner(me);
        if (auto* image = box->GetComponent<engine::Image>()) {
            image->SetAlpha(0);
            Seq().Play(Fade(image, 1, 0.25f))->SetOwner(me);
        }
    });
    s->AppendInterval(0.35f);
    // 1.87 s: the icons appear one by one in real time, so a raised time scale does not bunch them up.
    s->AppendCallback([self, panelHandle] {
        ChestCollectedPanelScript* me = self.get();
        engine::ScreenObject* panel = panelHandle.get();
        engine::ScreenObject* grid = panel ? panel->Find("container/grid") : nullptr;
        if (!me || !grid) return;
        reward_widgets::RevealGridIcons(me, grid, me->audioSource, me->chestContextSfx);
    });
    // The time for the icons to come in and be seen; shortening it starts the closing sooner.
    s->AppendInterval(2.0f);
    // 3.87 s: closing; the icons fly to the HUD.
    s->AppendCallback([self, chestHandle, panelHandle] {
        if (auto* me = self.get()) me->CloseAndFly(chestHandle.get(), panelHandle.get());
    });
    s->AppendInterval(0.2f);
    // 4.07 s: the end.
    s->AppendCallback([self] {
        if (auto* me = self.get()) me->Finish();
    });
}

// Either argument may be null when its object has gone; that part of the closing is skipped and
// the currencies still fly.
void ChestCollectedPanelScript::CloseAndFly(engine::ScreenObject* chestTransform,
                                            engine::ScreenObject* chestRewardPanel) {
    using namespace engine::tween;
    if (auto* group = chestTransform ? chestTransform->GetComponent<engine::CanvasGroup>() : nullptr)
        Seq().Play(Fade(group, 0, 0.3f))->SetOwner(this);
    engine::ScreenObject* box = chestRewardPanel ? chestRewardPanel->Find("container") : nullptr;
    if (box) {
        // Only the width goes to 0; the height scale keeps its present value.
        Seq().Play(Scale(box, engine::Vec2{0, box->rect.localScale.y}, 0.25f))->SetOwner(this);
        Seq().Play(MoveY(box, box->rect.anchoredPosition.y - 150, 0.25f))->SetOwner(this);
        if (auto* image = box->GetComponent<engine::Image>()) Seq().Play(Fade(image, 0, 0.25f))->SetOwner(this);
    }
    if (engine::ScreenObject* grid = box ? box->Find("grid") : nullptr)
        for (const auto& icon : grid->children()) {
            if (auto* label = reward_widgets::ComponentAt<engine::Text>(icon.get(), "parent/amount text"))
                Seq().Play(Fade(label, 0, 0.15f))->SetOwner(this);
            if (auto* animator = icon->GetComponent<engine::Animator>()) animator->Stop();
        }

    // Already in the wallet since the pick: the HUD steps back by the amount and counts up to it.
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    // Without the wallet the panel still closes, only nothing flies.
    if (!wallet) return;
    CurrenciesDisplay* hud = wallet->currenciesHudManager.get();
    // The flight starts at the picture inside the icon, or at the icon itself when it has no such
    // child.
    auto origin = [](const engine::Weak<engine::ScreenObject>& icon) {
        engine::ScreenObject* o = icon.get();
        engine::ScreenObject* picture = o ? o->Find("parent/icon") : nullptr;
        return reward_widgets::WorldPosition(picture ? picture : o);
    };
    if (coinsAmount > 0) {
        // The HUD is set back before the flight is started, so its count begins from the lowered
        // figure. Without a HUD only the flight is requested. Tickets and gems follow the same
        // order.
        if (hud) hud->SetCoinsAmountToAnimation(coinsAmount);
        wallet->AddUICoinsOnly(coinsAmount, FLYING_ICONS, origin(coinsRewardTransform));
    }
    if (ticketsAmount > 0) {
        if (hud) hud->SetTicketsAmountToAnimation(ticketsAmount);
        wallet->AddUITicketsOnly(ticketsAmount, FLYING_ICONS, origin(ticketsRewardTransform));
    }
    if (gemsAmount > 0) {
        if (hud) hud->SetGemsAmountToAnimation(gemsAmount);
        wallet->AddUIGemsOnly(gemsAmount, FLYING_ICONS, origin(gemsRewardTransform));
    }
}

void ChestCollectedPanelScript::Finish() {
    using namespace engine::tween;
    std::vector<engine::ScreenObject*> icons;
    // Handles of rewards that were not part of the chest, or whose icon is gone, give null and are
    // left out.
    for (const auto* handle : {&coinsRewardTransform, &ticketsRewardTransform, &gemsRewardTransform})
        if (engine::ScreenObject* icon = handle->get()) icons.push_back(icon);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        engine::ScreenObject* icon = icons[icons.size() - 1 - i];  // the last first
        const float delay = 0.35f + 0.05f * static_cast<float>(i);
        auto s = Seq().CreateSequence();
        s->SetOwner(this).Insert(delay, Scale(icon, 0.0f, 0.2f));
        if (auto* picture = reward_widgets::ComponentAt<engine::Image>(icon, "parent/icon"))
            s->Insert(delay, Fade(picture, 0, 0.2f));
    }
    if (engine::Image* backdrop = backgroundImage.get()) Seq().Play(Fade(backdrop, 0, 0.25f))->SetOwner(this);
    // A weak handle, because something else may destroy the panel before the delayed call runs.
    engine::Weak<engine::ScreenObject> panel(&object());
    Seq()
        .DelayedCall(0.25f,
                     [panel] {
                         if (engine::ScreenObject* o = panel.get()) o->Destroy();
                     })
        ->SetOwner(this);
    // Moved into a local first, so the member no longer holds the callback while it runs. It is
    // called right away, not after the delayed destruction, and comes last so that nothing here
    // touches the panel afterwards.
    if (auto done = std::move(animationFinishedCallback)) done();
}
