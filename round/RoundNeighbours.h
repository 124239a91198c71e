// The round's calls into features outside the round: analytics, haptics, the player's switches,
// collections, daily missions, the daily chest limit, tournaments, rate-us, the player data store and
// the downloaded settings. Each is one function slot. An empty slot reaches the real manager's
// instance where one exists; without an instance (or where the feature is not built yet: the switches
// and the settings downloader) the round carries on without it and a query answers its default.
// Tests put fakes in the slots.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "round/PowerUpType.h"

struct PlayerDataFields;
struct SettingsRecords;

struct RoundEventParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

class RoundNeighbours {
public:
    // Analytics facade: one named event with typed parameters, in order.
    static inline std::function<void(const std::string&, const std::vector<RoundEventParameter>&)> logEvent;

    // Haptic feedback of the round.
    static inline std::function<void()> daubFeedback;
    static inline std::function<void()> wrongDaubFeedback;
    static inline std::function<void()> bingoFeedback;

    // The player's switches (default on when unknown: sound, card swipe).
    static inline std::function<bool()> isSoundEnabled;
    static inline std::function<bool()> isCardSwipeEnabled;

    // Collections: the number in a collection id, the first incomplete collection (-1 when unknown),
    // completion, and the collection whose completion awards a power-up.
    static inline std::function<int(const std::string&)> getCollectionIndex;
    static inline std::function<int()> getFirstIncompleteCollectionIndex;
    static inline std::function<bool(const std::string&)> isCollectionCompleted;
    static inline std::function<std::optional<std::string>(PowerUpType)> getCollectionRequiredForPowerUp;

    // Daily missions.
    static inline std::function<void(int)> registerPostBingoChestOpen;
    static inline std::function<void()> updatePostBingoProgress;
    static inline std::function<void()> registerCellDaub;
    static inline std::function<void(int)> registerNewBingo;

    // Daily chest limit.
    static inline std::function<void(int)> setOpenedChests;
    static inline std::function<bool()> canCollectChests;

    // Daily tournaments and rate-us.
    static inline std::function<void(int)> submitCollectedTournamentPoints;
    static inline std::function<void(int)> setLastRoundBingosCount;

    // The player data store: the live record and the one way to ask for a save. Unset, they reach
    // the store's instance.
    static inline std::function<PlayerDataFields*()> playerRecord;
    static inline std::function<void()> saveDataToStoredSettings;

    // The settings downloader: the loaded records and whether loading has completed.
    static inline std::function<const SettingsRecords*()> settingsRecords;
    static inline std::function<bool()> dataLoadCompleted;

    // --- Calls as the round makes them; each is a no-op (or its default) while its slot is empty ---
    static void LogEvent(const std::string& name, const std::vector<RoundEventParameter>& parameters);
    static void DaubFeedback();
    static void WrongDaubFeedback();
    static void BingoFeedback();
    static bool IsSoundEnabled();
    static bool IsCardSwipeEnabled();
    static int GetCollectionIndex(const std::string& collectionId);
    static int GetFirstIncompleteCollectionIndex();
    static bool IsCollectionCompleted(const std::string& collectionId);
    static std::optional<std::string> GetCollectionRequiredForPowerUp(PowerUpType type);
    static void RegisterPostBingoChestOpen(int chests);
    static void UpdatePostBingoProgress();
    static void RegisterCellDaub();
    static void RegisterNewBingo(int count);
    static void SetOpenedChests(int chests);
    static bool CanCollectChests();
    static void SubmitCollectedTournamentPoints(int points);
    static void SetLastRoundBingosCount(int bingos);
    static PlayerDataFields* PlayerRecord();
    static void SaveDataToStoredSettings();
    static const SettingsRecords* Settings();
    static bool DataLoadCompleted();

    // Every slot emptied (tests call it at the end).
    static void Reset();
};
