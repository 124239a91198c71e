/*
 * Keeps the class-wide record of the room being played and works out which limited rooms are on
 * offer in a given week. The stored start date and the current universal time give a week index,
 * which picks up to two neighbouring entries of the shrinking limited list and also switches the
 * selector's panels. Screen objects are held as weak handles: Awake fills two of them and
 * GetLimitedRoomsToShow the third, and a switch through an unfilled handle does nothing. Two small
 * behaviours work on the same list: one stores a room picked by remote config, the other asks the
 * collection popup to remove finished rooms.
 */
#include "legacy/GameState.h"

#include <algorithm>
#include <cmath>

#include "core/MasterDataSaver.h"
#include "legacy/LegacyClock.h"
#include "legacy/RoomSceneController.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/remote_config.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

const std::vector<std::string> kClassicRooms = {"Washington DC",
                                                "New York",
                                                "Bangkok",
                                                "London",
                                                "Paris",
                                                "Rome",
                                                "Tokyo",
                                                "Miami",
                                                "Venice",
                                                "Rio",
                                                "Moscow",
                                                "Sydney",
                                                "San Francisco",
                                                "Spain",
                                                "Los Angeles",
                                                "China",
                                                "Berlin",
                                                "Greece",
                                                "Las Vegas",
                                                "Canada",
                                                "Switzerland",
                                                "Italian Summer",
                                                "Queen's London",
                                                "French Holiday",
                                                "Japanese Samurai",
                                                "Land of Dragons",
                                                "USA"};
const std::vector<std::string> kSpecialRooms = {
    "Halloween",        "Mystery",    "Haunted",     "Underwater", "Wild West",       "Treasure",
    "Christmas",        "Beach",      "Forest",      "Candy",      "WaterWorld",      "American West",
    "Santa's Reindeer", "Oceanfront", "The Woods",   "Fantasy",    "Theme Park",      "American Sweets",
    "Dreams",           "Ocean",      "Scary World", "Fun Fair",   "Treasure Island", "Clown's World",
    "Sweet Tooth",      "Carnival",   "Easter",      "Cakeland",   "Circus"};
const std::vector<std::string> kLimitedRooms = {
    "Hollywood", "France",     "England",     "Japan",          "Spooky",      "Santa's World",
    "Italy",     "Brazil",     "Miami Beach", "Bewitched",      "Forestland",  "Australia",
    "Russia",    "Wonderland", "Big Apple",   "Pirate's Chest", "Golden Gate", "Sandy Beach",
    "Sea Shore", "Barcelona",  "Thailand",    "The Venetian",   "D.C.",        "Wild Wild West"};

// Gives null when no engine is running, which leaves the weak handle it is assigned to empty.
engine::ScreenObject* FindNamed(const std::string& name) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? engine->FindAny(name) : nullptr;
}

// The limited rooms' week starts on Monday 00:00 at UTC+4.
constexpr double kWeekZoneHours = 4;
constexpr double kHoursPerWeek = 168;

}  // namespace

// These lists start as copies of the constants above. Globals in one source file are initialised
// from top to bottom, so the constants have to stay above these lines, or the copies would be made
// from vectors not yet constructed.
std::vector<std::string> GameState::classicRooms = kClassicRooms;
std::vector<std::string> GameState::specialRooms = kSpecialRooms;
std::vector<std::string> GameState::limitedRooms = kLimitedRooms;

// The handles are emptied along with the values, so objects of an earlier screen are not reached
// until the next lookup. The room name in the stored settings is not touched.
void GameState::RestoreStartValues() {
    isSpecialRoomPlaying = false;
    RoomType = RoomTypes::None;
    currentCity = "Washington DC";
    currentCityName = "Washington DC";
    currentCityIndex = 0;
    BGs.clear();
    classicRooms = kClassicRooms;
    specialRooms = kSpecialRooms;
    limitedRooms = kLimitedRooms;
    scrollPanel = {};
    LimitedRewardCanvas = {};
    PlayButton = {};
}

void GameState::Awake() {
    scrollPanel = FindNamed("levelSelctionBtnPanel");
    LimitedRewardCanvas = FindNamed("LimitedRewardCanvas");
}

// The enum's value serves as the index, so roomTypes must keep the order of RoomTypes. A value
// beyond the list reads as "None".
std::string GameState::GetRoomName() {
    const auto index = static_cast<std::size_t>(RoomType);
    return index < roomTypes.size() ? roomTypes[index] : std::string("None");
}

