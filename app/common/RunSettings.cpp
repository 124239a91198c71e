/*
 * Turns command-line arguments and config files into one RunSettings, or into an error text; an
 * empty text means success throughout. ParseRunSettings first looks for unknown option names, then
 * splits the arguments into name and value pairs, applies the config files and after them the
 * command line, so the command line wins. Both sources go through Apply, which checks one value at
 * a time. Paths, the seed and rules that span several options come last, because they need the
 * final values. The remaining functions derive device folders, seeds, orientations and the backend
 * address, and write the usage text.
 */
#include "app/common/RunSettings.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/common/Script.h"
#include "platform/browser.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/locale.h"

namespace {

constexpr std::size_t kMaxConfigBytes = 1024 * 1024;

// Only finite numbers: from_chars also reads "nan" and "inf".
bool ParseDouble(const std::string& text, double& out) {
    // from_chars ignores the locale, so the decimal sign is a point on every machine. It stops at
    // the first character it can't use, which is why p must have reached the end: "10s" is refused
    // rather than read as 10. Empty text and values too large for a double fail through ec. out
    // changes only on success.
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    double value = 0;
    auto [p, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || p != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// An http or https address with a host.
bool IsWebAddress(const std::string& value) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (value.rfind(prefix, 0) == 0) return value.size() > prefix.size() && value[prefix.size()] != '/';
    }
    return false;
}

std::string WithSlash(const std::string& value) { return value.empty() || value.back() == '/' ? value : value + "/"; }

// Unlike ParseDouble, this can change out and still return false: "12x" leaves 12 behind. Callers
// that must keep the old value on failure parse into a local first, as ParseSize and ParseSafeArea
// do. Blanks and a leading plus sign are refused, and a number too large for int fails.
bool ParseInt(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && p == end;
}

// Four whole numbers of pixels separated by commas, none left out.
bool ParseSafeArea(const std::string& text, RunSettings& s) {
    // The order of these pointers is the order of the numbers in the text: top, bottom, left,
    // right.
    int* edges[] = {&s.safeAreaTop, &s.safeAreaBottom, &s.safeAreaLeft, &s.safeAreaRight};
    int values[4] = {};
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const auto comma = text.find(',', start);
        // Each of the first three numbers needs a comma after it and the fourth must have none.
        // "90,0,0" fails at i = 2, where no comma is left, and "1,2,3,4,5" fails at i = 3, where
        // one still is.
        if ((i < 3) == (comma == std::string::npos)) return false;
        // An empty part, as in "90,,0,0", reaches ParseInt as empty text and is refused there.
        if (!ParseInt(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), values[i]) ||
            values[i] < 0 || values[i] > 4096)
            return false;
        // After the fourth number comma is npos and this sum wraps to 0, which does no harm
        // because the loop ends before start is read again.
        start = comma + 1;
    }
    // Copied only once all four numbers have passed, so a refused text leaves the previous edges
    // as they were.
    for (int i = 0; i < 4; ++i) *edges[i] = values[i];
    return true;
}

// "WIDTHxHEIGHT" in pixels, each 16 to 8192.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first lower-case x: "540x960" gives 540 and 960. In "540x960x2" the second
    // part is "960x2", which ParseInt refuses because of the text after the number.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    // Width and height are stored together or not at all, since w and h hold them until both have
    // passed the range test.
    width = w;
    height = h;
    return true;
}

// Tells ParseRunSettings whether an option may take the argument after it. This matters only for
// the form without an equals sign; "--name=value" carries its value whatever is set here. With
// both members false the option must have a value.
struct OptionName {
    const char* name;
    bool flag;                   // takes no value on the command line
    bool optionalValue = false;  // takes the next argument as its value unless that is an option
};

// Each name here needs its own branch in Apply and its entry in RunSettingsUsage. The command line
// is checked against this table, but ApplyConfigText hands names straight to Apply, so a name with
// a branch and no entry here would work in a config file and be refused as an argument.
constexpr OptionName kOptions[] = {
    {"env", false},
    {"base-url", false},
    {"prod-base-url", false},
    {"data-dir", false},
    {"cache-dir", false},
    {"sprites", false},
    {"sounds", false},
    {"device-id", false},
    {"app-version", false},
    {"store-page-url", false},
    {"privacy-policy-url", false},
    {"terms-url", false},
    {"debug", true},
    {"clear", true},
    {"realtime", true},
    {"help", true},
    {"check-options", true},
    {"list-assets", true},
    {"max-game-seconds", false},
    {"rounds", false},
    {"cards", false},
    {"bet", false},
    {"speed", false},
    {"ads", false},
    {"notify-permission", false},
    {"notify-request", false},
    {"notify-settings", false},
    {"review", false},
    {"social-login", false},
    {"ad-unit-dev", false},
    {"ad-unit-free-coins", false},
    {"ad-unit-free-tickets", false},
    {"ad-unit-powerups", false},
    {"ad-keyword", false},
    {"player-id-key", false},
    {"seed", false},
    {"config", false},
    {"shipped-data", false},
    {"script", false},
    {"do", false},
    {"shots", false},
    {"window-size", false},
    {"shot-size", false},
    {"safe-area", false},
    {"orientation", false},
    {"legacy", false, true},
    {"probe-url", false},
    {"culture", false},
    {"utc-offset", false},
    {"scan-text", false},
    {"purchases", false},
    {"purchase-delay", false},
    {"store-catalogue", false},
    {"resource-pictures", false},
    {"store-init", false},
};

