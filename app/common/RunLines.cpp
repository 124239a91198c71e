/*
 * Builds the text of the start, round and player lines, the notice for --clear and the reference
 * of the output format. The JSON lines collect values from the settings, the live managers and the
 * summary's statics into an object that keeps its keys in the order they are added, then go
 * through one shared dump. Nothing is printed here: the strings return to the caller. Values are
 * read at the moment of the call, so when a line is built decides what it reports.
 */
#include "app/common/RunLines.h"

#include <algorithm>
#include <cmath>

#include "app/common/RoundPlayer.h"
#include "core/CurrenciesManager.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerLevelManager.h"
#include "platform/json.h"
#include "round/GameController.h"
#include "round/GameplayParamsManager.h"
#include "round/PowerUpsDataManager.h"
#include "round/SummaryManager.h"

namespace {

using Ordered = nlohmann::ordered_json;

// Rounds to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
double Hundredths(double seconds) { return std::round(seconds * 100) / 100; }

// An indent of -1 keeps the object on one line, which the one-line-per-kind output depends on. The
// replace handler swaps invalid UTF-8 for a replacement character; the default handler would throw
// on a folder name or device id with such bytes.
std::string Dump(const Ordered& j) { return j.dump(-1, ' ', false, Ordered::error_handler_t::replace); }

const char* SpeedText(DaubSpeed speed) {
    // The default covers Regular and also a number outside the enum, so the result is a valid text
    // in each case.
    switch (speed) {
        case DaubSpeed::Slow: return GameplayParamsManager::ROOM_SLOW;
        case DaubSpeed::Fast: return GameplayParamsManager::ROOM_FAST;
        default: return GameplayParamsManager::ROOM_REGULAR;
    }
}

// The summary keeps per-card daubs as "(3,5)" and power-ups as a JSON list of kind numbers.
Ordered DaubsPerCard() {
    const int daubs[4] = {SummaryManager::nDaubsCard1, SummaryManager::nDaubsCard2, SummaryManager::nDaubsCard3,
                          SummaryManager::nDaubsCard4};
    Ordered list = Ordered::array();
    // Holds the count within 0 to 4, the size of the array, so the loop cannot read past it. With
    // 2 cards and daubs 5, 7, 0, 0 the list is [5,7]; unused cards are left out and not shown as
    // zeros.
    const int cards = std::max(0, std::min(4, SummaryManager::nCardPlaying));
    for (int i = 0; i < cards; ++i) list.push_back(daubs[i]);
    return list;
}

Ordered PowerUpsUsed() {
    Ordered names = Ordered::array();
    auto parsed = engine::json::Parse(SummaryManager::powerUpsUsedString);
    // Text that does not parse, or parses to something other than an array, gives an empty list,
    // so the round line still has its key.
    if (!parsed || !parsed->is_array()) return names;
    // Order and repeats are kept: [2,2,1] yields three names, the first two equal. Entries that
    // are not integers, such as a string or 2.0, are skipped.
    for (const auto& kind : *parsed)
        if (kind.is_number_integer())
            names.push_back(PowerUpsDataManager::PowerUpName(static_cast<PowerUpType>(kind.get<int>())));
    return names;
}

}  // namespace

std::string StartLine(const RunSettings& settings) {
    Ordered j;
    j["env"] = settings.env;
    j["backend"] = BackendUrl(settings);
    j["dataDir"] = settings.dataDir;
    j["deviceId"] = settings.deviceId;
    // The key is written in both cases, so a reader can tell a run without a seed (null) from a
    // line that lacks the field.
    if (settings.seed) j["seed"] = *settings.seed;
    else j["seed"] = nullptr;
    return "start: " + Dump(j);
}

