/*
 * Turns experience points into levels and rewards. `NextLevelNeed` gives the XP step for one
 * level, and `GetRequiredXpForLevel` sums the steps into a total and remembers the last result. At
 * start-up the curve settings are taken over first, then, after login, the stored level is checked
 * against the XP. During play `CheckForLevelUp` marks a level as due and `RegisterLevelUp` carries
 * it out, so they have to be called in that order.
 */
#include "core/PlayerLevelManager.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/AnalyticsManager.h"
#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "core/ServerDataDownloader.h"
#include "platform/formats.h"
#include "platform/log.h"

namespace {

// Requirements are ints; a value outside the range is settings the game does not support, so it is
// held at the edge rather than converted with undefined results.
int ToInt(double value) {
    if (!(value == value)) return 0;  // NaN
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const double r = engine::formats::RoundHalfToEven(value);
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// Passing through `float` drops precision above 2^24, so 16777217 comes out as 16777216.
int RoundAsFloat(double value) { return ToInt(static_cast<double>(static_cast<float>(value))); }

std::string Str(int v) { return std::to_string(v); }

}  // namespace

void PlayerLevelManager::Verbose(const std::string& line) const {
    if (playerLevelManagerVerboseMode) engine::Log::Info(line);
}

// Each need builds on the one before, so callers go up level by level and pass the previous
// result. With base 100, increment 50 and exponent 2, levels 2, 3 and 4 need 100, 150 and 250.
double PlayerLevelManager::NextLevelNeed(const XpLevelVariablesData& vars, int level, double previousNeed) {
    if (level <= 1) return 0;
    if (level == 2) return vars.xp_base;
    // Flattening starts at level 5 at the earliest, even when the setting names a lower level;
    // from there each level needs as much as the last.
    if (level >= 5 && level >= vars.flattening_level) return previousNeed;
    const float step = std::pow(static_cast<float>(vars.exponent), static_cast<float>(level - 3)) *
                       static_cast<float>(vars.level_increment);
    return previousNeed + static_cast<double>(step);
}

std::optional<int> PlayerLevelManager::HighestLevelReached(const XpLevelVariablesData& vars, int xp) {
    double sum = 0;
    double need = 0;
    for (int level = 2; level <= MAX_COMPUTED_LEVEL; ++level) {
        need = NextLevelNeed(vars, level, need);
        // A step of zero or less means the totals no longer rise, so no higher level would ever
        // stop the search.
        if (need <= 0) return MAX_COMPUTED_LEVEL;
        sum += need;
        // Requirements past the int range are not the game's: XP that no requirement inside it passes
        // is beyond the curve.
        if (sum >= static_cast<double>(std::numeric_limits<int>::max())) return std::nullopt;
        // XP equal to a total counts as reached. With needs of 100, 150 and 250 the totals are
        // 100, 250 and 500, so 250 XP passes level 3 and stops at 4, giving 3.
        if (ToInt(sum) > xp) return level - 1;
    }
    return std::nullopt;
}

// Returns the total XP from level 1 up to `target`, not the step for that level. The last level,
// its total and its step are kept together as a cache and must change together.
int PlayerLevelManager::GetRequiredXpForLevel(int target) {
    if (target == 1) return 0;
    if (target == lastCalculatedLevel) return RoundAsFloat(currentLevelXpSum);
    // One level down needs no loop, because the last step is still known and can be subtracted.
    if (target == lastCalculatedLevel - 1) return RoundAsFloat(currentLevelXpSum - nextLevelXpNeeded);

    Verbose("new loop, last calculated " + Str(lastCalculatedLevel) + ", target " + Str(target));
    // Earlier steps are not kept, so a target further down starts again from zero; a higher target
    // continues from the cached level.
    if (target < lastCalculatedLevel) {
        lastCalculatedLevel = 0;
        currentLevelXpSum = 0;
        nextLevelXpNeeded = 0;
    }
    double sum = currentLevelXpSum;
    double need = nextLevelXpNeeded;
    for (int level = lastCalculatedLevel + 1; level <= target; ++level) {
        need = NextLevelNeed(xpLevelVariables, level, need);
        sum += need;
        Verbose(" :: :: XP DEBUG :: :: LEVEL " + Str(level) + ": " + Str(RoundAsFloat(need)) + "/" +
                Str(RoundAsFloat(sum)));
    }
    currentLevelXpSum = sum;
    nextLevelXpNeeded = need;
    lastCalculatedLevel = target;
    return ToInt(sum);
}

int PlayerLevelManager::GetCurrentLevelXp() {
    const MasterDataSaver* s = MasterDataSaver::Instance();
    // Without a store the player counts as level 1, which requires 0 XP.
    return GetRequiredXpForLevel(s ? s->level : 1);
}

int PlayerLevelManager::GetNextLevelXp() {
    const MasterDataSaver* s = MasterDataSaver::Instance();
    return GetRequiredXpForLevel((s ? s->level : 1) + 1);
}

int PlayerLevelManager::GetLevelReward(int level) const {
    // Level 3 pays exactly the base. With base 10 and increment 5, level 2 pays 5, level 4 pays 15
    // and level 5 pays 20.
    return SaturatingAdd(xpLevelVariables.reward_base,
                         SaturatingMultiply(xpLevelVariables.reward_level_increment, SaturatingAdd(level, -3)));
}

int PlayerLevelManager::GetLevelUpReward() const {
    const MasterDataSaver* s = MasterDataSaver::Instance();
    return GetLevelReward((s ? s->level : 1) + 1);
}

// Only marks the next level as due and changes nothing in the store. It looks one level ahead, so
// XP for several levels needs a check after each registration.
void PlayerLevelManager::CheckForLevelUp() {
    MasterDataSaver* s = MasterDataSaver::Instance();
    if (!s) return;
    targetLevel = s->level + 1;
    const int required = GetRequiredXpForLevel(targetLevel);
    if (s->nXps >= required) {
        pendingLevelUp = true;
        Verbose("_____ level " + Str(targetLevel) + "current xp " + Str(s->nXps) + ", next level: " + Str(required));
    }
}

// Relies on the `targetLevel` left by `CheckForLevelUp`.
void PlayerLevelManager::RegisterLevelUp() {
    pendingLevelUp = false;
    // Sent before the level is raised, because `GetLevelUpReward` looks at the stored level plus
    // one; afterwards it would report the reward of the level after.
    AnalyticsManager::RegisterCustomEvent(
        "level_up", {engine::AnalyticsParameter::Integer("level", targetLevel),
                     engine::AnalyticsParameter::Integer("amount_collected", GetLevelUpReward())});
    if (MasterDataSaver* s = MasterDataSaver::Instance()) {
        s->level = targetLevel;
        s->saveDataToStoredSettings();
    }
}

void PlayerLevelManager::CalculateCurrentPlayerLevel() {
    MasterDataSaver* s = MasterDataSaver::Instance();
    if (!s) return;
    Verbose("::: ::: ::: PLAYER LEVEL " + Str(s->level) + " ,XP " + Str(s->nXps));

    // The search ends where the XP is covered; settings whose per-level need is zero or negative never
    // cover it, so the search also ends where the curve stops rising.
    int computed = 1;
    double need = 0;
    // With totals of 100, 250 and 500, 300 XP stops at k = 4 and gives level 3. `need` is tracked
    // separately because the total alone does not show that the curve went flat.
    for (int k = 2;; ++k) {
        need = NextLevelNeed(xpLevelVariables, k, need);
        const int required = GetRequiredXpForLevel(k);
        if (required >= s->nXps) {
            computed = k - 1;
            break;
        }
        if (need <= 0 || k >= MAX_COMPUTED_LEVEL) {
            engine::Log::Warning("PlayerLevelManager: the XP curve stops rising at level " + Str(k) +
                                 "; the level is placed there");
            computed = need <= 0 ? k - 1 : k;
            break;
        }
    }
    Verbose("BREAK AT " + Str(computed));
    if (computed == s->level) return;
    if (computed < s->level) {
        // The stored level was earned; a curve that puts it lower (changed settings) takes nothing back.
        engine::Log::Warning("PlayerLevelManager: the XP curve puts level " + Str(s->level) + " at level " +
                             Str(computed) + "; the stored level stays");
        return;
    }

    const int old = s->level;
    s->level = computed;
    // Levels gained pay their rewards.
    int tickets = 0;
    // Sums the reward of each level gained: going from 3 to 5 with base 10 and increment 5 pays 15
    // + 20 = 35 tickets.
    for (int l = old + 1; l <= computed; ++l) tickets = SaturatingAdd(tickets, GetLevelReward(l));
    s->nBingoTickets = SaturatingAdd(s->nBingoTickets, tickets);
    Verbose("::: ::: ::: PLAYER LEVEL UPDATED! FROM " + Str(old) + " to " + Str(computed));
    Verbose("::: ::: ::: PLAYER LEVEL tickets:  " + Str(tickets));
}

void PlayerLevelManager::Start() { StartTask(StartUp()); }

engine::Task PlayerLevelManager::StartUp() {
    // The instance is tested too, since the downloader may not exist yet when the wait begins.
    co_await engine::Until([] {
        const ServerDataDownloader* d = ServerDataDownloader::Instance();
        return d && d->dataLoadCompleted;
    });
    // A file that did not parse leaves the record empty: the curve then keeps its defaults.
    if (const auto& vars = ServerDataDownloader::Instance()->xpLevelVariablesData) xpLevelVariables = *vars;
    co_await engine::Until([] {
        const MasterDataSaver* s = MasterDataSaver::Instance();
        return s && s->loginCompleted;
    });
    // Has to come after both waits: earlier it would judge default settings or a store whose level
    // and XP are not loaded yet.
    CalculateCurrentPlayerLevel();
    std::string event = "sf3.1_player_level_loaded";
    AnalyticsManager::RegisterCustomEvent(event);
    // Set last, so whoever sees it finds the level already settled.
    isReady = true;
}