// The result points into the constant table, so it stays valid for the whole run; an unknown name
// gives nullptr. Names are compared exactly, without the leading dashes.
const OptionName* FindOption(const std::string& name) {
    for (const OptionName& o : kOptions)
        if (name == o.name) return &o;
    return nullptr;
}

// Sets one named setting; returns an error text, empty on success.
std::string Apply(RunSettings& s, const std::string& name, const std::string& value) {
    // A bare "--debug" arrives with an empty value and switches the setting on. The explicit false
    // form lets the command line undo a config file: with "debug = true" in the file,
    // "--debug=false" wins because it is applied later.
    auto flag = [&](bool& target) -> std::string {
        if (value.empty() || value == "1" || value == "true") target = true;
        else if (value == "0" || value == "false") target = false;
        else return "--" + name + " takes true or false";
        return {};
    };
    // Values are checked here one by one, without looking at other settings, because options come
    // in any order and may still be overridden. Rules that join two settings, such as https for
    // dev, wait until ParseRunSettings has applied everything.
    if (name == "env") {
        if (value != "local" && value != "dev" && value != "live") return "--env must be local, dev or live";
        s.env = value;
    } else if (name == "base-url") {
        if (!IsWebAddress(value)) return "--base-url must be an http or https address";
        s.baseUrl = WithSlash(value);
    } else if (name == "prod-base-url") {
        if (!IsWebAddress(value)) return "--prod-base-url must be an http or https address";
        s.prodBaseUrl = WithSlash(value);
    } else if (name == "data-dir") {
        s.dataDir = value;
        // Remembers that the caller chose the folder. ResolvePaths then takes it from the caller's
        // folder and uses it as it is, instead of deriving one from the device id.
        s.dataDirGiven = true;
    } else if (name == "cache-dir") {
        s.cacheDir = value;
        s.cacheDirGiven = true;
    } else if (name == "shipped-data") {
        if (value.empty()) return "--shipped-data must not be empty";
        s.shippedDataDir = value;
    } else if (name == "sprites") {
        s.sprites = value;
    } else if (name == "sounds") {
        s.sounds = value;
    } else if (name == "device-id") {
        if (value.empty()) return "--device-id must not be empty";
        s.deviceId = value;
    } else if (name == "store-page-url" || name == "privacy-policy-url" || name == "terms-url") {
        // These are addresses of whole pages, so they are stored as given, without the closing
        // slash that the base addresses get.
        if (!engine::IsWebAddress(value)) return "--" + name + " must be an http or https address";
        (name == "store-page-url"       ? s.storePageUrl
         : name == "privacy-policy-url" ? s.privacyPolicyUrl
                                        : s.termsUrl) = value;
    } else if (name == "app-version") {
        if (value.empty()) return "--app-version must not be empty";
        s.appVersion = value;
    } else if (name == "scan-text") {
        s.scanText = value;
    } else if (name == "culture") {
        const auto culture = engine::Culture::Named(value);
        if (!culture) return "--culture must be one of en-US, en-GB, de-DE, fr-FR, es-ES, it-IT, pt-BR";
        // Keeps the name held by the culture that was found, not the text that was typed.
        s.culture = culture->name;
    } else if (name == "utc-offset") {
        // The range runs from twelve hours behind universal time to fourteen hours ahead of it;
        // 120 means two hours ahead.
        if (!ParseInt(value, s.utcOffsetMinutes) || s.utcOffsetMinutes < -720 || s.utcOffsetMinutes > 840)
            return "--utc-offset takes whole minutes from -720 to 840";
    } else if (name == "debug") {
        return flag(s.debug);
    } else if (name == "clear") {
        return flag(s.clear);
    } else if (name == "realtime") {
        return flag(s.realtime);
    } else if (name == "help") {
        return flag(s.help);
    } else if (name == "check-options") {
        return flag(s.checkOptions);
    } else if (name == "list-assets") {
        return flag(s.listAssets);
    } else if (name == "max-game-seconds") {
        // Zero is refused as well as negative numbers, and ParseDouble has already turned away
        // "inf", so the limit is always a finite time.
        if (!ParseDouble(value, s.maxGameSeconds) || s.maxGameSeconds <= 0)
            return "--max-game-seconds takes a positive number";
    } else if (name == "rounds") {
        if (!ParseInt(value, s.rounds) || s.rounds < 0) return "--rounds takes a whole number of 0 or more";
    } else if (name == "cards") {
        if (!ParseInt(value, s.cards) || s.cards < 1 || s.cards > 4) return "--cards takes 1 to 4";
    } else if (name == "bet") {
        if (!ParseInt(value, s.bet) || s.bet < 1 || s.bet > 6) return "--bet takes 1 to 6";
    } else if (name == "speed") {
        if (value != "regular" && value != "slow" && value != "fast") return "--speed must be regular, slow or fast";
        s.speed = value;
    } else if (name == "ads") {
        if (value != "grant" && value != "refuse" && value != "fail") return "--ads must be grant, refuse or fail";
        s.ads = value;
    } else if (name == "notify-permission") {
        if (value != "not-asked" && value != "allowed" && value != "denied" && value != "denied-for-good" &&
            value != "pending")
            return "--notify-permission must be not-asked, allowed, denied, denied-for-good or pending";
        s.notifyPermission = value;
    } else if (name == "notify-request") {
        if (value != "allow" && value != "deny" && value != "deny-for-good" && value != "pending")
            return "--notify-request must be allow, deny, deny-for-good or pending";
        s.notifyRequest = value;
    } else if (name == "notify-settings") {
        if (value != "enable" && value != "keep-off") return "--notify-settings must be enable or keep-off";
        s.notifySettings = value;
    } else if (name == "review") {
        if (value.empty()) return "--review takes ok or an error name";
        s.review = value;
    } else if (name == "social-login") {
        if (value != "success" && value != "cancel" && value != "error" && value != "empty" && value != "none")
            return "--social-login must be success, cancel, error, empty or none";
        s.socialLogin = value;
    } else if (name.rfind("ad-", 0) == 0 || name == "player-id-key") {
        if (value.empty()) return "--" + name + " takes a text";
        std::string* target = name == "ad-unit-dev"            ? &s.adUnitDev
                              : name == "ad-unit-free-coins"   ? &s.adUnitFreeCoins
                              : name == "ad-unit-free-tickets" ? &s.adUnitFreeTickets
                              : name == "ad-unit-powerups"     ? &s.adUnitPowerups
                              : name == "ad-keyword"           ? &s.adKeyword
                                                               : &s.playerIdKey;
        *target = value;
    } else if (name == "purchases") {
        // Collected in a local list that replaces the setting as a whole, so outcomes from the
        // command line are not added to those of a config file, and a bad item leaves the old list
        // in place.
        std::vector<std::string> outcomes;
        std::stringstream list(value);
        std::string outcome;
        while (std::getline(list, outcome, ',')) {
            const auto b = outcome.find_first_not_of(" \t");
            // Blanks around an item are dropped, so "success, fail" gives two outcomes. An item
            // with nothing but blanks becomes empty and is refused by the next test, as is the gap
            // in "success,,fail". A single comma at the very end is accepted, because getline then
            // finds no further item.
            outcome =
                b == std::string::npos ? std::string() : outcome.substr(b, outcome.find_last_not_of(" \t") - b + 1);
            if (outcome != "success" && outcome != "cancel" && outcome != "fail" && outcome != "pending" &&
                outcome != "unfinished")
                return "--purchases takes success, cancel, fail, pending or unfinished, separated by commas";
            outcomes.push_back(outcome);
        }
        // An empty value never enters the loop, so it has to be caught here.
        if (outcomes.empty()) return "--purchases needs at least one outcome";
        s.purchases = std::move(outcomes);
    } else if (name == "purchase-delay") {
        if (!ParseDouble(value, s.purchaseDelay) || s.purchaseDelay < 0)
            return "--purchase-delay takes a number of seconds, 0 or more";
    } else if (name == "resource-pictures") {
        if (value.empty()) return "--resource-pictures needs a file";
        s.resourcePictures = value;
    } else if (name == "store-catalogue") {
        if (value.empty()) return "--store-catalogue needs a file";
        s.storeCatalogue = value;
    } else if (name == "store-init") {
        if (value != "ok" && value != "fail" && value != "never") return "--store-init must be ok, fail or never";
        s.storeInit = value;
    } else if (name == "seed") {
        // Reading into an unsigned type makes from_chars refuse a minus sign, and 4294967296 fails
        // as out of range instead of wrapping to 0. When no seed is given, ParseRunSettings draws
        // one.
        std::uint32_t v = 0;
        const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (ec != std::errc() || p != value.data() + value.size())
            return "--seed takes a whole number from 0 to 4294967295";
        s.seed = v;
    } else if (name == "script") {
        if (value.empty()) return "--script needs a file";
        s.script = value;
    } else if (name == "do") {
        s.doActions = value;
    } else if (name == "shots") {
        if (value.empty()) return "--shots needs a folder";
        s.shots = value;
    } else if (name == "window-size" || name == "shot-size") {
        // One branch serves both options; the flag picks which pair of fields ParseSize fills and
        // the message names the option that was used.
        const bool window = name == "window-size";
        if (!ParseSize(value, window ? s.windowWidth : s.shotWidth, window ? s.windowHeight : s.shotHeight))
            return "--" + name + " takes WIDTHxHEIGHT in pixels, each 16 to 8192, e.g. 540x960";
    } else if (name == "safe-area") {
        if (!ParseSafeArea(value, s))
            return "--safe-area takes TOP,BOTTOM,LEFT,RIGHT in pixels, each 0 to 4096, e.g. 90,0,0,0";
    } else if (name == "orientation") {
        // The conversion serves only as a check here. The setting keeps the name, which
        // OrientationFromName is then known to accept.
        if (!OrientationFromName(value))
            return "--orientation must be Portrait, PortraitUpsideDown, LandscapeLeft or LandscapeRight";
        s.orientation = value;
    } else if (name == "legacy") {
        // A bare "--legacy" arrives with an empty value and opens the Lobby screen. Other names
        // are stored without a check.
        s.legacyScreen = value.empty() ? "Lobby" : value;
    } else if (name == "probe-url") {
        if (!IsWebAddress(value)) return "--probe-url must be an http or https address";
        s.probeUrl = value;
    } else if (name == "config") {
        s.configFile = value;
    } else {
        return "unknown option --" + name;
    }
    return {};
}

