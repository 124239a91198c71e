// The texts the lobby's tournament screens share: places, the time left, when a player last played,
// trophy classes, dates, and the clocks they are measured on.
#pragma once

#include <optional>
#include <string>

#include "platform/formats.h"
#include "platform/locale.h"

namespace tournament_texts {

// "st", "nd", "rd" for places 1, 2 and 3, "th" for every other place (11th, 21th, 22th).
std::string OrdinalSuffix(int place);
// The place and its suffix: "1st", "12th".
std::string Ordinal(int place);

// The time left as "1d 01h 01m" from one day on, else "1h 02m 05s"; a negative time reads as 0.
std::string CountdownText(double secondsLeft);

// The part of a backend name before the first "#" (the whole name without one).
std::string DisplayName(const std::string& playerName);

// What the player's own rows say for a player who has not chosen a name.
inline constexpr const char* UNNAMED_PLAYER_NAME = "You";

// The player's own label on every own row: the username's part before "#", else the row's name, else
// UNNAMED_PLAYER_NAME (a player who has not chosen a name; the backend's row is blank then too).
std::string OwnDisplayName(const std::string& rowName);

// What another player's rows say for a player who has not chosen a name. Never the player's id, which
// restores the player's account.
inline constexpr const char* NAMELESS_PLAYER_NAME = "Player";

// Another player's label on a row, a tooltip or a profile: the backend's name's part before "#", else
// NAMELESS_PLAYER_NAME.
std::string OtherDisplayName(const std::string& playerName);

// The trophy class of a standing in percent: 1 unique (at most 5), 2 gold (10), 3 silver (25),
// 4 bronze (50), 5 wood (anything else, also outside 0..100).
int TrophyClassOfPercent(int rankingPercent);

// A date-time text of the backend (read as universal time); nullopt when it does not parse.
std::optional<engine::DateTime> ParseBackendTime(const std::string& text);

// How long ago a player last played, for a tooltip or profile line. `lastPlay` and `now` are universal
// time; an age after `now` counts as none. Under an hour "N mins ago", under a day "N hours ago", else the
// local time of the play (universal time + `utcOffsetMinutes`). `onlineForm` gives the profile's
// "Last time:" line with the culture's day-first date; otherwise "Last seen: " with US English names.
std::string LastSeenText(engine::DateTime lastPlay, engine::DateTime now, int utcOffsetMinutes, bool onlineForm,
                         const engine::Culture& culture);
// The same from the row's text: empty when the text does not parse.
std::string LastSeenText(const std::string& playTime, bool onlineForm);

// A claim date as "MM/dd/yyyy" with the culture's date separator; empty when it does not parse.
std::string GalleryDate(const std::string& claimDate, const engine::Culture& culture);

// The server clock (universal time), or the device's universal time before the server time is known.
engine::DateTime ServerNow();
// The device's local time minus universal time, in whole minutes.
int DeviceUtcOffsetMinutes();

}  // namespace tournament_texts
