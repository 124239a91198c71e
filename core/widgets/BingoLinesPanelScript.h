// Cycles through example bingo lines with cross-fades, each shown for the configured time.
#pragma once

#include <vector>

#include "platform/object.h"

namespace engine {
class CanvasGroup;
}

class BingoLinesPanelScript : public engine::Behaviour {
  public:
    static constexpr float FADE_SECONDS = 0.15f;

    std::vector<engine::Weak<engine::ScreenObject>> linesList;
    std::vector<engine::Weak<engine::CanvasGroup>> linesCanvasGroups;
    float BINGO_LINE_SEQUENCE_DURATION = 0;
    int activeBingoLine = 0;  // from 1; 0 before the first
    float lineTimer = 0;

    void Start() override;
    void Update(float dt) override;
    void ShowNextBingoLine();
    void SetActiveLine(int lineIndex);

  private:
    bool cycling_ = false;
};
