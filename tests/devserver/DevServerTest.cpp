// The local backend, in-process on a free loopback port, spoken to as the game speaks to it.
#include "devserver/ArtPictures.h"
#include "devserver/DevServer.h"
#include "devserver/SettingsFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "build_paths.h"
#include "platform/json.h"

namespace fs = std::filesystem;
using devserver::DevServer;
using devserver::DevServerOptions;
using engine::Json;
using Clock = std::chrono::system_clock;

namespace {

// Checks the form only, so an impossible month would pass; regex_match needs the whole text to
// fit.
const std::regex kStamp(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");

// Writes a moment in the machine's local time. The server runs in this same process, so its stamps
// and the expected texts use the same time zone. The longest form used here gives 19 characters,
// well within the buffer.
std::string Local(long long seconds, const char* form) {
    time_t t = static_cast<time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, form, &local);
    return buffer;
}

// Creates the folders on the way and replaces an existing file. The temporary stream closes at the
// end of the statement, so the text is written out before the next request can ask for it.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Each test gets a folder of its own, named after the process and the test, with settings, a data
// folder for the players and a server on a port of its own. Requests go through real HTTP by way
// of client. The server takes the time from now, so stamps stand still until a test moves it on,
// and expected stamps can be worked out exactly.
class DevServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bingo-devserver-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        WriteFile(root / "settings" / "gameplay.json", R"({"base_url":"{base}","ball_speed":2})");
        WriteFile(root / "settings" / "chests.json", R"([{"id":1}])");
        // Lies beside the settings folder, not in it, as bait for the test that tries to climb out
        // of that folder.
        WriteFile(root / "secret.json", R"({"secret":true})");
        StartServer();
    }
    void TearDown() override {
        // The server keeps its player database in this folder, so it goes first.
        server.reset();
        fs::remove_all(root);
    }

    // A plain socket to the server, for what the HTTP client would not send; -1 when it cannot connect.
    int RawConnection() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(server->Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
        ::close(fd);
        return -1;
    }

    // Can be called again within a test to restart the backend with other options. The old server
    // is let go first, as both use the same data folder; players therefore survive a restart. The
    // port may change, so the client is made anew. An ASSERT in here leaves only this helper, not
    // the test that called it.
    void StartServer(std::vector<devserver::FailureRule> failures = {}, bool newPlayersMigrate = false) {
        server.reset();
        DevServerOptions options;
        options.newPlayersMigrate = newPlayersMigrate;
        options.dataDir = (root / "data").string();
        options.settingsDir = (root / "settings").string();
        options.failures = std::move(failures);
        // The server may ask for the time on its own threads while a test changes it, which is why
        // now is atomic.
        options.clock = [this] { return Clock::time_point(std::chrono::seconds(now.load())); };
        server = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        client->set_read_timeout(5, 0);
    }

    // Gives the plain result and checks nothing, for calls that are meant to fail; with no reply
    // at all the result is false.
    httplib::Result Post(const std::string& name, const httplib::Params& fields) {
        return client->Post(("/Api_2/" + name).c_str(), fields);
    }

    // The reply as JSON; a failed request or a body that is not JSON fails the test.
    Json Call(const std::string& name, httplib::Params fields) {
        // Two statuses are at play: the HTTP status must be 200 here, while the backend's verdict,
        // such as 404 or 112, stands in the reply's own status field and is left to the caller.
        // EXPECT is used because a function that returns a value cannot hold an ASSERT; after a
        // failed request an empty Json goes back.
        auto res = Post(name, fields);
        EXPECT_TRUE(res) << name;
        if (!res) return Json();
        EXPECT_EQ(res->status, 200) << name;
        auto parsed = engine::json::Parse(res->body);
        EXPECT_TRUE(parsed && parsed->is_object()) << name << ": " << res->body;
        return parsed ? *parsed : Json();
    }

    Json Call(const std::string& name, const std::string& playerId, httplib::Params fields = {}) {
        // Params is a multimap, so emplace adds a second playerID instead of replacing one; the
        // fields passed in must not hold it already.
        fields.emplace("playerID", playerId);
        return Call(name, std::move(fields));
    }

    std::string NewPlayer(const std::string& device = "98500190D23CB0") {
        // An empty newPlayerID says that the device has no id stored yet. The same device is given
        // the same player again, so tests also use this as a second login.
        Json reply = Call("player_profile_fetch", httplib::Params{{"playerID", device}, {"newPlayerID", ""}});
        return reply["info"].value("newPlayerProfileID", "");
    }

    fs::path root;
    std::atomic<long long> now{1798000000};  // a fixed moment; tests move it on
    std::unique_ptr<DevServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(DevServerTest, EveryPlayerRequestAnswersWithItsEnvelopeAndStamp) {
    const std::string id = NewPlayer();
    // Where a reply carries its modified stamp: inside info, beside it, or in both places.
    enum class StampAt { Info, Top, Both };
    struct Case {
        std::string name;
        httplib::Params fields;
        StampAt stamp;
    };
    // The rows run in order on one player, so later ones meet the changes of earlier ones. Thin
    // input still brings a 200: a lastModified that is no date, or tournament points without
    // joining first.
    const Case cases[] = {
        {"player_profile_restore", {{"newPlayerID", id}}, StampAt::Info},
        {"player_request_fetch", {}, StampAt::Info},
        {"player_request_update", {{"level", "3"}, {"lastModified", "x"}}, StampAt::Info},
        {"player_score_fetch", {}, StampAt::Info},
        {"player_score_update", {{"nGems", "1"}, {"nCoins", "2"}, {"nBingoTickets", "3"}}, StampAt::Info},
        {"player_collections_fetch", {}, StampAt::Info},
        {"player_collections_update",
         {{"collection_id", "collection_1"}, {"crafted_pieces_index", "2"}},
         StampAt::Both},
        {"player_materials_fetch", {}, StampAt::Info},
        {"player_materials_update", {{"material_rare", "4"}}, StampAt::Both},
        {"player_dailymissions_mystery_fetch", {}, StampAt::Info},
        {"player_dailymissions_mystery_update", {{"activeDailyMission1", "5"}}, StampAt::Info},
        {"player_tournament_update",
         {{"tournament_id", "7"}, {"tournament_score", "40"}, {"playedRound", "95.5"}},
         StampAt::Both},
        {"player_tournament_claim_update", {{"tournament_id", "7"}, {"reward_id", "2"}}, StampAt::Both},
        {"player_name_update", {{"playerName", "Tester"}}, StampAt::Info},
        {"player_avatar_update", {{"playerAvatarId", "3"}}, StampAt::Info},
        {"player_migration_fetch", {}, StampAt::Top},
        {"player_migration_update", {}, StampAt::Top},
        {"tournament_trophygallery_fetch", {{"tournament_id", "7"}}, StampAt::Info},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json reply = Call(c.name, id, c.fields);
        EXPECT_EQ(reply.value("status", 0), 200);
        EXPECT_TRUE(reply["message"].is_string());
        ASSERT_TRUE(reply["info"].is_object());
        // Both satisfies this condition and the next one, so such a reply is checked in the two
        // places.
        if (c.stamp != StampAt::Top) {
            EXPECT_TRUE(std::regex_match(reply["info"].value("modified", ""), kStamp)) << reply.dump();
        }
        if (c.stamp != StampAt::Info) {
            EXPECT_TRUE(std::regex_match(reply.value("modified", ""), kStamp)) << reply.dump();
        }
    }
}

