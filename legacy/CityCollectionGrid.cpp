/*
 * Keeps each city's collected items as a string of letters and shows them on a grid of cells named
 * after those letters. Opening a room kind fills the static city list and the browsing flag, then
 * picks a city, builds the cells and draws the city over them; stepping to another city only
 * redraws. Awarding an item appends a letter to the stored string, whose length decides whether
 * the city is complete. Playing a room passes the unlock check first and then hands the city, room
 * kind and price to the card selection. The state is static per Self, so the two instantiations do
 * not disturb each other.
 */
#include "legacy/CityCollectionGrid.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "legacy/CardSelection.h"
#include "legacy/CollectItemsScript.h"
#include "legacy/GameState.h"
#include "legacy/LegacyScreenObjects.h"
#include "legacy/ScrollSystem4LevelUnlock.h"
#include "legacy/collectionPopUpScript.h"
#include "legacy/masterSdkClass.h"
#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace CityCollection {

// "Santa's World" becomes "collSantasWorld". Changing the skipped characters would change the
// keys, and collections already stored would no longer be found.
std::string CollectionKey(const std::string& cityName) {
    std::string key = "coll";
    for (char c : cityName)
        if (c != ' ' && c != '\'' && c != '.') key += c;
    return key;
}

std::string GetCollectionData(const std::string& cityName) {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    return settings ? settings->GetString(CollectionKey(cityName), "") : std::string();
}

void SetCollectionData(const std::string& cityName, const std::string& collectionData) {
    if (auto* settings = engine::Services::Get<engine::StoredSettings>())
        settings->SetString(CollectionKey(cityName), collectionData);
}

// Starts from all handed-out letters and strikes those already held. Repeated or unknown letters
// find nothing to erase, so "aab" leaves the same 22 letters as "ab".
std::string Get2havCollItem(const std::string& collectedStr) {
    std::string left = HANDED_OUT_LETTERS;
    for (char c : collectedStr)
        if (auto at = left.find(c); at != std::string::npos) left.erase(at, 1);
    return left;
}

int LetterIndex(char letter) { return letter >= 'a' && letter <= 'y' ? letter - 'a' : -1; }

}  // namespace CityCollection

namespace {

int PlayerLevel() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? store->level : 1;
}

// Which kind the grid browses; it picks the unlock formula and the lock text.
template <class Self>
struct Browsing {
    // Lives in a template so that each grid class gets its own flag, like the static members of
    // the grid itself.
    static inline bool special = false;
};

}  // namespace

template <class Self>
void CityCollectionGrid<Self>::RestoreStartValues() {
    totalCollItemsPerRoom = 24;
    collectedSprites.clear();
    collThisRound.clear();
    cityNames.clear();
    currentCityName.clear();
    currentCityIndex = 0;
    collectionItems.clear();
    floaters.clear();
    collType.clear();
    Browsing<Self>::special = false;
}

// The list, room kind and flag are set before SetupCollectionPanel, which picks the city from the
// list and draws it at once.
template <class Self>
void CityCollectionGrid<Self>::OpenCollectionClassic() {
    cityNames = GameState::classicRooms;
    GameState::RoomType = RoomTypes::Classic;
    Browsing<Self>::special = false;
    ShowPlayButton(true);
    SetupCollectionPanel();
}

template <class Self>
void CityCollectionGrid<Self>::OpenCollectionSpecial() {
    cityNames = GameState::specialRooms;
    GameState::RoomType = RoomTypes::Special;
    Browsing<Self>::special = true;
    ShowPlayButton(true);
    SetupCollectionPanel();
}

// Browses the fixed list of limited city names rather than GameState::limitedRooms, which shrinks
// as completed cities are removed.
template <class Self>
void CityCollectionGrid<Self>::OpenCollectionLimited() {
    cityNames = limitedRoomsCityNames;
    GameState::RoomType = RoomTypes::Limited;
    Browsing<Self>::special = false;
    ShowPlayButton(false);
    SetupCollectionPanel();
}

template <class Self>
void CityCollectionGrid<Self>::OpenCollection() {
    switch (GameState::RoomType) {
        case RoomTypes::Classic: OpenCollectionClassic(); break;
        case RoomTypes::Special: OpenCollectionSpecial(); break;
        case RoomTypes::Limited: OpenCollectionLimited(); break;
        case RoomTypes::None: break;
    }
}