// The number is the caller's and is printed as given. The outcome may be null, which leaves
// gameSeconds null while the other fields are still filled from the summary and the managers.
std::string RoundLine(int number, const RoundOutcome* outcome) {
    const GameplayParamsManager* params = GameplayParamsManager::Instance();
    Ordered j;
    j["round"] = number;
    j["cards"] = SummaryManager::nCardPlaying;
    // Without a parameters manager the line is still complete: bet 0, regular speed, no power-ups
    // and 0 coins paid.
    j["bet"] = params ? params->selectedBet() : 0;
    j["speed"] = SpeedText(params ? params->currentDaubSpeed : DaubSpeed::Regular);
    j["withPowerUps"] = params && params->playWithPowerUps;
    j["ticketsPaid"] = SummaryManager::nRoundTicketsCost;
    // The condition takes in both tests, so the cost counts just when the round was played with
    // power-ups; a price of 50 that was set but not used is reported as 0.
    j["coinsPaid"] = params && params->playWithPowerUps ? params->playWithPowerUpsCost : 0;
    j["nBingos"] = SummaryManager::nBingos;
    j["nDaubsTotal"] = SummaryManager::nDaubsTotal;
    j["daubs"] = DaubsPerCard();
    j["nXps"] = SummaryManager::nXps;
    j["nCoins"] = SummaryManager::nCoins;
    j["nBingoTickets"] = SummaryManager::nBingoTickets;
    j["nGems"] = SummaryManager::nGems;
    j["chests"] = SummaryManager::ChestsCount();
    j["nTournamentPoints"] = SummaryManager::nTournamentPoints;
    j["jackpotScore"] = SummaryManager::jackpotScore;
    j["powerUpsUsed"] = PowerUpsUsed();
    // Both branches are wrapped in the JSON type because the conditional needs one common type; a
    // default-made value is JSON null.
    j["gameSeconds"] = outcome ? Ordered(Hundredths(outcome->gameSeconds)) : Ordered();
    // Comes from the summary's own duration and not from the outcome, so it is there for
    // script-played rounds too and can differ from gameSeconds.
    j["wallSeconds"] = Hundredths(SummaryManager::roundDuration);
    // Balances as they stand at this call, so rewards credited later do not show here. Without the
    // currencies manager they read 0, not null.
    Ordered wallet;
    const CurrenciesManager* currencies = CurrenciesManager::Instance();
    wallet["coins"] = currencies ? currencies->GetCoinsAmount() : 0;
    wallet["tickets"] = currencies ? currencies->GetTicketsAmount() : 0;
    wallet["gems"] = currencies ? currencies->GetGemsAmount() : 0;
    j["wallet"] = wallet;
    return "round: " + Dump(j);
}

std::string PlayerLine() {
    Ordered j = Ordered::object();
    // Used when there is no record, to write the same keys with null values. A field added to the
    // branch below has to be added here too, in the same place, or the two forms of the line drift
    // apart.
    const char* keys[] = {"playerID", "level",  "nXps",          "levelXpFrom",     "levelXpTo",   "levelUpPending",
                          "nGems",    "nCoins", "nBingoTickets", "chestsCollected", "roundsPlayed"};
    if (const MasterDataSaver* s = MasterDataSaver::Instance()) {
        j["playerID"] = s->playerID;
        j["level"] = s->level;
        j["nXps"] = s->nXps;
        PlayerLevelManager* levels = PlayerLevelManager::Instance();
        // The three values that depend on the level manager turn null without it, while the rest
        // still come from the record. With nXps 120 and the next level at 100, levelUpPending is
        // true and level still shows the old number.
        j["levelXpFrom"] = levels ? Ordered(levels->GetCurrentLevelXp()) : Ordered();
        j["levelXpTo"] = levels ? Ordered(levels->GetNextLevelXp()) : Ordered();
        // The level moves on when the lobby shows the level-up popup, after the round's rewards.
        j["levelUpPending"] = levels ? Ordered(s->nXps >= levels->GetNextLevelXp()) : Ordered();
        j["nGems"] = s->nGems;
        j["nCoins"] = s->nCoins;
        j["nBingoTickets"] = s->nBingoTickets;
        j["chestsCollected"] = s->chestsCollectedCount;
        j["roundsPlayed"] = s->roundsPlayed;
    } else {
        for (const char* k : keys) j[k] = nullptr;
    }
    return "player: " + Dump(j);
}

