// A feature after core whose state travels with the player record. The sync asks each participant for
// what it adds to the requests (named fields, and the submit-pending flags those fields carry) and tells
// it which were taken; the login tells it when another player's data comes in. The participants are
// written by their features; app/ lists them in a SyncParticipants and installs that through
// engine::Services. Every call has a neutral answer, so a participant overrides only what it owns.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/PendingChanges.h"
#include "core/SubmitPendingFlag.h"
#include "platform/http.h"

struct PlayerDataFields;

// What the participants add to one request: named fields, which the sync puts in the request's own
// order, and the flags they carry. A carried flag stays raised until the backend accepted the request
// that carried it, and a raise made while the request is in flight outlives that reply.
class SyncContribution {
  public:
    void Field(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
    void Carry(const SubmitPendingFlag& flag);

    // The fields in the order of `order`; a name that is not in it goes last.
    engine::FormFields FieldsInOrder(const std::vector<std::string_view>& order) const;
    // The stored flags come down (and the store keeps that) unless raised again since they were carried.
    void Accepted();
    // The flags stay raised for the next run.
    void Rejected() { carried_.clear(); }

  private:
    engine::FormFields fields_;
    std::vector<std::pair<std::string, PendingChanges::Serial>> carried_;
};

// A tournament reward claim waiting to be sent.
struct SyncTournamentClaim {
    std::string tournamentId;
    int rewardId = 0;
};

class SyncParticipant {
  public:
    virtual ~SyncParticipant() = default;

    // The player update ("player_request_update"): the fields after the record's own.
    virtual void AddPlayerUpdateFields(const PlayerDataFields&, SyncContribution&) {}
    // The daily missions and mystery boxes update: whether it has anything to send, and its fields after
    // the record's active and claimed missions.
    virtual bool DailyMissionsPending() { return false; }
    virtual void AddDailyMissionsFields(const PlayerDataFields&, SyncContribution&) {}
    // The tournaments: the tournament the collected points go to (none while no tournament is open),
    // the current tournament, and the reward claim waiting with its acknowledgement.
    virtual std::optional<std::string> TournamentForPoints() { return std::nullopt; }
    virtual std::optional<std::string> CurrentTournamentId() { return std::nullopt; }
    virtual std::optional<SyncTournamentClaim> PendingTournamentClaim() { return std::nullopt; }
    virtual void TournamentClaimSubmitted(int /*rewardId*/) {}
    // The backend answered the claim with a status other than 200: it will not take it.
    virtual void TournamentClaimRefused(int /*rewardId*/) {}
    // The round: the last round's length in seconds, and the equipped and unlocked power-up lists as
    // list texts.
    virtual std::optional<float> LastRoundDuration() { return std::nullopt; }
    virtual std::optional<std::pair<std::string, std::string>> PowerUpListTexts() { return std::nullopt; }

    // Another player's data comes in: every change still waiting to be sent is dropped.
    virtual void DropPendingChanges() {}
    // A restored player's data is in place.
    virtual void OnPlayerRestored() {}
    // The fetched player data is in the record.
    virtual void OnPlayerDataFetched(const PlayerDataFields&) {}
    // The avatar a new player gets, when the feature picks one.
    virtual std::optional<int> NewPlayerAvatarIndex() { return std::nullopt; }
    // Every room progress entry of the earlier flow back to 0.
    virtual void OnRoomProgressReset() {}
};

// The participants, in the order the app gave them.
class SyncParticipants {
  public:
    void Add(SyncParticipant* participant) { list_.push_back(participant); }
    const std::vector<SyncParticipant*>& All() const { return list_; }

    // The installed participants; none when nothing is installed.
    static const std::vector<SyncParticipant*>& Installed();

    // The first participant's answer to `ask`, or nullopt when none answers.
    template <class F>
    static auto FirstAnswer(F ask) -> decltype(ask(std::declval<SyncParticipant&>())) {
        for (SyncParticipant* p : Installed())
            if (auto answer = ask(*p)) return answer;
        return std::nullopt;
    }

  private:
    std::vector<SyncParticipant*> list_;
};
