#include "app/common/RunSettings.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/common/Script.h"

namespace {

constexpr std::size_t kMaxConfigBytes = 1024 * 1024;

// Only finite numbers: from_chars also reads "nan" and "inf".
bool ParseDouble(const std::string& text, double& out) {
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

bool ParseInt(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && p == end;
}

bool IsFlag(const std::string& name) {
    return name == "debug" || name == "realtime" || name == "clear" || name == "help";
}

// Sets one named setting; returns an error text, empty on success.
std::string Apply(RunSettings& s, const std::string& name, const std::string& value) {
    auto flag = [&](bool& target) -> std::string {
        if (value.empty() || value == "1" || value == "true") target = true;
        else if (value == "0" || value == "false") target = false;
        else return "--" + name + " takes true or false";
        return {};
    };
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
    } else if (name == "debug") {
        return flag(s.debug);
    } else if (name == "clear") {
        return flag(s.clear);
    } else if (name == "realtime") {
        return flag(s.realtime);
    } else if (name == "help") {
        return flag(s.help);
    } else if (name == "max-game-seconds") {
        if (!ParseDouble(value, s.maxGameSeconds) || s.maxGameSeconds <= 0) return "--max-game-seconds takes a positive number";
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
    } else if (name == "seed") {
        int v = 0;
        if (!ParseInt(value, v) || v < 0) return "--seed takes a whole number";
        s.seed = static_cast<unsigned>(v);
    } else if (name == "script") {
        if (value.empty()) return "--script needs a file";
        s.script = value;
    } else if (name == "do") {
        s.doActions = value;
    } else if (name == "shots") {
        if (value.empty()) return "--shots needs a folder";
        s.shots = value;
    } else if (name == "config") {
        s.configFile = value;
    } else {
        return "unknown option --" + name;
    }
    return {};
}

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// dev and live reach the real backend, which the player's id and record travel to in the form
// fields: only https will do there. The local backend is plain http on the loopback address.
std::string CheckTransport(const RunSettings& s) {
    if (s.env == "dev" && !s.baseUrl.empty() && s.baseUrl.rfind("https://", 0) != 0)
        return "--env dev needs an https --base-url";
    if (s.env == "live") {
        const std::string& live = s.prodBaseUrl.empty() ? s.baseUrl : s.prodBaseUrl;
        if (!live.empty() && live.rfind("https://", 0) != 0) return "--env live needs an https address";
    }
    return {};
}

// A config file is a short text: a named file (not a directory or a device) of at most 1 MB.
std::string ReadConfigFile(const std::string& path, std::string& text) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return "cannot read config file '" + path + "'";
    if (!std::filesystem::is_regular_file(status)) return "config file '" + path + "' is not a regular file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read config file '" + path + "'";
    std::string buffer(kMaxConfigBytes + 1, '\0');
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > kMaxConfigBytes) return "config file '" + path + "' is larger than 1 MB";
    if (in.bad()) return "cannot read config file '" + path + "'";
    text.assign(buffer.data(), got);
    return {};
}

}  // namespace

std::string ApplyConfigText(RunSettings& settings, const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        auto eq = line.find('=');
        std::string name = Trim(line.substr(0, eq));
        std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
        if (name == "config") return "line " + std::to_string(number) + ": a config file cannot name another";
        if (std::string err = Apply(settings, name, value); !err.empty())
            return "line " + std::to_string(number) + ": " + err;
    }
    return {};
}

ParsedRunSettings ParseRunSettings(const std::vector<std::string>& args) {
    ParsedRunSettings result;
    std::vector<std::pair<std::string, std::string>> options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0 || a.size() == 2) {
            result.error = "unexpected argument '" + a + "'";
            return result;
        }
        std::string name = a.substr(2);
        std::string value;
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (!IsFlag(name)) {
            if (i + 1 >= args.size()) {
                result.error = "--" + name + " needs a value";
                return result;
            }
            value = args[++i];
        }
        options.emplace_back(name, value);
    }
    for (auto& [name, value] : options)
        if (name == "config") {
            std::string text;
            if (std::string err = ReadConfigFile(value, text); !err.empty()) {
                result.error = err;
                return result;
            }
            if (std::string err = ApplyConfigText(result.settings, text); !err.empty()) {
                result.error = value + ": " + err;
                return result;
            }
            result.settings.configFile = value;
        }
    for (auto& [name, value] : options) {
        if (name == "config") continue;
        if (std::string err = Apply(result.settings, name, value); !err.empty()) {
            result.error = err;
            return result;
        }
    }
    result.error = CheckTransport(result.settings);
    return result;
}

std::string RunSettingsUsage() {
    return "usage: bingo [options]\n"
           "  --env local|dev|live     backend environment (default local)\n"
           "  --base-url URL           backend base address for local and dev\n"
           "  --prod-base-url URL      backend base address for live\n"
           "  --data-dir DIR           persistent data folder (stored settings, settings cache)\n"
           "  --cache-dir DIR          temporary cache folder (log exports)\n"
           "                           (the window runner defaults both to the user's preferences folder)\n"
           "  --shipped-data DIR       read-only data shipped with the app (default: data)\n"
           "  --device-id TEXT         the device's unique identifier\n"
           "  --debug                  debug lines on\n"
           "  --clear                  delete every stored setting at start\n"
           "  --max-game-seconds S     give up (exit 1) when the lobby is not reached in S seconds of game time\n"
           "  --realtime               step frames at wall-clock pace\n"
           "  --rounds N               play N rounds after reaching the lobby\n"
           "  --cards 1-4 --bet 1-6 --speed regular|slow|fast --seed N   the rounds' choices\n"
           "  --ads grant|refuse|fail                                     how rewarded videos end\n"
           "  --sprites DIR            window runner: PNG pictures by name (else placeholders are drawn)\n"
           "  --sounds DIR             window runner: sound clips by name, .wav/.ogg/.mp3 (else silence)\n"
           "  --config FILE            a file of 'name = value' lines with the same names\n"
           "  --script FILE            after the lobby and the rounds, run the actions of FILE (below)\n"
           "  --do \"ACTION; ...\"       the same, from the command line\n"
           "  --shots DIR              window runner: a numbered PNG at every screen change and after every tap\n"
           "\n" +
           ScriptUsage();
}