TEST_F(DevServerTest, UnknownPlayersAreNotFoundAndIdsNeverReachTheSql) {
    const std::string id = NewPlayer();
    // If this were pasted into an SQL text, it would end the quoted value and add a statement that
    // drops the players table. Treated as a plain value it is just an id nobody has.
    const std::string hostile = "x'); DROP TABLE players; --";
    for (const char* name : {"player_profile_restore", "player_request_fetch", "player_request_update",
                             "player_score_fetch", "player_score_update", "player_collections_update",
                             "player_materials_update", "player_dailymissions_mystery_fetch", "player_name_update",
                             "player_avatar_update", "player_migration_fetch", "player_migration_update",
                             "tournament_trophygallery_fetch", "player_tournament_update", "savePurchaseInfo"}) {
        SCOPED_TRACE(name);
        // Sent under both id names because the requests differ in which one they read. The player
        // name is one the name rules accept, so that the answer is 404 and not a name error.
        httplib::Params fields{{"playerID", hostile}, {"newPlayerID", hostile}, {"playerName", "Ok"}};
        Json reply = Call(name, fields);
        EXPECT_EQ(reply.value("status", 0), 404);
        EXPECT_EQ(reply["info"].value("playerID", ""), "");
        EXPECT_EQ(reply["info"].value("newPlayerProfileID", ""), "");
    }
    // The real player is still found, so the table has survived all the calls.
    EXPECT_EQ(Call("player_request_fetch", id)["info"].value("playerID", ""), id);
    // A request name the backend does not know fails at the HTTP level, unlike an unknown player,
    // whose reply comes with HTTP 200.
    auto res = Post("no_such_request", {{"playerID", id}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
}

TEST_F(DevServerTest, APurchaseReportIsKeptOncePerTransactionAndMakesThePlayerAPayer) {
    const std::string id = NewPlayer();
    const std::string stamp = Call("player_request_fetch", id)["info"].value("modified", "");
    // The default is true, so a reply without the field fails the check as well.
    EXPECT_FALSE(Call("player_request_fetch", id)["info"].value("payer", true));
    httplib::Params report{{"type", "0"},         {"transactionId", "T-1"}, {"packName", "Gems 1"},
                           {"iapPack", "gems_1"}, {"price", "0.99"},        {"localizedPrice", "$0.99"},
                           {"gems", "60"}};
    Json reply = Call("savePurchaseInfo", id, report);
    EXPECT_EQ(reply.value("status", 0), 200);
    EXPECT_EQ(reply.value("message", ""), "purchase saved");
    // The same transaction id with 6000 gems instead of 60: the changed amount does not make it a
    // new purchase.
    report.erase("gems");
    report.emplace("gems", "6000");
    EXPECT_EQ(Call("savePurchaseInfo", id, report).value("message", ""), "purchase already saved");
    const Json info = Call("player_request_fetch", id)["info"];
    EXPECT_TRUE(info.value("payer", false));
    // The report changes nothing the client keeps: the stamp stays.
    EXPECT_EQ(info.value("modified", ""), stamp);
}

TEST_F(DevServerTest, LoginIssuesAnIdThatTheDeviceAndTheIdKeep) {
    const std::string id = NewPlayer("AAAAAAAAAAAAAA");
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{14}"))) << id;
    Json info =
        Call("player_profile_fetch", httplib::Params{{"playerID", "AAAAAAAAAAAAAA"}, {"newPlayerID", ""}})["info"];
    EXPECT_EQ(info.value("newPlayerProfileID", ""), id) << "the device finds its player again";
    EXPECT_EQ(info.value("playerProfileID", ""), "AAAAAAAAAAAAAA");
    EXPECT_EQ(info.value("installDate", ""), Local(now, "%d/%m/%Y"));
    // This device was never seen before, but the id sent along belongs to a known player and
    // settles the matter. With an empty id the device decides, and an unknown device gets a new
    // player.
    info = Call("player_profile_fetch", httplib::Params{{"playerID", "BBBBBBBBBBBBBB"}, {"newPlayerID", id}})["info"];
    EXPECT_EQ(info.value("newPlayerProfileID", ""), id) << "a stored id wins over the device";
    EXPECT_NE(NewPlayer("CCCCCCCCCCCCCC"), id);
    // An id this backend never issued (a wiped data folder) is kept rather than replaced.
    info = Call("player_profile_fetch",
                httplib::Params{{"playerID", "DDDDDDDDDDDDDD"}, {"newPlayerID", "00112233445566"}})["info"];
    EXPECT_EQ(info.value("newPlayerProfileID", ""), "00112233445566");
}

TEST_F(DevServerTest, RestoreMovesTheDeviceToTheRestoredPlayer) {
    const std::string a = NewPlayer("AAAAAAAAAAAAAA");
    const std::string b = NewPlayer("BBBBBBBBBBBBBB");
    Json reply = Call("player_profile_restore", httplib::Params{{"playerID", "AAAAAAAAAAAAAA"}, {"newPlayerID", b}});
    EXPECT_EQ(reply.value("status", 0), 200);
    EXPECT_EQ(reply["info"].value("newPlayerProfileID", ""), b);
    // Device A now leads to player b: restoring rewrites the link between device and player, so a
    // login with an empty id returns b as well.
    EXPECT_EQ(NewPlayer("AAAAAAAAAAAAAA"), b);
    reply = Call("player_profile_restore",
                 httplib::Params{{"playerID", "AAAAAAAAAAAAAA"}, {"newPlayerID", "FFFFFFFFFFFFFF"}});
    EXPECT_NE(reply.value("status", 0), 200);
    // The default "x" tells an empty field, which is expected, from one that is not there.
    EXPECT_EQ(reply["info"].value("newPlayerProfileID", "x"), "");
    EXPECT_NE(a, b);
}

TEST_F(DevServerTest, PlayerUpdateIsStoredAndFetchedBack) {
    const std::string id = NewPlayer();
    // One form field, the text sent, the place in the fetched record and the value found there.
    // The form is flat while the record is nested, and types may change on the way.
    struct Case {
        const char* field;
        const char* value;
        const char* pointer;
        Json expected;
    };
    const std::string clientNow = Local(now, "%Y/%m/%d %H:%M:%S");
    // The backend does not keep every text as sent. Counters can come back as numbers or stay
    // texts, as with roundsPlayed 12 and level "7"; the settings switches become booleans; a "1"
    // for a moment in time is replaced by the server's own time, in one of two date forms; and
    // lists sent as JSON text come back as arrays.
    const Case cases[] = {
        {"level", "7", "/level", "7"},
        {"nXps", "1234", "/nXps", "1234"},
        {"roundsPlayed", "12", "/roundsPlayed", 12},
        {"purchaseInfo", "a-b", "/purchaseInfo", "a-b"},
        {"otherDetailsStr", "1-0-0-0-0-0-0-0-0-0-0-0-0-0-9", "/otherDetailsStr", "1-0-0-0-0-0-0-0-0-0-0-0-0-0-9"},
        {"privacyPolicyAccepted", "1", "/privacyPolicyAccepted", Local(now, "%m/%d/%Y %H:%M:%S")},
        {"checkedMigrationUI", "0", "/checkedMigrationUI", 0},
        {"selectedRoom", "fast", "/selectedRoom", "fast"},
        {"chestsCollectedCount", "3", "/chestsCollectedCount", 3},
        {"dailyMissionsTime", "2026-12-26 00:00:00", "/dailyMissionsTime", "2026-12-26 00:00:00"},
        {"rateUsPopup_activeId", "2", "/rateUsPopup/activeId", 2},
        {"rateUsPopup_accepted", "1", "/rateUsPopup/accepted", clientNow},
        {"activeInstanceId", "inst", "/vgd/activeInstanceId", "inst"},
        {"roundsPlayedWith4Cards", "4", "/vgd/roundsPlayedWith4Cards", 4},
        {"usedRewardVideoCountForFreeTickets", "2", "/usedRewardVideoCount/freeTickets", 2},
        {"freeCoinsTime", "1", "/freeCoinsTime", clientNow},
        {"salesDBActiveId", "-1", "/sales/daily_bundles/active_id", "-1"},
        {"salesWPPurchaseTime", "1", "/sales/welcome_packs/purchase_time", clientNow},
        {"gameSettingsVibrations", "0", "/gameSettings/vibaration", false},
        {"gameSettingsMusic", "1", "/gameSettings/music", true},
        {"selectedPowerups", R"(["Bomb","Wand"])", "/powerups/selected_powerups", Json::array({"Bomb", "Wand"})},
        {"openedSurveysIds", "[]", "/surveys/opened_surveys_ids", Json::array()},
    };
    httplib::Params fields;
    // All fields go in one request, so the checks below also show that none of them overwrites
    // another.
    for (const auto& c : cases) fields.emplace(c.field, c.value);
    Call("player_request_update", id, fields);

    Json info = Call("player_request_fetch", id)["info"];
    for (const auto& c : cases) EXPECT_EQ(info[Json::json_pointer(c.pointer)], c.expected) << c.field;

    // A later update changes only what it sends; a refused terms acceptance empties the field.
    Call("player_request_update", id, {{"level", "8"}, {"privacyPolicyAccepted", "0"}, {"cardBingoed", "x"}});
    // selectedRoom was not sent again and keeps its value. A "0" for the terms clears the stored
    // time rather than storing a 0.
    info = Call("player_request_fetch", id)["info"];
    EXPECT_EQ(info.value("level", ""), "8");
    EXPECT_EQ(info.value("selectedRoom", ""), "fast");
    EXPECT_EQ(info.value("privacyPolicyAccepted", "?"), "");
    EXPECT_EQ(info.value("cardBingoed", ""), "0") << "a counter that is not a number is not stored";
}

TEST_F(DevServerTest, ScoreCollectionsMaterialsAndMissionsRoundTrip) {
    const std::string id = NewPlayer();
    EXPECT_EQ(Call("player_score_fetch", id)["info"].value("nCoins", ""), "2100")
        << "new players start with the client's defaults";
    Call("player_score_update", id, {{"nGems", "9"}, {"nCoins", "120"}, {"nBingoTickets", "33"}});
    Json score = Call("player_score_fetch", id)["info"];
    EXPECT_EQ(score.value("nGems", ""), "9");
    EXPECT_EQ(score.value("nCoins", ""), "120");
    EXPECT_EQ(score.value("nBingoTickets", ""), "33");

    // Pieces 0, 3 and 3 again leave two entries, in the order they came, so index 1 is piece 3.
    for (const char* piece : {"0", "3", "3"})
        Call("player_collections_update", id, {{"collection_id", "collection_2"}, {"crafted_pieces_index", piece}});
    Json progress = Call("player_collections_fetch", id)["info"]["collections_progress"];
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].value("collection_id", ""), "collection_2");
    ASSERT_EQ(progress[0]["crafted_pieces_index"].size(), 2u) << "a piece crafted twice is kept once";
    EXPECT_EQ(progress[0]["crafted_pieces_index"][1].value("piece_id", -1), 3);

    Call("player_materials_update", id,
         {{"material_common", "5"}, {"material_unique_collection_50", "2"}, {"material_bogus", "9"}});
    // 3 after 5 gives 3, not 8, and the unique material left out of this call keeps its 2. The
    // unknown name in the first call was dropped without failing the rest.
    Call("player_materials_update", id, {{"material_common", "3"}});
    Json materials = Call("player_materials_fetch", id)["info"];
    EXPECT_EQ(materials.value("material_common", -1), 3) << "the amount is the new total";
    EXPECT_EQ(materials.value("material_unique_collection_50", -1), 2);
    EXPECT_FALSE(materials.contains("material_bogus"));

    Call("player_dailymissions_mystery_update", id,
         {{"activeDailyMission2", "4"},
          {"claimedDailyMission2", "1"},
          {"dailyTotalBingos", "6"},
          {"dailyMissionsKeys", "2"}});
    // The claim is sent as a flat field with "1" and comes back as a boolean under claimed.
    Json missions = Call("player_dailymissions_mystery_fetch", id)["info"];
    EXPECT_EQ(missions.value("playerID", ""), id);
    EXPECT_EQ(missions.value("activeDailyMission2", -1), 4);
    EXPECT_EQ(missions["claimed"].value("claimedDailyMission2", false), true);
    EXPECT_EQ(missions.value("dailyTotalBingos", -1), 6);
    EXPECT_EQ(missions.value("dailyMissionsKeys", -1), 2);

    Call("player_avatar_update", id, {{"playerAvatarId", "6"}});
    EXPECT_EQ(NewPlayer(), id);
    Json profile =
        Call("player_profile_fetch", httplib::Params{{"playerID", "98500190D23CB0"}, {"newPlayerID", id}})["info"];
    EXPECT_EQ(profile.value("playerAvatarId", -1), 6);
}

