// The points breakdown of the after-round tournament screen: base, bingos, daubs, jackpot rubies and the
// total, revealed one row after the other.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"

namespace engine {
class AudioSource;
}

class TournamentPointsPanelScript : public engine::Behaviour {
  public:
    static constexpr const char* REVEAL_SEQUENCE_ID = "tournament_points_reveal";

    engine::ScreenObject* gridParent = nullptr;
    engine::ScreenObject* totalDivider = nullptr;
    engine::ScreenObject* totalRow = nullptr;
    engine::ScreenObject* baseRow = nullptr;
    engine::ScreenObject* bingoRow = nullptr;
    engine::ScreenObject* daubRow = nullptr;
    engine::ScreenObject* jackpotRow = nullptr;
    engine::AudioSource* audioSource = nullptr;
    std::string panelEnterSfx = "points_panel_enter";
    std::string scoreSfx = "points_score";
    bool hasJackpotScore = false;
    engine::ScreenObject* rectTransform = nullptr;

    void Init(int baseScore, int bingoAmount, int bingoScore, int daubAmount, int daubScore, int jackpotRubiesAmount,
              int jackpotScore, int totalScore, const std::string& jackpotSprite);
    void AnimateEnter();
    void AnimateMove();
    void AnimateExit();

    // The texts the shown rows hold, in row order (label, then number; the total's one text).
    std::vector<std::string> ShownTexts() const;

    // Reveal times of the rows after the panel's entrance, in seconds.
    static constexpr float kBaseRevealAt = 0.3f;
    static constexpr float kBingoRevealAt = 0.45f;
    static constexpr float kDaubRevealAt = 0.6f;
    static constexpr float kJackpotRevealAt = 0.75f;
    static constexpr float kTotalRevealAt = 1.05f;

    static TournamentPointsPanelScript* Build(engine::ScreenObject& parent);

  private:
    void RevealRow(engine::ScreenObject* row);
    void PlaySfx(const std::string& clip);
};
