// The queued backend sync: one run at a time sends, in a fixed order, everything still pending. A run
// clears only what it sent and what the backend accepted: a flag raised again, a list entry changed or
// points added while a request is in flight all go with the next run.
#include <algorithm>
#include <functional>
#include <vector>

#include "core/GameSettingsManager.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerSaveKeys.h"
#include "core/RequestResponse.h"
#include "core/SyncParticipant.h"
#include "platform/formats.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

constexpr const char* kSyncMethod = "SaveUserDataToServerIEnum";

void SyncDebug(const std::string& message) { GlobalVars::ShowLog(PlayerDataFields::CLASS_NAME, kSyncMethod, message); }

void Log400(const std::string& url) { engine::Log::Error("ERROR 400 ON REQUEST! (SYNC ISSUE) " + url); }

std::string Dec(int value) { return engine::formats::FormatInt(value); }
std::string Bit(bool value) { return value ? "1" : "0"; }

// The player update's fields after the record's own, in the order the backend reads them; each
// participant adds its own.
const std::vector<std::string_view> kPlayerUpdateOrder = {
    "selectedCollectionId",
    "selectedRoom",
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
    "openedSurveysIds",
};

// The daily missions update's fields after the active and claimed missions.
const std::vector<std::string_view> kDailyMissionsOrder = {
    "dailyRoundsCompleted",  "dailyTotalBingos",  "dailyDaubedCells",          "dailyUsedPowerUps",
    "dailyCraftedPieces",    "dailyOpenedChests", "dailyCollectedHourlyBonus", "dailyRoundsWithPowerUps",
    "dailyRoundsWith4Cards", "dailyMissionsKeys",
};

// What one request of the sync came to.
enum class SyncReply { Failed, NoData, Unreadable, Read };

// When a read reply's stamp becomes the player's.
enum class StampWhen { Always, WithPlayer, OnStatus200 };

// One of the sync's requests as the request step needs it: its name, its own lines on a failure, and
// when its reply's stamp is taken.
struct SyncRequest {
    const char* name;
    // The request's own debug lines on a failure, before the error lines every request writes.
    void (*failureDebug)(const engine::HttpResult& result);
    // The first error line says where the sync stopped: saving the player, or logging in for the others.
    const char* failedWhile = "Login";
    // The player update also puts the reply text in the error lines.
    bool replyInErrorLines = false;
    bool log400 = true;
    StampWhen stamp = StampWhen::Always;
    // Debug lines right after the answer came, and once it is known to be no failure.
    const char* onAnswer = nullptr;
    const char* onReply = nullptr;
};

template <class Reply>
struct SyncOutcome {
    SyncReply kind = SyncReply::Failed;
    Reply reply;
    bool Read() const { return kind == SyncReply::Read; }
};

std::string ErrorAndReply(const engine::HttpResult& r) { return r.error + " " + MasterDataSaver::ReplyForLog(r.text); }

