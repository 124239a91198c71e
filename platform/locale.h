// The device's culture: how numbers and dates are written for the player (group and decimal separators,
// the date separator, month names). Game code asks `CurrentCulture()`; the platform installs a `Locale`
// through the services, and without one the culture is US English.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Culture {
    std::string name = "en-US";
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
    std::string dateSeparator = "/";
    std::array<std::string, 12> monthNames{"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    std::array<std::string, 12> abbreviatedMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    static Culture EnUs() { return {}; }
    // The cultures the game knows by name ("en-US", "en-GB", "de-DE", "fr-FR", "es-ES", "it-IT", "pt-BR");
    // the name is matched without regard to case and with "_" for "-".
    static std::optional<Culture> Named(std::string_view name);
};

class Locale {
  public:
    virtual ~Locale() = default;
    virtual const Culture& CurrentCulture() const = 0;
};

// The installed locale's culture, or US English.
const Culture& CurrentCulture();

// A whole number with the culture's group separators and no decimals: 1260 -> "1,260" (en-US),
// "1.260" (de-DE).
std::string FormatGrouped(std::int64_t value, const Culture& culture);
std::string FormatGrouped(std::int64_t value);

}  // namespace engine