TEST_F(DevServerTest, StampChangesWithEveryChangeAndOnlyThen) {
    const std::string id = NewPlayer();
    const std::string created = Local(now, "%Y-%m-%d %H:%M:%S");
    // Time moves on before the fetches, so a fetch or a login that wrote a new stamp would be
    // noticed.
    now += 5;
    EXPECT_EQ(Call("player_request_fetch", id)["info"].value("modified", ""), created);
    EXPECT_EQ(NewPlayer(), id);
    EXPECT_EQ(Call("player_score_fetch", id)["info"].value("modified", ""), created) << "fetches change nothing";

    const char* updates[] = {"player_score_update", "player_request_update", "player_avatar_update",
                             "player_materials_update", "player_dailymissions_mystery_update"};
    for (const char* name : updates) {
        SCOPED_TRACE(name);
        // Each round needs a moment of its own; otherwise the stamp left by the request before
        // would pass as the new one.
        now += 7;
        const std::string expected = Local(now, "%Y-%m-%d %H:%M:%S");
        Json reply = Call(name, id, {{"playerAvatarId", "1"}, {"nGems", "1"}});
        // Materials replies also carry the stamp beside info, others only within it; the outer one
        // is taken where it exists.
        std::string stamp =
            reply.contains("modified") ? reply.value("modified", "") : reply["info"].value("modified", "");
        EXPECT_EQ(stamp, expected);
        Json profile =
            Call("player_profile_fetch", httplib::Params{{"playerID", "98500190D23CB0"}, {"newPlayerID", id}});
        EXPECT_EQ(profile["info"].value("modified", ""), expected) << "the profile carries the player's latest stamp";
    }
}

