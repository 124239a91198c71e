#include "collections/CollectionNodeRewardScript.h"

#include "platform/log.h"
#include "platform/ui.h"

void CollectionNodeRewardScript::Init() {
    animator = object().GetComponent<engine::Animator>();
    if (!animator) animator = object().AddComponent<engine::Animator>();
    animator->keepAnimatorStateOnDisable = true;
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
    if (crossfade) animator->CrossFadeInFixedTime(CLIP_ACTIVE, CROSSFADE_SECONDS);
    else animator->Play(CLIP_ACTIVE);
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