using engine::formats::Trim;

// dev and live reach the real backend, which the player's id and record travel to in the form
// fields: only https will do there. The local backend is plain http on the loopback address.
std::string CheckTransport(const RunSettings& s) {
    // Apply accepts http for the base address, since it can't know which environment will finally
    // be chosen, so the stricter rule is applied here. An address that was not given passes this
    // test. The prefix is compared in lower case, as in IsWebAddress.
    if (s.env == "dev" && !s.baseUrl.empty() && s.baseUrl.rfind("https://", 0) != 0)
        return "--env dev needs an https --base-url";
    if (s.env == "live") {
        const std::string& live = s.prodBaseUrl.empty() ? s.baseUrl : s.prodBaseUrl;
        if (!live.empty() && live.rfind("https://", 0) != 0) return "--env live needs an https address";
    }
    // The pairs hold references to the settings' own strings, so s must outlive the loop, which it
    // does. Under local the pages may be plain http, and a page left unset is skipped.
    if (s.env == "dev" || s.env == "live")
        for (const auto& [name, url] : {std::pair<const char*, const std::string&>{"--store-page-url", s.storePageUrl},
                                        {"--privacy-policy-url", s.privacyPolicyUrl},
                                        {"--terms-url", s.termsUrl}})
            if (!url.empty() && url.rfind("https://", 0) != 0) return "--env " + s.env + " needs an https " + name;
    return {};
}