// Only selects the list and the flag; it neither builds cells nor draws, and GameState::RoomType
// stays as it was. A special room being played overrides the requested type.
template <class Self>
void CityCollectionGrid<Self>::OpenCollection(const std::string& type) {
    const bool special = type == "special" || GameState::isSpecialRoomPlaying;
    collType = special ? "special" : "klasik";
    cityNames = special ? GameState::specialRooms : GameState::classicRooms;
    Browsing<Self>::special = special;
}

template <class Self>
void CityCollectionGrid<Self>::LoadCollectionItems() {
    // Limited is tested first because playing a limited room also sets isSpecialRoomPlaying, which
    // would otherwise select the special list.
    const bool limited = GameState::RoomType == RoomTypes::Limited;
    const bool special = !limited && (GameState::isSpecialRoomPlaying || GameState::RoomType == RoomTypes::Special);
    cityNames = limited ? GameState::limitedRooms : special ? GameState::specialRooms : GameState::classicRooms;
    Browsing<Self>::special = special;
    currentCityName = GameState::currentCity;
    GlobalVars::ShowLog("From OpenCollection() currentCityName: " + currentCityName);
    CreateCollectionItems();
    generateBtns();
}

template <class Self>
void CityCollectionGrid<Self>::InitiateCollection() {
    cityNames = GameState::classicRooms;
    Browsing<Self>::special = false;
    currentCityIndex = 0;
    currentCityName = cityNames.empty() ? std::string() : cityNames.front();
    GlobalVars::ShowLog("From InitiateCollection() currentCityName: " + currentCityName);
}

// On the two room lobbies the collection opens at the page the player was viewing; on other
// screens it opens at the first city.
template <class Self>
void CityCollectionGrid<Self>::SetupCollectionPanel() {
    const std::string screen = legacy::ActiveScreen();
    currentCityIndex =
        screen == "levelSelectionScene" || screen == "SpecialRooms" ? ScrollSystem4LevelUnlock::currentPage : 0;
    // The page may have been set for a longer list, so an index that does not fit falls back to 0
    // before it is used.
    if (currentCityIndex < 0 || currentCityIndex >= static_cast<int>(cityNames.size())) currentCityIndex = 0;
    if (cityNames.empty()) {
        engine::Log::Warning("collection: no rooms to browse");
        return;
    }
    currentCityName = cityNames[static_cast<std::size_t>(currentCityIndex)];
    Message("Setting up collection for City: " + currentCityName);
    CreateCollectionItems();
    generateBtns();
}

template <class Self>
void CityCollectionGrid<Self>::CreateCollectionItems() {
    // Cleared before the checks, so an early return leaves no handles to cells of an earlier
    // panel.
    collectionItems.clear();
    engine::ScreenObject* panel = legacy::Live(parentPanel);
    if (!panel || !cellTemplate || columnCount <= 0 || rowCount <= 0) return;
    panel->DestroyChildren();
    const engine::Vec2 size = panel->rect.sizeDelta;
    const float cw = size.x / static_cast<float>(columnCount);
    const float ch = size.y / static_cast<float>(rowCount);
    const std::string letters = CityCollection::CELL_LETTERS;
    for (int i = 0; i < rowCount; ++i) {
        for (int j = 1; j <= columnCount; ++j) {
            const auto at = static_cast<std::size_t>(i * columnCount + (j - 1));
            // A grid with more places than letters leaves the surplus places empty.
            if (at >= letters.size()) continue;
            engine::ScreenObject* cell = panel->Instantiate(cellTemplate, std::string(1, letters[at]));
            // The outer index moves right and the inner one down, so "a" to "e" fill the leftmost
            // column from the top. On a 500 x 500 panel with 5 x 5 cells, "a" has its lower left
            // corner at (-250, 150) and its centre at (-200, 200).
            const engine::Vec2 lowerLeft{cw * static_cast<float>(i) - size.x / 2,
                                         size.y / 2 - ch * static_cast<float>(j)};
            cell->rect.anchorMin = cell->rect.anchorMax = cell->rect.pivot = {0.5f, 0.5f};
            cell->rect.sizeDelta = {cw, ch};
            cell->rect.anchoredPosition = lowerLeft + engine::Vec2{cw / 2, ch / 2};
            cell->rect.localScale = {1, 1};
            collectionItems.emplace_back(cell);
        }
    }
}

template <class Self>
void CityCollectionGrid<Self>::generateBtns() {
    ShowCity();
}

