// The earlier flow's story hints: a record of each round's play and the hint triggers of the card
// selection and loading screens, whose mascot popup (StoryPopUpAnim) shows the hint. Class-wide for
// the whole run, never cleared.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"

class StoryManager {
  public:
    static constexpr int Zero = 0;

    // One entry per recorded round, in order.
    static inline std::vector<int> nCards;
    static inline std::vector<int> nExtraBalls;
    static inline std::vector<int> nPowerups;
    static inline std::vector<int> nInstantBoosts;
    static inline std::vector<int> nBingos;
    static inline std::vector<int> nChestOpens;
    static inline std::vector<int> nCs;  // never filled
    // Recorded rounds in which no power-up was used.
    static inline int isPowerupPromt = 0;

    // Records one round; a round of 0 cards records nothing.
    static void SetData(int nSelectedCards, int nPowerupsUsed, int nInstantBoostUsed, int nExtraBallTaken, int nBingo,
                        int nChestOpened);

    static void Loading_Card_SelectionScene();
    static void Loading_Loading_GuiScene();
    static void Loading_Room_SelectionScene() {}
    static void Loading_Play_Scene() {}
    static void Loading_Summary_Scene() {}

    // A screen's hint: `storyUi` shows the opening line at once and the hint after `hintDelay` seconds,
    // and the mascot collapses 2.5 s after that; each step only while `storyUi` exists.
    static void ShowHint(engine::ScreenObject* storyUi, const std::string& hint, float hintDelay);
    // The record back to its start, as at the start of the app.
    static void Clear();

    static constexpr const char* OPENING_LINE = "You are now seeing our story.";
    static constexpr float COLLAPSE_DELAY = 2.5f;
};
