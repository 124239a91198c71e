/*
 * Carries out the small reactions of the selector's widgets, reaching other parts through weak
 * handles so that one that is unset or gone is skipped.
 */
#include "legacy/RoomInSelector.h"

#include "legacy/LegacyScreenObjects.h"
#include "legacy/ScrollSystem4LevelUnlock.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sequencer.h"

void RoomInSelector::Unlock() {
    if (engine::ScreenObject* panel = legacy::Live(lockPanel)) panel->SetActive(false);
}

void RoomInSelector::Lock() {
    if (engine::ScreenObject* panel = legacy::Live(lockPanel)) panel->SetActive(true);
    if (engine::ScreenObject* lock = legacy::Live(limitedLock)) lock->SetActive(true);
    engine::Log::Info("selector is being locked");
    for (auto& o : lockGOs)
        if (engine::ScreenObject* go = legacy::Live(o)) go->SetActive(false);
}

void levelscenebtn::onclickimage() {
    if (ScrollSystem4LevelUnlock* selector = ScrollSystem4LevelUnlock::instance.get()) selector->OnClickPlayBtn();
}

void collectionactive::collectionselect(int i) {
    // An index with no picture, such as -1 or 3 in a row of three, leaves the whole row in its
    // disabled look.
    for (std::size_t k = 0; k < collectionImage.size(); ++k) {
        const bool on = static_cast<int>(k) == i;
        if (engine::Image* image = collectionImage[k].get()) {
            const auto& pictures = on ? enablesprite : disablesprite;
            // When the sprite list is shorter than the row, the remaining images keep the picture
            // they have.
            if (k < pictures.size()) image->sprite = pictures[k];
        }
        if (k < bgImage.size())
            if (engine::Image* bg = bgImage[k].get()) bg->sprite = on ? bgActiveImgae : bgDeactivateImage;
    }
}

void LevelSelectionAnimation::PlayWithDelay(float waitTime) {
    engine::Weak<LevelSelectionAnimation> self(this);
    // Each firing books the next, so one call keeps the loop going until the component is gone; a
    // waitTime of 2 waits 3.
    engine::Engine::Current().sequencer().DelayedCall(waitTime + 1, [self] {
        if (LevelSelectionAnimation* s = self.get()) s->PlayWithDelay(static_cast<float>(engine::Random::Range(1, 3)));
    });
}
