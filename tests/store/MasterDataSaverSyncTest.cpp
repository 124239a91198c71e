/*
 * Checks the store's data sync, in which one run sends the player update, then the score update,
 * then whatever else is pending. Each case raises flags or fills lists in a new SyncWorld, scripts
 * replies, calls SaveUserDataToServer and drives frames until the world is idle. An answer the
 * store can take clears what its request carried, while a lost or unusable one leaves it for a
 * later run. A failed connection ends the run, whereas a null reply to a later step lets the
 * following steps go on. Changes made while a request is in flight must survive its reply.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/PlayerSaveKeys.h"
#include "store/SyncWorld.h"

using engine::FakeReply;

namespace {

// The requests that count as part of a sync. A new kind of sync request has to be added here, or
// the checks that nothing was sent would miss it.
const std::vector<std::string> kSyncRequests = {
    "player_request_update",          "player_score_update",      "player_collections_update",
    "player_materials_update",        "player_tournament_update", "player_dailymissions_mystery_update",
    "player_tournament_claim_update",
};

// Adds up everything sent since the world was made, over all runs. Requests outside the list, such
// as the login's player_profile_fetch, are not counted.
int SyncRequestsSent(const SyncWorld& w) {
    int n = 0;
    for (const auto& name : kSyncRequests) n += w.Sent(name);
    return n;
}

// Everything a run can send, pending at once.
void PendEverything(SyncWorld& w) {
    // Points are sent only while a tournament is available. Without this line they would stay
    // pending and a run would send six requests instead of seven.
    w.MakeTournamentAvailable();
    w.store->updatePendingCraftedPiecesList = {{"collection_1", 2}};
    w.store->updatePendingMaterialsList = {{"material_common", 5}};
    w.store->updatePendingTournamentPoints = 40;
    w.missions->progressSubmitPending = true;
    w.boxes->mysteryBoxesKeySubmitPending = true;
    w.QueueClaim(11);
    w.chests->chestCountSubmitPending = true;
    w.switches->submitPending = true;
}

// One scenario of the sync. The function does its own arranging and checking, so the loop at the
// end only has to supply a new world and the name for failure messages.
struct SyncCase {
    const char* name;
    std::function<void(SyncWorld&)> run;  // arranges, drives the frames and checks
    // Handed to the world's constructor. The case that sets it starts with playerDataApplied
    // false, so its syncs are held until the data is marked as applied.
    bool storedPlayerWithoutCopy = false;
};

// The cases share one test but not their state. A failed ASSERT inside a case returns only from
// that case's lambda, so the cases after it still run.
TEST(MasterDataSaverSync, EdgeCases) {
    const std::vector<SyncCase> cases = {
        {"three requests within 0.4 s give one run carrying all three changes",
         [](SyncWorld& w) {
             // The requests come at 0, 0.2 and 0.4 s, within the half-second wait before a run.
             // The values are read when the run sends them, so the one update carries 3 coins, not
             // 1 or 2.
             w.store->nCoins = 1;
             w.store->SaveUserDataToServer();
             w.Step(0.2f);
             w.store->nCoins = 2;
             w.store->SaveUserDataToServer();
             w.Step(0.2f);
             w.store->nCoins = 3;
             w.store->SaveUserDataToServer();
             w.RunIdle();
             EXPECT_EQ(w.Sent("player_request_update"), 1);
             EXPECT_EQ(w.Last("player_score_update").Field("nCoins"), "3");
             EXPECT_FALSE(w.store->syncQueued);
             EXPECT_TRUE(engine::Log::Contains("queued sync resumed"));
         }},
        {"a request while the materials step is in flight gives exactly one more run, after its own wait",
         [](SyncWorld& w) {
             w.store->updatePendingMaterialsList = {{"material_rare", 4}};
             // The 2 delays the reply, so the two requests below arrive while this step is still
             // running.
             w.http.Script("player_materials_update", FakeReply::Text(SyncWorld::UpdateReply(), 2));
             w.store->SaveUserDataToServer();
             w.StepUntilInFlight("player_materials_update");
             // Two requests during one run merge into a single queued run: the total below is two
             // player updates, not three.
             w.store->SaveUserDataToServer();
             w.store->SaveUserDataToServer();
             // Frames until the first run has ended and the next waits.
             for (int i = 0; i < 100 && !w.store->updatePendingMaterialsList.empty(); ++i) w.Step(0.05f);
             ASSERT_TRUE(w.store->updatePendingMaterialsList.empty());
             // The list empties when the materials reply is taken, and that is the last thing this
             // run has to send, so the time is used as the end of the first run.
             const double firstEnded = w.engine.time();
             while (w.Sent("player_request_update") < 2 && w.engine.time() < firstEnded + 2) w.Step(0.05f);
             // The queued run must wait its own half second instead of starting right away. The
             // small tolerance covers rounding, since ten steps of 0.05 may add up to slightly
             // less than 0.5.
             EXPECT_GE(w.engine.time() - firstEnded, 0.5 - 1e-6);
             w.RunIdle();
             EXPECT_EQ(w.Sent("player_request_update"), 2);
             // The second run finds no material pending and skips that step, while the player
             // update goes out in both runs.
             EXPECT_EQ(w.Sent("player_materials_update"), 1);
             EXPECT_TRUE(engine::Log::Contains("starting queued data sync"));
         }},
        {"logged out: nothing is sent, the login starts and no sync stays running",
         [](SyncWorld& w) {
             // With everything pending, any step that ignored the login state would show up in the
             // count.
             PendEverything(w);
             w.store->isPlayerLoggedIn = false;
             w.store->SaveUserDataToServer();
             w.Step();
             w.Step();
             EXPECT_EQ(SyncRequestsSent(w), 0);
             EXPECT_EQ(w.Sent("player_profile_fetch"), 1);
             // The sync has to end here. If it stayed marked as running after the logout, later
             // requests would keep waiting behind it.
             EXPECT_FALSE(w.store->syncRunning);
             EXPECT_TRUE(engine::Log::Contains("Error on Save User Data to Server: client not logged in, restarting"));
         }},
        {"while the player's data is not in place nothing is sent",
         [](SyncWorld& w) {
             // Confirms the starting state that the constructor flag should give. Without it the
             // case would prove nothing about held requests.
             ASSERT_FALSE(w.store->playerDataApplied);
             w.store->reloadingActive = true;  // a reload asking for it does not wait for ever
             w.store->SaveUserDataToServer();
             for (int i = 0; i < 10; ++i) w.Step();
             EXPECT_EQ(SyncRequestsSent(w), 0);
             EXPECT_FALSE(w.store->syncRunning);
             // The reload counts as finished although nothing was sent, since whoever waits for it
             // would otherwise wait until the data arrived.
             EXPECT_TRUE(w.store->reloadCompleted);
             w.store->MarkPlayerDataApplied();  // the held request goes once the data is in place
             w.RunIdle();
             // No second SaveUserDataToServer call was made: marking the data as applied is what
             // releases the held request.
             EXPECT_EQ(w.Sent("player_request_update"), 1);
         },
         true},
        {"data withdrawn by a fetch during a run: the rest of the run waits for the data",
         [](SyncWorld& w) {
             w.chests->chestCountSubmitPending = true;
             // The delayed null reply leaves frames in which the data can be withdrawn, and it
             // also clears nothing, so the chest flag must still be set afterwards.
             w.http.Script("player_request_update", FakeReply::Null(2));
             w.store->SaveUserDataToServer();
             w.StepUntilInFlight("player_request_update");
             // Does by hand what a fetch does when it withdraws the data. The run must check this
             // again between its steps, not only at the start.
             w.store->playerDataApplied = false;
             w.RunIdle();
             EXPECT_EQ(w.Sent("player_score_update"), 0);
             EXPECT_TRUE(w.chests->chestCountSubmitPending);
             // Replaces the lasting null reply, so the update that follows the release can be
             // accepted and can clear the chest flag.
             w.http.Script("player_request_update", FakeReply::Text(SyncWorld::PlayerReply()));
             w.store->MarkPlayerDataApplied();
             w.RunIdle();
             EXPECT_EQ(w.Sent("player_score_update"), 1);
             EXPECT_FALSE(w.chests->chestCountSubmitPending);
         }},
        {"the player update carries its fixed fields in order and the fields of every raised flag",
         [](SyncWorld& w) {
             // Raises the flags of every feature at once to pin the complete field list of the
             // player update, with its order, in a single request.
             w.roundSync.guaranteedDaubs = w.roundSync.daubSpeed = true;
             w.roundSync.selectedPowerUps = w.roundSync.unlockedPowerUps = true;
             w.roundSync.lists = {{"[\"a\"]", "[\"a\",\"b\"]"}};
             w.chests->chestCountSubmitPending = w.chests->chestTimeResetSubmitPending = true;
             w.missions->missionsResetSubmitPending = w.boxes->mysteryBoxesResetSubmitPending = true;
             w.rateUs->activeInstanceSubmitPending = w.rateUs->popupAcceptedSubmitPending = true;
             w.videos->dataSubmitPending = w.videos->freeCoinsResetSubmitPending = true;
             w.videos->playWithPowerupsResetSubmitPending = w.videos->freeTicketsResetSubmitPending = true;
             w.sales->dataSubmitPending = w.sales->welcomePackStartTimeSubmitPending = true;
             w.sales->welcomePackPurchasedSubmitPending = w.sales->dailyBundleStartTimeSubmitPending = true;
             w.sales->dailyBundlePurchasedSubmitPending = w.sales->dailyBundlePopupTriggerSubmitPending = true;
             w.switches->submitPending = true;
             w.store->openedSurveysSubmitPending = true;
             w.store->surveysData.opened_surveys_ids = {"s1", "s2"};
             w.store->selectedCollectionId = "collection_3";
             // Held locally as a time, but sent only as the fact that it was accepted: the field
             // checked below is "1".
             w.store->privacyPolicyAccepted = "2026/01/01 10:00:00";
             w.settings.values["SaveQRCode"] = 1;
             w.store->SaveUserDataToServer();
             w.RunIdle();
             const auto sent = w.http.SentNamed("player_request_update").at(0);
             // Compared by position, so adding, removing or moving one of these fields in the
             // store fails here until the list is changed to match.
             const std::vector<std::string> fixed = {"playerID",
                                                     "level",
                                                     "cardBingoed",
                                                     "daubs",
                                                     "cardsPlayed",
                                                     "boostsUsed",
                                                     "bonusConsumeDateTimeAsStr",
                                                     "purchaseInfo",
                                                     "nXps",
                                                     "otherDetailsStr",
                                                     "roundsPlayed",
                                                     "privacyPolicyAccepted",
                                                     "saveUserId",
                                                     "checkedMigrationUI",
                                                     "lastModified"};
             // Stops the case before the loop could read past the end of a shorter request.
             ASSERT_GE(sent.fields.size(), fixed.size());
             for (std::size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(sent.fields[i].first, fixed[i]);
             // Every raised flag's fields, after the fixed ones and in this order, whichever feature adds them.
             const std::vector<std::string> raised = {"selectedCollectionId",
                                                      "chestsCollectedCount",
                                                      "dailyMissionsTime",
                                                      "mysteryBoxesTime",
                                                      "chestTreasuresLastResetTime",
                                                      "rateUsPopup_activeId",
                                                      "rateUsPopup_accepted",
                                                      "roundsWithoutBingoCount",
                                                      "activeInstanceId",
                                                      "guaranteedDaubsRoundsCount",
                                                      "roundsPlayedWith4Cards",
                                                      "usedRewardVideoCountForFreeCoins",
                                                      "usedRewardVideoCountForPlayWithPowerups",
                                                      "usedRewardVideoCountForFreeTickets",
                                                      "freeCoinsTime",
                                                      "playWithPowerupsTime",
                                                      "freeTicketsTime",
                                                      "salesWPStartTime",
                                                      "salesWPPurchaseTime",
                                                      "salesDBActiveId",
                                                      "salesDBStartTime",
                                                      "salesDBPurchaseTime",
                                                      "salesDBPopupTriggerTime",
                                                      "gameSettingsVoice",
                                                      "gameSettingsMusic",
                                                      "gameSettingsSound",
                                                      "gameSettingsNotifications",
                                                      "gameSettingsVibrations",
                                                      "gameSettingsCardSwipe",
                                                      "selectedPowerups",
                                                      "unlockedPowerups",
                                                      "openedSurveysIds"};
             // Collects the names that follow the fixed fields. Comparing whole lists catches a
             // missing field, an extra one and a changed order alike.
             std::vector<std::string> after;
             for (std::size_t i = fixed.size(); i < sent.fields.size(); ++i) after.push_back(sent.fields[i].first);
             EXPECT_EQ(after, raised);
             EXPECT_FALSE(sent.HasField("selectedRoom"));
             EXPECT_EQ(sent.Field("privacyPolicyAccepted"), "1");
             EXPECT_EQ(sent.Field("saveUserId"), "1");
             // Each list travels as JSON text in one field, in the form that the round supplied.
             EXPECT_EQ(sent.Field("selectedPowerups"), "[\"a\"]");
             EXPECT_EQ(sent.Field("unlockedPowerups"), "[\"a\",\"b\"]");
             EXPECT_EQ(sent.Field("openedSurveysIds"), "[\"s1\",\"s2\"]");
             EXPECT_TRUE(w.store->payer);
             // Cleared by the accepted update: everything but the missions' reset times.
             EXPECT_FALSE(w.roundSync.guaranteedDaubs || w.roundSync.daubSpeed || w.roundSync.selectedPowerUps ||
                          w.roundSync.unlockedPowerUps);
             EXPECT_FALSE(w.chests->chestCountSubmitPending || w.rateUs->activeInstanceSubmitPending ||
                          w.rateUs->popupAcceptedSubmitPending || w.videos->dataSubmitPending ||
                          w.videos->freeTicketsResetSubmitPending || w.sales->dataSubmitPending ||
                          w.sales->dailyBundlePopupTriggerSubmitPending || w.switches->submitPending ||
                          w.chests->chestTimeResetSubmitPending);
             EXPECT_FALSE(w.store->openedSurveysSubmitPending);
             // The reset times went with it, so the missions step clears them.
             EXPECT_FALSE(w.missions->missionsResetSubmitPending);
             EXPECT_FALSE(w.boxes->mysteryBoxesResetSubmitPending);
             // Neither mission progress nor a mystery box key was pending here, so the reset flags
             // alone are enough to make the missions step go out.
             EXPECT_EQ(w.Sent("player_dailymissions_mystery_update"), 1);
         }},
        {"a null or unreadable missions reply keeps the counters and keys pending; the claim still goes out",
         [](SyncWorld& w) {
             PendEverything(w);
             // ScriptOnce affects a single reply, after which the usual answer returns. That is
             // why the third run below succeeds without another script.
             w.http.ScriptOnce("player_dailymissions_mystery_update", FakeReply::Null());
             w.store->SaveUserDataToServer();
             w.RunIdle();
             EXPECT_TRUE(w.missions->progressSubmitPending);
             EXPECT_TRUE(w.boxes->mysteryBoxesKeySubmitPending);
             // A null reply costs only its own step. The run carries on to the claim, unlike after
             // a failed connection.
             EXPECT_EQ(w.Sent("player_tournament_claim_update"), 1);
             // Text that is not JSON must be treated like a null reply: it says nothing about
             // whether the counters were stored, so they stay pending.
             w.http.ScriptOnce("player_dailymissions_mystery_update", FakeReply::Text("<html>busy</html>"));
             w.store->SaveUserDataToServer();
             w.RunIdle();
             EXPECT_TRUE(w.missions->progressSubmitPending);
             w.store->SaveUserDataToServer();
             w.RunIdle();
             EXPECT_FALSE(w.missions->progressSubmitPending);
             EXPECT_FALSE(w.boxes->mysteryBoxesKeySubmitPending);
         }},
        {"a null crafted-piece reply keeps that entry and the next is still sent",
         [](SyncWorld& w) {
             // Crafted pieces go one request per entry. The first has index 0, which must still
             // count as a real change and be sent.
             w.store->updatePendingCraftedPiecesList = {{"collection_1", 0}, {"collection_2", 3}};
             w.http.ScriptOnce("player_collections_update", FakeReply::Null());
             w.store->SaveUserDataToServer();
             w.RunIdle();
             ASSERT_EQ(w.Sent("player_collections_update"), 2);
             EXPECT_EQ(w.http.SentNamed("player_collections_update")[1].Field("collection_id"), "collection_2");
             EXPECT_EQ(w.http.SentNamed("player_collections_update")[1].Field("crafted_pieces_index"), "3");
             // Only the answered entry is removed. Emptying the whole list after the loop would
             // lose collection_1, whose reply was null.
             ASSERT_EQ(w.store->updatePendingCraftedPiecesList.size(), 1u);
             EXPECT_EQ(w.store->updatePendingCraftedPiecesList[0].collection_id, "collection_1");
         }},
        {"a failed score update keeps everything after it pending; the accepted player update stays cleared",
         [](SyncWorld& w) {
             PendEverything(w);
             // Script stays in force until it is replaced, so the score update would fail in every
             // run up to the new script below.
             w.http.Script("player_score_update", FakeReply::ConnectionError());
             w.store->SaveUserDataToServer();
             w.RunIdle();
             // Two requests: the player update, which was accepted, and the score update, which
             // failed and ended the run.
             EXPECT_EQ(SyncRequestsSent(w), 2);
             // These flags travelled with the accepted player update, so the later failure must
             // not bring them back.
             EXPECT_FALSE(w.chests->chestCountSubmitPending);
             EXPECT_FALSE(w.switches->submitPending);
             EXPECT_EQ(w.store->updatePendingCraftedPiecesList.size(), 1u);
             EXPECT_EQ(w.store->updatePendingMaterialsList.size(), 1u);
             // The points are still in their total because the run stopped before an update was
             // formed from them.
             EXPECT_EQ(w.store->updatePendingTournamentPoints, 40);
             EXPECT_TRUE(w.missions->progressSubmitPending);
             EXPECT_TRUE(w.boxes->mysteryBoxesKeySubmitPending);
             EXPECT_TRUE(w.tournaments->resultClaimSubmitPending);
             EXPECT_TRUE(
                 engine::Log::Contains("Error on Login to Server: player_score_update request failed! stopping sync"));
             w.http.Script("player_score_update", FakeReply::Text(SyncWorld::PlayerReply()));
             w.store->SaveUserDataToServer();  // the next request starts a fresh run that sends the rest
             w.RunIdle();
             EXPECT_TRUE(w.store->updatePendingCraftedPiecesList.empty());
             EXPECT_EQ(w.store->updatePendingTournamentPoints, 0);
             EXPECT_FALSE(w.tournaments->resultClaimSubmitPending);
         }},
        {"points without an available tournament stay pending; missions and the claim still go out",
         [](SyncWorld& w) {
             PendEverything(w);
             // Comes after PendEverything, which makes a tournament available. The missing
             // tournament must skip only its own step, not end the run.
             w.tournaments->tournamentActive = false;
             w.store->SaveUserDataToServer();
             w.RunIdle();
             EXPECT_EQ(w.Sent("player_tournament_update"), 0);
             EXPECT_EQ(w.store->updatePendingTournamentPoints, 40);
             EXPECT_EQ(w.Sent("player_dailymissions_mystery_update"), 1);
             EXPECT_EQ(w.Sent("player_tournament_claim_update"), 1);
         }},
        {"three pending reward ids need three runs, each sending the first id",
         [](SyncWorld& w) {
             for (int id : {5, 6, 7}) w.QueueClaim(id);
             // A run sends just one claim, the first in the queue, so the count after each run is
             // 1, 2 and 3.
             for (int run = 0; run < 3; ++run) {
                 w.store->SaveUserDataToServer();
                 w.RunIdle();
                 EXPECT_EQ(w.Sent("player_tournament_claim_update"), run + 1);
             }
             auto claims = w.http.SentNamed("player_tournament_claim_update");
             ASSERT_EQ(claims.size(), 3u);
             EXPECT_EQ(claims[0].Field("reward_id"), "5");
             EXPECT_EQ(claims[1].Field("reward_id"), "6");
             EXPECT_EQ(claims[2].Field("reward_id"), "7");
             EXPECT_FALSE(w.tournaments->resultClaimSubmitPending);
         }},
        {"a claim the backend refuses with a readable answer is dropped, so the one behind it goes out",
         [](SyncWorld& w) {
             for (int id : {5, 6}) w.QueueClaim(id);
             // A readable 400 is a definite answer, so reward 5 is dropped. Since only the first
             // id goes out in a run, keeping it would block reward 6 for good.
             w.http.ScriptOnce("player_tournament_claim_update", FakeReply::Text(SyncWorld::UpdateReply(400)));
             w.store->SaveUserDataToServer();
             w.RunIdle();
             EXPECT_EQ(w.tournaments->resultClaimPendingRewardsList, std::vector<int>{6});
             EXPECT_TRUE(engine::Log::Contains("refused the claim of reward 5"));
             w.store->SaveUserDataToServer();
             w.RunIdle();
             auto claims = w.http.SentNamed("player_tournament_claim_update");
             ASSERT_EQ(claims.size(), 2u);
             EXPECT_EQ(claims[1].Field("reward_id"), "6");
             EXPECT_FALSE(w.tournaments->resultClaimSubmitPending);
         }},
        {"status 400 still clears the player-update flags and empties the materials list",
         [](SyncWorld& w) {
             w.chests->chestCountSubmitPending = true;
             w.rateUs->activeInstanceSubmitPending = true;
             w.store->updatePendingMaterialsList = {{"material_common", 5}};
             // Status 400 also counts as an answer, not as a lost request. The flags and materials
             // are cleared as after 200, and the log entry is what remains of the refusal.
             w.http.Script("player_request_update", FakeReply::Text(SyncWorld::PlayerReply(400)));
             w.http.Script("player_materials_update", FakeReply::Text(SyncWorld::UpdateReply(400)));
             w.store->SaveUserDataToServer();
             w.RunIdle();
             EXPECT_FALSE(w.chests->chestCountSubmitPending);
             EXPECT_FALSE(w.rateUs->activeInstanceSubmitPending);
             EXPECT_TRUE(w.store->updatePendingMaterialsList.empty());
             EXPECT_TRUE(engine::Log::Contains(
                 "ERROR 400 ON REQUEST! (SYNC ISSUE) http://backend.test/Api_2/player_request_update"));
         }},
        {"every reply is taken in one write: its stamp, what it clears and what it acknowledges",
         [](SyncWorld& w) {
             PendEverything(w);
             // Taken after the setup, so that writes made while arranging the world are not
             // counted.
             const int before = w.settings.saves;
             w.store->SaveUserDataToServer();
             w.RunIdle();
             // One request of each kind: player, score, one crafted piece, materials, points,
             // missions and claim. With the extra write for the points this makes 7 + 1 = 8 saves.
             // A second write for any reply would break the sum and could leave a stamp stored
             // without the changes that belong to it.
             EXPECT_EQ(SyncRequestsSent(w), 7);
             // One more: the points leave their total for the update formed from them before it is sent.
             EXPECT_EQ(w.settings.saves - before, SyncRequestsSent(w) + 1);
             // Nothing may be left in memory only: once the run is over, the settings are written
             // and no change waits for a reply.
             EXPECT_FALSE(w.settings.HasUnsavedChanges());
             EXPECT_FALSE(w.store->HasPendingChanges());
         }},
        {"a player-update reply without a player id clears nothing and the next run sends the same fields",
         [](SyncWorld& w) {
             w.chests->chestCountSubmitPending = true;
             // The status is 200 but the player id is empty, so the status alone must not be
             // enough to accept the reply and clear flags.
             w.http.ScriptOnce("player_request_update", FakeReply::Text(SyncWorld::PlayerReply(200, "")));
             w.store->SaveUserDataToServer();
             w.RunIdle();
             EXPECT_TRUE(w.chests->chestCountSubmitPending);
             w.store->SaveUserDataToServer();
             w.RunIdle();
             // The field goes out again because its flag survived the first run, and this time the
             // reply clears it.
             EXPECT_TRUE(w.Last("player_request_update").HasField("chestsCollectedCount"));
             EXPECT_FALSE(w.chests->chestCountSubmitPending);
         }},
        {"a flag raised again while its request is in flight stays set",
         [](SyncWorld& w) {
             w.chests->chestCountSubmitPending = true;
             w.missions->progressSubmitPending = true;
             w.http.Script("player_request_update", FakeReply::Text(SyncWorld::PlayerReply(), 2));
             w.http.Script("player_dailymissions_mystery_update", FakeReply::Text(SyncWorld::PlayerReply(), 2));
             w.store->SaveUserDataToServer();
             w.StepUntilInFlight("player_request_update");
             // The flag now stands for a second change that the request in flight does not
             // contain. Lowering it merely because the reply arrived would lose that chest.
             w.chests->chestCountSubmitPending = true;  // another chest while the update travels
             w.StepUntilInFlight("player_dailymissions_mystery_update");
             w.missions->progressSubmitPending = true;
             w.RunIdle();
             EXPECT_TRUE(w.chests->chestCountSubmitPending);
             EXPECT_TRUE(w.missions->progressSubmitPending);
         }},
        {"points earned while the tournament update is in flight stay pending",
         [](SyncWorld& w) {
             w.MakeTournamentAvailable();
             w.store->updatePendingTournamentPoints = 50;
             w.http.Script("player_tournament_update", FakeReply::Text(SyncWorld::UpdateReply(), 2));
             w.store->SaveUserDataToServer();
             w.StepUntilInFlight("player_tournament_update");
             EXPECT_EQ(w.Last("player_tournament_update").Field("tournament_score"), "50");
             // The request carries 50 and the total grows by 20 meanwhile. After the reply 20 must
             // remain: 0 would lose points, and 70 would send the first 50 twice.
             w.store->updatePendingTournamentPoints += 20;
             w.RunIdle();
             EXPECT_EQ(w.store->updatePendingTournamentPoints, 20);
             // The stored total has to match the one in memory. The default of -1 tells a missing
             // key from a stored number.
             EXPECT_EQ(w.settings.GetInt(PlayerSaveKeys::KEY_UPDATE_PENDING_TOURNAMENT_POINTS, -1), 20);
         }},
        {"a points update whose reply was lost goes again exactly as first sent; later points form the next",
         [](SyncWorld& w) {
             w.MakeTournamentAvailable();
             // These points are searched for below as text in the stored pending changes, so the
             // number should not turn up there by chance.
             w.store->updatePendingTournamentPoints = 197;
             w.http.ScriptOnce("player_tournament_update", FakeReply::ConnectionError());
             w.store->SaveUserDataToServer();
             w.RunIdle();
             ASSERT_EQ(w.Sent("player_tournament_update"), 1);
             const auto first = w.Last("player_tournament_update");
             // The points have left their total although the reply was lost. They now belong to
             // the formed update, which is stored under the pending changes, so they are not lost
             // with the reply.
             EXPECT_EQ(w.store->updatePendingTournamentPoints, 0);
             EXPECT_EQ(w.settings.GetInt(PlayerSaveKeys::KEY_UPDATE_PENDING_TOURNAMENT_POINTS, -1), 0);
             EXPECT_NE(w.settings.GetString(PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES).find("197"), std::string::npos);
             // The next run's stamp is another; the next round's points wait behind the resend.
             w.http.Script(
                 "player_score_update",
                 FakeReply::Text(R"({"status":200,"info":{"playerID":"P1","modified":"2026-12-27 12:00:00"}})"));
             // New points must not be mixed into the unanswered update: the resend stays at 197
             // and does not become 227.
             w.store->updatePendingTournamentPoints = 30;
             w.store->SaveUserDataToServer();
             w.RunIdle();
             auto sent = w.http.SentNamed("player_tournament_update");
             ASSERT_EQ(sent.size(), 2u);
             // All fields are compared, the stamp included. The resend repeats the first request
             // unchanged, even though the score update has since brought the stamp 2026-12-27
             // 12:00:00.
             EXPECT_EQ(sent[1].fields, first.fields);
             // The run only repeats the old update. The 30 new points wait for the next run, which
             // forms its own update with the newer stamp.
             EXPECT_EQ(w.store->updatePendingTournamentPoints, 30);
             w.store->SaveUserDataToServer();
             w.RunIdle();
             sent = w.http.SentNamed("player_tournament_update");
             ASSERT_EQ(sent.size(), 3u);
             EXPECT_EQ(sent[2].Field("tournament_score"), "30");
             EXPECT_EQ(sent[2].Field("lastModified"), "2026-12-27 12:00:00");
             EXPECT_EQ(w.store->updatePendingTournamentPoints, 0);
             EXPECT_FALSE(w.store->HasPendingChanges());
         }},
        {"a material whose total changed during the flight stays pending",
         [](SyncWorld& w) {
             // Each material goes out as a field named after its id with the total as its value,
             // so one request covers the whole list.
             w.store->updatePendingMaterialsList = {{"material_common", 5}, {"material_rare", 3}};
             w.http.Script("player_materials_update", FakeReply::Text(SyncWorld::UpdateReply(), 2));
             w.store->SaveUserDataToServer();
             w.StepUntilInFlight("player_materials_update");
             const auto sent = w.Last("player_materials_update");
             EXPECT_EQ(sent.Field("material_common"), "5");
             EXPECT_EQ(sent.Field("material_rare"), "3");
             // The total sent was 5 and is now 7, so the reply must not remove this entry. The
             // rare material is still 3, as sent, and may go.
             w.store->updatePendingMaterialsList[0].material_amount = 7;
             w.store->updatePendingMaterialsList.push_back({"material_uncommon", 1});
             w.RunIdle();
             // What remains is the changed entry and the one added during the flight. The entry is
             // kept with its full total of 7, not the difference of 2.
             ASSERT_EQ(w.store->updatePendingMaterialsList.size(), 2u);
             EXPECT_EQ(w.store->updatePendingMaterialsList[0].material_id, "material_common");
             EXPECT_EQ(w.store->updatePendingMaterialsList[0].material_amount, 7);
             EXPECT_EQ(w.store->updatePendingMaterialsList[1].material_id, "material_uncommon");
         }},
        {"a reload of the player data ends with a failed sync too",
         [](SyncWorld& w) {
             w.store->reloadingActive = true;
             w.store->reloadCompleted = false;
             // The run fails at its first request, so the reload can't depend on a later step to
             // be marked as finished.
             w.http.Script("player_request_update", FakeReply::ConnectionError());
             w.store->SaveUserDataToServer();
             w.RunIdle();
             EXPECT_TRUE(w.store->reloadCompleted);
             EXPECT_FALSE(w.store->reloadingActive);
             EXPECT_FALSE(w.store->syncRunning);
         }},
        {"the round duration goes in the invariant number form",
         [](SyncWorld& w) {
             w.MakeTournamentAvailable();
             // Any points would do: they are here only because the round duration travels with the
             // tournament update.
             w.store->updatePendingTournamentPoints = 9;
             // A value with a fraction is needed, because a number format with a decimal comma
             // would give "12,5" while a whole number would look the same either way.
             w.roundSync.duration = 12.5f;
             w.store->SaveUserDataToServer();
             w.RunIdle();
             const auto sent = w.Last("player_tournament_update");
             EXPECT_EQ(sent.Field("playedRound"), "12.5");
             EXPECT_EQ(sent.Field("tournament_id"), "T7");
             EXPECT_EQ(sent.Field("lastModified"), SyncWorld::kModified);  // the stamp of the earlier replies
         }},
        {"notifications go as 0 while the system does not allow them; the stored switch stays on",
         [](SyncWorld& w) {
             w.store->settingsData.notifications = true;
             // Switched on as well to show that the missing permission affects only the
             // notifications field: this one still goes as "1".
             w.store->settingsData.vibaration = true;
             w.notifications.Install(false);
             w.switches->submitPending = true;
             w.store->SaveUserDataToServer();
             w.RunIdle();
             const auto sent = w.Last("player_request_update");
             EXPECT_EQ(sent.Field("gameSettingsNotifications"), "0");
             EXPECT_EQ(sent.Field("gameSettingsVibrations"), "1");
             // Only the value sent is changed. Writing the 0 back would lose the player's own
             // choice, which has to hold again when the system allows notifications.
             EXPECT_TRUE(w.store->settingsData.notifications);
             EXPECT_FALSE(w.switches->submitPending);
         }},
    };

    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since flags, scripted replies and sent requests add up within
        // a world and would spoil the counts of the next case.
        SyncWorld world(c.storedPlayerWithoutCopy);
        c.run(world);
    }
}

}  // namespace
