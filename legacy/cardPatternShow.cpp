/*
 * Cycles an image through a shared list of pattern pictures, from enabling to disabling; the list
 * must be loaded before the object is enabled, or no cycle starts.
 */
#include "legacy/cardPatternShow.h"

#include "legacy/LegacyScreenObjects.h"
#include "platform/log.h"

void cardPatternShow::LoadWinPatternsFromResource() { startSprits = legacy::FolderPictures(PATTERNS_FOLDER); }

void cardPatternShow::OnEnable() { StartPatternSequence(); }

void cardPatternShow::OnDisable() { StopAllTasks(); }

void cardPatternShow::StartPatternSequence() {
    if (startSprits.empty()) {
        engine::Log::Info("pattern preview: no winning patterns loaded; nothing to show");
        return;
    }
    StartTask(Cycle());
}

engine::Task cardPatternShow::Cycle() {
    std::size_t i = 0;
    while (!startSprits.empty()) {
        // Checked after each wait, so wrapping round and a list that has shrunk meanwhile both
        // restart at the first picture.
        if (i >= startSprits.size()) i = 0;
        if (engine::Image* preview = cardPreview.get()) preview->sprite = startSprits[i];
        const float wait = timeDelay;
        co_await engine::Seconds(wait);
        ++i;
    }
}