// A config file is a short text: a named file (not a directory or a device) of at most 1 MB.
std::string ReadConfigFile(const std::string& path, std::string& text) {
    // The error_code form reports a failure through ec instead of throwing, so a path that can't
    // be examined gives an error text like the others. Symbolic links are followed: a link to a
    // regular file is accepted.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return "cannot read config file " + path;
    if (!std::filesystem::is_regular_file(status)) return "config file " + path + " is not a regular file";
    if (std::string why = engine::ReadFileUpTo(path, kMaxConfigBytes, text); !why.empty()) return "config file: " + why;
    return {};
}

// Returns empty text when the working folder can't be read, for instance because it was deleted.
// FromFolder then leaves relative paths as they are.
std::string CurrentFolder() {
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::string() : here.string();
}

// Empty stays empty, so an option that was left out does not turn into the base folder, and
// absolute paths are untouched. With base "/home/u", the path "../x" becomes "/home/x". The
// tidying works on the text alone: the file need not exist and links are not resolved.
std::string FromFolder(const std::string& base, const std::string& path) {
    if (path.empty() || base.empty()) return path;
    std::filesystem::path p(path);
    if (p.is_absolute()) return path;
    return (std::filesystem::path(base) / p).lexically_normal().string();
}

// Paths the caller gave; the defaults stay where the runner runs, one pair of folders per device.
void ResolvePaths(RunSettings& s, const std::string& base) {
    // Kept so that FromCallerFolder can treat later paths the same way.
    s.callerFolder = base;
    // This option has no given mark, so the value is compared with the default instead. Typing the
    // default name therefore counts as leaving the option out, and the path stays relative to the
    // folder the process runs in.
    if (s.shippedDataDir != RunSettings{}.shippedDataDir) s.shippedDataDir = FromFolder(base, s.shippedDataDir);
    // With the default "run-data/data" and the device id "bob" this gives
    // "run-data/data/devices/bob". A folder the caller named gets no such part, even with another
    // device id. It must run once, after all options are applied: a second pass would add the
    // device part again.
    s.dataDir = s.dataDirGiven ? FromFolder(base, s.dataDir) : DeviceFolder(s.dataDir, s.deviceId);
    s.cacheDir = s.cacheDirGiven ? FromFolder(base, s.cacheDir) : DeviceFolder(s.cacheDir, s.deviceId);
    s.sprites = FromFolder(base, s.sprites);
    s.sounds = FromFolder(base, s.sounds);
    s.script = FromFolder(base, s.script);
    s.storeCatalogue = FromFolder(base, s.storeCatalogue);
    s.resourcePictures = FromFolder(base, s.resourcePictures);
    s.shots = FromFolder(base, s.shots);
}

