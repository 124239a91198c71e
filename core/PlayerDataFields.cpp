/*
 * Fills and repairs the live player record from three sources: reset values, the server's replies
 * and the device's local copy. The server functions refuse a reply without a player ID and
 * otherwise overwrite live values; `ApplyLocalCopyWherePending` then puts back the parts whose
 * changes are still pending, so it has to run after them. `ApplyLocalCopy` takes the whole copy
 * through the same section table, without looking at flags. Small settings live as text slots
 * inside `otherDetailsStr`, and the text helpers for dates, booleans and integers decide what
 * counts as readable there. Nothing here saves or syncs.
 */
#include "core/PlayerDataFields.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "core/PendingChanges.h"
#include "platform/log.h"

// Clamps in place through pointers to the fields, so a counter added to the record is covered only
// once it joins this list. A level of 0 becomes 1, and a coin count of -5 becomes 0.
void PlayerDataFields::EnsurePropervalues() {
    if (level < 1) level = 1;
    for (int* counter :
         {&cardBingoed, &daubs, &cardsPlayed, &boostsUsed, &nXps, &nGems, &nCoins, &nBingoTickets, &nKeys, &nPowerUps,
          &singleDaub, &doubleDaub, &instantBingo, &coinBoost, &doubleXp, &treasureChest}) {
        *counter = MakeNonNegative(*counter);
    }
}

// Fields not named here keep their current values, among them `roundsPlayed`, `otherDetailsStr`,
// the missions and the login state.
void PlayerDataFields::resetAllDataToDefaultValue() {
    playerID.clear();
    devIdentifier.clear();
    level = 1;
    cardBingoed = 0;
    daubs = 0;
    cardsPlayed = 0;
    boostsUsed = 0;
    nXps = 0;
    nGems = 50;
    nCoins = 2000;
    nBingoTickets = 100;
    nKeys = 35;
    nPowerUps = 35;
    singleDaub = 7;
    doubleDaub = 7;
    instantBingo = 7;
    coinBoost = 7;
    treasureChest = 7;
    doubleXp = 0;
    bonusConsumeDateTimeAsStr = "2/22/2016 2:22:22 PM";
    purchaseInfo.clear();
}

// The text is parsed again on every call, so a new `otherDetailsStr` from the local copy takes
// effect without any cache to refresh.
std::string PlayerDataFields::GetOtherDetails(int index) const { return OtherDetails(otherDetailsStr).GetValue(index); }

void PlayerDataFields::SetOtherDetails(int index, const std::string& value) {
    OtherDetails details(otherDetailsStr);
    // The stored text is replaced only when the slot accepted the value; a refused value leaves it
    // as it was.
    if (details.SetValue(index, value)) otherDetailsStr = details.GetDetails();
}

namespace {

// Positions inside a stored text: renumbering them would misread records already saved. The
// rate-us values take slots 4 to 7.
constexpr int kLimitedRoomDateSlot = 0;
constexpr int kLimitedAwardSlot = 1;
constexpr int kRateUsFirstSlot = 4;
constexpr int kRateUsCount = 4;

// The casts matter because the character functions are undefined for negative `char` values. A
// text of blanks only gives an empty string, as `begin` runs up to `end`.
std::string Trimmed(const std::string& s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    return s.substr(begin, end - begin);
}

// Leaves `out` untouched on failure. " TRUE " is read as true, while "1" and an empty text are
// refused.
bool ParseBoolText(const std::string& text, bool& out) {
    std::string t = Trimmed(text);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") out = true;
    else if (t == "false") out = false;
    else return false;
    return true;
}

}  // namespace

void PlayerDataFields::SetLimitedRoomStartDate(std::chrono::sys_seconds date) {
    SetOtherDetails(kLimitedRoomDateSlot, FormatInvariantDateTime(date));
}