// Just words the message: the deletion is the caller's work, and the text speaks of it as done, so
// it belongs after the clear. The folder and device id are included to show which copy was emptied
// and which player will come back.
std::string ClearNotice(const RunSettings& settings) {
    return "--clear deleted every stored setting in " + settings.dataDir +
           "/stored_settings.db (this device's copy of the player's record and the settings it cached); the "
           "backend still knows the player of device id '" +
           settings.deviceId + "' and hands it back at login: give a new --device-id to start as a new player";
}

// One string joined from adjacent literals and kept by hand: nothing ties it to the keys written
// above, so renaming or adding a key in StartLine, RoundLine or PlayerLine needs the same edit
// here. Unlike the other builders' results, it ends with its own newline.
std::string RunLinesReference() {
    // A new line kind takes its place in this list, and in the README's.
    return "Output: stdout holds only these lines, each a kind, \": \" and a text or a JSON object;\n"
           "everything else (errors, notices, --debug lines, the build, the backend) goes to stderr.\n"
           "Counts are whole numbers of coins, tickets, gems, XP, daubs...; times are in seconds.\n"
           "  start:  {env, backend, dataDir, deviceId, seed}  once, before the first frame: the\n"
           "          environment (local|dev|live), the backend address in use, the data folder, the device id\n"
           "          and the seed of the run's random numbers (--seed SEED replays the run)\n"
           "  screen: NAME        every screen the game loads, e.g. Game Assets/Scenes/CollectionsRoomScreen\n"
           "  status: TEXT        every status line of the start-up, e.g. Getting player data\n"
           "  round:  {...}       after each round played with --rounds:\n"
           "          round (1, 2, ...), cards, bet, speed (regular|slow|fast), withPowerUps (true|false),\n"
           "          ticketsPaid, coinsPaid (what the round cost), nBingos, nDaubsTotal, daubs (per card, an\n"
           "          array), nXps, nCoins, nBingoTickets, nGems, chests (won this round), nTournamentPoints,\n"
           "          jackpotScore, powerUpsUsed (names fired, an array, e.g. [\"single_daub_powerup\"]),\n"
           "          gameSeconds (game time from the start tap to the lobby), wallSeconds (the summary's\n"
           "          device-clock duration), wallet {coins, tickets, gems} (after the round); a round a\n"
           "          script played has gameSeconds null\n"
           "  post_bingo: {...}   before a round's round: line, when its after-round tournament screen has\n"
           "          moved the player's row: texts (the points panel's, in row order, e.g. \"Base\", \"120\",\n"
           "          ..., \"Total 600\"), old_place and new_place (the player's places before and after)\n"
           "  ui:     {screen, popups, texts, ...}  a script's dump action (and after a failed action): what\n"
           "          is on screen (see the script actions below)\n"
           "  asset:  picture NAME | clip NAME   with --list-assets, at the end: every picture name a\n"
           "          widget of a loaded screen held and every clip set or played during the run\n"
           "  player: {...}       once, at the end (also after Ctrl-C): playerID, level, nXps, levelXpFrom and\n"
           "          levelXpTo (the XP where the level starts and where the next one starts), levelUpPending\n"
           "          (true when nXps has reached levelXpTo: the level moves on when the lobby shows its\n"
           "          level-up popup, after the round's rewards screen, which --rounds leaves on screen after\n"
           "          the last round), nGems, nCoins, nBingoTickets, chestsCollected (this daily cycle),\n"
           "          roundsPlayed; null values when no record was loaded\n"
           "  tournament: {...}   once, after the player: line: the day's tournament as the game holds it:\n"
           "          tournament_id, status (the backend's status; 3 while its results are being worked\n"
           "          out), available, ready, tier_id, place (the player's in the tier), score,\n"
           "          pending_points (points not yet sent to the backend), claims_pending (results whose\n"
           "          rewards wait to be claimed); null values when the tournaments were not loaded\n"
           "  (the window runner prints the same start:, screen: and status: lines)\n"
           "Exit codes: 0 done; 1 the run could not do what was asked (the lobby not reached within\n"
           "--max-game-seconds, the backend unreachable, a round that could not start or end); 2 bad options\n"
           "or a malformed script; 3 a script's target was not on screen or its wait ran out;\n"
           "130 stopped by Ctrl-C or a TERM signal (after the player: line and a save; a round cut short\n"
           "before its round-over is not counted as played).\n";
}