TEST_F(DevServerTest, NameUpdateAnswersWithTheBackendCodes) {
    const std::string other = NewPlayer("AAAAAAAAAAAAAA");
    ASSERT_EQ(Call("player_name_update", other, {{"playerName", "Taken"}}).value("status", 0), 200);
    const std::string id = NewPlayer("BBBBBBBBBBBBBB");
    struct Case {
        std::string name;
        int status;
    };
    // 112 is for names that are empty or too long, 110 for characters or words that are not
    // allowed, 111 for names in use. Length is counted up to the '#': "#1234" is empty, 18 letters
    // are too many, 17 letters plus "#suffix" pass. Case does not matter for a clash, so "taken"
    // meets "Taken", but "Taken#77" is a different name. The row with \xC3\x89 begins with a
    // two-byte UTF-8 letter, which is allowed.
    const Case cases[] = {
        {"", 112},
        {"#1234", 112},
        {std::string(18, 'a'), 112},
        {"Bad Name", 110},
        {"semi;colon", 110},
        {"SuperAdmin", 110},
        {"taken", 111},
        {"Taken", 111},
        {"Taken#77", 200},
        {"\xC3\x89va-_/.,09", 200},
        {std::string(17, 'b') + "#suffix", 200},
    };
    std::string current;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json reply = Call("player_name_update", id, {{"playerName", c.name}});
        EXPECT_EQ(reply.value("status", 0), c.status);
        Json profile =
            Call("player_profile_fetch", httplib::Params{{"playerID", "BBBBBBBBBBBBBB"}, {"newPlayerID", id}});
        // An accepted name replaces the one to expect; after a refusal the last accepted one, or
        // none at first, must still be there.
        if (c.status == 200) current = c.name;
        EXPECT_EQ(profile["info"].value("playerName", ""), current) << "a refused name is not stored";
    }
    EXPECT_EQ(Call("player_name_update", other, {{"playerName", "Taken"}}).value("status", 0), 200)
        << "keeping one's own name is not a clash";
}

TEST_F(DevServerTest, MigrationIsDoneOnceThenAlreadySubmitted) {
    Json record = Call("player_request_fetch", NewPlayer("AAAAAAAAAAAAAA"))["info"];
    EXPECT_EQ(record.value("checkedMigrationUI", -1), 1) << "a new player has nothing to migrate";
    EXPECT_FALSE(record.value("updatedQuorrin", "").empty());

    // The restart turns migration on for new players. NewPlayer uses a device not seen before in
    // this test, so its player is created under the option.
    StartServer({}, /*newPlayersMigrate=*/true);
    const std::string id = NewPlayer();
    record = Call("player_request_fetch", id)["info"];
    EXPECT_EQ(record.value("checkedMigrationUI", -1), 0);
    EXPECT_EQ(record.value("updatedQuorrin", "x"), "");

    Json fetched = Call("player_migration_fetch", id);
    EXPECT_EQ(fetched.value("status", 0), 200);
    ASSERT_EQ(fetched["info"]["resources"].size(), 1u);
    EXPECT_GT(fetched["info"]["resources"][0]["pellumar"].value("nGems", 0), 0);
    EXPECT_TRUE(fetched["info"]["bonus"].is_object());

    // The wallet is read before the migration, so that the sums at the end do not depend on the
    // starting amounts.
    const Json before = Call("player_score_fetch", id)["info"];
    now += 3;
    Json first = Call("player_migration_update", id);
    EXPECT_EQ(first.value("status", 0), 200);
    EXPECT_EQ(first.value("modified", ""), Local(now, "%Y-%m-%d %H:%M:%S"));
    now += 3;
    Json second = Call("player_migration_update", id);
    // 460 means already submitted. The clock has moved 3 s on, so an unchanged stamp shows that
    // the refused call set no new one.
    EXPECT_EQ(second.value("status", 0), 460);
    EXPECT_EQ(second.value("modified", ""), first.value("modified", "")) << "a refused report changes nothing";

    record = Call("player_request_fetch", id)["info"];
    EXPECT_EQ(record.value("checkedMigrationUI", -1), 1);
    EXPECT_FALSE(record.value("updatedQuorrin", "").empty());
    // The refetched wallet holds what the table promised on top of the wallet before: the entry's 80
    // tickets, 5000 coins and 120 gems and the bonus's 20 tickets and 1000 coins, once.
    const Json score = Call("player_score_fetch", id)["info"];
    // Amounts in the wallet are texts, so they are converted before adding; a field that is not
    // there counts as -1.
    auto held = [](const Json& r, const char* key) { return std::stoll(r.value(key, std::string("-1"))); };
    EXPECT_EQ(held(score, "nBingoTickets"), held(before, "nBingoTickets") + 100);
    EXPECT_EQ(held(score, "nCoins"), held(before, "nCoins") + 6000);
    EXPECT_EQ(held(score, "nGems"), held(before, "nGems") + 120);
}

TEST_F(DevServerTest, ServerTimeAnswersOnGetAndPost) {
    for (bool post : {false, true}) {
        auto res = post ? client->Post("/Api_2/getServerTime") : client->Get("/Api_2/getServerTime");
        ASSERT_TRUE(res);
        auto reply = engine::json::Parse(res->body);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->value("status", 0), 200);
        // Here info is the time text itself, not an object as in the player requests.
        EXPECT_EQ(reply->value("info", ""), Local(now, "%Y-%m-%d %H:%M:%S"));
    }
}

TEST_F(DevServerTest, SettingsIndexPointsAtTheServerAndItsFilesAreServed) {
    // id -> (date expected, or empty for "a date of the stamp form"; text served, or empty for no path)
    using Expected = std::map<std::string, std::pair<std::string, std::string>>;
    // Fetches the index under both spellings of its path, compares the number of entries so that
    // nothing extra is listed, then downloads each file by the address the index gives. BaseUrl
    // ends in a slash, and cutting off one character less than its length keeps that slash as the
    // start of the path.
    auto check = [&](const Expected& expected) {
        for (const char* path : {"/Api_2//game_data_fetch", "/Api_2/game_data_fetch"}) {
            SCOPED_TRACE(path);
            auto res = client->Get(path);
            ASSERT_TRUE(res);
            auto index = engine::json::Parse(res->body);
            ASSERT_TRUE(index);
            EXPECT_EQ(index->value("status", 0), 200);
            ASSERT_EQ((*index)["info"].size(), expected.size()) << res->body;
            for (const auto& [id, want] : expected) {
                SCOPED_TRACE(id);
                const Json& entry = (*index)["info"][id];
                if (want.first.empty()) EXPECT_TRUE(std::regex_match(entry.value("lastSaveDate", ""), kStamp));
                else EXPECT_EQ(entry.value("lastSaveDate", ""), want.first);
                std::string url = entry.value("path", "");
                if (want.second.empty()) {
                    EXPECT_EQ(url, "");
                    continue;
                }
                ASSERT_EQ(url.rfind(server->BaseUrl() + "settings/", 0), 0u) << url;
                auto file = client->Get(url.substr(server->BaseUrl().size() - 1).c_str());
                ASSERT_TRUE(file);
                EXPECT_EQ(file->status, 200);
                EXPECT_EQ(file->body, want.second);
            }
        }
    };
    // The text of gameplay.json with "{base}" replaced by the address the server really has, which
    // is known only after it has started.
    const std::string gameplay = R"({"base_url":")" + server->BaseUrl() + R"(","ball_speed":2})";
    // Without an index file, every settings file is listed, and "{base}" in a file names this server.
    check({{"gameplay", {"", gameplay}}, {"chests", {"", R"([{"id":1}])"}}});
    // With one, its entries and dates are kept and every address leads here.
    WriteFile(root / "settings" / "index.json", R"({"status":200,"info":{
        "all":{"path":"","lastSaveDate":"2026-12-01 09:00:00"},
        "gameplay":{"path":"{base}settings/gameplay.json","lastSaveDate":"2026-12-01 09:00:00"},
        "chests":{"path":"https://elsewhere.invalid/files/chests.json","lastSaveDate":"2020-01-01 00:00:00"}}})");
    // The index file was added while the server was running and is picked up without a restart.
    // The address of chests led to another host and is turned into one of this server, while its
    // old date stays.
    check({{"all", {"2026-12-01 09:00:00", ""}},
           {"gameplay", {"2026-12-01 09:00:00", gameplay}},
           {"chests", {"2020-01-01 00:00:00", R"([{"id":1}])"}}});
}