// Live needs its own address: falling back to the base address would put a live run on the local backend.
std::string CheckLiveAddress(const RunSettings& s) {
    if (s.env == "live" && s.prodBaseUrl.empty())
        return "--env live needs --prod-base-url, the live backend's address (./run starts only a local backend)";
    return {};
}

// Picture and sound folders that are not there are a typo, not a wish for placeholders.
std::string CheckFolders(const RunSettings& s) {
    // With ec a folder that can't be examined counts as not there instead of throwing. The paths
    // have been resolved by now, so the message shows the full place that was searched. An empty
    // setting means the option was left out and is accepted.
    std::error_code ec;
    if (!s.sprites.empty() && !std::filesystem::is_directory(s.sprites, ec))
        return "--sprites: no folder " + s.sprites +
               " (give a folder of PNG pictures, or leave it out for placeholders)";
    if (!s.sounds.empty() && !std::filesystem::is_directory(s.sounds, ec))
        return "--sounds: no folder " + s.sounds + " (give a folder of sound clips, or leave it out for silence)";
    return {};
}

}  // namespace

// Lines take effect in order, so a later line with the same name wins. The first error stops the
// reading, and the settings from the lines before it stay applied; callers should drop the
// settings when a text comes back.
std::string ApplyConfigText(RunSettings& settings, const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in an error matches what an
        // editor shows.
        ++number;
        // Everything from the first # is cut before the line is split, so a value can't contain
        // that character, not even in an address. Without one, find returns npos and substr keeps
        // the whole line.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        // Only the first equals sign splits, so a value may contain more of them. A line without
        // one is all name with an empty value: "debug" alone switches the flag on, while "bet"
        // alone is refused by Apply.
        auto eq = line.find('=');
        std::string name = Trim(line.substr(0, eq));
        std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
        // Refusing this here means config files can't nest or include themselves in a circle.
        if (name == "config") return "line " + std::to_string(number) + ": a config file cannot name another";
        if (std::string err = Apply(settings, name, value); !err.empty())
            return "line " + std::to_string(number) + ": " + err;
    }
    return {};
}