engine::DateTime GameState::GetLimitedRoomOpenedDate() {
    // The slot is written and read in universal time.
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        // The count is taken as seconds since 1970, the unit in which
        // LobbyController::SelectLimitedRooms writes the date.
        const auto start = store->GetLimitedRoomStartDate();
        return engine::DateTime::FromUnixSeconds(static_cast<double>(start.time_since_epoch().count()));
    }
    engine::Log::Warning("limited room start date: no player record; counting it as a year ahead");
    // A date in the future reads as a rotation not yet started: GetCurrentWeekIndex() gives -1 for
    // it and GetLimitedRoomsToShow uses week 0.
    return LegacyUtcNow().AddDays(365);
}

int GameState::GetCurrentWeekIndex(engine::DateTime limitedRoomInitDT) {
    return GetCurrentWeekIndex(limitedRoomInitDT, LegacyUtcNow());
}

// Counts whole weeks from the start date to the coming Monday. With start and current time both on
// Wednesday 12:00 UTC, the shifted time is Wednesday 16:00 and the coming Monday 00:00 lies 108
// hours after the start, so 108 / 168 floors to 0. From Sunday 20:00 UTC the shifted clock shows
// Monday, the target moves on by a week, and 276 / 168 floors to 1.
int GameState::GetCurrentWeekIndex(engine::DateTime limitedRoomInitDT, engine::DateTime utcNow) {
    const engine::DateTime zoned = utcNow + engine::TimeSpan::FromHours(kWeekZoneHours);
    const int dayOfWeek = zoned.DayOfWeek();
    // With Sunday as day 0, (dayOfWeek + 6) % 7 is the number of days since Monday: 0 on Monday, 6
    // on Sunday. Monday therefore adds 7 days and Sunday adds 1, so the result is later than the
    // current day.
    const engine::DateTime nextMonday = zoned.Date().AddDays(7 - (dayOfWeek + 6) % 7);
    const double hours = (nextMonday - limitedRoomInitDT).TotalHours();
    // floor rounds down where a plain cast would round towards zero: a start half a week after the
    // target gives -1, not 0.
    return static_cast<int>(std::floor(static_cast<float>(hours / kHoursPerWeek)));
}

int GameState::GetCurrentWeekIndex() {
    const engine::DateTime start = GetLimitedRoomOpenedDate();
    // One reading of the clock serves both the comparison and the count, so the two cannot
    // disagree when a week turns between them.
    const engine::DateTime now = LegacyUtcNow();
    if (start >= now) return -1;
    return GetCurrentWeekIndex(start, now);
}

// A parent that is gone or about to go, or an index with no child, leaves the screen as it is, so
// callers need not check what the current screen holds.
void GameState::SwitchChild(const engine::Weak<engine::ScreenObject>& parent, std::size_t index, bool on) {
    engine::ScreenObject* p = parent.get();
    if (!p || p->IsDestroyPending()) return;
    if (engine::ScreenObject* c = p->child(index)) c->SetActive(on);
}

void GameState::SwitchLimitedPanel(bool on) {
    RoomSceneController* frame = RoomSceneController::roomSceneControllerinstance.get();
    if (!frame) return;
    if (engine::ScreenObject* panel = frame->limitedPanel.get(); panel && !panel->IsDestroyPending())
        panel->SetActive(on);
}

void GameState::StoreWeekRoom(const std::string& room) {
    if (auto* settings = engine::Services::Get<engine::StoredSettings>())
        settings->SetString(WEEK_INDEX_STORE_NAME, room);
}

std::vector<std::string> GameState::GetLimitedRoomsToShow() {
    // Has to come before LimitedRoomsForWeek, which hides this button when no limited room is
    // left.
    PlayButton = FindNamed("ButtonPlay");
    const engine::DateTime start = GetLimitedRoomOpenedDate();
    const engine::DateTime now = LegacyUtcNow();
    // A start date still ahead counts as week 0, so the first rooms are shown before the rotation
    // begins; the overload without arguments gives -1 in that case.
    const int weekIndex = start <= now ? GetCurrentWeekIndex(start, now) : 0;
    return LimitedRoomsForWeek(weekIndex);
}