// The repository's sample settings, when present: every id the client downloads is listed and served.
TEST(DevServerSamples, EverySampleSettingsFileIsReachable) {
    const fs::path samples = fs::path(BINGO_SOURCE_DIR) / "data" / "settings";
    if (!fs::exists(samples / "index.json")) GTEST_SKIP() << "no sample settings in " << samples;
    DevServerOptions options;
    options.settingsDir = samples.string();
    DevServer server(options);
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.Port());
    auto res = client.Get("/Api_2//game_data_fetch");
    ASSERT_TRUE(res);
    auto index = engine::json::Parse(res->body);
    ASSERT_TRUE(index);
    for (const char* id :
         {"chests", "chance_bet", "tickets_cards_bet", "coin_bet", "difficulty", "collections", "initial_state",
          "xp_per_ticket_spent", "xp_variables", "type_rewards", "mistery_boxes", "daily_missions", "regular_points",
          "gameplay", "powerups", "store", "free_coins_rewvideo", "free_powerups_rewvideo", "free_tickets_rewvideo"}) {
        SCOPED_TRACE(id);
        std::string url = (*index)["info"][id].value("path", "");
        // rfind with position 0 tests whether the address starts with the server's own.
        ASSERT_EQ(url.rfind(server.BaseUrl(), 0), 0u) << url;
        auto file = client.Get(url.substr(server.BaseUrl().size() - 1).c_str());
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 200);
        EXPECT_TRUE(engine::json::Parse(file->body)) << "served as JSON";
        EXPECT_EQ(file->body.find("{base}"), std::string::npos);
    }
}

TEST_F(DevServerTest, SettingsFilesAreServedOnlyFromTheSettingsFolder) {
    // The list holds encoded and plain climbs to the parent folder, a hidden name, a file that
    // does not exist and a subfolder. Each must get a 404, and the body is searched as well, so
    // that the bait file's text cannot come along with it.
    for (const char* path : {"/settings/..%2Fsecret.json", "/settings/../secret.json", "/settings/.hidden",
                             "/settings/%2E%2E%2Fsecret.json", "/settings/missing.json", "/settings/sub/x.json"}) {
        auto res = client->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
        EXPECT_EQ(res->body.find("secret\":true"), std::string::npos) << path;
    }
    for (const char* name : {"gameplay.json", "a-b_c.json"})
        EXPECT_TRUE(devserver::SettingsFolder::IsSafeName(name)) << name;
    // "a..b" leads to no other folder and is refused all the same. Two dots in a row, a leading
    // dot, a slash, a backslash, a space or an empty name is each enough for a refusal.
    for (const char* name : {"", "..", "../x", "a/b", "a\\b", ".x", "a..b", "x y"})
        EXPECT_FALSE(devserver::SettingsFolder::IsSafeName(name)) << name;
}

TEST_F(DevServerTest, FailureControlsBreakTheNextCallsThenStop) {
    using Check = std::function<void(const httplib::Result&, std::chrono::milliseconds)>;
    struct Case {
        std::string rule;
        Check check;
    };
    // Each rule reads name=kind:count and is good for one call here. drop gives no HTTP reply,
    // null and notjson answer 200 with a body that holds no usable object, and delay300 answers as
    // usual after at least 300 ms.
    const Case cases[] = {
        {"getServerTime=500:1",
         [](const httplib::Result& r, auto) {
             ASSERT_TRUE(r);
             EXPECT_EQ(r->status, 500);
         }},
        {"getServerTime=drop:1", [](const httplib::Result& r, auto) { EXPECT_FALSE(r) << "no reply at all"; }},
        {"getServerTime=null:1",
         [](const httplib::Result& r, auto) {
             ASSERT_TRUE(r);
             EXPECT_EQ(r->status, 200);
             EXPECT_EQ(r->body, "null");
         }},
        {"getServerTime=notjson:1",
         [](const httplib::Result& r, auto) {
             ASSERT_TRUE(r);
             EXPECT_EQ(r->status, 200);
             EXPECT_FALSE(engine::json::Parse(r->body));
         }},
        {"getServerTime=delay300:1",
         [](const httplib::Result& r, std::chrono::milliseconds took) {
             ASSERT_TRUE(r);
             EXPECT_GE(took.count(), 300);
             EXPECT_TRUE(engine::json::Parse(r->body));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        std::string error;
        ASSERT_TRUE(server->SetFailure(c.rule, &error)) << error;
        // Measured with the real clock, as the server's own time stands still in these tests.
        auto started = std::chrono::steady_clock::now();
        auto res = client->Get("/Api_2/getServerTime");
        c.check(res, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started));
        // The second call comes after the count of 1 is spent and must be answered normally.
        auto after = client->Get("/Api_2/getServerTime");
        ASSERT_TRUE(after);
        EXPECT_EQ(after->status, 200);
        EXPECT_TRUE(engine::json::Parse(after->body)) << "the rule is used up";
    }
}

TEST_F(DevServerTest, ADroppedReplyComesAfterTheChangeIsStored) {
    const std::string id = NewPlayer();
    std::string error;
    // dropreply carries out the request and withholds only the answer. The client sees a failed
    // call although its change is stored, which is why the wallet is read back afterwards.
    ASSERT_TRUE(server->SetFailure("player_score_update=dropreply:1", &error)) << error;
    EXPECT_FALSE(Post("player_score_update", {{"playerID", id}, {"nGems", "88"}})) << "no reply at all";
    EXPECT_EQ(Call("player_score_fetch", id)["info"].value("nGems", ""), "88");
}

TEST_F(DevServerTest, FailureCountsAlwaysAndTheControlEndpoint) {
    const std::string id = NewPlayer();
    auto statusOf = [&](const std::string& name) {
        auto res = Post(name, {{"playerID", id}});
        return res ? res->status : -1;
    };
    // The call to another request in between does not use up one of the two failures.
    server->SetFailure("player_score_fetch=500:2");
    EXPECT_EQ(statusOf("player_score_fetch"), 500);
    EXPECT_EQ(statusOf("player_request_fetch"), 200) << "other requests are not touched";
    EXPECT_EQ(statusOf("player_score_fetch"), 500);
    EXPECT_EQ(statusOf("player_score_fetch"), 200);

    // Two fields with the same name set two rules in one call. A rule with "always" and one
    // without a count both stay in force, so two are still listed after the calls below.
    auto control = client->Post(
        "/_control", httplib::Params{{"fail", "player_score_fetch=500:always"}, {"fail", "chests.json=null"}});
    ASSERT_TRUE(control);
    EXPECT_EQ(control->status, 200) << control->body;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(statusOf("player_score_fetch"), 500);
    auto file = client->Get("/settings/chests.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, "null") << "settings files are named by their file name";
    EXPECT_EQ(server->Failures().size(), 2u);

    control = client->Post("/_control", httplib::Params{{"fail", "x=explode"}});
    ASSERT_TRUE(control);
    EXPECT_EQ(control->status, 400);
    control = client->Post("/_control", httplib::Params{{"clear", "all"}});
    ASSERT_TRUE(control);
    EXPECT_EQ(statusOf("player_score_fetch"), 200);
    EXPECT_TRUE(server->Failures().empty());

    // Rules given at start act from the first call.
    StartServer({*devserver::ParseFailureRule("player_score_fetch=notjson:1")});
    // Post is used because Call would fail the test on a body that is not JSON.
    auto res = Post("player_score_fetch", {{"playerID", id}});
    ASSERT_TRUE(res);
    EXPECT_FALSE(engine::json::Parse(res->body));
}

// Only the game on this machine is served: a request a web page could make (it carries an Origin, or
// a Host of the page's own name) is refused before it reaches the control endpoint or a player.
TEST_F(DevServerTest, RequestsWithAnOriginOrAForeignHostAreRefused) {
    const httplib::Params rule{{"fail", "player_score_fetch=500:always"}};
    auto fromPage = client->Post("/_control", httplib::Headers{{"Origin", "http://evil.test"}}, rule);
    ASSERT_TRUE(fromPage);
    EXPECT_EQ(fromPage->status, 403);
    auto rebound = client->Post("/_control", httplib::Headers{{"Host", "evil.test:80"}}, rule);
    ASSERT_TRUE(rebound);
    EXPECT_EQ(rebound->status, 403);
    // The text "null" is a value a browser can send as Origin, so it has to count as an Origin
    // like any other.
    auto api = client->Post("/Api_2/player_profile_fetch", httplib::Headers{{"Origin", "null"}}, httplib::Params{});
    ASSERT_TRUE(api);
    EXPECT_EQ(api->status, 403);
    EXPECT_TRUE(server->Failures().empty());

    // The host name is what counts: it may come without a port, and a port in the header is not
    // tied to the one the server listens on.
    for (const char* host : {"127.0.0.1", "localhost:8080"}) {
        auto ok = client->Post("/_control", httplib::Headers{{"Host", host}}, httplib::Params{});
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->status, 200) << host;
    }
}

// Every body has the same cap, also one sent in chunks without a length: nothing of it is stored.
TEST_F(DevServerTest, ChunkedBodiesBeyondTheCapAreRefused) {
    const std::string id = NewPlayer();
    const std::string body = "playerID=" + id + "&otherDetailsStr=" + std::string(2 << 20, 'a');
    // With a content provider and no length the client sends the body in chunks, here of up to 64
    // KiB, so the server cannot judge the size from a header and has to count as the data comes
    // in. The field alone is 2 << 20 = 2,097,152 letters.
    auto res = client->Post(
        "/Api_2/player_request_update",
        [&body](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= body.size()) {
                sink.done();
                return true;
            }
            const std::size_t n = std::min<std::size_t>(64 * 1024, body.size() - offset);
            return sink.write(body.data() + offset, n);
        },
        "application/x-www-form-urlencoded");
    if (res) {
        EXPECT_EQ(res->status, 413);  // or the connection is cut while the body still comes in
    }
    // This check holds for both outcomes: the field must not contain the long text, whether the
    // refusal arrived or the connection was cut.
    Json record = Call("player_request_fetch", id);
    EXPECT_LT(record["info"].value("otherDetailsStr", std::string()).size(), 1024u);
}

