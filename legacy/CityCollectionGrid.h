// The per-city collection of the earlier flow: 25 items in a 5 x 5 grid named "a" to "y" (the centre "m"
// is never handed out, so 24 complete a city), a city's collected letters in the stored settings, the
// browsing of a room kind city by city, the unlock rules and the completed-room count. The lobby's popup
// (collectionPopUpScript) and the selector's strip (CollectItemsScript) each keep their own class-wide
// state on this one grid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace CityCollection {

inline constexpr const char* CELL_LETTERS = "abcdefghijklmnopqrstuvwxy";
inline constexpr const char* HANDED_OUT_LETTERS = "abcdefghijklnopqrstuvwxy";
inline constexpr std::size_t ITEMS_PER_CITY = 24;
// What GetACollectionNo gives for a complete city.
inline constexpr int COMPLETE = 26;

// The stored-settings key of a city's letters: "coll" and the name without blanks, apostrophes and dots.
std::string CollectionKey(const std::string& cityName);
// The city's collected item letters, empty when none are stored.
std::string GetCollectionData(const std::string& cityName);
void SetCollectionData(const std::string& cityName, const std::string& collectionData);
// The handed-out letters the collected text does not hold yet.
std::string Get2havCollItem(const std::string& collectedStr);
// Letter index 0 ("a") to 24 ("y"); -1 for anything else.
int LetterIndex(char letter);

}  // namespace CityCollection

template <class Self>
class CityCollectionGrid : public engine::Behaviour {
  public:
    static constexpr std::size_t ITEMS_PER_CITY = CityCollection::ITEMS_PER_CITY;

    engine::Weak<engine::Text> itemSummeryTxt;
    engine::Prefab cellTemplate;
    engine::Weak<engine::ScreenObject> parentPanel;
    int itemCount = 25;
    int columnCount = 5;
    int rowCount = 5;
    static inline int totalCollItemsPerRoom = 24;
    static inline std::vector<std::string> collectedSprites;
    static inline std::string collThisRound;
    static inline std::vector<std::string> cityNames;
    static inline std::string currentCityName;
    static inline int currentCityIndex = 0;
    static inline std::vector<engine::Weak<engine::ScreenObject>> collectionItems;
    static inline std::vector<std::string> floaters;
    static inline std::string collType;
    static inline const std::vector<std::string> limitedRoomsCityNames = {
        "Hollywood", "France",     "England",     "Japan",          "Spooky",      "Santa's World",
        "Italy",     "Brazil",     "Miami Beach", "Bewitched",      "Forestland",  "Australia",
        "Russia",    "Wonderland", "Big Apple",   "Pirate's Chest", "Golden Gate", "Sandy Beach",
        "Sea Shore", "Barcelona",  "Thailand",    "The Venetian",   "DC",          "Wild Wild West"};
    std::string WeekIndexStorename;
    engine::Weak<engine::ScreenObject> ohNoPop;

    static std::string GetCollectionData(const std::string& cityName) {
        return CityCollection::GetCollectionData(cityName);
    }
    static void SetCollectionData(const std::string& cityName, const std::string& collectionData) {
        CityCollection::SetCollectionData(cityName, collectionData);
    }
    static std::string CollectionKey(const std::string& cityName) { return CityCollection::CollectionKey(cityName); }
    static std::string Get2havCollItem(const std::string& collectedStr) {
        return CityCollection::Get2havCollItem(collectedStr);
    }

    void OpenCollectionClassic();
    void OpenCollectionSpecial();
    void OpenCollectionLimited();
    void OpenCollection();
    void OpenCollection(const std::string& type);
    void LoadCollectionItems();
    static void InitiateCollection();
    void loadNextCityCollection();
    void loadPreviousCityCollection();
    void SetupCollectionPanel();
    void CreateCollectionItems();
    void generateBtns();

    static int GetACollectionNo(const std::string& roomName);
    static bool SetACollectionItem();
    // The city's picture of that letter; with no name, the centre cell's.
    static std::optional<std::string> GetCollectedSprite(const std::string& spriteName = {});
    static std::optional<std::string> GetFloaterSprite(const std::string& cityName);
    static int CompletedRooms();
    static int CompletedRoomsClassicSpecial();
    static std::string GetRoomCompletedCollectionText();

    // Debug tools: only with the debug switch on.
    void ResetCollection();
    void SetDemoCollection();

    bool IsRoomUnlocked();
    void loadCardSelectionScene();
    void PlayBtnFunctionality();
    void CloseOHNOScreen();
    void removecityfromlimitedroom();

    static void RestoreStartValues();

  protected:
    // The popup also shows the title, the floater and the play button; the strip does not.
    virtual void ShowPlayButton(bool) {}
    virtual void ShowTitle(const std::string&) {}
    virtual void ShowFloater(const std::string&) {}
    virtual std::string SummaryText(std::size_t collected) const = 0;
    // The popup fills and shows the locked-room popup; the strip only answers.
    virtual bool FillsLockPopup() const = 0;
    // The popup writes its messages to the app's log; the strip only as debug lines.
    virtual void Message(const std::string& line) const = 0;

  private:
    void ShowCity();
    void Lock(const std::string& levelText, bool limited);
};
