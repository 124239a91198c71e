// What the daily missions and the mystery boxes share in keeping their cycle: the forms a cycle's start
// travels in, and asking the player's record to save.
#pragma once

#include <optional>
#include <string>

#include "core/MasterDataSaver.h"
#include "platform/formats.h"

namespace cycle_record {

inline std::string LogTime(engine::DateTime time) {
    return engine::formats::FormatDateTime(time, engine::formats::kDashed);
}

inline void AskForSave() {
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
}

// Both forms the cycle start travels in: the one this game sends and the server clock's.
inline std::optional<engine::DateTime> ParseStartTime(const std::string& text) {
    if (auto t = engine::formats::ParseDateTime(text, engine::formats::kDashed)) return t;
    if (auto t = engine::formats::ParseDateTime(text, engine::formats::kServerTime)) return t;
    return engine::formats::ParseDateTimeGeneral(text);
}

}  // namespace cycle_record