// The settings are meant for use only when error is empty, since an early return leaves them
// partly filled. Options such as --help are merely stored here: they don't skip the checks, so
// --help together with a bad value still gives the error.
ParsedRunSettings ParseRunSettings(const std::vector<std::string>& args, const std::string& callerFolder) {
    ParsedRunSettings result;
    const std::string base = callerFolder.empty() ? CurrentFolder() : callerFolder;
    // A misspelt name is the mistake to report, not the value the option before it seems to lack.
    for (const std::string& a : args) {
        // Values and stray words are passed over here; the next loop deals with them. With "--seed
        // --bett 3" this pass reports the unknown name bett, where the next one would first
        // complain that --seed needs a value.
        if (a.rfind("--", 0) != 0 || a.size() == 2) continue;
        // Takes the name between the dashes and the equals sign. In "--bet=3" the sign is at index
        // 5, and 5 - 2 gives the three letters of "bet".
        const std::string name = a.substr(2, a.find('=') == std::string::npos ? std::string::npos : a.find('=') - 2);
        if (!FindOption(name)) {
            result.error = "unknown option --" + name;
            return result;
        }
    }
    // The pairs are kept in the order given and applied later, because the config files must come
    // first wherever --config stands among the arguments.
    std::vector<std::pair<std::string, std::string>> options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h") {
            options.emplace_back("help", "");
            continue;
        }
        if (a.rfind("--", 0) != 0 || a.size() == 2) {
            result.error = "unexpected argument '" + a + "'";
            return result;
        }
        std::string name = a.substr(2);
        std::string value;
        // Splits at the first equals sign only, so the rest of the argument, further signs
        // included, is the value.
        const auto eq = name.find('=');
        if (eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const OptionName* option = FindOption(name);
        if (!option) {
            result.error = "unknown option --" + name;
            return result;
        }
        // The following argument is taken unless it looks like an option, so "--legacy --seed 5"
        // leaves the value empty and the seed is still read as an option of its own.
        if (eq == std::string::npos && option->optionalValue) {
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0 && args[i + 1] != "-h") value = args[++i];
        } else if (eq == std::string::npos && !option->flag) {
            // No value starts with "--": that is the next option.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                result.error = "--" + name + " needs a value";
                return result;
            }
            // Moving i on keeps the value from being read as an argument of its own. One dash is
            // allowed, so "--utc-offset -300" works, and a text that starts with two dashes can
            // still be given as "--name=text". Flags never get here: in "--debug true" the word
            // true is reported as an unexpected argument.
            value = args[++i];
        }
        options.emplace_back(name, value);
    }
    // Several config files are applied in the order given, each overriding the ones before it.
    // Their own paths are resolved now, since ResolvePaths runs only after every option is in.
    for (auto& [name, value] : options)
        if (name == "config") {
            const std::string path = FromFolder(base, value);
            std::string text;
            if (std::string err = ReadConfigFile(path, text); !err.empty()) {
                result.error = err;
                return result;
            }
            if (std::string err = ApplyConfigText(result.settings, text); !err.empty()) {
                result.error = path + ": " + err;
                return result;
            }
            result.settings.configFile = path;
        }
    // When an option is repeated the last one wins, and each one overrides what the config files
    // set.
    for (auto& [name, value] : options) {
        if (name == "config") continue;
        if (std::string err = Apply(result.settings, name, value); !err.empty()) {
            result.error = err;
            return result;
        }
    }
    // Has to follow the last Apply, because the folders depend on the device id and that may come
    // after --data-dir. It has to precede CheckFolders, which tests the resolved paths.
    ResolvePaths(result.settings, base);
    // Drawn here rather than at first use, so that the settings carry the seed the run will use
    // and it can be printed for a replay.
    if (!result.settings.seed) result.settings.seed = FreshSeed();
    if (std::string err = CheckLiveAddress(result.settings); !err.empty()) {
        result.error = err;
        return result;
    }
    if (std::string err = CheckFolders(result.settings); !err.empty()) {
        result.error = err;
        return result;
    }
    // The last check's text becomes the result directly: empty means that everything passed.
    result.error = CheckTransport(result.settings);
    return result;
}

// The default device uses the folder itself; any other gets its own one below "devices". The
// default is read from a fresh RunSettings, so changing it there also changes which device owns
// the plain folder.
std::string DeviceFolder(const std::string& folder, const std::string& deviceId) {
    if (deviceId == RunSettings{}.deviceId) return folder;
    std::string name;
    // The type has to be unsigned: isalnum is undefined for negative values, and a byte above 127
    // in a signed char would be one. Such bytes would also not print as two hex digits.
    for (const unsigned char c : deviceId) {
        if (std::isalnum(c) || c == '-' || c == '_') {
            name.push_back(static_cast<char>(c));
        } else {
            // Room for the percent sign, two hex digits and the closing zero. A space becomes
            // "%20", and "../x" becomes "%2E%2E%2Fx", so an id always stays a single folder name.
            // The percent sign is escaped too, as "%25", which keeps two different ids from giving
            // the same name.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            name += escaped;
        }
    }
    return (std::filesystem::path(folder) / "devices" / name).string();
}

// For paths that turn up after the options were parsed. It relies on ParseRunSettings having
// stored the caller's folder; while that is empty, the path comes back unchanged.
std::string FromCallerFolder(const RunSettings& settings, const std::string& path) {
    return FromFolder(settings.callerFolder, path);
}

