// The loading screen's preview of the winning patterns: it cycles through the pattern pictures, one
// every `timeDelay` seconds, for as long as it is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

enum class WinningPatternType { None = 0, Horizontal = 1, Vertical = 2, DiagoCorner = 3, other = 4 };

class cardPatternShow : public engine::Behaviour {
  public:
    static constexpr const char* PATTERNS_FOLDER = "Card_Patterns";

    // Set on the screen; nothing reads it.
    WinningPatternType winPatternType = WinningPatternType::None;
    engine::Weak<engine::Image> cardPreview;
    // The loaded pattern pictures, kept for the rest of the run.
    static inline std::vector<std::string> startSprits;
    float timeDelay = 0.3f;

    static void LoadWinPatternsFromResource();
    // Starts a cycle of its own; with no patterns nothing is shown and no cycle starts.
    void StartPatternSequence();

    void OnEnable() override;
    // A hidden preview's cycles end; showing it again starts a new one.
    void OnDisable() override;

  private:
    engine::Task Cycle();
};