// Table A.
const SyncRequest kPlayerUpdate{
    .name = "player_request_update",
    .failureDebug =
        [](const engine::HttpResult& r) {
            SyncDebug("Got --error-- setting user data");
            SyncDebug(r.error);
        },
    .failedWhile = "Save",
    .replyInErrorLines = true,
    .stamp = StampWhen::WithPlayer,
    .onAnswer = "connecting to server...",
    .onReply = "played data fetched",
};
// Table B.
const SyncRequest kScoreUpdate{
    .name = "player_score_update",
    .failureDebug =
        [](const engine::HttpResult& r) {
            SyncDebug("Got --error-- setting user score data");
            SyncDebug(r.error);
        },
    .stamp = StampWhen::WithPlayer,
};
// Table C.
const SyncRequest kCraftedPieceUpdate{
    .name = "player_collections_update",
    .failureDebug =
        [](const engine::HttpResult& r) { SyncDebug("crafted pieces submitting error!, response " + r.error); },
};
// Table D.
const SyncRequest kMaterialsUpdate{
    .name = "player_materials_update",
    .failureDebug =
        [](const engine::HttpResult& r) {
            SyncDebug("MasterDataSaver:: materials data submitting error!, response " + ErrorAndReply(r));
        },
};
// Table E.
const SyncRequest kTournamentPointsUpdate{
    .name = "player_tournament_update",
    .failureDebug = [](const engine::HttpResult&) { SyncDebug("error in request: player_tournament_update"); },
    .stamp = StampWhen::OnStatus200,
};
// Table F.
const SyncRequest kDailyMissionsUpdate{
    .name = "player_dailymissions_mystery_update",
    .failureDebug =
        [](const engine::HttpResult& r) {
            SyncDebug("Got --error-- setting player daily missions data");
            SyncDebug(ErrorAndReply(r));
        },
    .stamp = StampWhen::WithPlayer,
};
// Table G: its 400 replies are not logged as such.
const SyncRequest kTournamentClaimUpdate{
    .name = "player_tournament_claim_update",
    .failureDebug =
        [](const engine::HttpResult& r) {
            SyncDebug("error in request: player_tournament_claim_update");
            SyncDebug(ErrorAndReply(r));
        },
    .log400 = false,
    .stamp = StampWhen::OnStatus200,
};

template <class Reply>
bool TakesStamp(StampWhen when, const Reply& reply) {
    switch (when) {
        case StampWhen::Always: return true;
        case StampWhen::OnStatus200: return reply.status == 200;
        case StampWhen::WithPlayer:
            if constexpr (requires { reply.info.playerID; }) return !reply.info.playerID.empty();
            else return true;
    }
    return false;
}

// Reads one answer of the sync: on a failure writes the request's lines and the error lines (the caller
// stops the run); otherwise reads the reply, logs a 400 and takes the stamp.
template <class Reply>
void ReadSyncReply(const MasterDataSaver& store, const SyncRequest& request, const std::string& url,
                   const engine::HttpResult& r, SyncOutcome<Reply>& outcome) {
    if (request.onAnswer) SyncDebug(request.onAnswer);
    if (r.Failed()) {
        request.failureDebug(r);
        if (store.ERROR_DEBUGGER_ENABLED) {
            engine::Log::Error(std::string("Error on ") + request.failedWhile + " to Server: " + request.name +
                               " request failed! stopping sync");
            engine::Log::Error("Error details: " + r.error);
            if (request.replyInErrorLines) engine::Log::Error("Error details: " + MasterDataSaver::ReplyForLog(r.text));
        }
        outcome.kind = SyncReply::Failed;
        return;
    }
    if (request.onReply) SyncDebug(request.onReply);
    if (MasterDataSaver::IsNoDataReply(r.text)) {
        outcome.kind = SyncReply::NoData;
        return;
    }
    if (!engine::json::FromText(r.text, outcome.reply)) {
        MasterDataSaver::LogUnreadable(request.name, r.text);
        outcome.kind = SyncReply::Unreadable;
        return;
    }
    if (request.log400 && outcome.reply.status == 400) Log400(url);
    if (TakesStamp(request.stamp, outcome.reply)) MasterDataSaver::TakeStamp(outcome.reply.info.modified);
    outcome.kind = SyncReply::Read;
}

// What a reply takes, decided from its outcome: the flags it lowers, the counts it acknowledges. It runs
// without waiting, in the reply's one save.
using TakeReply = std::function<void()>;

// The request step every table shares: posts the fields and reads the answer. All the reply takes, its
// stamp and `take`'s changes, reaches the disk in one save.
template <class Reply>
engine::Task SendSyncRequest(const MasterDataSaver& store, const SyncRequest& request, engine::FormFields fields,
                             SyncOutcome<Reply>& outcome, TakeReply take = {}) {
    const std::string url = MasterDataSaver::GenerateApi2URL(request.name);
    engine::HttpResult r = co_await engine::Post(url, std::move(fields));
    engine::SaveGroup taking(engine::Stored());
    ReadSyncReply(store, request, url, r, outcome);
    if (take) take();
}

}  // namespace