std::uint32_t FreshSeed() {
    // The clock as well, for a platform whose random device is a fixed sequence.
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The upper half of the clock count is folded onto the lower one, so that it still has an
    // effect after the cast to 32 bits.
    return device() ^ static_cast<std::uint32_t>(now ^ (now >> 32));
}

std::optional<engine::ScreenOrientation> OrientationFromName(const std::string& name) {
    using O = engine::ScreenOrientation;
    // The match is exact, capitals included: "portrait" gives nullopt. Apply uses that to refuse
    // the option, so a new orientation also needs its name in the error text there and in the
    // usage.
    for (auto [text, value] :
         {std::pair{"Portrait", O::Portrait}, std::pair{"PortraitUpsideDown", O::PortraitUpsideDown},
          std::pair{"LandscapeLeft", O::LandscapeLeft}, std::pair{"LandscapeRight", O::LandscapeRight}})
        if (name == text) return value;
    return std::nullopt;
}

// local and dev share the base address. Addresses set through the options end in a slash, which
// WithSlash added when they were stored. Under live the result is not empty once ParseRunSettings
// has succeeded, because CheckLiveAddress insists on it.
std::string BackendUrl(const RunSettings& settings) {
    return settings.env == "live" ? settings.prodBaseUrl : settings.baseUrl;
}