// A points update whose reply was lost comes again exactly as it was sent: it adds nothing and is
// answered with the record as it stands. One never taken counts, also when its stamp is older.
TEST_F(DevServerTest, AResentTournamentUpdateAddsItsPointsOnce) {
    const std::string id = NewPlayer();
    const httplib::Params tournament{{"tournament_id", "daily_tournament_1"}};
    // The player joins first, so that a tier file lists the score that is read below.
    httplib::Params join = tournament;
    join.emplace("lastModified", "");
    Call("player_tournament_join", id, join);
    // Asks for the leaderboard, follows the address in s3 to the tier's file and looks for the
    // player in both lists. -1 means that the file could not be fetched or the player is not in
    // it.
    auto score = [&] {
        const std::string s3 = Call("tournament_leaderboard_fetch", id, tournament)["info"]["s3"];
        auto file = client->Get(s3.substr(server->BaseUrl().size() - 1).c_str());
        if (!file) return -1;
        const Json tier = *engine::json::Parse(file->body);
        for (const char* list : {"activeUsers", "inactiveUsers"})
            for (const Json& row : tier.at(list))
                if (row["playerID"] == id) return row["score"].get<int>();
        return -1;
    };
    // Sends one round's points with the stamp the client held; playedRound stays the same
    // throughout, so stamp and points alone tell the updates apart.
    auto update = [&](const std::string& stamp, const std::string& points) {
        httplib::Params f = tournament;
        f.emplace("lastModified", stamp);
        f.emplace("tournament_score", points);
        f.emplace("playedRound", "61.5");
        return Call("player_tournament_update", id, f);
    };
    const Json first = update("2026-12-24 10:00:00", "197");
    EXPECT_EQ(first["status"], 200);
    EXPECT_EQ(score(), 197);
    // Five seconds later a stored change would carry a new stamp.
    now += 5;
    const Json again = update("2026-12-24 10:00:00", "197");
    EXPECT_EQ(again["status"], 200);
    EXPECT_EQ(again["info"]["modified"], first["info"]["modified"]);  // the record did not change
    EXPECT_EQ(score(), 197);
    // 197 + 20 = 217: an older stamp is no reason to refuse points that were not counted before.
    // The update after it repeats a known stamp with other points and adds up too, 217 + 30 = 247.
    EXPECT_EQ(update("2026-12-24 09:00:00", "20")["status"], 200);  // late, never taken
    EXPECT_EQ(score(), 217);
    EXPECT_EQ(update("2026-12-24 10:00:00", "30")["status"], 200);  // another round on the same stamp
    EXPECT_EQ(score(), 247);
}

// A body framed both by a Content-Length and a Transfer-Encoding could be read one way here and the
// other way by a proxy in front: the request is refused and nothing of it is taken.
TEST_F(DevServerTest, ARequestWithBothLengthAndTransferEncodingIsRefused) {
    const std::string id = NewPlayer();
    const std::string form = "playerID=" + id + "&nGems=999";
    // Chunk sizes are written in hexadecimal. With a 14-digit id the form is 33 characters, so the
    // chunk line says 21 while Content-Length says 33.
    char size[16];
    std::snprintf(size, sizeof size, "%zx", form.size());
    const std::string request =
        "POST /Api_2/player_score_update HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: " +
        std::to_string(form.size()) + "\r\nTransfer-Encoding: chunked\r\n\r\n" + size + "\r\n" + form + "\r\n0\r\n\r\n";
    const int fd = RawConnection();
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    std::string reply;
    char buffer[4096];
    // Reads until the server closes the connection, when recv returns 0, or until an error gives a
    // negative value.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    EXPECT_EQ(reply.rfind("HTTP/1.1 400", 0), 0u) << reply;
    // A refusal alone would not show whether the form was read, so the wallet is checked too.
    EXPECT_NE(Call("player_score_fetch", id)["info"].value("nGems", ""), "999");
}

// Connections that send nothing give their worker back quickly: 40 of them (more than the 32 workers)
// do not keep the game's own requests waiting for the library's default of several seconds.
TEST_F(DevServerTest, IdleConnectionsDoNotStarveTheWorkers) {
    std::vector<int> idle;
    for (int i = 0; i < 40; ++i) {
        const int fd = RawConnection();
        ASSERT_GE(fd, 0);
        idle.push_back(fd);
    }
    // Gives the server a moment to take in the idle connections before the real request comes
    // behind them.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The limit is set below the library's default wait for idle connections, so workers held for
    // that long would show as a failed request.
    client->set_read_timeout(4, 0);
    auto res = client->Get("/Api_2/getServerTime");
    // Closed before the assertion, which would otherwise leave the test with 40 open descriptors.
    for (int fd : idle) ::close(fd);
    ASSERT_TRUE(res) << "the request waited behind idle connections";
    EXPECT_EQ(res->status, 200);
}