template <class Self>
void CityCollectionGrid<Self>::ShowCity() {
    if (auto picture = GetFloaterSprite(currentCityName)) ShowFloater(*picture);
    // Loaded before the loop below, because GetCollectedSprite searches this shared list and not
    // the folder.
    collectedSprites = legacy::FolderPictures("5_Collection_Collected/" + currentCityName);
    ShowTitle(currentCityName + " Collection");
    const std::string collected = GetCollectionData(currentCityName);
    GlobalVars::ShowLog("From genBtn() currentCityName: " + currentCityName + "_" + collected);
    if (engine::Text* summary = itemSummeryTxt.get()) summary->text = SummaryText(collected.size());
    for (auto& handle : collectionItems) {
        engine::ScreenObject* cell = legacy::Live(handle);
        if (!cell) continue;
        engine::ScreenObject* imageObject = cell->Find("Image");
        engine::Image* image = imageObject ? imageObject->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        // The cell's name is its letter, so a search in the stored string tells whether the item
        // is owned. Renaming the cells would break this match.
        if (collected.find(cell->name) != std::string::npos) {
            image->sprite = GetCollectedSprite(cell->name).value_or("");
            image->color = {1, 1, 1, 1};
        } else {
            // The cells are reused when the city changes, so a missing item has to be made
            // transparent or the previous city's picture would stay visible.
            image->color = {0, 0, 0, 0};
        }
    }
}

template <class Self>
void CityCollectionGrid<Self>::loadNextCityCollection() {
    if (GameState::RoomType == RoomTypes::None || cityNames.empty()) return;
    // Wraps at the end: with 24 cities, index 23 is followed by 0.
    currentCityIndex = currentCityIndex + 1 >= static_cast<int>(cityNames.size()) ? 0 : currentCityIndex + 1;
    currentCityName = cityNames[static_cast<std::size_t>(currentCityIndex)];
    generateBtns();
}

template <class Self>
void CityCollectionGrid<Self>::loadPreviousCityCollection() {
    if (GameState::RoomType == RoomTypes::None || cityNames.empty()) return;
    currentCityIndex = currentCityIndex - 1 < 0 ? static_cast<int>(cityNames.size()) - 1 : currentCityIndex - 1;
    // An index left from a longer list can still be too high after stepping back, for example 10
    // to 9 with only 5 cities, and then restarts at 0.
    if (currentCityIndex >= static_cast<int>(cityNames.size())) currentCityIndex = 0;
    currentCityName = cityNames[static_cast<std::size_t>(currentCityIndex)];
    generateBtns();
}

// Draws one random letter from those the room lacks and stores it at once, so every successful
// call changes the saved collection. The return value is the letter's index, for example 3 for
// "d", or COMPLETE when nothing was left to give.
template <class Self>
int CityCollectionGrid<Self>::GetACollectionNo(const std::string& roomName) {
    const std::string collected = GetCollectionData(roomName);
    std::string letter = "-";
    int result = CityCollection::COMPLETE;
    // Completeness is judged by length alone, so the stored string must hold each letter only
    // once.
    if (collected.size() < ITEMS_PER_CITY) {
        const std::string left = Get2havCollItem(collected);
        if (!left.empty()) {
            const char pick = left[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(left.size())))];
            SetCollectionData(roomName, collected + pick);
            letter = std::string(1, pick);
            result = CityCollection::LetterIndex(pick);
        }
    }
    if (result == CityCollection::COMPLETE)
        engine::Log::Info("You have colleted all Collection items------------------------congratulation----" +
                          roomName);
    engine::Log::Info("you got collection: " + letter);
    return result;
}

template <class Self>
bool CityCollectionGrid<Self>::SetACollectionItem() {
    const int k = GetACollectionNo(currentCityName);
    // Accepts only real letter indexes; COMPLETE is 26 and an unknown letter -1, so neither is
    // added to this round's items.
    const bool got = k >= 0 && k <= 24;
    if (got) collThisRound += CityCollection::CELL_LETTERS[k];
    ScrollSystem4LevelUnlock::IncreaseRoomProgress(currentCityIndex, 1);
    return got;
}

