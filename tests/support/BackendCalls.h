// What a test asks the local backend directly, as the client would: a request's `info`, and a player of
// some standing known to a device.
#pragma once

#include <gtest/gtest.h>

#include <httplib.h>

#include <optional>
#include <string>

#include "core/MasterDataSaver.h"
#include "platform/json.h"

namespace backend_calls {

// The reply's `info`; an empty object without one (and a test failure when no reply came).
inline engine::Json Info(int port, const std::string& request, const httplib::Params& fields) {
    httplib::Client client("127.0.0.1", port);
    auto res = client.Post(("/Api_2/" + request).c_str(), fields);
    EXPECT_TRUE(res) << request;
    std::optional<engine::Json> j;
    if (res) j = engine::json::Parse(res->body);
    return j && j->contains("info") ? (*j)["info"] : engine::Json::object();
}

// The player the device `deviceId` logs in as, with 30 rounds played at `level` and `xp` and a wallet
// of 321 gems, 6500 coins and 77 tickets; its id, empty (and a test failure) when the backend made none.
inline std::string SeedPlayer(int port, const std::string& deviceId, const std::string& level, const std::string& xp) {
    const engine::Json profile = Info(
        port, "player_profile_fetch",
        {{"playerID", MasterDataSaver::GeneratePlayerID(deviceId)}, {"newPlayerID", ""}, {"devIdentifier", deviceId}});
    const std::string id = profile.value("newPlayerProfileID", "");
    EXPECT_EQ(id.size(), 14u);
    Info(port, "player_request_update",
         {{"playerID", id},
          {"level", level},
          {"nXps", xp},
          {"roundsPlayed", "30"},
          {"cardsPlayed", "55"},
          {"cardBingoed", "40"},
          {"daubs", "900"},
          {"privacyPolicyAccepted", "1"}});
    Info(port, "player_score_update",
         {{"playerID", id}, {"nGems", "321"}, {"nCoins", "6500"}, {"nBingoTickets", "77"}});
    return id;
}

}  // namespace backend_calls
