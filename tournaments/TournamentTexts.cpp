/*
 * Turns raw tournament values such as places, seconds, player names and backend date texts into
 * display strings. The LastSeenText that takes a text parses it, reads the clock and the UTC
 * offset, and passes them to the overload that takes them as arguments, so the wording itself
 * depends on no clock. Texts that do not parse and services that are absent lead to empty or
 * default results.
 */
#include "tournaments/TournamentTexts.h"

#include <cmath>
#include <cstdio>

#include "core/MasterDataSaver.h"
#include "core/ServerTimeManager.h"
#include "platform/device.h"
#include "platform/services.h"
#include "tournaments/TournamentRecords.h"

namespace tournament_texts {

namespace {

// Pads to at least two digits, so 5 gives "05"; longer values keep all their digits.
std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

// "4:05 PM" (with `spaced`) or "4:05PM".
std::string TwelveHourTime(engine::DateTime t, bool spaced) {
    // Hours 0 and 12 both leave remainder 0 and read as 12: 00:05 becomes 12:05 AM, 15:00 becomes
    // 3:00 PM.
    const int hour = t.Hour() % 12 == 0 ? 12 : t.Hour() % 12;
    return std::to_string(hour) + ":" + TwoDigits(t.Minute()) + (spaced ? " " : "") + (t.Hour() < 12 ? "AM" : "PM");
}

}  // namespace

std::string OrdinalSuffix(int place) {
    switch (place) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

std::string Ordinal(int place) { return std::to_string(place) + OrdinalSuffix(place); }

std::string CountdownText(double secondsLeft) {
    // Rounds down, so the text does not promise more time than is left: 3725.9 becomes 3725 and
    // reads "1h 02m 05s".
    const auto t = static_cast<long long>(std::floor(std::max(0.0, secondsLeft)));
    // Only the hours beyond whole days: 90061 seconds leave 3661 after one day, hence "1d 01h
    // 01m".
    const long long hours = t % 86400 / 3600;
    const long long minutes = t % 3600 / 60;
    // Exactly one day left already reads in days.
    if (t >= 86400)
        return std::to_string(t / 86400) + "d " + TwoDigits(static_cast<int>(hours)) + "h " +
               TwoDigits(static_cast<int>(minutes)) + "m";
    return std::to_string(hours) + "h " + TwoDigits(static_cast<int>(minutes)) + "m " +
           TwoDigits(static_cast<int>(t % 60)) + "s";
}

std::string DisplayName(const std::string& playerName) { return playerName.substr(0, playerName.find('#')); }

std::string OwnDisplayName(const std::string& rowName) {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    // Without a store the username counts as empty, and the row's name is tried next.
    const std::string username = DisplayName(store ? store->playerUsername : std::string());
    if (!username.empty()) return username;
    const std::string name = DisplayName(rowName);
    return name.empty() ? UNNAMED_PLAYER_NAME : name;
}

std::string OtherDisplayName(const std::string& playerName) {
    const std::string name = DisplayName(playerName);
    return name.empty() ? NAMELESS_PLAYER_NAME : name;
}

int TrophyClassOfPercent(int rankingPercent) { return TournamentLeaderboardData::RangeOfPercent(rankingPercent); }

std::optional<engine::DateTime> ParseBackendTime(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return engine::formats::ParseDateTimeGeneral(text);
}

std::string LastSeenText(engine::DateTime lastPlay, engine::DateTime now, int utcOffsetMinutes, bool onlineForm,
                         const engine::Culture& culture) {
    const std::string lead = onlineForm ? "Last time:" : "Last seen: ";
    const double seconds = std::max(0.0, (now - lastPlay).TotalSeconds());
    // The casts cut off fractions: 59 seconds read "0 mins ago" and 7199 seconds read "1 hours
    // ago".
    if (seconds < 3600) return lead + std::to_string(static_cast<long long>(seconds / 60)) + " mins ago";
    if (seconds < 86400) return lead + std::to_string(static_cast<long long>(seconds / 3600)) + " hours ago";
    // The offset goes in before day, month and hour are read, because it can move the date: 23:30
    // with an offset of 60 is 00:30 on the next day.
    const engine::DateTime local = lastPlay + engine::TimeSpan::FromMinutes(utcOffsetMinutes);
    if (onlineForm)
        return lead + TwoDigits(local.Day()) + " " + culture.monthNames[local.Month() - 1] + " at " +
               TwelveHourTime(local, false);
    // This form ignores the `culture` argument.
    const engine::Culture us = engine::Culture::EnUs();
    return lead + us.monthNames[local.Month() - 1] + " " + TwoDigits(local.Day()) + " at " +
           TwelveHourTime(local, true);
}

std::string LastSeenText(const std::string& playTime, bool onlineForm) {
    const std::optional<engine::DateTime> played = ParseBackendTime(playTime);
    if (!played) return {};
    return LastSeenText(*played, ServerNow(), DeviceUtcOffsetMinutes(), onlineForm, engine::CurrentCulture());
}

std::string GalleryDate(const std::string& claimDate, const engine::Culture& culture) {
    const std::optional<engine::DateTime> date = ParseBackendTime(claimDate);
    if (!date) return {};
    const std::string& sep = culture.dateSeparator;
    return TwoDigits(date->Month()) + sep + TwoDigits(date->Day()) + sep + std::to_string(date->Year());
}

engine::DateTime ServerNow() {
    // A clock that exists but is not ready yet is passed over for the device's time.
    if (const ServerTimeManager* clock = ServerTimeManager::Instance(); clock && clock->isReady)
        return clock->serverTime;
    if (const auto* device = engine::Services::Get<engine::Device>()) return device->UtcNow();
    return {};
}

int DeviceUtcOffsetMinutes() {
    const auto* device = engine::Services::Get<engine::Device>();
    if (!device) return 0;
    // The two clock readings are taken one after the other, so their difference can miss a whole
    // minute slightly; rounding turns 119.999 into 120 where a plain cast would give 119.
    return static_cast<int>(std::lround((device->LocalNow() - device->UtcNow()).TotalMinutes()));
}

}  // namespace tournament_texts