template <class Self>
std::optional<std::string> CityCollectionGrid<Self>::GetCollectedSprite(const std::string& spriteName) {
    if (spriteName.empty()) {
        // Position 12 is "m", the centre cell, counted from "a" as 0. The size check covers a
        // folder with fewer pictures.
        if (collectedSprites.size() > 12) return collectedSprites[12];
        return std::nullopt;
    }
    // A position at or past the end of the list means that no picture has this name.
    if (const std::size_t at = legacy::PicturePosition(collectedSprites, spriteName); at < collectedSprites.size())
        return collectedSprites[at];
    engine::Log::Info(spriteName + "  Still not collected");
    return std::nullopt;
}

// An unknown city gets the first floater, so the result is empty only when no floaters are loaded.
template <class Self>
std::optional<std::string> CityCollectionGrid<Self>::GetFloaterSprite(const std::string& cityName) {
    if (floaters.empty()) return std::nullopt;
    const std::size_t at = legacy::PicturePosition(floaters, cityName);
    return at < floaters.size() ? floaters[at] : floaters.front();
}

// Counts over whichever list is in cityNames, and leaves currentCityName at the last name it
// visited.
template <class Self>
int CityCollectionGrid<Self>::CompletedRooms() {
    int count = 0;
    for (const std::string& name : cityNames) {
        currentCityName = name;
        if (GetCollectionData(name).size() == ITEMS_PER_CITY) ++count;
    }
    return count;
}

template <class Self>
int CityCollectionGrid<Self>::CompletedRoomsClassicSpecial() {
    // CompletedRooms reads the shared list, so the combined list is swapped in for the count and
    // the browsed one is put back afterwards.
    const std::vector<std::string> kept = cityNames;
    cityNames = GameState::specialRooms;
    cityNames.insert(cityNames.end(), GameState::classicRooms.begin(), GameState::classicRooms.end());
    const int count = CompletedRooms();
    cityNames = kept;
    return count;
}

template <class Self>
std::string CityCollectionGrid<Self>::GetRoomCompletedCollectionText() {
    return std::to_string(CompletedRoomsClassicSpecial()) + "/" +
           std::to_string(GameState::specialRooms.size() + GameState::classicRooms.size());
}

template <class Self>
void CityCollectionGrid<Self>::ResetCollection() {
    GlobalVars* globals = GlobalVars::Instance();
    if (!globals || !globals->DEBUG) {
        engine::Log::Warning("collection reset: only with the debug switch on");
        return;
    }
    // Empties only the cities of the list being browsed; other room kinds keep their letters.
    for (const std::string& name : cityNames) {
        currentCityName = name;
        SetCollectionData(name, "");
    }
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
}

template <class Self>
void CityCollectionGrid<Self>::SetDemoCollection() {
    GlobalVars* globals = GlobalVars::Instance();
    if (!globals || !globals->DEBUG) {
        engine::Log::Warning("demo collection: only with the debug switch on");
        return;
    }
    int count = 0;
    // Makes 124 draws, each for a random city of the current list. Draws that hit a complete city
    // add nothing, so the logged count can be lower.
    for (int i = 0; i < 124 && !cityNames.empty(); ++i) {
        currentCityName =
            cityNames[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cityNames.size())))];
        if (SetACollectionItem()) ++count;
    }
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
    engine::Log::Info("total collection set: " + std::to_string(count));
}

// Does nothing for a grid that does not fill the popup, so IsRoomUnlocked can call it in either
// case. The text is a level number or, for limited rooms, the time of opening.
template <class Self>
void CityCollectionGrid<Self>::Lock(const std::string& levelText, bool limited) {
    if (!FillsLockPopup()) return;
    engine::ScreenObject* popup = legacy::Live(ohNoPop);
    if (!popup) {
        engine::Log::Warning("collection: no room-locked popup on this screen");
        return;
    }
    legacy::SetTextsNamed(popup, "levelText", levelText);
    if (limited) legacy::SetTextsNamed(popup, "Text (1)", "This Room will be open to play ");
    popup->SetActive(true);
}

// A refusal also shows the popup where the grid has one, so this is more than a query.
template <class Self>
bool CityCollectionGrid<Self>::IsRoomUnlocked() {
    if (GameState::RoomType == RoomTypes::Limited) {
        const int w = GameState::GetCurrentWeekIndex() * 2;
        const int n = static_cast<int>(GameState::limitedRooms.size());
        // Two limited rooms open each week: week index 3 gives w = 6, which opens positions 6 and
        // 7. Once w reaches the last pair, all rooms are open; with 24 rooms that is week index
        // 11.
        if (w >= n - 2 || currentCityIndex == w || currentCityIndex == w + 1) return true;
        Lock("next week.", true);
        return false;
    }
    const bool special = Browsing<Self>::special;
    // The flag is passed inverted here but not to LockLevel below, so the two calls must not be
    // made alike.
    const int v = ScrollSystem4LevelUnlock::GetRoomValue(PlayerLevel(), !special);
    if (v >= currentCityIndex) return true;
    Lock(std::to_string(ScrollSystem4LevelUnlock::LockLevel(currentCityIndex, special)), false);
    return false;
}

