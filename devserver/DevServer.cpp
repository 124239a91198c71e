#include "devserver/DevServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <cmath>
#include <cstdlib>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "devserver/ArtPictures.h"
#include "devserver/PlayerStore.h"
#include "devserver/SettingsFolder.h"
#include "devserver/TournamentDesk.h"
#include "platform/json.h"

#ifndef BINGO_DEFAULT_SETTINGS_DIR
// Used when the options name no settings folder. The path is relative, so it is resolved against
// the working directory of the process; a build can define the macro itself to point elsewhere.
#define BINGO_DEFAULT_SETTINGS_DIR "data/settings"
#endif

namespace devserver {

using engine::Json;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::system_clock;
using Fields = std::map<std::string, std::string>;

// Given to the second listen() call in Start. The system may cap it at a lower limit of its own.
constexpr int kListenBacklog = 128;
// How long a new connection may wait for its first request: as long as the client waits for a whole
// request.
constexpr int kFirstRequestWaitSeconds = 60;

// NextStamp compares these stamps as text and reads them back with strptime, so the fields must
// stay zero-padded and run from year down to second. A day-first form would put "02-01" before
// "31-12" even when it is the later date.
constexpr const char* kStampForm = "%Y-%m-%d %H:%M:%S";       // `modified` stamps and the server time
constexpr const char* kClientTimeForm = "%Y/%m/%d %H:%M:%S";  // cycle times the client reads back
constexpr const char* kInstallDateForm = "%d/%m/%Y";
constexpr const char* kInvariantForm = "%m/%d/%Y %H:%M:%S";  // the terms acceptance time
// With the charset named, the HTTP library leaves replies uncompressed: on loopback its brotli encoder
// (chosen whenever the client accepts it) cost more than everything else a start-up does.
constexpr const char* kJson = "application/json; charset=utf-8";

// Formats in local time. localtime_r fills a caller's struct, where plain localtime shares one
// buffer between the worker threads. The forms above give at most 19 characters; one that needed
// more than 63 would make strftime fail and leave the buffer's contents undefined.
std::string Format(Clock::time_point t, const char* form) {
    time_t seconds = Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, form, &local);
    return buffer;
}

// A field that was not sent and one sent empty look the same to the caller. A handler that must
// tell them apart has to look in the map itself, as ApplyFields and ProfileFetch do.
std::string Get(const Fields& f, const std::string& key) {
    auto it = f.find(key);
    return it == f.end() ? std::string() : it->second;
}

