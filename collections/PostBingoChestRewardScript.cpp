/*
 * Plays one chest's part of the rewards screen, from its entrance to the icons of its materials.
 * Init stores the roll and hides what is revealed later, then the entrance, the amount text and
 * the open button are shown by separate calls. A click is only reported through the callback; the
 * opening itself runs when OpenChest is called. Tweens are owned by this object, and delayed steps
 * reach their targets through weak handles, since these can be gone by then.
 */
#include "collections/PostBingoChestRewardScript.h"

#include "collections/RewardWidgets.h"
#include "core/HapticFeedbackManager.h"
#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/random.h"
#include "platform/sequencer.h"

namespace {
using engine::Seq;
}  // namespace

void PostBingoChestRewardScript::Awake() {
    // An audio source assigned beforehand is kept; one is added just when there is none.
    if (!audioSource) audioSource = engine::Weak<engine::AudioSource>(object().AddComponent<engine::AudioSource>());
}

void PostBingoChestRewardScript::Init(int index, const ChestMaterialsRewards& chestRewards) {
    chestIndex = index;
    rewards = chestRewards;
    // The texts stay active but start fully transparent, because AnimateChestEnter and
    // AmountTextFadeIn bring them in by fading alpha up to 1.
    for (engine::Text* text : {titleText.get(), amountText.get()})
        if (text) text->color = engine::Color{1, 1, 1, 0};
    // The first child carries the chest picture and its animator. It stays hidden until
    // AnimateChestEnter, and OpenChest looks for the animator on it.
    if (engine::ScreenObject* first = object().child(0)) {
        parentObject = engine::Weak<engine::ScreenObject>(first);
        first->SetActive(false);
    }
    if (engine::ScreenObject* b = button.get()) b->SetActive(false);
    if (engine::ScreenObject* panel = chestRewardsParent.get())
        panel->rect.anchoredPosition = {0, rewardsPanelPosition};
}

void PostBingoChestRewardScript::AnimateChestEnter() {
    if (engine::ScreenObject* first = parentObject.get()) first->SetActive(true);
    if (engine::Text* title = titleText.get()) Seq().Play(engine::tween::Fade(title, 1, 0.15f))->SetOwner(this);
    if (spotlightTemplate) {
        // Drawn behind the chest.
        engine::ScreenObject* light = object().Instantiate(spotlightTemplate, "spotlight");
        light->SetAsFirstSibling();
    }
}

void PostBingoChestRewardScript::AmountTextFadeIn() {
    if (engine::Text* amount = amountText.get()) Seq().Play(engine::tween::Fade(amount, 1, 0.35f))->SetOwner(this);
}

void PostBingoChestRewardScript::ShowOpenButton() {
    engine::ScreenObject* b = button.get();
    if (!b) return;
    b->SetActive(true);
    auto* group = b->GetComponent<engine::CanvasGroup>();
    if (!group) return;
    // The button takes no clicks while it fades in; the completion callback turns it on after 0.15
    // seconds. Without a CanvasGroup the method has returned above, and the button simply appears.
    group->interactable = false;
    group->alpha = 0;
    engine::Weak<engine::CanvasGroup> handle(group);
    Seq().Play(engine::tween::Fade(group, 1, 0.15f))->SetOwner(this).OnComplete([handle] {
        if (engine::CanvasGroup* g = handle.get()) g->interactable = true;
    });
}

void PostBingoChestRewardScript::OnButtonClicked() {
    // The flag is set and the button hidden before the callback runs, so the receiver already
    // finds the chest marked open.
    isOpen = true;
    if (engine::ScreenObject* b = button.get()) b->SetActive(false);
    if (buttonCallback) buttonCallback(chestIndex);
}