// A locked room returns before any shared state changes. For an open one, the playing flag must be
// set before PlayBtnFunctionality, where SetRoomAndCost uses it to choose the price table; limited
// rooms therefore pay special prices.
template <class Self>
void CityCollectionGrid<Self>::loadCardSelectionScene() {
    if (!IsRoomUnlocked()) return;
    const char* folder = nullptr;
    switch (GameState::RoomType) {
        case RoomTypes::Limited:
            GameState::isSpecialRoomPlaying = true;
            folder = ScrollSystem4LevelUnlock::LIMITED_PICTURES;
            break;
        case RoomTypes::Special:
            GameState::isSpecialRoomPlaying = true;
            folder = ScrollSystem4LevelUnlock::SPECIAL_PICTURES;
            break;
        case RoomTypes::Classic:
            GameState::isSpecialRoomPlaying = false;
            folder = ScrollSystem4LevelUnlock::CLASSIC_PICTURES;
            break;
        case RoomTypes::None: break;
    }
    if (folder) ScrollSystem4LevelUnlock::btnSprits = legacy::FolderPictures(folder);
    Message("From Coll LoadCardSelection currentCityName: " + currentCityName);
    // The city is handed over through GameState, where CardSelection::Awake and
    // LoadCollectionItems pick it up.
    GameState::currentCity = currentCityName;
    PlayBtnFunctionality();
}

template <class Self>
void CityCollectionGrid<Self>::PlayBtnFunctionality() {
    // Limited rooms are paged in pairs, so position 7 becomes page 1; the other kinds use the
    // position itself.
    ScrollSystem4LevelUnlock::currentPage =
        GameState::RoomType == RoomTypes::Limited ? currentCityIndex % 2 : currentCityIndex;
    // The price tables start at entry 1, so position 0 asks for entry 1.
    CardSelection::SetRoomAndCost(currentCityIndex + 1);
    legacy::LoadScreen("CollectionsRoomScreen");
    if (masterSdkClass* probe = masterSdkClass::univesalMasterObj.get())
        probe->SetCustomEvent("room-level:" + currentCityName, static_cast<float>(PlayerLevel()));
}

template <class Self>
void CityCollectionGrid<Self>::CloseOHNOScreen() {
    engine::ScreenObject* popup = FillsLockPopup() ? legacy::Live(ohNoPop) : nullptr;
    if (popup)
        if (auto* animator = popup->GetComponent<engine::Animator>()) animator->SetTrigger("off");
    engine::Weak<engine::ScreenObject> handle(popup);
    // The popup is hidden half a second after the trigger, so the closing animation can be seen.
    // The weak handle covers a popup destroyed in the meantime.
    engine::Engine::Current().sequencer().DelayedCall(0.5f, [handle] {
        if (engine::ScreenObject* p = legacy::Live(handle)) p->SetActive(false);
    });
}

template <class Self>
void CityCollectionGrid<Self>::removecityfromlimitedroom() {
    // The loop walks this copy, because erasing from GameState::limitedRooms while iterating over
    // it would invalidate the iterators.
    cityNames = GameState::limitedRooms;
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    WeekIndexStorename = settings ? settings->GetString(GameState::WEEK_INDEX_STORE_NAME, "") : "";
    if (cityNames.empty()) return;
    for (const std::string& city : cityNames) {
        if (GetCollectionData(city).size() != ITEMS_PER_CITY) continue;
        // The city named in the stored week entry stays in the list even when its collection is
        // complete.
        if (city == WeekIndexStorename) {
            Message("not remove ");
            continue;
        }
        Message("remove city from limited room");
        std::erase(GameState::limitedRooms, city);
    }
}

// The member bodies are defined here and not in the header, so each class built on the grid needs
// its own line; without it the program would not link.
template class CityCollectionGrid<collectionPopUpScript>;
template class CityCollectionGrid<CollectItemsScript>;
