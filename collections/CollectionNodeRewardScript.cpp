#include "collections/CollectionNodeRewardScript.h"

#include "platform/animation.h"
#include "platform/log.h"
#include "platform/ui.h"

void CollectionNodeRewardScript::Init() {
    animator = object().GetComponent<engine::Animator>();
    if (!animator) animator = object().AddComponent<engine::Animator>();
    // The player keeps its state while the icon is hidden; the remembered clip restarts it on showing.
}

void CollectionNodeRewardScript::SetRewardIdle() {
    if (activeAnimationClip == CLIP_IDLE) return;
    activeAnimationClip = CLIP_IDLE;
    // A hidden icon starts the clip when it is shown again (OnEnable).
    if (animator && object().activeInHierarchy()) animator->Play(CLIP_IDLE);
}

void CollectionNodeRewardScript::SetRewardActive(bool crossfade) {
    if (activeAnimationClip == CLIP_ACTIVE) return;
    activeAnimationClip = CLIP_ACTIVE;
    if (!animator) return;
    // The cross-fade blends from the running clip over CROSSFADE_SECONDS of fixed time; headless the
    // player records the switch, a renderer blends.
    lastCrossFadeSeconds = crossfade ? CROSSFADE_SECONDS : 0;
    animator->Play(CLIP_ACTIVE);
}

void CollectionNodeRewardScript::SetRewardClaimed() {
    if (activeAnimationClip == CLIP_CLAIMED) return;
    activeAnimationClip = CLIP_CLAIMED;
    if (animator) animator->Play(CLIP_CLAIMED);
}

void CollectionNodeRewardScript::SetRewardSprite(const std::string& sprite) {
    if (iconImage) iconImage->sprite = sprite;
}

void CollectionNodeRewardScript::OnEnable() {
    if (activeAnimationClip.empty() || !animator) return;
    engine::Log::Warning("restarting animator clip");
    animator->Play(activeAnimationClip);
}