std::chrono::sys_seconds PlayerDataFields::GetLimitedRoomStartDate() const {
    const std::string slot = GetOtherDetails(kLimitedRoomDateSlot);
    // The fallback below is not written to the slot, so an unreadable slot gives a later date on
    // later calls and a warning each time.
    if (auto date = ParseInvariantDateTime(slot)) return *date;
    engine::Log::Warning("limited room start date '" + slot + "' is not a date-time");
    return AddOneYear(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

void PlayerDataFields::SetLimitedAwardClaimed(bool claimed) {
    SetOtherDetails(kLimitedAwardSlot, claimed ? "True" : "False");
}

// Not const, because a slot that holds no boolean is rewritten as "False" and then reads cleanly
// the next time.
bool PlayerDataFields::IsLimitedAwardClaimed() {
    bool claimed = false;
    if (ParseBoolText(GetOtherDetails(kLimitedAwardSlot), claimed)) return claimed;
    SetOtherDetails(kLimitedAwardSlot, "False");
    return false;
}

void PlayerDataFields::SetRateusData(int index, int value) {
    // The range check keeps a wrong index from reaching a slot that belongs to another setting;
    // index 3, the last one, maps to slot 7.
    if (index < 0 || index >= kRateUsCount) return;
    SetOtherDetails(kRateUsFirstSlot + index, std::to_string(value));
}

int PlayerDataFields::GetRateusData(int index) {
    if (index < 0 || index >= kRateUsCount) return 0;
    int value = 0;
    // An unreadable slot is reset to "0" here, which is why this getter changes the record.
    if (ParseInt32Text(GetOtherDetails(kRateUsFirstSlot + index), value)) return value;
    SetOtherDetails(kRateUsFirstSlot + index, "0");
    return 0;
}

std::string FormatInvariantDateTime(std::chrono::sys_seconds time) {
    using namespace std::chrono;
    // Rounding down instead of toward zero keeps the time of day non-negative for dates before
    // 1970.
    const sys_days day = floor<days>(time);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> clock{time - day};
    const int hour24 = static_cast<int>(clock.hours().count());
    // The 12-hour clock has no hour 0: 0 becomes 12 (AM), 12 stays 12 (PM) and 13 becomes 1 (PM).
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    std::ostringstream out;
    out << static_cast<unsigned>(ymd.month()) << '/' << static_cast<unsigned>(ymd.day()) << '/'
        << static_cast<int>(ymd.year()) << ' ' << hour12 << ':';
    // Only minutes and seconds are padded; month, day and hour are not, as in "2/3/2016 1:05:09
    // PM".
    auto two = [&out](long long v) { out << (v < 10 ? "0" : "") << v; };
    two(clock.minutes().count());
    out << ':';
    two(clock.seconds().count());
    out << (hour24 < 12 ? " AM" : " PM");
    return out.str();
}

// Walks the text once with a shared position that both lambdas advance. Any mismatch gives an
// empty result, never a partly read date.
std::optional<std::chrono::sys_seconds> ParseInvariantDateTime(const std::string& text) {
    using namespace std::chrono;
    const std::string t = Trimmed(text);
    std::size_t pos = 0;
    // Reads one to `maxDigits` digits and fails on none. The limit also keeps the sum far from
    // overflow, and a longer number fails at the separator expected next.
    auto number = [&](int maxDigits, int& out) {
        std::size_t start = pos;
        out = 0;
        while (pos < t.size() && pos - start < static_cast<std::size_t>(maxDigits) &&
               std::isdigit(static_cast<unsigned char>(t[pos]))) {
            out = out * 10 + (t[pos] - '0');
            ++pos;
        }
        return pos > start;
    };
    auto expect = [&](char c) {
        if (pos < t.size() && t[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };
    int month = 0, dayOfMonth = 0, yearNumber = 0, hour = 0, minute = 0, second = 0;
    // The `||` chain stops at the first failure and fixes the reading order. A year may have fewer
    // than four digits and is taken literally, so "16" is the year 16.
    if (!number(2, month) || !expect('/') || !number(2, dayOfMonth) || !expect('/') || !number(4, yearNumber) ||
        !expect(' ') || !number(2, hour) || !expect(':') || !number(2, minute) || !expect(':') || !number(2, second)) {
        return std::nullopt;
    }
    // Everything after the seconds has to be the mark, so trailing text is refused; the blank
    // before the mark is optional.
    std::string mark = Trimmed(t.substr(pos));
    for (char& c : mark) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (mark == "AM" || mark == "PM") {
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 2 PM becomes 14. Without a mark the hour is left as
        // a 24-hour value and checked below.
        hour = hour % 12 + (mark == "PM" ? 12 : 0);
    } else if (!mark.empty()) {
        return std::nullopt;
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const year_month_day ymd{year{yearNumber}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(dayOfMonth)}};
    // Refuses dates that fit the digit pattern but are not in the calendar, such as 2/30 or month
    // 0, before the conversion to a day count.
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd} + hours{hour} + minutes{minute} + seconds{second};
}

std::chrono::sys_seconds AddOneYear(std::chrono::sys_seconds time) {
    using namespace std::chrono;
    const sys_days day = floor<days>(time);
    year_month_day next = year_month_day{day} + years{1};
    // Adding a year keeps month and day, so 2/29/2024 gives the invalid 2/29/2025; the last day of
    // that month, 2/28/2025, replaces it. The time of day is carried over unchanged.
    if (!next.ok()) next = year_month_day_last{next.year(), month_day_last{next.month()}};
    return sys_days{next} + (time - day);
}

bool ParseInt32Text(const std::string& text, int& out) {
    std::string t = Trimmed(text);
    if (t.empty()) return false;
    // A leading sign is skipped for the digit check only; a sign with no digits after it is
    // refused.
    std::size_t digits = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (digits == t.size()) return false;
    for (std::size_t i = digits; i < t.size(); ++i) {
        // One foreign character refuses the whole text, so "12.5" and "1,000" fail instead of
        // being read up to the first odd character.
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    }
    long long value = std::strtoll(t.c_str(), nullptr, 10);  // stops at LLONG_MIN/MAX on overflow
    // "3000000000" fits the wider type and is held at 2147483647 here. `out` is written only on
    // success.
    if (value > INT_MAX) out = INT_MAX;
    else if (value < INT_MIN) out = INT_MIN;
    else out = static_cast<int>(value);
    return true;
}

namespace {

// Parses into a temporary so that a refused text leaves the live counter alone.
void CopyCounterText(const std::string& text, int& field) {
    int value = 0;
    if (ParseInt32Text(text, value)) field = value;
}

}  // namespace

bool ApplyServerPlayerRecord(PlayerDataFields& f, const UserRequest::UserRequestData& info) {
    if (info.playerID.empty()) return false;
    // Negative numbers pass through: "-3" lands in the level as it is, and it is
    // `EnsurePropervalues` that raises it to 1.
    CopyCounterText(info.level, f.level);
    CopyCounterText(info.cardBingoed, f.cardBingoed);
    CopyCounterText(info.daubs, f.daubs);
    CopyCounterText(info.cardsPlayed, f.cardsPlayed);
    CopyCounterText(info.nXps, f.nXps);

    // From here on values are assigned without a check, so an empty text or a zero in the record
    // replaces the live value. Changes the server has not taken yet are overwritten too, until
    // `ApplyLocalCopyWherePending` restores them.
    f.bonusConsumeDateTimeAsStr = info.bonusConsumeDateTimeAsStr;
    f.purchaseInfo = info.purchaseInfo;
    f.roundsPlayed = info.roundsPlayed;
    f.privacyPolicyAccepted = info.privacyPolicyAccepted;
    f.chestsCollectedCount = info.chestsCollectedCount;
    f.chestTreasuresLastResetTime = info.chestTreasuresLastResetTime;
    f.dailyMissionsTime = info.dailyMissionsTime;
    f.mysteryBoxesTime = info.mysteryBoxesTime;
    f.hourlyBonusTime = info.hourlyBonusTime;
    f.checkedMigrationUI = info.checkedMigrationUI;
    f.updatedQuorrin = info.updatedQuorrin;
    f.selectedCollectionId = info.selectedCollectionId;
    f.selectedRoom = info.selectedRoom;
    f.payer = info.payer;
    f.freeCoinsTime = info.freeCoinsTime;
    f.playWithPowerupsTime = info.playWithPowerupsTime;
    f.freeTicketsTime = info.freeTicketsTime;

    f.rateUsPopupInstance = info.rateUsPopup.activeId;
    f.rateUsPopupAcceptedTime = info.rateUsPopup.accepted;

    f.vgdData = info.vgd;
    f.rewardedVideosCountData = info.usedRewardVideoCount;
    f.dailyTournamentStatsData = info.dailyTournament;
    f.salesData = info.sales;
    f.settingsData = info.gameSettings;
    f.powerupsData = info.powerups;
    f.surveysData = info.surveys;
    return true;
}

bool IsMigrationPending(const PlayerDataFields& f) {
    // Either sign is enough: a filled `updatedQuorrin` with `checkedMigrationUI` still 0 leaves
    // the migration pending. The word "null" sent as text counts as empty.
    return f.updatedQuorrin.empty() || f.updatedQuorrin == "null" || f.checkedMigrationUI == 0;
}

bool ApplyServerScore(PlayerDataFields& f, const ScoreFetch& info) {
    // True means that the reply named a player, not that all three amounts were readable; an
    // unreadable one keeps its live value.
    if (info.playerID.empty()) return false;
    CopyCounterText(info.nGems, f.nGems);
    CopyCounterText(info.nCoins, f.nCoins);
    CopyCounterText(info.nBingoTickets, f.nBingoTickets);
    return true;
}

namespace {

// The missions, day counters, claimed flags and keys, shared by the server and the local copy.
template <class Source>
void CopyMissions(UserRequest::DailyMissionsData& to, const Source& from) {
    // Source types are matched by member name alone, so renaming one of these in either type stops
    // the build. Members of the target not listed here keep their values.
    to.activeDailyMission1 = from.activeDailyMission1;
    to.activeDailyMission2 = from.activeDailyMission2;
    to.activeDailyMission3 = from.activeDailyMission3;
    to.dailyRoundsCompleted = from.dailyRoundsCompleted;
    to.dailyTotalBingos = from.dailyTotalBingos;
    to.dailyDaubedCells = from.dailyDaubedCells;
    to.dailyUsedPowerUps = from.dailyUsedPowerUps;
    to.dailyCraftedPieces = from.dailyCraftedPieces;
    to.dailyOpenedChests = from.dailyOpenedChests;
    to.dailyCollectedHourlyBonus = from.dailyCollectedHourlyBonus;
    to.dailyRoundsWithPowerUps = from.dailyRoundsWithPowerUps;
    to.dailyRoundsWith4Cards = from.dailyRoundsWith4Cards;
    to.claimed = from.claimed;
    to.dailyMissionsKeys = from.dailyMissionsKeys;
}

}  // namespace

// The matching `dailyMissionsTime` and `mysteryBoxesTime` are set by `ApplyServerPlayerRecord`, so
// both calls are needed to refresh the missions state.
bool ApplyServerDailyMissions(PlayerDataFields& f, const PlayerDailyMissionsData& info) {
    if (info.playerID.empty()) return false;
    CopyMissions(f.dailyMissionsData, info);
    return true;
}

namespace {

using Copy = LocalPlayerDataContainer;

// The parts of the record that a participant's flags stand for: while any of its flags is raised, the
// device's values of that part win over a fetched copy. The rest of the record has no flag of its own;
// it goes with every player and score update.
struct PendingSection {
    // One raised flag brings over the whole section, not just the field the flag is named after.
    std::vector<const char*> flags;
    // A plain function pointer suffices because the lambdas in the table capture nothing.
    void (*apply)(PlayerDataFields& f, const Copy& c);
};

using N = PendingFlagNames;

// No two entries write the same field, so their order does not matter. Keep it that way: an
// overlapping entry would carry over values whose own flag is not raised.
const PendingSection kPendingSections[] = {
    {{N::CHEST_COUNT}, [](PlayerDataFields& f, const Copy& c) { f.chestsCollectedCount = c.chestsCollectedCount; }},
    {{N::CHEST_TIME_RESET},
     [](PlayerDataFields& f, const Copy& c) { f.chestTreasuresLastResetTime = c.chestTreasuresLastResetTime; }},
    {{N::MISSIONS_RESET, N::MISSIONS_PROGRESS, N::BOXES_RESET, N::BOXES_KEY},
     [](PlayerDataFields& f, const Copy& c) {
         // Times and counters move together, so day counters from the device never stand beside a
         // reset time from the server.
         f.dailyMissionsTime = c.dailyMissionsTime;
         f.mysteryBoxesTime = c.mysteryBoxesTime;
         CopyMissions(f.dailyMissionsData, c.dailyMissionsData);
     }},
    {{N::GUARANTEED_DAUBS},
     [](PlayerDataFields& f, const Copy& c) {
         // Copied member by member because `roundsPlayedWith4Cards` belongs to the daub speed
         // entry below; assigning all of `vgd` would bring it along without its flag.
         f.vgdData.roundsWithoutBingoCount = c.vgd.roundsWithoutBingoCount;
         f.vgdData.activeInstanceId = c.vgd.activeInstanceId;
         f.vgdData.guaranteedDaubsRoundsCount = c.vgd.guaranteedDaubsRoundsCount;
     }},
    {{N::DAUB_SPEED},
     [](PlayerDataFields& f, const Copy& c) { f.vgdData.roundsPlayedWith4Cards = c.vgd.roundsPlayedWith4Cards; }},
    {{N::VIDEOS_DATA, N::VIDEOS_FREE_COINS_RESET, N::VIDEOS_POWERUPS_RESET, N::VIDEOS_FREE_TICKETS_RESET},
     [](PlayerDataFields& f, const Copy& c) {
         f.rewardedVideosCountData.freeCoins = c.usedRewardVideoCount.freeCoins;
         f.rewardedVideosCountData.playWithPowerups = c.usedRewardVideoCount.playWithPowerups;
         f.rewardedVideosCountData.freeTickets = c.usedRewardVideoCount.freeTickets;
         f.freeCoinsTime = c.freeCoinsTime;
         f.playWithPowerupsTime = c.playWithPowerupsTime;
         f.freeTicketsTime = c.freeTicketsTime;
     }},
    {{N::GAME_SETTINGS}, [](PlayerDataFields& f, const Copy& c) { f.settingsData = c.gameSettings; }},
    {{N::SELECTED_POWERUPS},
     [](PlayerDataFields& f, const Copy& c) {
         // When the copy does not mark the selection as present, the live one stays instead of
         // being replaced by an empty list. The unlocked power-ups and opened surveys follow the
         // same rule.
         if (c.hasSelectedPowerups) f.powerupsData.selected_powerups = c.powerups.selected_powerups;
     }},
    {{N::UNLOCKED_POWERUPS},
     [](PlayerDataFields& f, const Copy& c) {
         if (c.hasUnlockedPowerups) f.powerupsData.unlocked_powerups = c.powerups.unlocked_powerups;
     }},
    {{N::OPENED_SURVEYS},
     [](PlayerDataFields& f, const Copy& c) {
         if (c.hasOpenedSurveysIds) f.surveysData.opened_surveys_ids = c.surveys.opened_surveys_ids;
     }},
    {{N::RATE_US_INSTANCE}, [](PlayerDataFields& f, const Copy& c) { f.rateUsPopupInstance = c.rateUsPopup.activeId; }},
    {{N::RATE_US_ACCEPTED},
     [](PlayerDataFields& f, const Copy& c) { f.rateUsPopupAcceptedTime = c.rateUsPopup.accepted; }},
    {{N::SALES_DATA, N::SALES_WP_START, N::SALES_WP_PURCHASED, N::SALES_DB_START, N::SALES_DB_PURCHASED,
      N::SALES_DB_POPUP},
     [](PlayerDataFields& f, const Copy& c) { f.salesData = c.sales; }},
};

}  // namespace

// Fields the copy does not supply here keep their values, for instance `playerID`, `payer` and
// `updatedQuorrin`.
void ApplyLocalCopy(PlayerDataFields& f, const LocalPlayerDataContainer& c) {
    f.playerUsername = c.playerUsername;
    f.avatarIndex = c.playerAvatarId;
    f.level = c.level;
    f.daubs = c.daubs;
    f.cardsPlayed = c.cardsPlayed;
    f.roundsPlayed = c.roundsPlayed;
    f.nXps = c.nXps;
    f.nGems = c.nGems;
    f.nCoins = c.nCoins;
    f.nBingoTickets = c.nBingoTickets;
    f.cardBingoed = c.cardBingoed;
    f.selectedCollectionId = c.selectedCollectionId;
    f.selectedRoom = c.selectedRoom;
    f.privacyPolicyAccepted = c.privacyPolicyAccepted;
    f.checkedMigrationUI = c.checkedMigrationUI;
    f.bonusConsumeDateTimeAsStr = c.bonusConsumeDateTimeAsStr;
    f.purchaseInfo = c.purchaseInfo;
    f.otherDetailsStr = c.otherDetailsStr;
    f.updatePendingTournamentPoints = c.updatePendingTournamentPoints;
    // Only these two members are taken; the rest of the collections reply around them is left
    // alone.
    f.collectionsProgressData.info.collections_progress = c.collectionsProgress.collections_progress;
    f.collectionsProgressData.info.completedCollections = c.collectionsProgress.completedCollections;
    f.materialsData.info = c.materialsData;
    // Every section is applied whatever its flags say, since here the copy as a whole wins.
    for (const PendingSection& section : kPendingSections) section.apply(f, c);
}

// With only the daub speed flag raised, `roundsPlayedWith4Cards` comes from the device while the
// other `vgdData` members stay as fetched.
void ApplyLocalCopyWherePending(PlayerDataFields& f, const LocalPlayerDataContainer& c, const PendingChanges& pending) {
    for (const PendingSection& section : kPendingSections) {
        if (std::any_of(section.flags.begin(), section.flags.end(),
                        [&pending](const char* flag) { return pending.IsRaised(flag); }))
            section.apply(f, c);
    }
}