// Accepts a text only if the whole of it is a number: "+5" gives 5 (from_chars takes no plus sign,
// so it is skipped first), while "5 ", "12a", "+" and a value beyond long long are refused. Use
// `out` only after true: "12a" is refused but has already put 12 there.
bool ParseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A missing key, a value of another type and a `j` that is not an object all give the empty text,
// so documents of an unexpected shape do not throw here.
std::string Str(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Takes JSON integers only: a count kept as text ("5") or as a fraction (5.0) reads as 0. Fields
// that hold their numbers as text, such as the wallet's, therefore need another way of reading.
long long Int(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

// The shape NewPlayerId prints: 14 upper-case hex digits. ProfileFetch uses it to decide whether
// an unknown id may be taken over as it stands; lower-case digits do not pass.
bool IsPlayerId(const std::string& id) {
    if (id.size() != 14) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// A list sent as a JSON array of texts; anything else is read the way the client reads its list texts.
Json ParseListText(const std::string& text) {
    // Items that are not texts are dropped, not converted: ["a",1,"b"] gives a and b. A text that
    // parses as JSON but is no array, such as "a" in its quotes, goes on to the reading below.
    if (auto parsed = engine::json::Parse(text); parsed && parsed->is_array()) {
        Json out = Json::array();
        for (const auto& item : *parsed)
            if (item.is_string()) out.push_back(item);
        return out;
    }
    // The lenient reading strips the outer brackets and then cuts at the three characters quote,
    // comma, quote. A plain a,b without quotes therefore stays one item.
    std::string rest = text;
    while (!rest.empty() && rest.front() == '[') rest.erase(rest.begin());
    while (!rest.empty() && rest.back() == ']') rest.pop_back();
    Json out = Json::array();
    if (rest.empty()) return out;
    std::size_t start = 0;
    while (true) {
        // Traced with "a","b": the separator is found at 2, the first part is "a and loses its
        // quote; start becomes 2 + 3 = 5, and the rest b" gives the second item, b. The last part
        // has no separator after it and ends the loop.
        std::size_t at = rest.find("\",\"", start);
        std::string part = rest.substr(start, at == std::string::npos ? std::string::npos : at - start);
        while (!part.empty() && part.front() == '"') part.erase(part.begin());
        while (!part.empty() && part.back() == '"') part.pop_back();
        out.push_back(part);
        if (at == std::string::npos) break;
        start = at + 3;
    }
    return out;
}

// This status travels in the body and is separate from the HTTP status. A handler of the table
// that answers "player not found" puts 404 here while the reply itself still goes out as HTTP 200;
// HandleApi sets both for an unknown request name.
Json Envelope(int status, const std::string& message, Json info) {
    return {{"status", status}, {"message", message}, {"info", std::move(info)}};
}

// The generic reply of the update requests: the stamp both at the top and inside `info`.
Json RequestResponse(int status, const std::string& message, const std::string& stamp) {
    return {{"status", status}, {"message", message}, {"modified", stamp}, {"info", {{"modified", stamp}}}};
}

// Works on the text of an address: the whole 127.x.x.x block counts, as do the IPv6 loopback and
// the mapped form in which a dual-stack socket reports an IPv4 peer.
bool IsLoopback(const std::string& address) {
    return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

// How many of a tournament's updates per player are remembered to tell a resent one: far more than
// the rounds of one day.
constexpr std::size_t kTakenTournamentUpdates = 2000;

// The largest request body of any kind, with or without a Content-Length.
constexpr std::size_t kMaxBodyBytes = 1 << 20;

// A Host header naming the loopback address, with or without a port. A web page that reached this
// server through a name of its own (DNS rebinding) sends that name instead.
bool IsLoopbackHost(const std::string& host) {
    std::string name = host;
    // The bracketed form is taken first because an IPv6 address holds colons of its own:
    // "[::1]:8080" gives "::1". Otherwise the last colon starts the port, so "localhost:8080"
    // gives "localhost". An opening bracket without a closing one is refused.
    if (!name.empty() && name.front() == '[') {
        const auto close = name.find(']');
        if (close == std::string::npos) return false;
        name = name.substr(1, close - 1);
    } else if (const auto colon = name.rfind(':'); colon != std::string::npos) {
        name.resize(colon);
    }
    return name == "localhost" || name == "::1" || (name.rfind("127.", 0) == 0 && IsLoopback(name));
}

// How one form field of an update lands in a stored document.
enum class Apply { Text, IntText, Int, Bool, NowIfOne, List, Privacy };
// One row of an update table: the form field's name, the JSON pointer of the value it sets, and
// the conversion. The two names may differ and the target may be nested, as with
// "salesWPStartTime" and "/sales/welcome_packs/start_time".
struct FieldRule {
    const char* field;
    const char* pointer;
    Apply how;
};

// This table is also the list of what a client may change in its record: ApplyFields looks up
// these names and ignores others, so "payer" or "updatedQuorrin" sent in a form has no effect. The
// pointer and the type must agree with DefaultRecord: IntText where the default is a text like
// "1", Int where it is a number, and "vibaration" spelled as it is there. "boostsUsed" has no
// default and appears in the record once a client has sent it.
const FieldRule kPlayerUpdate[] = {
    {"level", "/level", Apply::IntText},
    {"cardBingoed", "/cardBingoed", Apply::IntText},
    {"daubs", "/daubs", Apply::IntText},
    {"cardsPlayed", "/cardsPlayed", Apply::IntText},
    {"boostsUsed", "/boostsUsed", Apply::IntText},
    {"bonusConsumeDateTimeAsStr", "/bonusConsumeDateTimeAsStr", Apply::Text},
    {"purchaseInfo", "/purchaseInfo", Apply::Text},
    {"nXps", "/nXps", Apply::IntText},
    {"otherDetailsStr", "/otherDetailsStr", Apply::Text},
    {"roundsPlayed", "/roundsPlayed", Apply::Int},
    {"privacyPolicyAccepted", "/privacyPolicyAccepted", Apply::Privacy},
    {"saveUserId", "/saveUserId", Apply::IntText},
    {"checkedMigrationUI", "/checkedMigrationUI", Apply::Int},
    {"selectedCollectionId", "/selectedCollectionId", Apply::Text},
    {"selectedRoom", "/selectedRoom", Apply::Text},
    {"chestsCollectedCount", "/chestsCollectedCount", Apply::Int},
    {"dailyMissionsTime", "/dailyMissionsTime", Apply::Text},
    {"mysteryBoxesTime", "/mysteryBoxesTime", Apply::Text},
    {"chestTreasuresLastResetTime", "/chestTreasuresLastResetTime", Apply::Text},
    {"rateUsPopup_activeId", "/rateUsPopup/activeId", Apply::Int},
    {"rateUsPopup_accepted", "/rateUsPopup/accepted", Apply::NowIfOne},
    {"roundsWithoutBingoCount", "/vgd/roundsWithoutBingoCount", Apply::Int},
    {"activeInstanceId", "/vgd/activeInstanceId", Apply::Text},
    {"guaranteedDaubsRoundsCount", "/vgd/guaranteedDaubsRoundsCount", Apply::Int},
    {"roundsPlayedWith4Cards", "/vgd/roundsPlayedWith4Cards", Apply::Int},
    {"usedRewardVideoCountForFreeCoins", "/usedRewardVideoCount/freeCoins", Apply::Int},
    {"usedRewardVideoCountForPlayWithPowerups", "/usedRewardVideoCount/playWithPowerups", Apply::Int},
    {"usedRewardVideoCountForFreeTickets", "/usedRewardVideoCount/freeTickets", Apply::Int},
    {"freeCoinsTime", "/freeCoinsTime", Apply::NowIfOne},
    {"playWithPowerupsTime", "/playWithPowerupsTime", Apply::NowIfOne},
    {"freeTicketsTime", "/freeTicketsTime", Apply::NowIfOne},
    {"salesWPStartTime", "/sales/welcome_packs/start_time", Apply::NowIfOne},
    {"salesWPPurchaseTime", "/sales/welcome_packs/purchase_time", Apply::NowIfOne},
    {"salesDBActiveId", "/sales/daily_bundles/active_id", Apply::Text},
    {"salesDBStartTime", "/sales/daily_bundles/start_time", Apply::NowIfOne},
    {"salesDBPurchaseTime", "/sales/daily_bundles/purchase_time", Apply::NowIfOne},
    {"salesDBPopupTriggerTime", "/sales/daily_bundles/popup_trigger_time", Apply::NowIfOne},
    {"gameSettingsVoice", "/gameSettings/voice", Apply::Bool},
    {"gameSettingsMusic", "/gameSettings/music", Apply::Bool},
    {"gameSettingsSound", "/gameSettings/sound", Apply::Bool},
    {"gameSettingsNotifications", "/gameSettings/notifications", Apply::Bool},
    {"gameSettingsVibrations", "/gameSettings/vibaration", Apply::Bool},
    {"gameSettingsCardSwipe", "/gameSettings/card_swipe", Apply::Bool},
    {"selectedPowerups", "/powerups/selected_powerups", Apply::List},
    {"unlockedPowerups", "/powerups/unlocked_powerups", Apply::List},
    {"openedSurveysIds", "/surveys/opened_surveys_ids", Apply::List},
};

// The score update sets these three amounts. The wallet's other entries, such as "nKeys" and
// "coinBoost", are left as they are even when a form carries them.
const FieldRule kScoreUpdate[] = {
    {"nGems", "/nGems", Apply::IntText},
    {"nCoins", "/nCoins", Apply::IntText},
    {"nBingoTickets", "/nBingoTickets", Apply::IntText},
};

// DefaultMissions starts these at 0. The names stand again in kMissionsUpdate, and a new counter
// has to go into both: left out here, a fetch lacks it until its first update; left out there,
// updates to it are ignored.
const char* const kMissionCounters[] = {
    "dailyRoundsCompleted",      "dailyTotalBingos",        "dailyDaubedCells",
    "dailyUsedPowerUps",         "dailyCraftedPieces",      "dailyOpenedChests",
    "dailyCollectedHourlyBonus", "dailyRoundsWithPowerUps", "dailyRoundsWith4Cards"};

// The claimed flags come as flat form fields but are kept inside the "claimed" object.
// "dailyMissionsResetTime" and "mysteryBoxOpeningTime" are not in the table, so this request
// cannot change them.
const FieldRule kMissionsUpdate[] = {
    {"activeDailyMission1", "/activeDailyMission1", Apply::Int},
    {"activeDailyMission2", "/activeDailyMission2", Apply::Int},
    {"activeDailyMission3", "/activeDailyMission3", Apply::Int},
    {"claimedDailyMission1", "/claimed/claimedDailyMission1", Apply::Bool},
    {"claimedDailyMission2", "/claimed/claimedDailyMission2", Apply::Bool},
    {"claimedDailyMission3", "/claimed/claimedDailyMission3", Apply::Bool},
    {"dailyRoundsCompleted", "/dailyRoundsCompleted", Apply::Int},
    {"dailyTotalBingos", "/dailyTotalBingos", Apply::Int},
    {"dailyDaubedCells", "/dailyDaubedCells", Apply::Int},
    {"dailyUsedPowerUps", "/dailyUsedPowerUps", Apply::Int},
    {"dailyCraftedPieces", "/dailyCraftedPieces", Apply::Int},
    {"dailyOpenedChests", "/dailyOpenedChests", Apply::Int},
    {"dailyCollectedHourlyBonus", "/dailyCollectedHourlyBonus", Apply::Int},
    {"dailyRoundsWithPowerUps", "/dailyRoundsWithPowerUps", Apply::Int},
    {"dailyRoundsWith4Cards", "/dailyRoundsWith4Cards", Apply::Int},
    {"dailyMissionsKeys", "/dailyMissionsKeys", Apply::Int},
};

// The base on which Record lays the stored data. A field added here shows up for existing players
// at their next fetch, with no conversion of what is stored. Keep the type of each value: some
// counters are texts ("0") and others numbers (0), and the update table writes them back the same
// way. The player id and the stamp are placeholders that Record fills in.
Json DefaultRecord() {
    return {
        {"playerID", ""},
        {"level", "1"},
        {"cardBingoed", "0"},
        {"daubs", "0"},
        {"cardsPlayed", "0"},
        {"bonusConsumeDateTimeAsStr", ""},
        {"purchaseInfo", ""},
        {"nXps", "0"},
        {"otherDetailsStr", "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0"},
        {"saveUserId", "0"},
        {"modified", ""},
        {"roundsPlayed", 0},
        {"privacyPolicyAccepted", ""},
        {"chestsCollectedCount", 0},
        {"dailyMissionsTime", ""},
        {"mysteryBoxesTime", ""},
        {"hourlyBonusTime", 0},
        {"freeCoinsTime", ""},
        {"playWithPowerupsTime", ""},
        {"freeTicketsTime", ""},
        {"selectedCollectionId", ""},
        {"selectedRoom", ""},
        {"chestTreasuresLastResetTime", ""},
        {"payer", false},
        {"updatedQuorrin", ""},
        {"checkedMigrationUI", 0},
        {"rateUsPopup", {{"accepted", ""}, {"activeId", 0}}},
        {"vgd",
         {{"roundsPlayedWith4Cards", 0},
          {"roundsWithoutBingoCount", 0},
          {"activeInstanceId", ""},
          {"guaranteedDaubsRoundsCount", 0},
          {"variableDaubSpeedActive", false}}},
        {"usedRewardVideoCount", {{"freeCoins", 0}, {"playWithPowerups", 0}, {"freeTickets", 0}}},
        {"dailyTournament",
         {{"highestScore", 0}, {"highestTierId", 0}, {"highestTierName", ""}, {"highestRank", 0}, {"playedCount", 0}}},
        {"sales",
         {{"welcome_packs", {{"start_time", ""}, {"purchase_time", ""}}},
          {"daily_bundles",
           {{"start_time", ""}, {"purchase_time", ""}, {"active_id", ""}, {"popup_trigger_time", ""}}}}},
        {"gameSettings",
         {{"voice", true},
          {"music", true},
          {"sound", true},
          {"notifications", true},
          {"vibaration", true},
          {"card_swipe", true}}},
        {"powerups", {{"unlocked_powerups", Json::array()}, {"selected_powerups", Json::array()}}},
        {"surveys", {{"opened_surveys_ids", Json::array()}}},
    };
}

// New players start with the client's own wallet defaults.
Json DefaultScore() {
    // The amounts are texts, like those that ApplyFields and CreditMigration write back. Int()
    // would read them as 0.
    return {{"nGems", "50"},       {"nCoins", "2100"},  {"nBingoTickets", "100"},
            {"nKeys", "35"},       {"singleDaub", "7"}, {"doubleDaub", "7"},
            {"instantBingo", "7"}, {"coinBoost", "7"},  {"treasureChest", "7"}};
}

Json DefaultMissions() {
    Json j = {{"activeDailyMission1", 0}, {"activeDailyMission2", 0}, {"activeDailyMission3", 0}};
    for (const char* counter : kMissionCounters) j[counter] = 0;
    j["dailyMissionsResetTime"] = "";
    j["mysteryBoxOpeningTime"] = "";
    j["dailyMissionsKeys"] = 0;
    j["claimed"] = {{"claimedDailyMission1", false}, {"claimedDailyMission2", false}, {"claimedDailyMission3", false}};
    return j;
}

Json DefaultMaterials() {
    // These keys serve twice: as the reply's starting values and as the names MaterialsUpdate
    // accepts. With the loop running from 1 to 50, "material_unique_collection_50" can be set by a
    // new player and "material_unique_collection_51" is ignored.
    Json j = {{"material_common", 0}, {"material_uncommon", 0}, {"material_rare", 0}, {"material_legendary", 0}};
    for (int i = 1; i <= 50; ++i) j["material_unique_collection_" + std::to_string(i)] = 0;
    return j;
}

// What a player without migration data gets. It still counts as not submitted; submitting it
// credits nothing and marks it as done.
Json DefaultMigration() {
    return {{"submitted", false},
            {"resources", Json::array()},
            {"bonus", {{"numberCardsPlayed", 0}, {"nBingoTickets", 0}, {"nCoins", 0}}}};
}

// What a player of the earlier edition brings along, for trying the migration screen locally.
Json SampleMigration() {
    // Whole numbers and fractions are mixed on purpose of the reader's tolerance: CreditMigration
    // takes both. Of this sample it credits the "quorrin" amounts and the bonus: 80 + 20 = 100
    // tickets, 5000 + 1000 = 6000 coins and 120 gems. On a new wallet that makes 200 tickets, 8100
    // coins and 170 gems.
    Json migration = DefaultMigration();
    migration["resources"] =
        Json::array({{{"table", "player"},
                      {"pellumar",
                       {{"nGems", 120},
                        {"nCoins", 5000},
                        {"nBingoTickets", 80.0},
                        {"nPowerUps", 3},
                        {"nKeys", 2},
                        {"ncollectionItems", 4},
                        {"nXps", 900}}},
                      {"quorrin", {{"nGems", 120}, {"nCoins", 5000.0}, {"nBingoTickets", 80}, {"nXps", 900}}}}});
    migration["bonus"] = {{"numberCardsPlayed", 150}, {"nBingoTickets", 20}, {"nCoins", 1000}};
    return migration;
}

// Has the same keys as ProfileInfo, so a client can read the reply for an unknown player like any
// other. Keep the two in step.
Json EmptyProfileInfo() {
    return {{"newPlayerProfileID", ""}, {"playerProfileID", ""}, {"playerName", ""}, {"playerAvatarId", 0},
            {"devIdentifier", ""},      {"installDate", ""},     {"modified", ""}};
}

// Name rules of the username popup, checked again here: the part before the first "#" has 1 to 17
// characters out of "-_/.,", ASCII letters and digits and the Latin-1 letters U+00C0 to U+00FF.
int NameVerdict(const std::string& name, const std::vector<std::string>& blocked) {
    // Gives 200 for an acceptable name, 110 for a forbidden character or word and 112 for a wrong
    // length; NameUpdate adds 111 for a name in use. Without a "#" the whole name is the base. For
    // "Ann#12" the characters of "Ann" are counted and checked, while the blocked words further
    // down are looked for in the full text.
    std::string base = name.substr(0, name.find('#'));
    int characters = 0;
    bool allowed = true;
    // Counts characters, not bytes, since the limit is in characters: "Zoë" is four bytes in UTF-8
    // but three characters. The lead byte 0xC3 with one following byte covers exactly U+00C0 to
    // U+00FF.
    for (std::size_t i = 0; i < base.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(base[i]);
        ++characters;
        if (c < 0x80) {
            if (!(std::isalnum(c) || c == '-' || c == '_' || c == '/' || c == '.' || c == ',')) allowed = false;
        } else if (c == 0xC3 && i + 1 < base.size() && (static_cast<unsigned char>(base[i + 1]) & 0xC0) == 0x80) {
            ++i;  // U+00C0 to U+00FF
        } else {
            // The rest of a longer UTF-8 sequence is skipped, so that one emoji counts as one
            // character. The name is then refused for its content rather than for a length it does
            // not have.
            allowed = false;
            while (i + 1 < base.size() && (static_cast<unsigned char>(base[i + 1]) & 0xC0) == 0x80) ++i;
        }
    }
    // Length comes before content: "" and "#5" give 112, and so does a name of 18 characters that
    // also holds a forbidden one.
    if (characters < 1 || characters > 17) return 112;
    if (!allowed) return 110;
    // Both sides are lowered before the search, and a blocked word matches anywhere in the name,
    // also inside a longer word.
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string word : blocked) {
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // An empty entry is passed over because find("") succeeds at position 0 and would refuse
        // every name.
        if (!word.empty() && lower.find(word) != std::string::npos) return 110;
    }
    return 200;
}

}  // namespace

// The state behind DevServer, shared by the server's worker threads and the thread that owns the
// object. Request handlers run with storeMutex already held; it is not recursive, so a handler
// that locked it again would hang. waitMutex guards `stopping` alone and is taken before
// storeMutex is needed, so a delayed request does not hold up the others.
struct DevServer::Impl {
    using Handler = Json (Impl::*)(const Fields&);

    // SettingsDir reads the member `options`, not `o`, which has been moved from by then. This
    // needs `options` to be declared before `settings`, because members are initialised in the
    // order of declaration.
    explicit Impl(DevServerOptions o) : options(std::move(o)), settings(SettingsDir(options)) {}

    static std::string SettingsDir(const DevServerOptions& o) {
        return o.settingsDir.empty() ? std::string(BINGO_DEFAULT_SETTINGS_DIR) : o.settingsDir;
    }

    DevServerOptions options;
    httplib::Server server;
    std::thread thread;
    FailureControl failures;
    PlayerStore store;
    std::mutex storeMutex;  // one request at a time touches the player data
    SettingsFolder settings;
    // 0 until Start has bound a socket. It is written before the server thread starts, so requests
    // see the real port in BaseUrl and DropConnection.
    int port = 0;
    // Atomic because Running() may be asked from another thread than the one that starts and stops
    // the server.
    std::atomic<bool> running{false};
    std::mutex waitMutex;
    std::condition_variable waitCv;
    // Guarded by waitMutex and watched through waitCv: it cuts short the waits of delayed requests
    // when the server stops.
    bool stopping = false;
    // The engine has no locking of its own. NewPlayerId draws from it while its caller's request
    // holds storeMutex.
    std::mt19937_64 random{std::random_device{}()};
    // Filled by Register before the server thread starts and only read afterwards, which is why
    // HandleApi can search it without a lock.
    std::map<std::string, Handler> handlers;
    TournamentDesk tournamentDesk;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    // A clock given in the options replaces the system's for stamps and dates, so a test can
    // choose the time. The waits of delayed requests still run in real time.
    Clock::time_point Now() const { return options.clock ? options.clock() : Clock::now(); }
    std::string Stamp() const { return Format(Now(), kStampForm); }
    // The stamp of a change of the player's data: after the one before it, also within one second, so a
    // stamp names one state of the record (a tournament update is told from the next by the stamp it
    // carried).
    std::string NextStamp(const std::string& id) {
        // With the clock at 10:00:05 and the last stamp also 10:00:05, the result is 10:00:06, and
        // the next change within that second gets 10:00:07. Stamps may so run ahead of the clock
        // until it catches up. A player with no stamp yet simply gets the current time.
        const std::string now = Stamp();
        const std::string last = store.Modified(id);
        // The fixed-width form orders as text.
        if (last.size() != now.size() || last < now) return now;
        std::tm tm{};
        if (!strptime(last.c_str(), kStampForm, &tm)) return now;
        // The stamp is local time without a daylight-saving mark, and strptime does not supply
        // one; -1 lets mktime work it out. Left at 0, a summer stamp could come back an hour off.
        tm.tm_isdst = -1;
        return Format(Clock::from_time_t(std::mktime(&tm) + 1), kStampForm);
    }

    // ---- the HTTP side ----

    void Register() {
        // The last part of the request's path picks the member function. "game_data_fetch" and
        // "getServerTime" are missing here because HandleApi answers them itself, without the
        // player data and its lock.
        handlers = {
            {"player_profile_fetch", &Impl::ProfileFetch},
            {"player_profile_restore", &Impl::ProfileRestore},
            {"player_request_fetch", &Impl::RequestFetch},
            {"player_request_update", &Impl::RequestUpdate},
            {"player_score_fetch", &Impl::ScoreFetch},
            {"player_score_update", &Impl::ScoreUpdate},
            {"player_collections_fetch", &Impl::CollectionsFetch},
            {"player_collections_update", &Impl::CollectionsUpdate},
            {"player_materials_fetch", &Impl::MaterialsFetch},
            {"player_materials_update", &Impl::MaterialsUpdate},
            {"player_dailymissions_mystery_fetch", &Impl::MissionsFetch},
            {"player_dailymissions_mystery_update", &Impl::MissionsUpdate},
            {"player_tournament_update", &Impl::TournamentUpdate},
            {"player_tournament_claim_update", &Impl::TournamentClaimUpdate},
            {"player_name_update", &Impl::NameUpdate},
            {"player_avatar_update", &Impl::AvatarUpdate},
            {"player_migration_fetch", &Impl::MigrationFetch},
            {"player_migration_update", &Impl::MigrationUpdate},
            {"tournament_trophygallery_fetch", &Impl::TrophyGalleryFetch},
            {"tournaments_list_fetch", &Impl::TournamentsListFetch},
            {"tournament_tiers_fetch", &Impl::TournamentTiersFetch},
            {"player_tournament_join", &Impl::TournamentJoin},
            {"tournament_leaderboard_fetch", &Impl::TournamentLeaderboardFetch},
            {"tournament_result_fetch", &Impl::TournamentResultFetch},
            {"savePurchaseInfo", &Impl::SavePurchaseInfo},
        };

        // The client sends the settings index with a doubled slash ("Api_2//game_data_fetch").
        const std::string api = R"(/Api_2/+([A-Za-z0-9_]+))";
        // A GET has no body to read; its fields come from the query through FormParams.
        server.Get(api, [this](const httplib::Request& req, httplib::Response& res) { HandleApi(req, res, {}); });
        server.Post(api,
                    [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                        // The order matters: framing is checked while the body is still unread,
                        // then the body is read up to the cap, and only a complete one reaches the
                        // handler.
                        if (RefuseAmbiguousFraming(req, res)) return;
                        if (auto body = ReadBody(reader)) HandleApi(req, res, *body);
                        else RefuseLargeBody(res);
                    });
        server.Get(R"(/settings/([^/]+))",
                   [this](const httplib::Request& req, httplib::Response& res) { HandleSettingsFile(req, res); });
        // Also answers HEAD: the library sends the same headers without the body.
        server.Get(R"(/art/([^/]+)/([^/]+))",
                   [](const httplib::Request& req, httplib::Response& res) { HandleArt(req, res); });
        // The pages the game opens in the browser under the local environment.
        server.Get(R"(/pages/(store|privacy-policy|terms-of-service))",
                   [](const httplib::Request& req, httplib::Response& res) { HandlePage(req, res); });
        // The pattern lets through tier numbers of any length; HandleTierFile checks the range.
        // TierFileUrl builds the matching address, so a change to this path must be made there
        // too.
        server.Get(R"(/tournament_files/([A-Za-z0-9_]+)/tier_([0-9]+)\.json)",
                   [this](const httplib::Request& req, httplib::Response& res) { HandleTierFile(req, res); });
        // The older request form of the earlier room flow: GET with the fields in the query.
        server.Get(R"(/Api_180/+([A-Za-z0-9_]+))",
                   [this](const httplib::Request& req, httplib::Response& res) { HandleOlderApi(req, res); });
        // The earlier flow's connectivity probe asks the root.
        server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        // With the commands in the query, a plain GET can set or clear rules. Without fields it
        // changes nothing and lists the rules in force.
        server.Get("/_control",
                   [this](const httplib::Request& req, httplib::Response& res) { HandleControl(req, res, {}); });
        server.Post("/_control",
                    [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                        if (RefuseAmbiguousFraming(req, res)) return;
                        if (auto body = ReadBody(reader)) HandleControl(req, res, *body);
                        else RefuseLargeBody(res);
                    });
        // The callback runs on the server's worker threads. TournamentUpdate also calls it while
        // holding storeMutex, so it must not call back into methods that take that lock, such as
        // StoredSection or AddTournamentResult, or it would block for good.
        if (options.log) {
            server.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
                // The older form carries its fields in the query: logged as sent, still escaped.
                const bool older = req.path.rfind("/Api_180/", 0) == 0;
                options.log(req.method + " " + (older ? req.target : req.path) + " -> " + std::to_string(res.status));
            });
        }
    }

    // Reading the body ourselves keeps large forms from the library's small form-size limit. A chunked
    // body announces no length, so the cap is counted here too; nullopt when it was passed.
    static std::optional<std::string> ReadBody(const httplib::ContentReader& reader) {
        std::string body;
        bool tooLarge = false;
        reader([&](const char* data, std::size_t size) {
            // A body of exactly kMaxBodyBytes still passes. The test comes before the append, so
            // memory stays within the cap, and returning false makes the library stop reading.
            if (body.size() + size > kMaxBodyBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, size);
            return true;
        });
        if (tooLarge) return std::nullopt;
        return body;
    }

    // A body framed both by a length and by chunks is read one way here and maybe the other way by a
    // hop in front: such a request is refused before its body is read, and its connection closed.
    static bool RefuseAmbiguousFraming(const httplib::Request& req, httplib::Response& res) {
        if (!req.has_header("Content-Length") || !req.has_header("Transfer-Encoding")) return false;
        res.status = 400;
        // The body is still unread on the connection. Kept alive, its bytes would be taken for the
        // start of the next request.
        res.set_header("Connection", "close");
        res.set_content("a request has a Content-Length or a Transfer-Encoding, not both", "text/plain");
        return true;
    }

    static void RefuseLargeBody(httplib::Response& res) {
        res.status = 413;
        res.set_content("request body larger than 1 MB", "text/plain");
    }

    static httplib::Params FormParams(const httplib::Request& req, const std::string& body) {
        // Merges the body's form fields with those of the query. A body without a content type is
        // read as a form; one of another type, such as JSON, is left out and the query alone
        // counts.
        httplib::Params params;
        std::string type = req.get_header_value("Content-Type");
        if (!body.empty() && (type.empty() || type.rfind("application/x-www-form-urlencoded", 0) == 0)) {
            // Split at the first '=' only: a value may itself hold one when a client leaves it unescaped.
            std::size_t start = 0;
            // Traced with "a=1&&b=x=y": the first pair gives a = "1", the empty one between the
            // two ampersands is skipped, and the last gives b = "x=y". A key without "=" gets an
            // empty value.
            while (start <= body.size()) {
                std::size_t amp = body.find('&', start);
                std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
                if (!pair.empty()) {
                    std::size_t eq = pair.find('=');
                    std::string key = pair.substr(0, eq);
                    std::string value = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
                    // Decoding follows the splitting, so an escaped "%26" or "%3D" inside a value
                    // cannot cut it. The `true` turns "+" into a space; a real plus sign has to
                    // arrive as "%2B".
                    params.emplace(httplib::detail::decode_url(key, true), httplib::detail::decode_url(value, true));
                }
                if (amp == std::string::npos) break;
                start = amp + 1;
            }
        }
        // The query's fields go in after the body's. Params keeps several values for a key in
        // order of insertion, and HandleApi keeps the first, so on a clash the body wins.
        for (const auto& [key, value] : req.params) params.emplace(key, value);
        return params;
    }

    // False when a failure rule answered (or dropped) the request instead. A rule that lets the request
    // be carried out and then loses its reply is handed back in `dropReply`.
    bool ApplyFailure(const httplib::Request& req, httplib::Response& res, const std::string& name,
                      bool* dropReply = nullptr) {
        // Rules are looked up by a request's own name: the API name, a settings file's name, or
        // "tier_file". This happens before the caller touches player data, so a refused request
        // changes nothing.
        auto rule = failures.Take(name);
        if (!rule) return true;
        switch (rule->kind) {
            case FailureKind::DropReply:
                // API requests pass `dropReply`, so their change is saved and just the answer is
                // lost. Settings and tier files pass none; there is nothing to carry out first,
                // and the connection is dropped at once.
                if (dropReply) {
                    *dropReply = true;
                    return true;
                }
                DropConnection(req);
                res.status = 500;
                return false;
            case FailureKind::Delay: {
                // Waits on the condition variable instead of sleeping, so that Stop can end the
                // wait early; otherwise it would have to wait out the full delay when it joins the
                // server. Afterwards the request goes on as usual.
                std::unique_lock lock(waitMutex);
                waitCv.wait_for(lock, std::chrono::milliseconds(rule->delayMs), [this] { return stopping; });
                return true;
            }
            case FailureKind::Http500:
                res.status = 500;
                res.set_content("Internal Server Error", "text/plain");
                return false;
            case FailureKind::Null:
                // A successful reply whose body is valid JSON but no object. The NotJson case
                // below differs: its body cannot be parsed at all.
                res.status = 200;
                res.set_content("null", kJson);
                return false;
            case FailureKind::NotJson:
                res.status = 200;
                res.set_content("<html><body>Service temporarily unavailable</body></html>", "text/html");
                return false;
            case FailureKind::Drop:
                // The status set after the drop cannot reach the client any more, but it is what
                // the request log shows.
                DropConnection(req);
                res.status = 500;
                return false;
        }
        return true;
    }

    // The library gives handlers no socket; the accepted connection is the one whose local port is ours
    // and whose peer port is the request's. Shutting it down makes the client see no reply at all.
    void DropConnection(const httplib::Request& req) const {
        std::error_code ec;
        // Goes through the process's open descriptors, a Linux facility. Each entry is named after
        // its number; files, pipes and sockets of other kinds fall out in the checks below. If the
        // folder cannot be read or no socket matches, nothing is shut down.
        for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
            int fd = -1;
            std::string name = it->path().filename().string();
            auto [ptr, err] = std::from_chars(name.data(), name.data() + name.size(), fd);
            if (err != std::errc() || ptr != name.data() + name.size()) continue;
            sockaddr_in local{}, peer{};
            socklen_t localSize = sizeof local, peerSize = sizeof peer;
            if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 || local.sin_family != AF_INET)
                continue;
            if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
            // Both ports are needed. When the client lives in the same process, its end of the
            // connection is in the list too, with the two ports the other way round, and must be
            // left alone. The socket is shut down but not closed: the library still owns the
            // descriptor and closes it itself, and closing it here could later hit a reused
            // number.
            if (ntohs(local.sin_port) == port && ntohs(peer.sin_port) == req.remote_port) {
                ::shutdown(fd, SHUT_RDWR);
                return;
            }
        }
    }

    void HandleApi(const httplib::Request& req, httplib::Response& res, const std::string& body) {
        // The POST route has made this check before reading the body; GET requests come here
        // directly and need it now.
        if (RefuseAmbiguousFraming(req, res)) return;
        const std::string name = req.matches[1];
        bool dropReply = false;
        if (!ApplyFailure(req, res, name, &dropReply)) return;
        Fields fields;
        // emplace keeps the first value of a repeated key. Later ones are ignored.
        for (const auto& [key, value] : FormParams(req, body)) fields.emplace(key, value);

        Json reply;
        // These two replies need no player, so they do not wait for storeMutex. The server time is
        // a text directly under "info", where other replies hold an object.
        if (name == "game_data_fetch") {
            reply = settings.Index(BaseUrl());
        } else if (name == "getServerTime") {
            reply = Envelope(200, "server time", Stamp());
        } else if (auto it = handlers.find(name); it != handlers.end()) {
            // The lock spans one whole handler, from its first read to its last write, so two
            // updates of a player cannot overwrite each other's changes. It is released before the
            // reply is turned into text.
            std::lock_guard lock(storeMutex);
            reply = (this->*(it->second))(fields);
        } else {
            res.status = 404;
            reply = Envelope(404, "unknown request " + name, Json::object());
        }
        // The handler has run by now and its changes are stored. The client sees a lost connection
        // and may send the same update again, the case for which the tournament, claim and
        // purchase handlers recognise repeats.
        if (dropReply) {
            DropConnection(req);
            res.status = 500;
            return;
        }
        res.set_content(engine::json::Dump(reply), kJson);
    }

    // Knows two requests, kept apart from the handler table because one name,
    // "player_profile_fetch", occurs in both forms with different replies.
    void HandleOlderApi(const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        bool dropReply = false;
        if (!ApplyFailure(req, res, name, &dropReply)) return;
        Fields fields;
        // The library hands the query's keys and values percent-decoded.
        for (const auto& [key, value] : req.params) fields.emplace(key, value);
        Json reply;
        // Taken after ApplyFailure, so that a delay rule does not keep the other requests from the
        // player data while it waits.
        std::lock_guard lock(storeMutex);
        if (name == "player_profile_update") {
            reply = OlderProfileUpdate(fields);
        } else if (name == "player_profile_fetch") {
            reply = OlderProfileFetch(fields);
        } else {
            res.status = 404;
            reply = Envelope(404, "unknown request " + name, Json::object());
        }
        if (dropReply) {
            DropConnection(req);
            res.status = 500;
            return;
        }
        res.set_content(engine::json::Dump(reply), kJson);
    }

    // The install date of the first run; it is not part of the synchronised record, so the player's
    // stamp stays.
    Json OlderProfileUpdate(const Fields& f) {
        // This request names the player in "playerProfileID", whereas the older fetch uses
        // "playerID".
        const std::string id = Get(f, "playerProfileID");
        const std::string date = Get(f, "installDate");
        if (!store.Exists(id)) return NotFound(Json::object());
        const std::string stamp = store.Modified(id);
        if (!date.empty()) {
            // The profile is read whole, changed in one field and written back, so the name,
            // avatar and device details stay. An empty date leaves everything as it was and is
            // still answered with 200.
            Json profile = Section(id, "profile", Json::object());
            profile["installDate"] = date;
            Put(id, "profile", profile, stamp);
        }
        return RequestResponse(200, "install date updated", stamp);
    }

    // The older fetch answers the profile flat, without the envelope.
    Json OlderProfileFetch(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return EmptyProfileInfo();
        return ProfileInfo(id);
    }

    // The failure rule is looked up under the file name in the address, so a single settings
    // download can be made to fail while the others work.
    void HandleSettingsFile(const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        if (!ApplyFailure(req, res, name)) return;
        auto text = settings.Serve(name, BaseUrl());
        if (!text) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(*text, kJson);
    }

    static void HandlePage(const httplib::Request& req, httplib::Response& res) {
        const std::string page = req.matches[1];
        // The route admits three page names, so the last branch can only mean "terms-of-service".
        // A page added to the route needs its own branch, or it would carry that title.
        const char* title = page == "store"            ? "Bingo in the store"
                            : page == "privacy-policy" ? "Privacy policy"
                                                       : "Terms of service";
        res.set_content(std::string("<!doctype html><html><head><meta charset=\"utf-8\"><title>") + title +
                            "</title></head><body><h1>" + title +
                            "</h1><p>The local backend's stand-in for this page.</p></body></html>",
                        "text/html; charset=utf-8");
    }

    // Pictures pass through neither the failure rules nor the player data, so this needs no server
    // state and can be static.
    static void HandleArt(const httplib::Request& req, httplib::Response& res) {
        auto png = ArtPictures::Serve(req.matches[1], req.matches[2]);
        if (!png) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(*png, "image/png");
    }

    void HandleControl(const httplib::Request& req, httplib::Response& res, const std::string& body) {
        if (RefuseAmbiguousFraming(req, res)) return;
        // Goes by the peer's address as the connection reports it, before any command is read.
        if (!IsLoopback(req.remote_addr)) {
            res.status = 403;
            res.set_content("forbidden", "text/plain");
            return;
        }
        // Params is ordered by key, not by place in the request: "clear" runs before "fail", and
        // both before the "tournament_" commands. So "fail=X&clear=all" also clears first and
        // leaves the new rule X in force. Keys not named here are ignored.
        for (const auto& [key, value] : FormParams(req, body)) {
            if (key == "clear") {
                if (value == "all" || value == "*") failures.ClearAll();
                else failures.Clear(value);
            } else if (key == "tournament_status" || key == "tournament_end" || key == "tournament_next") {
                // A number sets the value; anything else ("auto") gives it back to the clock.
                long long number = 0;
                std::optional<long long> setting;
                if (ParseInt(value, number)) setting = number;
                // The tournament handlers read these settings under the same lock. It is held for
                // one command at a time.
                std::lock_guard lock(storeMutex);
                if (key == "tournament_status")
                    tournamentDesk.status = setting ? std::optional<int>(static_cast<int>(*setting)) : std::nullopt;
                else if (key == "tournament_end") tournamentDesk.endSeconds = setting;
                else tournamentDesk.nextSeconds = setting;
            } else if (key == "tournament_result") {
                std::lock_guard lock(storeMutex);
                AddFinishedResult(value);
            } else if (key == "fail") {
                std::string error;
                auto rule = ParseFailureRule(value, &error);
                if (!rule) {
                    // A rule that cannot be read ends the request here. Commands before it in key
                    // order, such as a "clear", have already taken effect; the later ones are not
                    // carried out.
                    res.status = 400;
                    res.set_content(engine::json::Dump({{"status", 400}, {"message", error}}), kJson);
                    return;
                }
                failures.Set(*rule);
            }
        }
        // The reply lists the rules as they stand after the commands, so a caller can check the
        // result without a second request.
        Json list = Json::array();
        for (const auto& rule : failures.Rules()) list.push_back(FormatFailureRule(rule));
        res.set_content(engine::json::Dump({{"status", 200}, {"message", "ok"}, {"failures", list}}), kJson);
    }

    // ---- the player data ----

    std::string NewPlayerId() {
        // The mask keeps 56 bits, which is 14 hex digits, and the format pads with zeros: 0x1A2B
        // becomes "00000000001A2B". That is the form IsPlayerId accepts. An id already in use is
        // drawn again.
        while (true) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%014llX",
                          static_cast<unsigned long long>(random() & 0x00FFFFFFFFFFFFFFull));
            if (!store.Exists(buffer)) return buffer;
        }
    }

    // Reads a section as the stored data laid over the defaults, object by object: with
    // {"gameSettings": {"music": false}} stored, "voice" and the rest still come from the
    // defaults. Arrays and plain values are replaced whole. Nothing is written here; and because
    // the defaults come back on each read, a default key cannot be removed by erasing it from the
    // stored section.
    Json Section(const std::string& id, const char* section, Json defaults) {
        if (auto stored = store.GetSection(id, section)) defaults.update(*stored, true);
        return defaults;
    }

    // The caller chooses the stamp, and the choice matters: NextStamp for a change the client
    // should notice, or the unchanged store.Modified(id) for bookkeeping that should leave the
    // player's stamp alone.
    bool Put(const std::string& id, const char* section, const Json& data, const std::string& stamp) {
        return store.PutSection(id, section, data, stamp);
    }

    static void ApplyFields(Json& doc, const Fields& f, const FieldRule* begin, const FieldRule* end,
                            Clock::time_point now) {
        // Fields that were not sent leave the document as it is, so a form may carry just what
        // changed. Writing through the JSON pointer creates missing objects on the way.
        for (const FieldRule* rule = begin; rule != end; ++rule) {
            auto it = f.find(rule->field);
            if (it == f.end()) continue;
            const std::string& value = it->second;
            Json::json_pointer at(rule->pointer);
            long long number = 0;
            switch (rule->how) {
                case Apply::Text: doc[at] = value; break;
                // Stored as text but checked as a number, and written in plain form: "+007"
                // becomes "7". For this kind and for Int, a text that is no number leaves the old
                // value in place.
                case Apply::IntText:
                    if (ParseInt(value, number)) doc[at] = std::to_string(number);
                    break;
                case Apply::Int:
                    if (ParseInt(value, number)) doc[at] = number;
                    break;
                // Any other text, also an empty one, means false.
                case Apply::Bool: doc[at] = value == "1" || value == "true" || value == "True"; break;
                // "1" stands for "now" and is replaced by the server's time. Other texts are
                // stored as sent, so an empty one clears the time and a date sent back by the
                // client is kept.
                case Apply::NowIfOne: doc[at] = value == "1" ? Format(now, kClientTimeForm) : value; break;
                case Apply::List: doc[at] = ParseListText(value); break;
                case Apply::Privacy: {
                    // The client sends only whether it accepted; the record keeps when.
                    bool had = doc.contains(at) && doc[at].is_string() && !doc[at].get<std::string>().empty();
                    // A repeated "1" keeps the time of the first acceptance. "0" or an empty text
                    // withdraws it, and the next "1" then records a new time. Another text, such
                    // as a date, is stored as sent.
                    if (value == "1") {
                        if (!had) doc[at] = Format(now, kInvariantForm);
                    } else if (value == "0" || value.empty()) {
                        doc[at] = "";
                    } else {
                        doc[at] = value;
                    }
                    break;
                }
            }
        }
    }

    Json ProfileInfo(const std::string& id) {
        Json p = Section(id, "profile", Json::object());
        // Two ids go out: "newPlayerProfileID" is the id this backend keys its data by, and
        // "playerProfileID" is the device's id saved when the profile was created.
        return {{"newPlayerProfileID", id},
                {"playerProfileID", Str(p, "devicePlayerID")},
                {"playerName", Str(p, "playerName")},
                {"playerAvatarId", Int(p, "playerAvatarId")},
                {"devIdentifier", Str(p, "devIdentifier")},
                {"installDate", Str(p, "installDate")},
                {"modified", store.Modified(id)}};
    }

    // The id and the stamp are filled in on each read and belong to the reply, not the stored
    // section. Callers that write the record back erase both first, so that no outdated stamp is
    // kept inside it.
    Json Record(const std::string& id) {
        Json record = Section(id, "record", DefaultRecord());
        record["playerID"] = id;
        record["modified"] = store.Modified(id);
        return record;
    }

    static Json NotFound(Json info) { return Envelope(404, "player not found", std::move(info)); }

    Json ProfileFetch(const Fields& f) {
        // In this request and in the restore, "playerID" carries the device's id and "newPlayerID"
        // the player's. The update and fetch handlers further down use "playerID" for the player's
        // id.
        const std::string device = Get(f, "playerID");
        const std::string wanted = Get(f, "newPlayerID");
        std::string id;
        bool create = false;
        // The order of choice: a player id that exists, then an unknown id of the right shape,
        // then the player linked to this device, and last a new id. A malformed "newPlayerID" such
        // as "abc" is ignored, so a linked device still finds its player.
        if (!wanted.empty() && store.Exists(wanted)) {
            id = wanted;
        } else if (IsPlayerId(wanted)) {
            // An id this backend never issued (its data folder was wiped): keep the client's id.
            id = wanted;
            create = true;
        } else if (auto linked = device.empty() ? std::nullopt : store.FindByDevice(device);
                   linked && store.Exists(*linked)) {
            id = *linked;
        } else {
            id = NewPlayerId();
            create = true;
        }

        // A new player has no earlier stamp to stay ahead of, so the plain time will do. For an
        // existing one the stored stamp is reused and a login does not look like a change.
        const std::string stamp = create ? Stamp() : store.Modified(id);
        Json profile = Section(id, "profile", Json::object());
        if (create) {
            store.CreatePlayer(id, stamp);
            profile = {{"playerName", ""},
                       {"playerAvatarId", 0},
                       {"installDate", Format(Now(), kInstallDateForm)},
                       {"devicePlayerID", device}};
            // With migration on, no record is written, so "checkedMigrationUI" reads as its
            // default 0 and the sample waits to be submitted. Otherwise the record starts with the
            // same two marks that MigrationUpdate sets when it is done.
            if (options.newPlayersMigrate) Put(id, "migration", SampleMigration(), stamp);
            else Put(id, "record", {{"checkedMigrationUI", 1}, {"updatedQuorrin", stamp}}, stamp);
        }
        // Taken again at each login, but only those that were sent: a request without "appVersion"
        // keeps the one stored.
        for (const char* key : {"devIdentifier", "devOS", "devModel", "devName", "appVersion"})
            if (f.count(key)) profile[key] = Get(f, key);
        Put(id, "profile", profile, stamp);  // device details do not change the player's stamp
        // The first player a device is seen with keeps the link. A login with another player's id
        // does not move it; ProfileRestore does.
        if (!device.empty() && !store.FindByDevice(device)) store.LinkDevice(device, id);
        return Envelope(200, create ? "profile created" : "profile found", ProfileInfo(id));
    }

    Json ProfileRestore(const Fields& f) {
        const std::string device = Get(f, "playerID");
        const std::string target = Get(f, "newPlayerID");
        if (target.empty() || !store.Exists(target)) return NotFound(EmptyProfileInfo());
        // After this, a login that sends the device's id without a player id arrives at the
        // restored player. Neither player's data is changed.
        if (!device.empty()) store.LinkDevice(device, target);
        return Envelope(200, "profile restored", ProfileInfo(target));
    }

    Json RequestFetch(const Fields& f) {
        const std::string id = Get(f, "playerID");
        // The tournament's sample players have a public profile only.
        if (auto sample = TournamentDesk::SampleProfile(id)) return Envelope(200, "player data", *sample);
        if (!store.Exists(id)) return NotFound(Json::object());
        return Envelope(200, "player data", Record(id));
    }

    Json RequestUpdate(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound(Json::object());
        // Starts from the full record, so the first update also stores the defaults. The reply
        // reads the record again after the write and so carries the new stamp.
        Json record = Record(id);
        ApplyFields(record, f, std::begin(kPlayerUpdate), std::end(kPlayerUpdate), Now());
        record.erase("playerID");
        record.erase("modified");
        Put(id, "record", record, NextStamp(id));
        return Envelope(200, "player data updated", Record(id));
    }

    // One report per transaction: a report sent again replaces nothing. The player becomes a payer. The
    // player's stamp stays as it is: the report changes nothing the client keeps.
    Json SavePurchaseInfo(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound(Json::object());
        const std::string transaction = Get(f, "transactionId");
        const std::string stamp = store.Modified(id);
        if (transaction.empty()) return Envelope(400, "transactionId is needed", {{"modified", stamp}});
        Json purchases = Section(id, "purchases", Json::object());
        // The transaction id is the key of the saved reports, which is how a repeat is recognised.
        // Of the listed fields, those not sent are saved as empty texts.
        const bool known = purchases.contains(transaction);
        if (!known) {
            Json report = Json::object();
            for (const char* field : {"type", "packName", "iapPack", "price", "localizedPrice", "gems"})
                report[field] = Get(f, field);
            purchases[transaction] = report;
            Put(id, "purchases", purchases, stamp);
        }
        Json record = Record(id);
        // Tested apart from `known`: if an earlier request saved the report but not this mark,
        // sending it again still makes the player a payer.
        if (!record.value("payer", false)) {
            record["payer"] = true;
            record.erase("playerID");
            record.erase("modified");
            Put(id, "record", record, stamp);
        }
        return Envelope(200, known ? "purchase already saved" : "purchase saved",
                        {{"transactionId", transaction}, {"modified", stamp}});
    }

    Json ScoreInfo(const std::string& id) {
        Json score = Section(id, "score", DefaultScore());
        score["playerID"] = id;
        score["modified"] = store.Modified(id);
        return score;
    }

    Json ScoreFetch(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound(Json::object());
        return Envelope(200, "score", ScoreInfo(id));
    }

    Json ScoreUpdate(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound(Json::object());
        // Read through Section and not ScoreInfo, so the reply's "playerID" and "modified" do not
        // end up in the stored wallet. The amounts sent are new totals that replace the old ones,
        // not amounts to add.
        Json score = Section(id, "score", DefaultScore());
        ApplyFields(score, f, std::begin(kScoreUpdate), std::end(kScoreUpdate), Now());
        Put(id, "score", score, NextStamp(id));
        return Envelope(200, "score updated", ScoreInfo(id));
    }

    Json CollectionsInfo(const std::string& id) {
        Json info = Section(id, "collections", {{"completedCollections", 0}, {"collections_progress", Json::array()}});
        info["modified"] = store.Modified(id);
        return info;
    }

    Json CollectionsFetch(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound(Json::object());
        return Envelope(200, "collections", CollectionsInfo(id));
    }

    Json CollectionsUpdate(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return RequestResponse(404, "player not found", "");
        const std::string collection = Get(f, "collection_id");
        long long piece = 0;
        if (collection.empty() || !ParseInt(Get(f, "crafted_pieces_index"), piece))
            return RequestResponse(400, "collection_id and crafted_pieces_index are needed", store.Modified(id));
        Json info = CollectionsInfo(id);
        info.erase("modified");
        // An entry of another type is replaced by an empty list, because push_back on it below
        // would throw.
        if (!info["collections_progress"].is_array()) info["collections_progress"] = Json::array();
        Json* entry = nullptr;
        for (auto& item : info["collections_progress"])
            if (item.is_object() && Str(item, "collection_id") == collection) entry = &item;
        if (!entry) {
            info["collections_progress"].push_back(
                {{"collection_id", collection}, {"crafted_pieces_index", Json::array()}});
            // Taken only after the push_back: growing the array may move its elements, and a
            // pointer from before would no longer be valid.
            entry = &info["collections_progress"].back();
        }
        Json& pieces = (*entry)["crafted_pieces_index"];
        if (!pieces.is_array()) pieces = Json::array();
        // A piece reported again keeps its first craft date and is not listed twice. The section
        // is still written and gets a new stamp.
        bool known = false;
        for (const auto& p : pieces) known = known || (p.is_object() && Int(p, "piece_id") == piece);
        if (!known) pieces.push_back({{"piece_id", piece}, {"craft_date", Format(Now(), kClientTimeForm)}});
        const std::string stamp = NextStamp(id);
        Put(id, "collections", info, stamp);
        return RequestResponse(200, "collection updated", stamp);
    }

    Json MaterialsInfo(const std::string& id) {
        Json info = Section(id, "materials", DefaultMaterials());
        info["modified"] = store.Modified(id);
        return info;
    }

    Json MaterialsFetch(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound(Json::object());
        return Envelope(200, "materials", MaterialsInfo(id));
    }

    Json MaterialsUpdate(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return RequestResponse(404, "player not found", "");
        Json materials = Section(id, "materials", DefaultMaterials());
        // The defaults name the counters, so one that was never stored is accepted too. The form's
        // other fields, "playerID" among them, match no key and are passed over, as are amounts
        // that are not numbers.
        for (const auto& [key, value] : f) {
            long long amount = 0;
            // Only the materials record's own counters; the amount is the new total.
            if (materials.contains(key) && key != "modified" && ParseInt(value, amount)) materials[key] = amount;
        }
        const std::string stamp = NextStamp(id);
        Put(id, "materials", materials, stamp);
        return RequestResponse(200, "materials updated", stamp);
    }

    Json MissionsInfo(const std::string& id) {
        Json info = Section(id, "missions", DefaultMissions());
        info["playerID"] = id;
        info["modified"] = store.Modified(id);
        return info;
    }

    Json MissionsFetch(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound(Json::object());
        return Envelope(200, "daily missions", MissionsInfo(id));
    }

    Json MissionsUpdate(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound(Json::object());
        // As with the score, the section is read without the reply's own fields, so they are not
        // stored with it.
        Json missions = Section(id, "missions", DefaultMissions());
        ApplyFields(missions, f, std::begin(kMissionsUpdate), std::end(kMissionsUpdate), Now());
        Put(id, "missions", missions, NextStamp(id));
        return Envelope(200, "daily missions updated", MissionsInfo(id));
    }

    Json TournamentUpdate(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return RequestResponse(404, "player not found", "");
        const std::string tournament = Get(f, "tournament_id");
        long long score = 0;
        if (tournament.empty() || !ParseInt(Get(f, "tournament_score"), score))
            return RequestResponse(400, "tournament_id and tournament_score are needed", store.Modified(id));
        Json data = Section(id, "tournaments", DefaultTournaments());
        // A reference into `data`: the changes below are made in place and stored when `data` is
        // written. For a new tournament the entry is created here, and Int reads its missing
        // counts as 0.
        Json& entry = data["points"][tournament];
        // A client resends an update whose reply it lost exactly as it first sent it: the same stamp, points
        // and round. That one arrives again and adds nothing; its answer is the record as it stands. A late
        // first arrival (an older stamp, never taken) still counts.
        const std::string sentStamp = Get(f, "lastModified");
        // Three plain values make a JSON array, for example ["2024-01-09 10:00:05", 120, "3"]. Two
        // updates are the same only if all three agree.
        const Json update = {sentStamp, score, Get(f, "playedRound")};
        Json& taken = entry["taken"];
        if (!taken.is_array()) taken = Json::array();
        // Without a stamp a resent update cannot be told from a new one, so such updates are
        // counted each time.
        if (!sentStamp.empty() && std::find(taken.begin(), taken.end(), update) != taken.end()) {
            if (options.log) options.log("player_tournament_update already taken: " + update.dump());
            return RequestResponse(200, "tournament points already taken", store.Modified(id));
        }
        taken.push_back(update);
        // Drops the oldest entry once the list passes the limit, so the stored section does not
        // grow without end. A resend of an update that old would count again.
        if (taken.size() > kTakenTournamentUpdates) taken.erase(taken.begin());
        // The score sent is that of one update and is added up: 120 followed by 80 gives 200 after
        // two rounds. "playedRound" and "play_time" keep just the latest.
        entry["tournament_score"] = Int(entry, "tournament_score") + score;
        entry["rounds"] = Int(entry, "rounds") + 1;
        entry["playedRound"] = Get(f, "playedRound");
        entry["play_time"] = Format(Now(), kClientTimeForm);
        if (options.log) options.log("player_tournament_update tournament_score=" + std::to_string(score));
        const std::string stamp = NextStamp(id);
        Put(id, "tournaments", data, stamp);
        return RequestResponse(200, "tournament points saved", stamp);
    }

    Json TournamentClaimUpdate(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return RequestResponse(404, "player not found", "");
        const std::string tournament = Get(f, "tournament_id");
        long long reward = 0;
        if (!ParseInt(Get(f, "reward_id"), reward))
            return RequestResponse(400, "reward_id is needed", store.Modified(id));
        Json data = Section(id, "tournaments", DefaultTournaments());
        // A claim sent again after its reply was lost is the same claim: taken once.
        for (const Json& claim : data.value("claims", Json::array()))
            if (Str(claim, "tournament_id") == tournament && Int(claim, "reward_id") == reward)
                return RequestResponse(200, "claim already taken", store.Modified(id));
        data["claims"].push_back(
            {{"tournament_id", tournament}, {"reward_id", reward}, {"claim_date", Format(Now(), kClientTimeForm)}});
        // Marks the finished results with this reward id as claimed, which the next result fetch
        // then reports. A claim without such a result is still recorded.
        if (auto results = data.find("results"); results != data.end() && results->is_array())
            for (Json& result : *results)
                if (Int(result, "reward_id") == reward) result["bClaim"] = 1;
        const std::string stamp = NextStamp(id);
        Put(id, "tournaments", data, stamp);
        return RequestResponse(200, "claim saved", stamp);
    }

    Json NameUpdate(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound(EmptyProfileInfo());
        const std::string name = Get(f, "playerName");
        int verdict = NameVerdict(name, options.blockedNameWords);
        // Whether the name is in use is asked only for an acceptable one, so a name that fails
        // both ways gets 110 or 112. The refusals below store nothing and return the profile as it
        // stands.
        if (verdict == 200 && store.NameTaken(name, id)) verdict = 111;
        switch (verdict) {
            case 110: return Envelope(110, "name contains words that are not allowed", ProfileInfo(id));
            case 111: return Envelope(111, "name already used", ProfileInfo(id));
            case 112: return Envelope(112, "name must have 1 to 17 characters", ProfileInfo(id));
            default: break;
        }
        Json profile = Section(id, "profile", Json::object());
        profile["playerName"] = name;
        Put(id, "profile", profile, NextStamp(id));
        return Envelope(200, "name updated", ProfileInfo(id));
    }

    Json AvatarUpdate(const Fields& f) {
        const std::string id = Get(f, "playerID");
        // The reply's key is "playetAvatarId", while the request and the stored profile use
        // "playerAvatarId". The spellings are separate names and must each be kept.
        Json avatar = {{"playerAvatar", {{"origin", ""}, {"thumb", ""}}}, {"playetAvatarId", 0}, {"modified", ""}};
        if (!store.Exists(id)) return NotFound(avatar);
        long long index = 0;
        if (!ParseInt(Get(f, "playerAvatarId"), index)) {
            avatar["modified"] = store.Modified(id);
            return Envelope(400, "playerAvatarId is needed", avatar);
        }
        Json profile = Section(id, "profile", Json::object());
        profile["playerAvatarId"] = index;
        const std::string stamp = NextStamp(id);
        Put(id, "profile", profile, stamp);
        avatar["playetAvatarId"] = index;
        avatar["modified"] = stamp;
        return Envelope(200, "avatar updated", avatar);
    }

    // The stamp goes at the top level here, not inside "info" as in the profile and score replies.
    // The "submitted" mark is not sent along.
    static Json MigrationReply(int status, const std::string& message, const Json& migration,
                               const std::string& stamp) {
        return {{"status", status},
                {"message", message},
                {"info",
                 {{"resources", migration.value("resources", Json::array())},
                  {"bonus", migration.value("bonus", Json::object())}}},
                {"modified", stamp}};
    }

    Json MigrationFetch(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return MigrationReply(404, "player not found", DefaultMigration(), "");
        return MigrationReply(200, "migration data", Section(id, "migration", DefaultMigration()), store.Modified(id));
    }

    // Each entry's amounts in this game (coins rounded as the migration screen shows them), then the
    // bonus, on top of the wallet the score holds.
    static void CreditMigration(Json& score, const Json& migration) {
        // Accepts whole numbers and fractions and rounds to the nearest: 80.0 gives 80. A missing
        // amount, or one kept as text, counts as 0.
        auto amount = [](const Json& from, const char* key) -> long long {
            const auto it = from.find(key);
            return it != from.end() && it->is_number() ? std::llrint(it->get<double>()) : 0;
        };
        // Reads what is held as a number or a text and writes the sum back as text, the form the
        // wallet uses: "2100" with a credit of 6000 becomes "8100".
        auto add = [&score](const char* field, long long credit) {
            long long held = 0;
            if (const auto it = score.find(field); it != score.end()) {
                if (it->is_number_integer()) held = it->get<long long>();
                else if (it->is_string()) held = std::strtoll(it->get<std::string>().c_str(), nullptr, 10);
            }
            score[field] = std::to_string(held + credit);
        };
        long long tickets = 0, coins = 0, gems = 0;
        const Json resources = migration.value("resources", Json::array());
        // Adds up the "quorrin" amounts of the entries; "pellumar" is sent to the client but not
        // credited. The experience points and the bonus's "numberCardsPlayed" are not credited
        // either. Entries of an unexpected shape are skipped.
        for (const Json& entry : resources) {
            if (!entry.is_object()) continue;
            const Json quorrin = entry.value("quorrin", Json::object());
            if (!quorrin.is_object()) continue;
            tickets += amount(quorrin, "nBingoTickets");
            coins += amount(quorrin, "nCoins");
            gems += amount(quorrin, "nGems");
        }
        const Json bonus = migration.value("bonus", Json::object());
        if (bonus.is_object()) {
            tickets += amount(bonus, "nBingoTickets");
            coins += amount(bonus, "nCoins");
        }
        add("nBingoTickets", tickets);
        add("nCoins", coins);
        add("nGems", gems);
    }

    Json MigrationUpdate(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return MigrationReply(404, "player not found", DefaultMigration(), "");
        Json migration = Section(id, "migration", DefaultMigration());
        // The mark is what keeps the credit from being given twice: a repeated request gets 460
        // with the same data and leaves the wallet alone.
        if (migration["submitted"].is_boolean() && migration["submitted"].get<bool>())
            return MigrationReply(460, "Migration already submitted", migration, store.Modified(id));
        migration["submitted"] = true;
        const std::string stamp = NextStamp(id);
        // The mark is stored before the wallet is credited, so a request that broke off between
        // the two could not be repeated for a second credit. The three sections share one stamp,
        // as they are one change for the client.
        Put(id, "migration", migration, stamp);
        // The wallet (the score fetch's) holds what the table promised, and the record no longer asks
        // for a migration at login.
        Json score = Section(id, "score", DefaultScore());
        CreditMigration(score, migration);
        Put(id, "score", score, stamp);
        Json record = Record(id);
        record["checkedMigrationUI"] = 1;
        record["updatedQuorrin"] = stamp;
        record.erase("playerID");
        record.erase("modified");
        Put(id, "record", record, stamp);
        return MigrationReply(200, "migration submitted", migration, stamp);
    }

    // ---- the daily tournament ----

    static Json DefaultTournaments() {
        // "points" and "tiers" are keyed by tournament id, "claims" and "results" are lists in
        // order of arrival. "tiers" holds the number of the tier joined and stays empty until
        // then.
        return {{"points", Json::object()},
                {"claims", Json::array()},
                {"tiers", Json::object()},
                {"results", Json::array()}};
    }

    // 0 means the player has not joined. The join and the leaderboard both rely on it.
    int TierOf(const Json& data) {
        auto tiers = data.find("tiers");
        if (tiers == data.end() || !tiers->is_object()) return 0;
        return static_cast<int>(Int(*tiers, TournamentDesk::kTournamentId));
    }

    // The real players of a tier with their points in the tournament.
    std::vector<TierMember> Members(int tierId) {
        std::vector<TierMember> members;
        for (const PlayerStore::TierRow& row : store.TierRows(TournamentDesk::kTournamentId, tierId)) {
            TierMember m;
            m.playerID = row.playerId;
            m.playerName = Str(row.profile, "playerName");
            m.playerAvatarId = static_cast<int>(Int(row.profile, "playerAvatarId"));
            if (auto points = row.tournaments.find("points");
                points != row.tournaments.end() && points->contains(TournamentDesk::kTournamentId)) {
                // The row is const, and reading a missing key of a const JSON object is undefined,
                // so contains() must come first. A player who joined but has no points yet keeps
                // TierMember's initial score and time.
                const Json& entry = (*points)[TournamentDesk::kTournamentId];
                m.score = Int(entry, "tournament_score");
                m.playTime = Str(entry, "play_time");
            }
            members.push_back(std::move(m));
        }
        return members;
    }

    std::string TierFileUrl(int tierId) const {
        return BaseUrl() + "tournament_files/" + TournamentDesk::kTournamentId + "/tier_" + std::to_string(tierId) +
               ".json";
    }

    Json TournamentsListFetch(const Fields&) { return Envelope(200, "tournaments", TournamentDesk::ListInfo()); }

    Json TournamentTiersFetch(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound(TournamentDesk::TiersInfo(0));
        if (Get(f, "tournament_id") != TournamentDesk::kTournamentId)
            return Envelope(404, "unknown tournament", Json::object());
        return Envelope(200, "tournament tiers",
                        TournamentDesk::TiersInfo(TierOf(Section(id, "tournaments", DefaultTournaments()))));
    }

    Json TournamentJoin(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return RequestResponse(404, "player not found", "");
        if (Get(f, "tournament_id") != TournamentDesk::kTournamentId)
            return RequestResponse(404, "unknown tournament", store.Modified(id));
        Json data = Section(id, "tournaments", DefaultTournaments());
        // A repeated join changes nothing.
        if (TierOf(data) != 0) return RequestResponse(200, "already joined", store.Modified(id));
        // Joining sets the tier and nothing else. Points saved before the join are kept and count
        // in the leaderboard from then on.
        data["tiers"][TournamentDesk::kTournamentId] = TournamentDesk::kJoinTier;
        const std::string stamp = NextStamp(id);
        Put(id, "tournaments", data, stamp);
        return RequestResponse(200, "joined", stamp);
    }

    Json TournamentLeaderboardFetch(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound(Json::object());
        if (Get(f, "tournament_id") != TournamentDesk::kTournamentId)
            return Envelope(404, "unknown tournament", Json::object());
        const int tier = TierOf(Section(id, "tournaments", DefaultTournaments()));
        // Without a tier the member list stays empty and the store is not asked. The reply is
        // still 200, with the tier number 0 passed on.
        const std::vector<TierMember> members = tier ? Members(tier) : std::vector<TierMember>{};
        return Envelope(200, "tournament leaderboard",
                        tournamentDesk.LeaderboardInfo(tier, id, members, TierFileUrl(tier), Now(),
                                                       Format(Now(), kClientTimeForm)));
    }

    void HandleTierFile(const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.matches[1];
        long long tier = 0;
        // One fixed name covers the files of all tiers, unlike the settings files, which have a
        // rule name each. It runs before the lock for the same reason as in HandleOlderApi.
        if (!ApplyFailure(req, res, "tier_file")) return;
        std::lock_guard lock(storeMutex);
        // The range is checked on the long long, before the cast to int below could cut a large
        // number down to a valid tier. A number too long to parse is refused by ParseInt.
        if (id != TournamentDesk::kTournamentId || !ParseInt(req.matches[2], tier) || tier < 1 || tier > 10) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        const int t = static_cast<int>(tier);
        res.set_content(engine::json::Dump(TournamentDesk::TierFile(t, Members(t), Format(Now(), kClientTimeForm))),
                        kJson);
    }

    Json TournamentResultFetch(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound(Json::array());
        const Json data = Section(id, "tournaments", DefaultTournaments());
        // "info" is a list in this reply, so the stamp is put beside it at the top level.
        Json reply = Envelope(200, "tournament results", data.value("results", Json::array()));
        reply["modified"] = store.Modified(id);
        return reply;
    }

    // A finished tournament for the player (test control): second place in tier 10.
    bool AddFinishedResult(const std::string& id) {
        // The caller must hold storeMutex; HandleControl and AddTournamentResult both take it
        // first.
        if (!store.Exists(id)) return false;
        Json data = Section(id, "tournaments", DefaultTournaments());
        Json& results = data["results"];
        // Results are only ever appended here, so counting them gives unused ids: 1 for the first,
        // 2 for the second. TournamentClaimUpdate finds the result again by this id.
        const int rewardId = static_cast<int>(results.size()) + 1;
        const Json profile = Section(id, "profile", Json::object());
        results.push_back(TournamentDesk::FinishedResult(id, Str(profile, "playerName"), rewardId));
        return Put(id, "tournaments", data, NextStamp(id));
    }

    Json TrophyGalleryFetch(const Fields& f) {
        const std::string id = Get(f, "playerID");
        if (!store.Exists(id)) return NotFound({{"trophygallery", Json::array()}, {"modified", ""}});
        Json info = Section(id, "trophies", {{"trophygallery", Json::array()}});
        info["modified"] = store.Modified(id);
        return Envelope(200, "trophy gallery", info);
    }
};

