// What the daily missions' popup and the after-round summary share in how a mission's row looks.
#pragma once

#include <algorithm>
#include <string>

#include "platform/ui.h"

namespace mission_rows {

inline constexpr engine::Color kRow{0.24f, 0.19f, 0.48f, 1};
inline constexpr engine::Color kRowReached{0.55f, 0.42f, 0.12f, 1};
inline constexpr engine::Color kBarBack{0.1f, 0.08f, 0.22f, 1};
inline constexpr engine::Color kBarFill{0.35f, 0.85f, 0.4f, 1};
inline constexpr engine::Color kClaim{0.3f, 0.8f, 0.3f, 1};
inline constexpr engine::Color kTicket = engine::Color::White();
// The mystery boxes' key.
inline constexpr engine::Color kKey{0.98f, 0.84f, 0.2f, 1};

inline std::string Progress(int current, int total) { return std::to_string(current) + "/" + std::to_string(total); }

// The share of the target reached; a target of 0 or less counts as 1.
inline float Fill(int current, int total) {
    return std::clamp(static_cast<float>(current) / static_cast<float>(total > 0 ? total : 1), 0.0f, 1.0f);
}

inline engine::Text* Label(engine::ScreenObject* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                           const std::string& text, float fontSize) {
    engine::Text* t = engine::MakeText(parent, name, at, size, text, fontSize);
    t->color = engine::Color::White();
    return t;
}

}  // namespace mission_rows