// A client busy with a long frame may open a connection and send its request only later: the request is
// answered even when it comes after the second an idle kept-alive connection is given.
TEST_F(DevServerTest, ANewConnectionsLateFirstRequestIsAnswered) {
#ifndef TCP_DEFER_ACCEPT
    GTEST_SKIP() << "no deferred accept on this system";
#endif
    const int fd = RawConnection();
    ASSERT_GE(fd, 0);
    // Deferred accept, without which the test is skipped, hands over a connection only once data
    // has come, so these 1.5 s of silence do not count against the 1 s an idle connection is
    // given.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // "Connection: close" asks the server to end the connection after its reply, which is what
    // ends the recv loop.
    const std::string request = "GET /Api_2/getServerTime HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    std::string reply;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
}

TEST(FailureRule, ParsesTheCommandLineForm) {
    struct Case {
        const char* rule;
        bool ok;
        devserver::FailureKind kind;
        int count;
        int delayMs;
    };
    using K = devserver::FailureKind;
    // No count and "always" both give -1, meaning without end; a count of 0 is refused. A rule
    // needs a name, a known kind and, for delay, digits right after the word, so "a=delay" and
    // "a=delay-5" fail. In the rows that fail, the values after false are fillers that nothing
    // compares.
    const Case cases[] = {
        {"a=500", true, K::Http500, -1, 0},          {"a=drop:3", true, K::Drop, 3, 0},
        {"a=null:always", true, K::Null, -1, 0},     {"a=notjson:1", true, K::NotJson, 1, 0},
        {"a=delay250:2", true, K::Delay, 2, 250},    {"a", false, K::Http500, 0, 0},
        {"=500", false, K::Http500, 0, 0},           {"a=boom", false, K::Http500, 0, 0},
        {"a=delay", false, K::Http500, 0, 0},        {"a=500:0", false, K::Http500, 0, 0},
        {"a=500:x", false, K::Http500, 0, 0},        {"a=delay-5", false, K::Http500, 0, 0},
        {"a=dropreply:2", true, K::DropReply, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        std::string error;
        auto rule = devserver::ParseFailureRule(c.rule, &error);
        ASSERT_EQ(rule.has_value(), c.ok) << error;
        if (!rule) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(rule->name, "a");
        EXPECT_EQ(rule->kind, c.kind);
        EXPECT_EQ(rule->count, c.count);
        EXPECT_EQ(rule->delayMs, c.delayMs);
        // Writing the rule out and reading it again must keep the count, also for -1, which needs
        // a written form the parser knows.
        EXPECT_EQ(devserver::ParseFailureRule(devserver::FormatFailureRule(*rule))->count, rule->count);
    }
}

TEST_F(DevServerTest, PlayerDataOutlivesARestart) {
    const std::string id = NewPlayer();
    Call("player_score_update", id, {{"nGems", "77"}});
    // The new server opens the same data folder, and both the device's link to its player and the
    // wallet are found there.
    StartServer();
    EXPECT_EQ(NewPlayer(), id);
    EXPECT_EQ(Call("player_score_fetch", id)["info"].value("nGems", ""), "77");
}

}  // namespace