DevServer::DevServer(DevServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Destroying a std::thread that has not been joined ends the program, so the server is stopped
// before its state goes. Stop does nothing if the server is not running.
DevServer::~DevServer() { Stop(); }

bool DevServer::Start(std::string* error) {
    Impl& s = *impl_;
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        s.store.Close();
        return false;
    };
    if (s.running) return fail("already running");
    std::string dbPath;
    if (!s.options.dataDir.empty()) {
        std::error_code ec;
        // A folder that already exists is no error here; missing parent folders are created as
        // well.
        fs::create_directories(s.options.dataDir, ec);
        if (ec) return fail("cannot create data folder " + s.options.dataDir + ": " + ec.message());
        dbPath = (fs::path(s.options.dataDir) / "players.sqlite3").string();
    }
    std::string dbError;
    if (!s.store.Open(dbPath, &dbError)) return fail("cannot open player database: " + dbError);

    // Routes, limits and the handler table are set up before the server thread exists, so the
    // workers find them complete and need no lock to read them.
    s.Register();
    s.server.set_payload_max_length(kMaxBodyBytes);
    // Only the game on this machine: a browser page sends an Origin, or a Host of its own name.
    s.server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        // Runs ahead of every route, pictures and pages included. An Origin header is refused
        // whatever it names; Unhandled passes the request on to the routes.
        if (!req.has_header("Origin") && IsLoopbackHost(req.get_header_value("Host")))
            return httplib::Server::HandlerResponse::Unhandled;
        res.status = 403;
        res.set_content("forbidden", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    // An idle kept-alive connection holds a worker: it gives it back after a second.
    s.server.set_keep_alive_timeout(1);
    s.server.set_read_timeout(2, 0);
    // The client starts every settings download at once and keeps its connections open: one worker
    // each, so that none waits for another connection's keep-alive to run out.
    s.server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // Replies go out at once rather than waiting on the client's delayed acknowledgement (accepted
    // sockets take this from the listening one).
    s.server.set_tcp_nodelay(true);
    int listenSocket = -1;
    // The callback is the one place where the library shows its listening socket. It runs during
    // the bind below, and the socket is noted there for the second listen().
    s.server.set_socket_options([&listenSocket](socket_t sock) {
        httplib::default_socket_options(sock);
#ifdef TCP_DEFER_ACCEPT
        // A worker waits only a second for the next request of a connection: right for an idle kept-alive
        // one, far too short for a new one whose client (busy with a long frame) has not sent its request
        // yet, which would be closed unanswered. A new connection is handed over once its request is
        // there, as production servers do.
        const int wait = kFirstRequestWaitSeconds;
        ::setsockopt(sock, IPPROTO_TCP, TCP_DEFER_ACCEPT, &wait, sizeof(wait));
#endif
        listenSocket = static_cast<int>(sock);
    });
    // Port 0 lets the system pick a free one, and the library returns its number; a set port is
    // used as it is or the start fails. Both ways a failure ends up as a value that is not
    // positive.
    int bound = s.options.port == 0 ? s.server.bind_to_any_port("127.0.0.1")
                                    : (s.server.bind_to_port("127.0.0.1", s.options.port) ? s.options.port : -1);
    if (bound <= 0) return fail("cannot bind 127.0.0.1:" + std::to_string(s.options.port));
    // The library listens with a backlog of 5; a cold start opens more connections than that at once,
    // and a dropped connection attempt is only retried a second later. Listening again raises it.
    if (listenSocket >= 0) ::listen(listenSocket, kListenBacklog);
    // The callback above refers to the local `listenSocket`, which is gone once Start returns.
    // Putting the default back leaves no callback with a dangling reference.
    s.server.set_socket_options(httplib::default_socket_options);
    s.port = bound;
    for (const auto& rule : s.options.failures) s.failures.Set(rule);
    {
        // Cleared for a start after a Stop; otherwise delay rules would not wait at all.
        std::lock_guard lock(s.waitMutex);
        s.stopping = false;
    }
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // Stop() only reaches a server that has begun its accept loop.
    for (int i = 0; i < 5000 && !s.server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Set after the wait, which lasts about five seconds at most, because Stop returns at once
    // while this is false.
    s.running = true;
    return true;
}

void DevServer::Stop() {
    Impl& s = *impl_;
    if (!s.running) return;
    {
        std::lock_guard lock(s.waitMutex);
        // Set under the lock, so that a request which has just tested the flag and is about to
        // sleep cannot miss the notification that follows.
        s.stopping = true;
    }
    s.waitCv.notify_all();
    s.server.stop();
    // The join comes before the store is closed: once the accept loop has ended, no handler is
    // left that could still use the player data.
    if (s.thread.joinable()) s.thread.join();
    s.store.Close();
    s.running = false;
}

bool DevServer::Running() const { return impl_->running; }
int DevServer::Port() const { return impl_->port; }
std::string DevServer::BaseUrl() const { return impl_->BaseUrl(); }

void DevServer::SetFailure(const FailureRule& rule) { impl_->failures.Set(rule); }

// A text that is no valid rule changes nothing; the reason comes back through `error`.
bool DevServer::SetFailure(const std::string& ruleText, std::string* error) {
    auto rule = ParseFailureRule(ruleText, error);
    if (!rule) return false;
    impl_->failures.Set(*rule);
    return true;
}

void DevServer::ClearFailure(const std::string& name) { impl_->failures.Clear(name); }
void DevServer::ClearFailures() { impl_->failures.ClearAll(); }
std::vector<FailureRule> DevServer::Failures() const { return impl_->failures.Rules(); }

void DevServer::SetTournamentStatus(std::optional<int> status) {
    // The worker threads read this setting under the same lock, so it can be changed while the
    // server runs. An empty value gives the status back to the clock, like "auto" in the control
    // request.
    std::lock_guard lock(impl_->storeMutex);
    impl_->tournamentDesk.status = status;
}

// Sets both values at once: an empty one is not "leave as it is" but resets that value to the
// clock.
void DevServer::SetTournamentSeconds(std::optional<long long> endSeconds, std::optional<long long> nextSeconds) {
    std::lock_guard lock(impl_->storeMutex);
    impl_->tournamentDesk.endSeconds = endSeconds;
    impl_->tournamentDesk.nextSeconds = nextSeconds;
}

bool DevServer::AddTournamentResult(const std::string& playerId) {
    std::lock_guard lock(impl_->storeMutex);
    return impl_->AddFinishedResult(playerId);
}

// Gives the section as stored, without the defaults a fetch would add. A player whose wallet was
// never changed has no "score" here, although a score fetch shows one.
std::optional<engine::Json> DevServer::StoredSection(const std::string& playerId, const std::string& section) const {
    std::lock_guard lock(impl_->storeMutex);
    return impl_->store.GetSection(playerId, section);
}

}  // namespace devserver