// Works from the list's current length, so the same week index can give other rooms once a
// finished one is removed. Calling it is not a plain query: it also switches panels, and with
// fewer than two rooms it overwrites the stored week room.
std::vector<std::string> GameState::LimitedRoomsForWeek(int weekIndex) {
    std::vector<std::string> rooms;
    const int n = static_cast<int>(limitedRooms.size());
    if (n == 1) {
        StoreWeekRoom("");
        SwitchChild(scrollPanel, 1, false);
        SwitchChild(scrollPanel, 2, false);
        // With a single room a pass lasts one week, so the room is offered up to week 21 and the
        // result is empty from week 22 on.
        if (weekIndex < ROTATION_PASSES) rooms.push_back(limitedRooms[0]);
    } else if (n == 0) {
        // Every limited room is finished: the reward for all of them is due.
        StoreWeekRoom("");
        SwitchChild(LimitedRewardCanvas, 0, true);
        if (MasterDataSaver* store = MasterDataSaver::Instance()) {
            store->SetLimitedAwardClaimed(true);
            store->saveDataToStoredSettings();
        }
        SwitchChild(scrollPanel, 0, false);
        SwitchChild(scrollPanel, 1, false);
        SwitchChild(scrollPanel, 2, false);
        SwitchChild(scrollPanel, 3, true);
        SwitchLimitedPanel(false);
        if (engine::ScreenObject* play = PlayButton.get(); play && !play->IsDestroyPending()) play->SetActive(false);
    }
    if (n >= 2) {
        for (int i = 0; i < 2; ++i) {
            SwitchLimitedPanel(true);
            // The position in the whole rotation, widened so that adding to weekIndex cannot
            // overflow int. With 24 rooms, week 23 gives positions 23 and 24, the last room and
            // then the first again. The limit is 22 * 24 = 528, so week 527 yields one room and
            // week 528 none; week -1 yields just the first room.
            const long long p = static_cast<long long>(weekIndex) + i;
            if (p >= 0 && p < static_cast<long long>(ROTATION_PASSES) * n)
                rooms.push_back(limitedRooms[static_cast<std::size_t>(p % n)]);
        }
    }
    return rooms;
}

// An exact match wins and an unknown city gets the first picture, so nullopt means that no
// backgrounds are loaded.
std::optional<std::string> GameState::GetBG(const std::string& cityName) {
    if (BGs.empty()) return std::nullopt;
    for (const std::string& picture : BGs)
        if (picture == cityName) return picture;
    return BGs.front();
}

std::optional<std::string> GameState::GetBG() { return GetBG(currentCity); }

// Draws without replacement: each picked value leaves the pool, so none comes twice. A call with
// (5, 3, 10) builds the pool 5, 6, 7, cuts the ten requested values to three and returns those
// three in random order. A zero or negative count or length gives an empty list.
std::vector<int> GameState::GetRandomIntList(int startAt, int count, int retListLength) {
    std::vector<int> pool;
    for (int i = 0; i < count; ++i) pool.push_back(startAt + i);
    // More values than the range holds cannot be distinct.
    const int wanted = std::max(0, std::min(retListLength, static_cast<int>(pool.size())));
    std::vector<int> result;
    for (int i = 0; i < wanted; ++i) {
        const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
        result.push_back(pool[static_cast<std::size_t>(at)]);
        pool.erase(pool.begin() + at);
    }
    return result;
}

void GameState::LoadScene(const std::string& sceneName) {
    if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->screens().LoadScreen(sceneName);
}

// The index may run through the list twice: with 24 rooms, 6 and 30 both store limitedRooms[6],
// "Italy" in the starting list. Without a config service the index is 0 and the first room is
// stored. An empty list leaves both ranges empty, so the call ends in the warning.
void checkcondition::hello() {
    auto* config = engine::Services::Get<engine::RemoteConfig>();
    const int index = config ? config->GetInt("index", 0) : 0;
    const int n = static_cast<int>(GameState::limitedRooms.size());
    // Read as the pick always did; the pick itself does not depend on it.
    (void)GameState::GetLimitedRoomOpenedDate();
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (index >= 0 && index < n) {
        if (settings)
            settings->SetString(GameState::WEEK_INDEX_STORE_NAME,
                                GameState::limitedRooms[static_cast<std::size_t>(index)]);
    } else if (index >= n && index < 2 * n) {
        if (settings)
            settings->SetString(GameState::WEEK_INDEX_STORE_NAME,
                                GameState::limitedRooms[static_cast<std::size_t>(index - n)]);
    } else {
        engine::Log::Warning("remote config index " + std::to_string(index) + " is outside 0 to " +
                             std::to_string(2 * n - 1) + "; no limited room picked");
    }
}

void completelimitedroom::Awake() {
    if (GameState::limitedRooms.empty()) return;
    if (collectionPopUpScript* popup = CollectionPopUpScriptInstance.get()) popup->removecityfromlimitedroom();
}
