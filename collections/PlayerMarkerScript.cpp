/*
 * Shows the player's avatar picture on the map marker and moves the marker with two sequences that
 * run side by side, one for each axis.
 */
#include "collections/PlayerMarkerScript.h"

#include <algorithm>

#include "core/MasterDataSaver.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

void PlayerMarkerScript::UpdateAvatar() {
    const MapAvatarSprites* sprites = avatarSprites.get();
    if (!avatarImage || !sprites) return;
    const MasterDataSaver* store = MasterDataSaver::Instance();
    avatarImage->sprite = sprites->GetMarkerSprite(store ? store->avatarIndex : 0);
}

// With the default durations, x travels from delay + 0.1 to delay + 0.8. Meanwhile y dips 15 below
// the start, rises 75 above the higher of the two ends and comes down 15 below the target at about
// delay + 0.82, then settles on it.
void PlayerMarkerScript::MoveToMilestone(engine::Vec2 milestonePosition, float delay) {
    engine::Sequencer& sequencer = engine::Engine::Current().sequencer();
    engine::ScreenObject* marker = &object();
    const float y0 = marker->rect.anchoredPosition.y;
    const float y = milestonePosition.y;
    auto across = sequencer.CreateSequence();
    across->SetOwner(this);
    across->AppendInterval(delay + 0.1f);
    across->Append(engine::tween::MoveX(marker, milestonePosition.x, moveDuration));
    auto jump = sequencer.CreateSequence();
    jump->SetOwner(this);
    jump->AppendInterval(delay);
    jump->Append(engine::tween::MoveY(marker, y0 - jumpDistance, 0.1f));
    jump->Append(engine::tween::MoveY(marker, std::max(y, y0) + bounceDistance, moveDuration * 0.33f));
    jump->AppendInterval(0.025f);
    jump->Append(engine::tween::MoveY(marker, y - jumpDistance, moveDuration * 0.66f));
    jump->Append(engine::tween::MoveY(marker, y, 0.1f));
}