// Measured from the end of the delay and with the default chestOpenDuration of 0.25: the animation
// starts at 0, haptics and the opening sound come at 0.25, the rewards panel at 0.5 and the icons
// at 0.85.
void PostBingoChestRewardScript::OpenChest(float initialDelay) {
    using namespace engine::tween;
    // Hidden here as well as in OnButtonClicked, so the button also goes when the chest is opened
    // without a click.
    if (engine::ScreenObject* b = button.get()) b->SetActive(false);
    if (engine::Text* title = titleText.get()) Seq().Play(Fade(title, 0, 0.2f))->SetOwner(this);

    engine::Weak<PostBingoChestRewardScript> self(this);
    auto s = Seq().CreateSequence();
    // A negative delay counts as zero.
    s->SetOwner(this).SetDelay(std::max(0.0f, initialDelay));
    s->AppendCallback([self] {
        PostBingoChestRewardScript* me = self.get();
        if (!me) return;
        reward_widgets::PlaySfx(me->audioSource.get(), me->chestMoveSfx);
        engine::ScreenObject* first = me->parentObject.get();
        if (auto* animator = first ? first->GetComponent<engine::Animator>() : nullptr) animator->Play("open");
    });
    s->AppendInterval(0.25f);
    s->AppendCallback([self] {
        PostBingoChestRewardScript* me = self.get();
        if (!me) return;
        if (HapticFeedbackManager* haptics = HapticFeedbackManager::Instance()) haptics->ChestOpenFeedback();
        if (reward_widgets::SoundOn())
            reward_widgets::PlaySfx(me->audioSource.get(),
                                    engine::Random::Value() > 0.5f ? me->chestOpenASfx : me->chestMoveBSfx);
    });
    s->AppendInterval(chestOpenDuration);
    s->AppendCallback([self] {
        PostBingoChestRewardScript* me = self.get();
        engine::ScreenObject* panel = me ? me->chestRewardsParent.get() : nullptr;
        if (!panel) return;
        panel->SetActive(true);
        engine::ScreenObject* box = panel->Find("container");
        if (!box) return;
        // The resting height is read before the box is moved, so that the slide ends where the
        // layout put it. With y at 40 the box starts at -110 and returns to 40, while its width
        // grows from 0 to full.
        const float y = box->rect.anchoredPosition.y;
        box->rect.localScale = {0, 1};
        box->rect.anchoredPosition = {0, y - 150};
        Seq().Play(Scale(box, engine::Vec2{1, 1}, 0.25f))->SetOwner(me);
        Seq().Play(MoveY(box, y, 0.25f))->SetOwner(me);
        if (auto* image = box->GetComponent<engine::Image>()) {
            image->SetAlpha(0);
            Seq().Play(Fade(image, 1, 0.25f))->SetOwner(me);
        }
    });
    // Leaves the 0.25 second entrance of the box time to finish before the icons appear in it.
    s->AppendInterval(0.35f);
    // One by one in real time: the skip speed does not bunch them up.
    s->AppendCallback([self] {
        PostBingoChestRewardScript* me = self.get();
        engine::ScreenObject* panel = me ? me->chestRewardsParent.get() : nullptr;
        engine::ScreenObject* grid = panel ? panel->Find("container/grid") : nullptr;
        if (grid) reward_widgets::RevealGridIcons(me, grid, me->audioSource, me->chestContextSfx);
    });
}

int PostBingoChestRewardScript::RolledAmount(MaterialType type) const {
    switch (type) {
        case MaterialType::Common: return rewards.commonMaterialsAmount;
        case MaterialType::Uncommon: return rewards.uncommonMaterialsAmount;
        case MaterialType::Rare: return rewards.rareMaterialsAmount;
        case MaterialType::Legendary: return rewards.legendaryMaterialsAmount;
        case MaterialType::Unique: return rewards.uniqueMaterialsAmount;
    }
    // Reached just for a value outside the five rarities, which counts as nothing rolled.
    return 0;
}

std::vector<MaterialType> PostBingoChestRewardScript::GetChestMaterialsList() const {
    std::vector<MaterialType> list;
    // Rarities with an amount of zero are left out: 3 common, 0 uncommon and 1 rare give Common,
    // Rare. A chest with nothing rolled gives an empty list.
    for (MaterialType t : {MaterialType::Common, MaterialType::Uncommon, MaterialType::Rare, MaterialType::Legendary,
                           MaterialType::Unique})
        if (RolledAmount(t) > 0) list.push_back(t);
    return list;
}
