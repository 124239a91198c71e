// The player's level from the total XP: the XP curve of the "xp_variables" settings, the level-up check
// between rounds and the level-up rewards.
#pragma once

#include <optional>
#include <string>

#include "core/BaseManager.h"
#include "core/XpLevelVariablesData.h"

class PlayerLevelManager : public BaseManager<PlayerLevelManager> {
  public:
    // Beyond this the start-up search gives up: only broken settings put a real player there.
    static constexpr int MAX_COMPUTED_LEVEL = 100000;

    XpLevelVariablesData xpLevelVariables;
    int lastCalculatedLevel = 0;
    double currentLevelXpSum = 0;
    double nextLevelXpNeeded = 0;
    bool playerLevelManagerVerboseMode = true;
    bool isReady = false;
    bool pendingLevelUp = false;
    int targetLevel = 0;

    int GetRequiredXpForLevel(int targetLevel);
    int GetCurrentLevelXp();
    int GetNextLevelXp();
    void CheckForLevelUp();
    bool HasPendingLevelUp() const { return pendingLevelUp; }
    int GetNextLevel() const { return targetLevel; }
    int GetLevelReward(int level) const;
    int GetLevelUpReward() const;
    void RegisterLevelUp();
    // Puts the stored level where the XP says (once, at start-up).
    void CalculateCurrentPlayerLevel();

    // The per-level need of level L from the need of level L - 1 (the curve's one step).
    static double NextLevelNeed(const XpLevelVariablesData& vars, int level, double previousNeed);
    // The highest level whose requirement `xp` covers; nullopt when no requirement inside the int range
    // and up to MAX_COMPUTED_LEVEL lies above `xp` (no player earns that). Settings whose curve stops
    // rising cannot bound anything: every level up to the top counts as reached.
    static std::optional<int> HighestLevelReached(const XpLevelVariablesData& vars, int xp);

    void Start() override;

  private:
    engine::Task StartUp();
    void Verbose(const std::string& line) const;
};
