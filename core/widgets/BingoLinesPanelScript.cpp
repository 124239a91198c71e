/*
 * Start gives each line a hidden, transparent state and begins the cycle; Update counts the timer
 * down and calls ShowNextBingoLine, which picks the next index and leaves the fades to
 * SetActiveLine. The two lists run in parallel and are addressed by activeBingoLine - 1, so they
 * must keep the same length and order. Nothing cycles when there are no lines or the configured
 * time is not above 0.
 */
#include "core/widgets/BingoLinesPanelScript.h"

#include <string>

#include "core/GameConfig.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

void BingoLinesPanelScript::Start() {
    GameConfig* config = GameConfig::Instance();
    BINGO_LINE_SEQUENCE_DURATION =
        config && config->HasConfigSimpleValue() ? config->ConfigSimpleValue().BingoLinesSequenceDuration : 0;
    linesCanvasGroups.clear();
    for (auto& handle : linesList) {
        engine::ScreenObject* line = handle.get();
        engine::CanvasGroup* group = nullptr;
        if (line) {
            group = line->GetComponent<engine::CanvasGroup>();
            // The fades work on a CanvasGroup's alpha, so a line without one is given one.
            if (!group) group = line->AddComponent<engine::CanvasGroup>();
            group->alpha = 0;
            line->SetActive(false);
        }
        // An empty handle still gets an entry, which keeps the indexes of both lists in step.
        linesCanvasGroups.emplace_back(group);
    }
    activeBingoLine = 0;
    if (linesList.empty()) {
        engine::Log::Warning("BingoLinesPanelScript: no lines to show");
        return;
    }
    if (BINGO_LINE_SEQUENCE_DURATION <= 0) {
        // A line that never ends would swap every frame.
        engine::Log::Warning("BingoLinesPanelScript: line duration " + std::to_string(BINGO_LINE_SEQUENCE_DURATION) +
                             " is not above 0; the lines stay hidden");
        return;
    }
    // Set only after both checks, since Update does nothing until then.
    cycling_ = true;
    ShowNextBingoLine();
}

void BingoLinesPanelScript::ShowNextBingoLine() {
    const int count = static_cast<int>(linesList.size());
    if (count == 0) return;
    // Indexes count from 1 and wrap: with three lines the order is 1, 2, 3, then 1 again.
    SetActiveLine(activeBingoLine >= count ? 1 : activeBingoLine + 1);
    lineTimer = BINGO_LINE_SEQUENCE_DURATION;
}

void BingoLinesPanelScript::SetActiveLine(int lineIndex) {
    const int count = static_cast<int>(linesList.size());
    if (lineIndex < 1 || lineIndex > count) return;
    auto& sequencer = engine::Engine::Current().sequencer();
    // Skipped before the first line, and for a lone line that follows itself, which would
    // otherwise be faded out and in at once.
    if (activeBingoLine >= 1 && activeBingoLine <= count && activeBingoLine != lineIndex) {
        engine::ScreenObject* old = linesList[activeBingoLine - 1].get();
        if (engine::CanvasGroup* group = linesCanvasGroups[activeBingoLine - 1].get(); old && group) {
            // Ends a fade still running on this group, so that two tweens do not pull its alpha in
            // different directions.
            sequencer.KillTweensOf(group);
            engine::Weak<engine::ScreenObject> fading(old);
            sequencer.Play(engine::tween::Fade(group, 0, FADE_SECONDS))->SetOwner(this).OnComplete([fading] {
                // The line is switched off only after its fade, or it would vanish at once.
                if (auto* line = fading.get()) line->SetActive(false);
            });
        }
    }
    if (engine::ScreenObject* line = linesList[lineIndex - 1].get()) {
        line->SetActive(true);
        if (engine::CanvasGroup* group = linesCanvasGroups[lineIndex - 1].get()) {
            sequencer.KillTweensOf(group);
            sequencer.Play(engine::tween::Fade(group, 1, FADE_SECONDS))->SetOwner(this);
        }
    }
    activeBingoLine = lineIndex;
}

void BingoLinesPanelScript::Update(float dt) {
    if (!cycling_) return;
    lineTimer -= dt;
    if (lineTimer <= 0) ShowNextBingoLine();
}
