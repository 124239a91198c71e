// What the round needs of the run around it: analytics, haptics, the player's switches, the player data
// store and the downloaded settings, and the features that come after the round (collections and the
// daily chest limit, tournaments, missions, rate-us, rewarded videos, tutorials). The round declares it;
// app/ implements it over the real managers and installs it through engine::Services; tests install one
// fake subclass. Every call has a neutral answer here, which is what a round gets when nothing is
// installed: it carries on without the feature.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/types.h"
#include "round/PowerUpType.h"

namespace engine {
class ScreenObject;
}
struct PlayerDataFields;
struct SettingsRecords;

struct RoundEventParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

// The round's totals the tournament scores.
struct TournamentRoundTotals {
    int selectedBet = 1;
    int cardCount = 0;
    int daubsTotal = 0;
    int bingos = 0;
    int jackpotScore = 0;
};

// The tutorials the pre-round screen shows and finishes.
class PreRoundTutorials {
  public:
    virtual ~PreRoundTutorials() = default;
    virtual bool IsPowerUpUseTutorialActive() const = 0;
    virtual bool IsPowerUpUseTutorialPending() const = 0;
    virtual bool IsPowerUpUnlockTutorialPending() const = 0;
    virtual bool IsBetIncreaseTutorialPending() const = 0;
    virtual bool IsBetAnd4CardsTutorialPending() const = 0;
    virtual void ShowBet2UnlockedTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) = 0;
    virtual void ShowBet3UnlockedTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) = 0;
    virtual void Show4CardsTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) = 0;
    virtual void ShowNewPowerupTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) = 0;
    virtual void ShowUsePowerUpsTutorial(engine::Vec2 middlePowerUpCardPosition, engine::Vec2 playButtonPosition,
                                         engine::ScreenObject* popupCanvas) = 0;
    virtual void DestroyActiveTutorialScreen() = 0;
    virtual void FinishUsePowerUpTutorial() = 0;
};

class RoundServices {
  public:
    virtual ~RoundServices() = default;

    // The installed services, or the neutral ones when none are.
    static RoundServices& Current();

    // Analytics: one named event with typed parameters, in order.
    virtual void LogEvent(const std::string& /*name*/, const std::vector<RoundEventParameter>& /*parameters*/) {}

    // Haptic feedback of the round.
    virtual void DaubFeedback() {}
    virtual void WrongDaubFeedback() {}
    virtual void BingoFeedback() {}

    // The player's switches (on when unknown).
    virtual bool IsSoundEnabled() { return true; }
    virtual bool IsVoiceEnabled() { return true; }
    virtual bool IsCardSwipeEnabled() { return true; }

    // The player data store: the live record (nullptr when there is none) and the one way to ask for a
    // save.
    virtual PlayerDataFields* PlayerRecord() { return nullptr; }
    virtual void SaveDataToStoredSettings() {}

    // The settings downloader: the loaded records and whether loading has completed.
    virtual const SettingsRecords* Settings() { return nullptr; }
    virtual bool DataLoadCompleted() { return false; }

    // Collections: the number in a collection id, the first incomplete collection (-1 when unknown),
    // completion, the collection whose completion awards a power-up, and the selected collection's
    // name, bingo icon and background colour on the bingo screen.
    virtual int GetCollectionIndex(const std::string&) { return -1; }
    virtual int GetFirstIncompleteCollectionIndex() { return -1; }
    virtual bool IsCollectionCompleted(const std::string&) { return false; }
    virtual std::optional<std::string> GetCollectionRequiredForPowerUp(PowerUpType) { return std::nullopt; }
    virtual std::string GetCollectionName(const std::string&) { return {}; }
    virtual std::string GetCollectionBingoIconSprite(const std::string&) { return {}; }
    virtual std::optional<engine::Color> GetCollectionBackgroundColor(const std::string&) { return std::nullopt; }

    // The daily chest limit: whether chests may be dealt, today's count and limit, the chests a round
    // opened, and one listener for the limit's reset (empty to remove it).
    virtual bool CanCollectChests() { return false; }
    virtual int GetCollectedChestCount() { return 0; }
    virtual int MaxChestsPerDay() { return 0; }
    virtual std::string ChestLimitCountdownText() { return {}; }
    virtual void SetOpenedChests(int) {}
    virtual void SetChestLimitResetListener(std::function<void()>) {}

    // Daily missions.
    virtual void RegisterPostBingoChestOpen(int) {}
    virtual void UpdatePostBingoProgress() {}
    virtual void RegisterCellDaub() {}
    virtual void RegisterNewBingo(int) {}
    virtual void RegisterPowerUpUsed() {}
    virtual void RegisterRoundCompleted(bool /*withPowerUps*/, int /*cardCount*/) {}
    // A collection piece crafted in the crafting popup.
    virtual void RegisterPieceCrafted() {}

    // Daily tournaments: the points the round collected, its score from its totals, and the after-round
    // tournament screen on `postBingoScreen`; false when the tournament does not show it (the round then
    // goes back to the lobby itself).
    virtual void SubmitCollectedTournamentPoints(int) {}
    virtual int CalculateTournamentRoundScore(const TournamentRoundTotals&) { return 0; }
    virtual bool ShowTournamentRoundScreen(engine::ScreenObject& /*postBingoScreen*/) { return false; }

    // Rate-us: the bingos of the last round.
    virtual void SetLastRoundBingosCount(int) {}

    // Rewarded videos of the play-with-power-ups kind.
    virtual bool IsPlayWithPowerupsVideoAvailable() { return false; }
    virtual bool IsPlayWithPowerupsVideoLoaded() { return false; }
    virtual bool HasPlayWithPowerupsVideosLeft() { return false; }
    virtual void ShowPlayWithPowerupsRewardedVideo(std::function<void(bool completed)>) {}
    virtual void PlayWithPowerupsVideoUsed() {}
    // The development build's line about the play-with-power-ups videos.
    virtual std::string PlayWithPowerupsVideoDebugText() { return {}; }

    // The tutorials of the pre-round screen, or nullptr when there are none.
    virtual PreRoundTutorials* Tutorials() { return nullptr; }
};
