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

    // The culture's own money: its symbol and decimal digits.
    std::string currencySymbol = "$";
    int currencyDecimalDigits = 2;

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

// A currency by its ISO 4217 code: the symbol and the decimal digits of the locale that uses it.
struct Currency {
    std::string isoCode;
    std::string symbol;
    int decimalDigits = 2;
};
// The currencies the game knows ("USD", "EUR", "GBP", "JPY", "KRW", "BRL", "INR", ... ; case ignored);
// nullopt for any other code.
std::optional<Currency> CurrencyByIsoCode(std::string_view isoCode);
// A money amount: the currency's symbol before the amount, rounded half away from zero to the
// currency's digits, with the culture's group and decimal separators: 1234.5 USD in de-DE "$1.234,50".
std::string FormatCurrency(double amount, const Currency& currency, const Culture& culture);

}  // namespace engine