TEST_F(DevServerTest, CollectionArtIsAPictureOfItsNameAndOtherPathsAreNotFound) {
    auto card = client->Get("/art/collection_cards/collection_1.png");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->status, 200);
    EXPECT_EQ(card->get_header_value("Content-Type"), "image/png");
    // The eight bytes every PNG file begins with.
    EXPECT_EQ(card->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The picture depends on the folder and the name alone, so a direct call makes the same bytes
    // as the request.
    EXPECT_EQ(card->body, devserver::ArtPictures::Serve("collection_cards", "collection_1.png"));
    auto again = client->Get("/art/collection_cards/collection_1.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, card->body);  // the same name, the same picture
    auto other = client->Get("/art/collection_icon/collection_2.png");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
    EXPECT_NE(other->body, card->body);

    auto head = client->Head("/art/collection_cards/collection_1.png");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(card->body.size()));

    // Refused are a folder that holds no art, another extension, an encoded climb out of the
    // folder, a name with nothing before .png, a space, a leading dot, a path with no file name
    // and one with a level too many.
    for (const char* path : {"/art/settings/collection_1.png", "/art/collection_cards/collection_1.txt",
                             "/art/collection_cards/..%2F..%2Fsettings%2Fgameplay.json", "/art/collection_cards/.png",
                             "/art/collection_cards/My%20Card.png", "/art/collection_cards/.hidden.png",
                             "/art/collection_cards", "/art/collection_cards/a/b.png"}) {
        auto res = client->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

namespace {

// The whole tournament chain as the client walks it, on the backend's clock.
TEST_F(DevServerTest, TournamentChainJoinsLeaderboardFileResultsAndClaims) {
    const std::string id = NewPlayer();
    const httplib::Params tournament{{"tournament_id", "daily_tournament_1"}};
    auto list = client->Get("/Api_2/tournaments_list_fetch");
    ASSERT_TRUE(list);
    EXPECT_EQ(engine::json::Parse(list->body)->at("info")[0]["tournament_id"], "daily_tournament_1");

    Json tiers = Call("tournament_tiers_fetch", id, tournament);
    // Tier 0 means not joined. The tiers themselves count from 1, so index 9 holds tier 10.
    // Without a tier the leaderboard has no file address either.
    EXPECT_EQ(tiers["info"]["user_tier_id"], 0);
    ASSERT_EQ(tiers["info"]["list"].size(), 10u);
    EXPECT_EQ(tiers["info"]["list"][9]["tier_id"], 10);
    EXPECT_FALSE(tiers["info"]["list"][0]["name"].get<std::string>().empty());
    Json outside = Call("tournament_leaderboard_fetch", id, tournament);
    EXPECT_EQ(outside["info"]["tier_id"], 0);
    EXPECT_EQ(outside["info"]["s3"], "");

    httplib::Params join = tournament;
    join.emplace("lastModified", "");
    Json joined = Call("player_tournament_join", id, join);
    EXPECT_EQ(joined["status"], 200);
    const std::string stamp = joined["info"]["modified"];
    Json again = Call("player_tournament_join", id, join);
    EXPECT_EQ(again["status"], 200);
    EXPECT_EQ(again["info"]["modified"], stamp);  // no change
    // A new entrant starts in tier 10, the last of the list.
    EXPECT_EQ(Call("tournament_tiers_fetch", id, tournament)["info"]["user_tier_id"], 10);

    // Live, closing at the next UTC midnight, the next one 300 s later.
    Json board = Call("tournament_leaderboard_fetch", id, tournament)["info"];
    EXPECT_EQ(board["tournament_status"], 2);
    EXPECT_EQ(board["tier_id"], 10);
    // The fixed moment lies 16000 s after a UTC midnight, so 86400 - 16000 = 70400 s are left, and
    // the next tournament starts in 70700 s.
    EXPECT_EQ(board["end_tournament"], 86400 - now.load() % 86400);
    EXPECT_EQ(board["next_tournament"], board["end_tournament"].get<long long>() + 300);
    const std::string s3 = board["s3"];
    ASSERT_EQ(s3.rfind(server->BaseUrl(), 0), 0u) << s3;

    httplib::Params points = tournament;
    points.emplace("tournament_score", "4321");
    points.emplace("playedRound", "60");
    Call("player_tournament_update", id, points);
    // The address was obtained before the points were sent, yet the file shows them: it reflects
    // the stored state when it is fetched.
    auto file = client->Get(s3.substr(server->BaseUrl().size() - 1).c_str());
    ASSERT_TRUE(file);
    Json tier = *engine::json::Parse(file->body);
    EXPECT_EQ(tier["tier_id"], 10);
    EXPECT_EQ(tier["tier_size"], 30);
    int place = 0, samples = 0;
    for (const Json& row : tier["activeUsers"]) {
        if (row["playerID"] == id) {
            place = row["ranking"];
            EXPECT_EQ(row["score"], 4321);
        } else {
            // Sample players carry a '#' in their names, so every row that is not the test's
            // player must have one.
            EXPECT_NE(row["playerName"].get<std::string>().find('#'), std::string::npos);
            ++samples;
        }
    }
    EXPECT_EQ(place, 1);  // above every sample player
    EXPECT_EQ(tier["activeUsers"][0]["reward_tickets"].get<int>() > tier["activeUsers"][5]["reward_tickets"].get<int>(),
              true);
    // A tier of 30 is filled up with samples: the player and 29 others, spread over the active and
    // inactive lists.
    EXPECT_EQ(samples + static_cast<int>(tier["inactiveUsers"].size()), 29);
    // A sample player's public profile.
    const std::string sample = tier["activeUsers"][1]["playerID"];
    Json profile = Call("player_request_fetch", sample);
    EXPECT_EQ(profile["info"]["playerID"], sample);
    EXPECT_TRUE(profile["info"].contains("dailyTournament"));

    // Status and second counts set by the test; a finished result, claimed once.
    server->SetTournamentStatus(3);
    server->SetTournamentSeconds(5, 40);
    board = Call("tournament_leaderboard_fetch", id, tournament)["info"];
    EXPECT_EQ(board["tournament_status"], 3);
    EXPECT_EQ(board["end_tournament"], 5);
    EXPECT_EQ(board["next_tournament"], 40);
    ASSERT_TRUE(server->AddTournamentResult(id));
    Json results = Call("tournament_result_fetch", id, tournament);
    ASSERT_EQ(results["info"].size(), 1u);
    EXPECT_EQ(results["info"][0]["bClaim"], 0);
    httplib::Params claim = tournament;
    claim.emplace("reward_id", std::to_string(results["info"][0]["reward_id"].get<int>()));
    EXPECT_EQ(Call("player_tournament_claim_update", id, claim)["status"], 200);
    EXPECT_EQ(Call("tournament_result_fetch", id, tournament)["info"][0]["bClaim"], 1);
    // Sent again (its reply lost on the way): answered as taken, stored once.
    EXPECT_EQ(Call("player_tournament_claim_update", id, claim)["status"], 200);
    // Looks into the store itself, because a reply of 200 does not show whether the second claim
    // was written again.
    EXPECT_EQ(server->StoredSection(id, "tournaments")->value("claims", Json::array()).size(), 1u);

    auto control = client->Post("/_control", httplib::Params{{"tournament_status", "auto"}});
    ASSERT_TRUE(control);
    EXPECT_EQ(Call("tournament_leaderboard_fetch", id, tournament)["info"]["tournament_status"], 2);
}

// A tier's rows come from the tier index: the players its tier holds and no one else, also from a
// database written before the index was kept, which the backend fills as it opens it.
TEST_F(DevServerTest, TierRowsAreTheTiersPlayersAlsoFromADatabaseBeforeTheIndex) {
    const httplib::Params tournament{{"tournament_id", "daily_tournament_1"}};
    const std::string joined = NewPlayer("AAAAAAAAAAAAA1");
    const std::string outside = NewPlayer("AAAAAAAAAAAAA2");
    httplib::Params join = tournament;
    join.emplace("lastModified", "");
    ASSERT_EQ(Call("player_tournament_join", joined, join)["status"], 200);
    // Who of the two a tier's file lists.
    auto listed = [&](int tier) {
        std::vector<std::string> ids;
        auto file =
            client->Get(("/tournament_files/daily_tournament_1/tier_" + std::to_string(tier) + ".json").c_str());
        EXPECT_TRUE(file && file->status == 200);
        if (!file) return ids;
        Json rows = *engine::json::Parse(file->body);
        // Sample players fill the tier's file too, so the rows are narrowed to the two ids of this
        // test.
        for (const char* list : {"activeUsers", "inactiveUsers"})
            for (const Json& row : rows[list])
                if (row["playerID"] == joined || row["playerID"] == outside) ids.push_back(row["playerID"]);
        return ids;
    };
    EXPECT_EQ(listed(10), std::vector<std::string>{joined});
    EXPECT_TRUE(listed(9).empty());

    // The server lets go of the database before the test opens it with a handle of its own.
    server.reset();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((root / "data" / "players.sqlite3").string().c_str(), &db), SQLITE_OK);
        // Without this table the database looks like one from before the index, and the restart
        // has to build it again from what is stored about the players.
        EXPECT_EQ(sqlite3_exec(db, "DROP TABLE tier_members", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    StartServer();
    EXPECT_EQ(listed(10), std::vector<std::string>{joined});
    // The rebuild must not put a player into a tier who never joined.
    EXPECT_EQ(Call("tournament_leaderboard_fetch", outside, tournament)["info"]["tier_id"], 0);
}

}  // namespace

namespace {

// The earlier flow's older request form: GET with the fields in an escaped query, and the probe's root.
TEST_F(DevServerTest, OlderFormUpdatesAndFetchesTheInstallDate) {
    auto probed = client->Get("/");
    ASSERT_TRUE(probed);
    EXPECT_EQ(probed->status, 200);

    const std::string id = NewPlayer("AAAAAAAAAAAAAA");
    // The stamp is taken from the login that sends devIdentifier, as that login may itself change
    // the record.
    const std::string stamp =
        Call("player_profile_fetch",
             httplib::Params{
                 {"playerID", "AAAAAAAAAAAAAA"}, {"newPlayerID", id}, {"devIdentifier", "dev-1"}})["info"]["modified"];
    auto update =
        client->Get(("/Api_180/player_profile_update?playerProfileID=" + id + "&installDate=05%2F03%2F2026").c_str());
    ASSERT_TRUE(update);
    ASSERT_EQ(update->status, 200);
    const Json updated = *engine::json::Parse(update->body);
    EXPECT_EQ(updated["status"], 200);
    EXPECT_EQ(updated["modified"], stamp);  // the install date is no change of the record

    // The fetch carries a date of its own, which must not replace the stored one.
    auto fetch = client->Get(("/Api_180/player_profile_fetch?playerID=" + id + "&installDate=01%2F01%2F2000").c_str());
    ASSERT_TRUE(fetch);
    // The older form answers without an info object; its fields lie at the top.
    const Json flat = *engine::json::Parse(fetch->body);
    EXPECT_EQ(flat["installDate"], "05/03/2026");
    EXPECT_EQ(flat["playerProfileID"], "AAAAAAAAAAAAAA");
    EXPECT_EQ(flat["devIdentifier"], "dev-1");
    EXPECT_EQ(flat["modified"], stamp);

    // An unknown player: a flat profile with no ids, and an empty date never wipes the stored one.
    auto unknown = client->Get("/Api_180/player_profile_fetch?playerID=NOPE");
    EXPECT_EQ((*engine::json::Parse(unknown->body))["playerProfileID"], "");
    client->Get(("/Api_180/player_profile_update?playerProfileID=" + id + "&installDate=").c_str());
    fetch = client->Get(("/Api_180/player_profile_fetch?playerID=" + id).c_str());
    EXPECT_EQ((*engine::json::Parse(fetch->body))["installDate"], "05/03/2026");
    EXPECT_EQ(client->Get("/Api_180/player_other_thing")->status, 404);
}

}  // namespace
