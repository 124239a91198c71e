/*
 * Writes whole numbers and money amounts with a culture's separators, and looks up cultures and
 * currencies in fixed tables. Both lookups bring the given text to one spelling and then need an
 * exact match, so a bare "en" gives nullopt. The installed Locale is asked again at each call.
 * FormatCurrency groups the whole part with FormatGrouped and adds fraction, symbol and sign
 * itself.
 */
#include "platform/locale.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/services.h"

namespace engine {

namespace {

// Turns "pt_BR" into "pt-br", so the names compared in Named must be lower case with a hyphen. The
// unsigned char cast is needed because tolower is undefined for most negative values.
std::string Normalised(std::string_view name) {
    std::string out;
    for (char c : name) out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Sets the euro and leaves currencyDecimalDigits at its default of 2, so a culture with other
// money must overwrite currencySymbol afterwards, as pt-BR does.
Culture Make(std::string name, std::string group, std::string decimal, std::string date,
             std::array<std::string, 12> months, std::array<std::string, 12> shortMonths) {
    Culture c;
    c.currencySymbol = "\u20AC";
    c.name = std::move(name);
    c.groupSeparator = std::move(group);
    c.decimalSeparator = std::move(decimal);
    c.dateSeparator = std::move(date);
    c.monthNames = std::move(months);
    c.abbreviatedMonthNames = std::move(shortMonths);
    return c;
}

}  // namespace

std::optional<Culture> Culture::Named(std::string_view name) {
    const std::string n = Normalised(name);
    if (n == "en-us") return EnUs();
    if (n == "en-gb") {
        Culture c = EnUs();
        c.name = "en-GB";
        c.currencySymbol = "\u00A3";
        return c;
    }
    if (n == "de-de")
        return Make("de-DE", ".", ",", ".",
                    {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
                     "November", "Dezember"},
                    {"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."});
    if (n == "fr-fr")
        // The narrow no-break space groups digits in French.
        return Make(
            "fr-FR", "\u202F", ",", "/",
            {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre",
             "novembre", "décembre"},
            {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."});
    if (n == "es-es")
        return Make("es-ES", ".", ",", "/",
                    {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
                     "noviembre", "diciembre"},
                    {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"});
    if (n == "it-it")
        return Make("it-IT", ".", ",", "/",
                    {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre",
                     "ottobre", "novembre", "dicembre"},
                    {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"});
    if (n == "pt-br") {
        Culture c =
            Make("pt-BR", ".", ",", "/",
                 {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro",
                  "novembro", "dezembro"},
                 {"jan.", "fev.", "mar.", "abr.", "mai.", "jun.", "jul.", "ago.", "set.", "out.", "nov.", "dez."});
        c.currencySymbol = "R$";
        return c;
    }
    return std::nullopt;
}

// The fallback is static because a reference to it leaves the function; a plain local would be
// gone by then.
const Culture& CurrentCulture() {
    static const Culture kUs = Culture::EnUs();
    if (const Locale* locale = Services::Get<Locale>()) return locale->CurrentCulture();
    return kUs;
}

std::string FormatGrouped(std::int64_t value, const Culture& culture) {
    // Through the unsigned magnitude, so the smallest value has a text too.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes in when the digits left are a multiple of three: for 1260, three are
        // left at i = 1, giving "1,260". The i > 0 test keeps 126 from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += culture.groupSeparator;
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string FormatGrouped(std::int64_t value) { return FormatGrouped(value, CurrentCulture()); }

// Table codes must be upper case, as the input is raised before comparing. Symbols such as "CHF "
// carry their own space because FormatCurrency puts none before the amount.
std::optional<Currency> CurrencyByIsoCode(std::string_view isoCode) {
    static const Currency kKnown[] = {
        {"USD", "$", 2},      {"EUR", "\u20AC", 2}, {"GBP", "\u00A3", 2}, {"JPY", "\u00A5", 0}, {"KRW", "\u20A9", 0},
        {"BRL", "R$", 2},     {"INR", "\u20B9", 2}, {"CAD", "CA$", 2},    {"AUD", "A$", 2},     {"MXN", "MX$", 2},
        {"CHF", "CHF ", 2},   {"SEK", "SEK ", 2},   {"PLN", "PLN ", 2},   {"TRY", "\u20BA", 2}, {"IDR", "Rp", 0},
        {"VND", "\u20AB", 0}, {"CLP", "CLP$", 0},   {"KWD", "KWD ", 3},
    };
    std::string code;
    for (char c : isoCode) code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Currency& c : kKnown)
        if (c.isoCode == code) return c;
    return std::nullopt;
}

std::string FormatCurrency(double amount, const Currency& currency, const Culture& culture) {
    const int digits = std::clamp(currency.decimalDigits, 0, 6);
    // Infinities, NaN and amounts from 1e15 up are written without grouping or rounding to the
    // currency's digits.
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e15) return currency.symbol + std::to_string(amount);
    double scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    // Half away from zero, on the value written with a little more precision than it carries.
    char text[64];
    // Uses the magnitude and leaves the sign for the end. 1234.5 with two digits becomes
    // "1234.50000", then 123450 steps, split into whole 1234 and fraction 50.
    std::snprintf(text, sizeof text, "%.*f", digits + 3, std::fabs(amount));
    const double steps = std::round(std::strtod(text, nullptr) * scale);
    const auto units = static_cast<std::int64_t>(steps);
    const auto whole = static_cast<std::int64_t>(units / static_cast<std::int64_t>(scale));
    std::string out = FormatGrouped(whole, culture);
    if (digits > 0) {
        std::string fraction = std::to_string(units % static_cast<std::int64_t>(scale));
        // Restores leading zeros: 5.05 with two digits leaves 5, padded to "05". The remainder is
        // below scale, so the subtraction cannot wrap.
        fraction.insert(0, static_cast<std::size_t>(digits) - fraction.size(), '0');
        out += culture.decimalSeparator + fraction;
    }
    // The sign depends on the rounded units, so -0.004 USD reads "$0.00" in en-US, without a
    // minus.
    return (amount < 0 && units != 0 ? "-" : "") + currency.symbol + out;
}

}  // namespace engine