std::string RunSettingsUsage() {
    // Written by hand: names, ranges and defaults here must be kept in step with kOptions, Apply
    // and the defaults in RunSettings. The part on script actions comes from ScriptUsage and
    // stands before the examples, where the "(below)" of --script points.
    return "usage: bingo [options]        (bingo-desktop takes the same options)\n"
           "  -h, --help               this text, then exit\n"
           "  --env local|dev|live     backend environment (default local)\n"
           "  --base-url URL           backend base address for local and dev (./run passes its local backend's)\n"
           "  --prod-base-url URL      backend base address for live; --env live is refused without it\n"
           "  --data-dir DIR           persistent data: the player's record on this device (stored_settings.db)\n"
           "                           and the settings cache (default run-data/data)\n"
           "  --cache-dir DIR          temporary cache: log exports (default run-data/cache)\n"
           "                           (the window runner defaults both to the user's preferences folder; a\n"
           "                           device id other than the default gets devices/ID in each by default)\n"
           "  --shipped-data DIR       read-only data shipped with the app (default: data)\n"
           "  --device-id TEXT         the device's identifier (default headless-device); the backend knows a\n"
           "                           player by it and its folders are its own, so a new value starts a new\n"
           "                           player\n"
           "  --store-page-url URL, --privacy-policy-url URL, --terms-url URL   the pages the game opens in\n"
           "                           the browser: the app's store page (update, rate us), the privacy\n"
           "                           policy, the terms of service; default under local: the local\n"
           "                           backend's pages/store, pages/privacy-policy, pages/terms-of-service;\n"
           "                           dev and live take https addresses only\n"
           "  --app-version X.Y[.Z]    the app's version on the device (default 1.0.0), which the update\n"
           "                           prompt compares with the configured versions\n"
           "  --culture NAME           how numbers and dates are written: en-US (default), en-GB, de-DE, fr-FR,\n"
           "                           es-ES, it-IT or pt-BR (de-DE writes 1260 as 1.260)\n"
           "  --utc-offset MINUTES     headless runner: the device's local time minus universal time, e.g. 120\n"
           "                           or -300 (default 0); local times the game shows follow it\n"
           "  --scan-text TEXT         what the code scanner reads (there is no camera; without it nothing is read)\n"
           "  --clear                  delete every stored setting of the data folder at start (this device's\n"
           "                           copy of the record; the backend keeps the player of the device id)\n"
           "  --debug                  debug lines on (to stderr)\n"
           "  --max-game-seconds S     give up (exit 1) when the lobby is not reached in S seconds of game time\n"
           "                           (default 120)\n"
           "  --realtime               step frames at wall-clock pace\n"
           "  --rounds N               play N rounds after reaching the lobby, as a player would; the\n"
           "                           last round's rewards screen is left on screen for the script\n"
           "  --cards 1-4 --bet 1-6 --speed regular|slow|fast   the rounds' choices (default 1, 1, regular);\n"
           "                           one the game does not take (a locked bet, a new player's first round)\n"
           "                           is named on stderr with what was played instead\n"
           "  --seed N                 the seed of the game's random numbers (default: a fresh one every run;\n"
           "                           the start: line names it); the game is seeded with it at start and\n"
           "                           again before the first round, so a seed replays a run's rounds from\n"
           "                           the same starting record\n"
           "  --ads grant|refuse|fail  how a rewarded video ends (default grant)\n"
           "  --notify-permission not-asked|allowed|denied|denied-for-good|pending   the app's notification\n"
           "                           permission at start (default not-asked)\n"
           "  --notify-request allow|deny|deny-for-good|pending   the player's answer to the permission\n"
           "                           request (default allow; pending: never answered)\n"
           "  --notify-settings enable|keep-off   what the player leaves on the app's notification settings\n"
           "                           page (default enable)\n"
           "  --review ok|NAME         how loading the store's in-app review ends: ok, or that error name\n"
           "  --social-login success|cancel|error|empty|none   how a social network login ends (default success)\n"
           "  --ad-unit-dev ID, --ad-unit-free-coins ID, --ad-unit-free-tickets ID, --ad-unit-powerups ID\n"
           "                           the rewarded-video units: the first for every kind outside live, the\n"
           "                           others per kind in live; --ad-keyword TEXT goes with every ad request\n"
           "  --player-id-key TEXT     the key of the digest that stands for the player's id in analytics\n"
           "  --purchases OUTCOME[,OUTCOME...]  how each real-money purchase of the stand-in store ends, the\n"
           "                           last repeating: success (default), cancel, fail, pending (paid\n"
           "                           --purchase-delay S game seconds later, default 10) or unfinished (paid,\n"
           "                           delivered only at the next run's start)\n"
           "  --store-catalogue FILE   the stand-in store's products: a JSON list of {\"id\", \"localizedPrice\",\n"
           "                           \"price\" (decimal text), \"currency\", \"available\"} (default: every\n"
           "                           product at $0.99, 0.99, USD)\n"
           "  --store-init ok|fail|never  how the stand-in store initialises (default ok; it always refuses in\n"
           "                           live)\n"
           "  --sprites DIR            window runner: PNG pictures by name (else placeholders are drawn); the\n"
           "                           earlier flow's picture folders are its subfolders (DIR/Card_Patterns/*.png)\n"
           "  --resource-pictures FILE headless runner: the earlier flow's picture folders, one FOLDER/NAME a\n"
           "                           line (e.g. Card_Patterns/pattern_1; # comments)\n"
           "  --sounds DIR             window runner: sound clips by name, .wav/.ogg/.mp3 (else silence)\n"
           "  --list-assets            headless runner: at the end, print the picture and clip names the game\n"
           "                           asked for during the run (asset: lines; add --rounds 1 for the round's)\n"
           "  --config FILE            a file of 'name = value' lines with the same names (# comments)\n"
           "  --check-options          check the options and exit (0 good, 2 not) without a backend\n"
           "  --script FILE            after the lobby and the rounds, run the actions of FILE (below)\n"
           "  --do \"ACTION; ...\"       the same, from the command line\n"
           "  --shots DIR              window runner: a numbered PNG at every screen change and after every tap\n"
           "  --window-size WxH        window runner: the window's size in pixels (default 9 by 16, as tall\n"
           "                           as the display allows)\n"
           "  --shot-size WxH          window runner: the size of the pictures of shot and --shots (default\n"
           "                           1080x1920, the whole canvas)\n"
           "  --safe-area T,B,L,R      the pixels a notch or rounded corners take from the screen's top,\n"
           "                           bottom, left and right edge (default 0,0,0,0); the lobby, its popups,\n"
           "                           the pre-round and the round screen fit into the rest (dump: fitted)\n"
           "  --orientation NAME       how the device's screen is turned: Portrait (default),\n"
           "                           PortraitUpsideDown, LandscapeLeft (top edge on the left) or\n"
           "                           LandscapeRight; the headless screen turns with it\n"
           "  --legacy [SCREEN]        after the lobby and the rounds, open a screen of the earlier room flow\n"
           "                           (default Lobby, the earlier lobby); the script then runs there\n"
           "  --probe-url URL          the address the earlier flow's connectivity probe asks (default: the\n"
           "                           backend's address)\n"
           "Relative paths (--config, --data-dir, --cache-dir, --sprites, --sounds, --script, --shots,\n"
           "--store-catalogue, --resource-pictures) are taken from the folder the command was started in.\n"
           "\n" +
           ScriptUsage() +
           "examples, from the checkout (./run starts the local backend and passes --base-url):\n"
           "  ./run --rounds 3 --cards 4 --bet 3 --seed 5\n"
           "  ./run --device-id \"newcomer-$RANDOM\" --do \"until Close; tap Close; dump\"\n"
           "  SDL_VIDEODRIVER=dummy ./run --window --shots shots --do \"until Close; tap Close; shot lobby.png\"\n";
}