void MasterDataSaver::SaveUserDataToServer() {
    if (!playerDataApplied) {
        // An update now would send the defaults as the player's record.
        syncRequestedBeforeDataApplied = true;
        GlobalVars::ShowLog(CLASS_NAME, "SaveUserDataToServer", "player data not in place yet, sync held");
        // A reload waiting on this sync would wait as long as the data stays away.
        if (reloadingActive) {
            reloadingActive = false;
            reloadCompleted = true;
        }
        return;
    }
    ++syncRequestCount;
    GlobalVars::ShowLog(CLASS_NAME, "SaveUserDataToServer", "Starting task");
    if (!syncRunning) {
        syncRunning = true;
        StartTask(SaveUserDataToServerIEnum());
    } else {
        GlobalVars::ShowLog(CLASS_NAME, "SaveUserDataToServer", "data sync already running, set queued");
        syncQueued = true;
    }
}

engine::Task MasterDataSaver::SaveUserDataToServerIEnum() {
    SyncDebug("Starting task");
    // Every end of a run ends a reload of the player data waiting on it, whether the run succeeded or
    // not; a reload that waited for ever would hold the lobby's resync.
    auto endReload = [this] {
        if (!reloadingActive) return;
        SyncDebug("MasterDataSaver reloading completed!");
        reloadingActive = false;
        reloadCompleted = true;
    };
    auto endFailed = [this, &endReload] {
        endReload();
        syncRunning = false;
    };

    if (!isPlayerLoggedIn) {
        if (ERROR_DEBUGGER_ENABLED)
            engine::Log::Error("Error on Save User Data to Server: client not logged in, restarting");
        endFailed();
        LoginToServer();
        co_return;
    }
    // While the record is not the player's data (a fetch withdrew it) nothing more is sent; the run
    // ends and the request is held until the data is back in place.
    auto heldBack = [this, &endFailed] {
        if (playerDataApplied) return false;
        SyncDebug("player data not in place, sync held");
        syncRequestedBeforeDataApplied = true;
        endFailed();
        return true;
    };

    SyncDebug("wait 0.5sec to wait more data submitting");
    co_await engine::Seconds(0.5f);
    if (syncQueued) {
        SyncDebug("queued sync resumed");
        syncQueued = false;
    }

    // ---- Player update ----
    {
        auto* switches = GameSettingsManager::Instance();
        auto* stored = engine::Services::Get<engine::StoredSettings>();

        const bool saveUserId =
            stored && (stored->GetInt("RecoverUserData", 0) == 1 || stored->GetInt("SaveQRCode", 0) == 1);
        engine::FormFields f{
            {"playerID", playerID},
            {"level", Dec(level)},
            {"cardBingoed", Dec(cardBingoed)},
            {"daubs", Dec(daubs)},
            {"cardsPlayed", Dec(cardsPlayed)},
            {"boostsUsed", Dec(boostsUsed)},
            {"bonusConsumeDateTimeAsStr", bonusConsumeDateTimeAsStr},
            {"purchaseInfo", purchaseInfo},
            {"nXps", Dec(nXps)},
            {"otherDetailsStr", otherDetailsStr},
            {"roundsPlayed", Dec(roundsPlayed)},
            {"privacyPolicyAccepted", Bit(!privacyPolicyAccepted.empty())},
            {"saveUserId", Bit(saveUserId)},
            {"checkedMigrationUI", Dec(checkedMigrationUI)},
            {"lastModified", MasterDataSaver::Stamp()},
        };
        SyncContribution sent;
        if (!selectedCollectionId.empty()) sent.Field("selectedCollectionId", selectedCollectionId);
        if (!selectedRoom.empty()) sent.Field("selectedRoom", selectedRoom);
        for (SyncParticipant* participant : SyncParticipants::Installed())
            participant->AddPlayerUpdateFields(*this, sent);
        if (switches && switches->submitPending) {
            sent.Field("gameSettingsVoice", Bit(switches->IsVoiceEnabled()));
            sent.Field("gameSettingsMusic", Bit(switches->IsMusicEnabled()));
            sent.Field("gameSettingsSound", Bit(switches->IsSoundEnabled()));
            sent.Field("gameSettingsNotifications", Bit(switches->AreNotificationsEnabled()));
            sent.Field("gameSettingsVibrations", Bit(switches->IsVibrationEnabled()));
            sent.Field("gameSettingsCardSwipe", Bit(switches->IsCardSwipeEnabled()));
            sent.Carry(switches->submitPending);
        }
        if (openedSurveysSubmitPending) {
            // Written as a JSON list, so an id is always quoted and escaped properly.
            engine::Json ids = engine::Json::array();
            for (const std::string& id : surveysData.opened_surveys_ids) ids.push_back(id);
            sent.Field("openedSurveysIds", engine::json::Dump(ids));
            sent.Carry(openedSurveysSubmitPending);
        }
        for (auto& field : sent.FieldsInOrder(kPlayerUpdateOrder)) f.push_back(std::move(field));

        if (heldBack()) {
            sent.Rejected();
            co_return;
        }
        const std::string sentFor = playerID;
        const int sentChanges = localChangeCount;
        SyncOutcome<UserRequest> outcome;
        engine::Task request = SendSyncRequest(*this, kPlayerUpdate, std::move(f), outcome, [&] {
            if (outcome.kind == SyncReply::NoData) SyncDebug("No user data available");
            if (!outcome.Read()) {
                sent.Rejected();
                return;
            }
            const UserRequest& reply = outcome.reply;
            SyncDebug("Successfully updated --user data--");
            if (reply.info.playerID.empty()) {
                SyncDebug("No user data available");
                sent.Rejected();
                return;
            }
            payer = reply.info.payer;
            if (playerID != sentFor) {
                sent.Rejected();
                return;
            }
            sent.Accepted();
            AcknowledgeUpdate(PlayerSaveKeys::KEY_PLAYER_UPDATE_ACKNOWLEDGED, playerUpdateAcknowledged, sentChanges);
        });
        co_await std::move(request);
        if (outcome.kind == SyncReply::Failed) {
            endFailed();
            co_return;
        }
    }

    // ---- Score update ----
    {
        engine::FormFields f{
            {"playerID", playerID},
            {"nGems", Dec(nGems)},
            {"nCoins", Dec(nCoins)},
            {"nBingoTickets", Dec(nBingoTickets)},
            {"lastModified", MasterDataSaver::Stamp()},
        };
        if (heldBack()) co_return;
        const std::string sentFor = playerID;
        const int sentChanges = localChangeCount;
        SyncOutcome<ScoreFetchData> outcome;
        engine::Task request = SendSyncRequest(*this, kScoreUpdate, std::move(f), outcome, [&] {
            if (outcome.Read() && !outcome.reply.info.playerID.empty() && playerID == sentFor)
                AcknowledgeUpdate(PlayerSaveKeys::KEY_SCORE_UPDATE_ACKNOWLEDGED, scoreUpdateAcknowledged, sentChanges);
        });
        co_await std::move(request);
        if (outcome.kind == SyncReply::Failed) {
            endFailed();
            co_return;
        }
        SyncDebug("Successfully updated --score--");
    }

    // ---- Crafted pieces, one request each ----
    for (std::size_t position = 0; position < updatePendingCraftedPiecesList.size();) {
        const UpdatePendingCraftedPieces piece = updatePendingCraftedPiecesList[position];
        engine::FormFields f{
            {"playerID", playerID},
            {"collection_id", piece.collection_id},
            {"crafted_pieces_index", Dec(piece.piece_index)},
            {"lastModified", MasterDataSaver::Stamp()},
        };
        if (heldBack()) co_return;
        SyncOutcome<RequestResponse> outcome;
        engine::Task request = SendSyncRequest(*this, kCraftedPieceUpdate, std::move(f), outcome, [&] {
            if (!outcome.Read()) {
                if (outcome.kind != SyncReply::Failed) ++position;
                return;
            }
            auto& list = updatePendingCraftedPiecesList;
            auto same = [&piece](const UpdatePendingCraftedPieces& p) {
                return p.collection_id == piece.collection_id && p.piece_index == piece.piece_index;
            };
            // The list may have changed during the flight: remove the entry that was sent, wherever it is now.
            if (position < list.size() && same(list[position])) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
            } else if (auto it = std::find_if(list.begin(), list.end(), same); it != list.end()) {
                if (static_cast<std::size_t>(it - list.begin()) < position) --position;
                list.erase(it);
            }
            StorePendingChanges();
        });
        co_await std::move(request);
        if (outcome.kind == SyncReply::Failed) {
            endFailed();
            co_return;
        }
    }

    // ---- Materials, one request for all ----
    if (!updatePendingMaterialsList.empty()) {
        const std::vector<UpdatePendingMaterialsData> sentMaterials = updatePendingMaterialsList;
        engine::FormFields f{{"playerID", playerID}, {"lastModified", MasterDataSaver::Stamp()}};
        for (const auto& m : sentMaterials) f.emplace_back(m.material_id, Dec(m.material_amount));
        if (heldBack()) co_return;
        SyncOutcome<RequestResponse> outcome;
        engine::Task request = SendSyncRequest(*this, kMaterialsUpdate, std::move(f), outcome, [&] {
            if (outcome.kind == SyncReply::NoData)
                SyncDebug("materials data submitting error!, null or empty response");
            if (!outcome.Read()) return;
            if (outcome.reply.status != 400) SyncDebug("materials data submitting completed! ");
            // An entry whose total changed during the flight carries a total the backend has not seen.
            std::erase_if(updatePendingMaterialsList, [&sentMaterials](const UpdatePendingMaterialsData& m) {
                return std::any_of(sentMaterials.begin(), sentMaterials.end(),
                                   [&m](const UpdatePendingMaterialsData& s) {
                                       return s.material_id == m.material_id && s.material_amount == m.material_amount;
                                   });
            });
            StorePendingChanges();
        });
        co_await std::move(request);
        if (outcome.kind == SyncReply::Failed) {
            endFailed();
            co_return;
        }
    }

    // ---- Tournament points ----
    // Points go out as an update formed once: the first time they are sent they leave the pending total
    // for a stored update with its tournament, round and stamp, and a resend after a lost reply is that
    // same update, which the backend can tell from a new one. Points earned meanwhile form the next.
    if (PendingTournamentUpdate().is_null() && updatePendingTournamentPoints > 0) {
        if (const std::optional<std::string> tournamentId =
                SyncParticipants::FirstAnswer([](SyncParticipant& p) { return p.TournamentForPoints(); })) {
            const float duration =
                SyncParticipants::FirstAnswer([](SyncParticipant& p) { return p.LastRoundDuration(); }).value_or(0.0f);
            FormTournamentUpdate(*tournamentId, engine::formats::FormatFloat(duration));
        }
    }
    if (const engine::Json update = PendingTournamentUpdate(); !update.is_null()) {
        SyncDebug("SubmitPlayerTournamentPoints");
        const int sentPoints = update.value("tournament_score", 0);
        engine::FormFields f{
            {"playerID", playerID},
            {"tournament_id", update.value("tournament_id", std::string())},
            {"lastModified", update.value("lastModified", std::string())},
            {"playedRound", update.value("playedRound", std::string())},
            {"tournament_score", Dec(sentPoints)},
        };
        if (heldBack()) co_return;
        SyncOutcome<RequestResponse> outcome;
        engine::Task request = SendSyncRequest(*this, kTournamentPointsUpdate, std::move(f), outcome, [&] {
            if (outcome.kind == SyncReply::NoData) SyncDebug("error submitting: player_tournament_update");
            if (!outcome.Read() || outcome.reply.status != 200) return;
            SyncDebug("DT::: player TP submitted! " + Dec(sentPoints));
            pendingChanges.Dequeue(PendingQueueNames::TOURNAMENT_POINTS, update);
            StoreTournamentPoints();
        });
        co_await std::move(request);
        if (outcome.kind == SyncReply::Failed) {
            endFailed();
            co_return;
        }
    }

    // ---- Daily missions and mystery boxes ----
    {
        const auto& participants = SyncParticipants::Installed();
        if (std::any_of(participants.begin(), participants.end(),
                        [](SyncParticipant* p) { return p->DailyMissionsPending(); })) {
            SyncDebug("start submitting player daily missions data");
            const auto& d = dailyMissionsData;
            engine::FormFields f{
                {"activeDailyMission1", Dec(d.activeDailyMission1)},
                {"activeDailyMission2", Dec(d.activeDailyMission2)},
                {"activeDailyMission3", Dec(d.activeDailyMission3)},
                {"claimedDailyMission1", Bit(d.claimed.claimedDailyMission1)},
                {"claimedDailyMission2", Bit(d.claimed.claimedDailyMission2)},
                {"claimedDailyMission3", Bit(d.claimed.claimedDailyMission3)},
            };
            SyncContribution sent;
            for (SyncParticipant* participant : participants) participant->AddDailyMissionsFields(*this, sent);
            for (auto& field : sent.FieldsInOrder(kDailyMissionsOrder)) f.push_back(std::move(field));
            f.emplace_back("playerID", playerID);
            f.emplace_back("lastModified", MasterDataSaver::Stamp());

            if (heldBack()) {
                sent.Rejected();
                co_return;
            }
            const std::string sentFor = playerID;
            SyncOutcome<PlayerDailyMissionsResponse> outcome;
            engine::Task request = SendSyncRequest(*this, kDailyMissionsUpdate, std::move(f), outcome, [&] {
                if (outcome.kind == SyncReply::Failed) {
                    sent.Rejected();
                    return;
                }
                // Only a reply that holds the player's missions took them: a "null", empty or unreadable
                // one leaves the counters pending for the next run. Whatever is set now was not sent and
                // survives.
                const bool taken = outcome.Read() && !outcome.reply.info.playerID.empty();
                if (taken && playerID == sentFor) sent.Accepted();
                else sent.Rejected();
                if (!taken) SyncDebug("No user data available for player daily missions ");
            });
            co_await std::move(request);
            if (outcome.kind == SyncReply::Failed) {
                endFailed();
                co_return;
            }
        }
    }

    // ---- One tournament reward claim ----
    {
        const std::optional<SyncTournamentClaim> claim =
            SyncParticipants::FirstAnswer([](SyncParticipant& p) { return p.PendingTournamentClaim(); });
        if (claim) {
            const int rewardId = claim->rewardId;
            SyncDebug("start submitting tournament rewards claim");
            engine::FormFields f{
                {"playerID", playerID},
                {"tournament_id", claim->tournamentId},
                {"reward_id", Dec(rewardId)},
                {"lastModified", MasterDataSaver::Stamp()},
            };
            if (heldBack()) co_return;
            SyncOutcome<RequestResponse> outcome;
            engine::Task request = SendSyncRequest(*this, kTournamentClaimUpdate, std::move(f), outcome, [&] {
                if (outcome.kind == SyncReply::NoData) SyncDebug("error submitting data");
                if (!outcome.Read()) return;
                SyncDebug("claim submitting completed");
                // A refusal is final: kept first in the queue it would hold back every claim behind it.
                for (SyncParticipant* participant : SyncParticipants::Installed()) {
                    if (outcome.reply.status == 200) participant->TournamentClaimSubmitted(rewardId);
                    else participant->TournamentClaimRefused(rewardId);
                }
            });
            co_await std::move(request);
            if (outcome.kind == SyncReply::Failed) {
                endFailed();
                co_return;
            }
        }
    }

    // ---- End ----
    endReload();
    ResendPendingAvatarUpdate();
    if (syncQueued) {
        SyncDebug("starting queued data sync");
        syncQueued = false;
        StartTask(SaveUserDataToServerIEnum());
    } else {
        syncRunning = false;
        SyncDebug("exiting ...SaveUserDataToServer");
    }
}
