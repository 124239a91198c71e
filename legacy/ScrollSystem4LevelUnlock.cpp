/*
 * Runs the room selector, a row or column of pages with one page per room, for classic, special
 * and limited rooms. Build picks the room list from GameState::RoomType, creates and locks the
 * pages, then lays them out and jumps to the starting page. Buttons and fast swipes go through
 * NextScreen and PreviousScreen, which set a target that Update glides to, while slower drags
 * settle on the nearest page. currentPage, rooms and levelName are the shared state behind the
 * lock checks and the Play button. Play stores the page, publishes the chosen room to the other
 * legacy classes and loads the next screen.
 */
#include "legacy/ScrollSystem4LevelUnlock.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "legacy/CardSelection.h"
#include "legacy/CollectItemsScript.h"
#include "legacy/GameState.h"
#include "legacy/LegacyScreenObjects.h"
#include "legacy/RoomInSelector.h"
#include "legacy/collectionPopUpScript.h"
#include "legacy/masterSdkClass.h"
#include "platform/analytics.h"
#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

// These counts cap the result of GetRoomValue, not the length of the lists shown. The last classic
// index, 26, is reached at level 104 (104 / 4) and the last special index, 28, at level 145 (145 /
// 5 - 1).
constexpr int kClassicRoomCount = 27;
constexpr int kSpecialRoomCount = 29;

// Without a store the player counts as level 1, which opens the first classic room and no special
// one.
int PlayerLevel() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? store->level : 1;
}

using engine::Stored;

}  // namespace

void ScrollSystem4LevelUnlock::RestoreStartValues() {
    instance = {};
    currentPage = 0;
    levels.clear();
    levelName.clear();
    levelsNames4use.clear();
    btnSprits.clear();
    ohNoPop = {};
    rooms.clear();
    level2upText.clear();
    isTuteOn = false;
    clRoomProgressList.clear();
    spRoomProgressList.clear();
    updateLimitedTimer = nullptr;
    roomname.clear();
}

// Returns the highest room index the level opens, not a number of rooms. Level 12 gives classic 3
// and special 12 / 5 - 1 = 1; level 3 gives special -1, meaning that no special room is open.
// Values past the end stop at the last index, so level 200 gives classic 26 instead of 50.
int ScrollSystem4LevelUnlock::GetRoomValue(int playerLevel, bool classic) {
    const int value = classic ? static_cast<int>(std::floor(playerLevel * 0.25)) : playerLevel / 5 - 1;
    const int cap = classic ? kClassicRoomCount : kSpecialRoomCount;
    return value < cap ? value : cap - 1;
}

// The classic selector's screen settles the question by itself. Elsewhere the rooms count as
// classic only if neither the collection type nor the GameState flag says special, so both must be
// up to date before this is called.
int ScrollSystem4LevelUnlock::GetRoomValue() {
    const bool classic = legacy::ActiveScreen() == "levelSelectionScene" ||
                         (collectionPopUpScript::collType != "special" && !GameState::isSpecialRoomPlaying);
    return GetRoomValue(PlayerLevel(), classic);
}

// Classic and special rooms open by player level, limited rooms by their place in the list. With
// more than four limited rooms, or just one, all are open; otherwise only the first half is,
// rounded down: of four rooms 0 and 1, of three only room 0. An empty limited list gives false.
bool ScrollSystem4LevelUnlock::IsRoomUnlocked(int indx) {
    if (GameState::RoomType != RoomTypes::Limited) return GetRoomValue() >= indx;
    const int n = static_cast<int>(rooms.size());
    if (n > 4 || n == 1) return true;
    return indx < n / 2;
}

bool ScrollSystem4LevelUnlock::IsRoomUnlocked() {
    if (GameState::RoomType == RoomTypes::Limited) {
        GlobalVars::ShowLog("total rooms: " + std::to_string(rooms.size()) +
                            "currentPage: " + std::to_string(currentPage));
        const bool open = IsRoomUnlocked(currentPage);
        // This condition affects the log line alone; the answer returned is still the one from the
        // indexed check.
        if (open && currentPage < static_cast<int>(rooms.size()) / 2)
            GlobalVars::ShowLog("Unlocked room's id: " + std::to_string(currentPage));
        return open;
    }
    return IsRoomUnlocked(currentPage);
}

// The inverse of GetRoomValue, and the two must change together. Classic room 3 needs level 12,
// and level 12 gives 3; special room 1 needs level 10, and 10 / 5 - 1 gives 1.
int ScrollSystem4LevelUnlock::LockLevel(int roomIndex, bool special) {
    return special ? 5 * roomIndex + 5 : 4 * roomIndex;
}

ScrollSystem4LevelUnlock::DragOutcome ScrollSystem4LevelUnlock::ClassifyDrag(float distance, double seconds,
                                                                             float thresholdTime, int thresholdDistance,
                                                                             int maxDistance) {
    const float size = std::fabs(distance);
    const bool fast = static_cast<float>(seconds) < thresholdTime && size > static_cast<float>(thresholdDistance) &&
                      size < static_cast<float>(maxDistance);
    if (!fast) return DragOutcome::Nearest;
    return distance > 0 ? DragOutcome::Next : DragOutcome::Previous;
}

void ScrollSystem4LevelUnlock::Awake() { instance = engine::Weak<ScrollSystem4LevelUnlock>(this); }

void ScrollSystem4LevelUnlock::Start() { Build(); }

engine::ScreenObject* ScrollSystem4LevelUnlock::Content() const { return legacy::Live(_container); }

void ScrollSystem4LevelUnlock::Build() {
    auto* settings = Stored();
    // Reached other than through the earlier lobby's entries (the card selection's way back after a run
    // began on it, the runner's --legacy): the rooms of the selector's own screen.
    if (GameState::RoomType == RoomTypes::None) {
        // The flag is set along with the kind because GetRoomValue and the lock texts read
        // isSpecialRoomPlaying, not RoomType.
        const bool special = legacy::ActiveScreen() == "SpecialRooms";
        GameState::RoomType = special ? RoomTypes::Special : RoomTypes::Classic;
        GameState::isSpecialRoomPlaying = special;
        engine::Log::Info(std::string("room selector: no room kind chosen; showing the ") +
                          (special ? "special" : "classic") + " rooms");
    }
    switch (GameState::RoomType) {
        // No page is read from the settings here: currentPage keeps the value it had and is only
        // checked against the list further down.
        case RoomTypes::Limited: {
            levelsNames = GameState::GetLimitedRoomsToShow();
            for (auto& p : legacy::FolderPictures(LIMITED_PICTURES)) btnSprits.push_back(p);
            if (GameState::limitedRooms.size() >= 2 && !levelsNames.empty() && settings)
                settings->SetString(GameState::WEEK_INDEX_STORE_NAME, levelsNames[0]);
            break;
        }
        case RoomTypes::Special:
        case RoomTypes::Classic: {
            const bool special = GameState::RoomType == RoomTypes::Special;
            levelsNames = special ? GameState::specialRooms : GameState::classicRooms;
            for (auto& p : legacy::FolderPictures(special ? SPECIAL_PICTURES : CLASSIC_PICTURES))
                btnSprits.push_back(p);
            const char* key = special ? LAST_SPECIAL_ROOM_KEY : LAST_CLASSIC_ROOM_KEY;
            // Without settings the stored page counts as 0. An empty list also ends in the
            // fallback below, as 0 is not less than a size of 0.
            const int stored = settings ? settings->GetInt(key, 0) : 0;
            // A stored page outside the list (an older list, a damaged store) opens the first room.
            if (stored < 0 || stored >= static_cast<int>(levelsNames.size())) {
                engine::Log::Warning(std::string(key) + " " + std::to_string(stored) + " is outside the " +
                                     std::to_string(levelsNames.size()) + " rooms; opening the first");
                currentPage = 0;
            } else {
                currentPage = stored;
            }
            if (!levelsNames.empty())
                GlobalVars::ShowLog(std::string(special ? "last special room is " : "last classic room is ") +
                                    levelsNames[static_cast<std::size_t>(currentPage)]);
            break;
        }
        case RoomTypes::None: break;
    }

    if (isTuteOn) {
        if (engine::ScreenObject* hand = legacy::Live(indicator)) {
            engine::Weak<engine::ScreenObject> handHandle(hand);
            const engine::Vec2 from = hand->rect.anchoredPosition;
            // The hand swings 50 units to the right and back, half a second each way, and repeats
            // without end. Its parent is switched on 3 seconds later, through a weak handle in
            // case the hand is gone by then.
            engine::Engine::Current()
                .sequencer()
                .Play(engine::tween::MoveX(hand, from.x + 50, 0.5f))
                ->SetLoops(-1, engine::LoopType::Yoyo);
            engine::Engine::Current().sequencer().DelayedCall(3, [handHandle] {
                if (engine::ScreenObject* h = legacy::Live(handHandle))
                    if (h->parent()) h->parent()->SetActive(true);
            });
        }
        if (engine::ScreenObject* masks = legacy::Live(masksTute)) masks->SetActive(true);
    }

    rooms = levelsNames;
    // Catches the limited case, where currentPage was not matched to the list above; without it
    // the next line could index past the end.
    if (currentPage >= static_cast<int>(rooms.size())) currentPage = 0;
    levelName = rooms.empty() ? std::string() : rooms[static_cast<std::size_t>(currentPage)];
    ohNoPop = ohNoPopup;
    // Taken once the room kind and the special flag are settled, and before the page loop, which
    // compares each classic or special page with it.
    leveltoRoomValue = GetRoomValue();
    if (levelHave2upText.get()) level2upText = levelHave2upText->text;

    engine::RectTransform margins;
    // The idle button serves as the model for the pages' rect. It is copied before the button is
    // destroyed, and the button is first moved to another parent, so that it does not count among
    // the pages if its removal takes effect late.
    if (engine::ScreenObject* idle = legacy::Live(idleBtn)) {
        margins = idle->rect;
        if (engine::ScreenObject* temp = legacy::Live(tempParentPanel)) idle->SetParent(temp);
        idle->Destroy();
    }

    engine::ScreenObject* pagesParent = legacy::Live(parentPanel);
    const bool special = GameState::isSpecialRoomPlaying;
    for (std::size_t position = 0; position < rooms.size() && pagesParent && btnPreFab; ++position) {
        const std::string& name = rooms[position];
        levelsNames4use.push_back(name);
        // The page object takes the room's name.
        engine::ScreenObject* page = pagesParent->Instantiate(btnPreFab, name);
        page->rect = margins;
        page->rect.localScale = {1, 1};
        // getSpriteNamedAs answers 0 even for an empty list, so the list must be checked before it
        // is indexed.
        if (!btnSprits.empty())
            if (auto* image = page->GetComponent<engine::Image>())
                image->sprite = btnSprits[static_cast<std::size_t>(getSpriteNamedAs(name))];
        if (GameState::RoomType == RoomTypes::Limited) {
            if (auto* lock = page->GetComponentInChildren<RoomInSelector>(true)) {
                if (IsRoomUnlocked(static_cast<int>(position))) lock->Unlock();
                else lock->Lock();
            }
        } else if (engine::ScreenObject* lockImage = page->FindDeep("lockImage")) {
            // At level 3 the special value is -1, so even room 0 is locked and its label shows
            // level 5.
            const bool locked = leveltoRoomValue < 0 || curRoomIndex > leveltoRoomValue;
            lockImage->SetActive(locked);
            if (locked) legacy::SetTextsNamed(lockImage, "levelText", std::to_string(LockLevel(curRoomIndex, special)));
        }
        // Counts the pages as they are made. NextScreen, PreviousScreen and AfterStep later read
        // the total as the number of rooms, so it must advance once per page.
        ++curRoomIndex;
    }

    levels.clear();
    if (engine::ScreenObject* container = legacy::Live(levelContainer))
        for (engine::Button* b : container->GetComponentsInChildren<engine::Button>(true)) levels.emplace_back(b);
    engine::ScrollRect* scroll = object().GetComponent<engine::ScrollRect>();
    _scrollRectComponent = scroll;
    _container = scroll ? scroll->content : nullptr;
    // Counts the content's children, not the rooms, so the pages have to exist by now. The layout
    // and the clamps use this number.
    _pageCount = Content() ? static_cast<int>(Content()->childCount()) : 0;
    // A direction is accepted only when exactly one axis is enabled. Both, neither or no scroll
    // view at all falls back to horizontal with a warning.
    if (scroll && scroll->horizontal && !scroll->vertical) {
        _horizontal = true;
    } else if (scroll && !scroll->horizontal && scroll->vertical) {
        _horizontal = false;
    } else {
        engine::Log::Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }

    // The positions must come first: SetPage returns without doing anything while the list is
    // empty.
    SetPagePositions();
    SetPage(currentPage);
    // The listeners hold the selector weakly, so a button that outlives it does nothing when
    // pressed.
    engine::Weak<ScrollSystem4LevelUnlock> self(this);
    if (engine::Button* next = legacy::Live(nextButton))
        next->onClick.AddListener([self] {
            if (ScrollSystem4LevelUnlock* s = self.get()) s->NextScreen();
        });
    if (engine::Button* prev = legacy::Live(prevButton))
        prev->onClick.AddListener([self] {
            if (ScrollSystem4LevelUnlock* s = self.get()) s->PreviousScreen();
        });
    if (!legacy::Live(nextButton) || !legacy::Live(prevButton))
        engine::Log::Warning("room selector: a step button is missing; that step is left unbound");
}

// Lays the pages side by side around the content's centre and records, for each page, the content
// position that brings it into view, which is the page's own position negated. With three pages of
// width 1000, half is 1500, the pages sit at -1000, 0 and 1000, and the recorded positions are
// 1000, 0 and -1000. Vertically page 0 is at the top, at 1000, and is recorded as -1000.
void ScrollSystem4LevelUnlock::SetPagePositions() {
    engine::ScreenObject* content = Content();
    const engine::Vec2 size = object().rect.sizeDelta;
    const int w = static_cast<int>(_horizontal ? size.x : size.y);
    const int P = _pageCount;
    // One page length is the upper limit for a fast swipe; OnEndDrag passes it to ClassifyDrag.
    _fastSwipeThresholdMaxLimit = w;
    _pagePositions.clear();
    if (!content) return;
    const int half = (P * w) / 2;
    content->rect.sizeDelta =
        _horizontal ? engine::Vec2{static_cast<float>(P * w), 0} : engine::Vec2{0, static_cast<float>(P * w)};
    content->rect.anchoredPosition =
        _horizontal ? engine::Vec2{static_cast<float>(half), 0} : engine::Vec2{0, static_cast<float>(half)};
    for (int i = 0; i < P; ++i) {
        engine::ScreenObject* page = content->child(static_cast<std::size_t>(i));
        const float at =
            _horizontal ? static_cast<float>(w / 2 - half + i * w) : static_cast<float>(half - w / 2 - i * w);
        const engine::Vec2 position = _horizontal ? engine::Vec2{at, 0} : engine::Vec2{0, at};
        if (page) page->rect.anchoredPosition = position;
        _pagePositions.push_back(engine::Vec2{-position.x, -position.y});
    }
}

// Jumps to a page without gliding. The check for an empty list has to precede the clamp, which
// would otherwise get an upper bound of -1, below its lower bound, and that is undefined for
// std::clamp.
void ScrollSystem4LevelUnlock::SetPage(int aPageIndex) {
    if (_pagePositions.empty()) return;
    aPageIndex = std::clamp(aPageIndex, 0, _pageCount - 1);
    if (engine::ScreenObject* content = Content())
        content->rect.anchoredPosition = _pagePositions[static_cast<std::size_t>(aPageIndex)];
    currentPage = aPageIndex;
}

void ScrollSystem4LevelUnlock::LerpToPage(int aPageIndex) {
    if (_pagePositions.empty()) return;
    aPageIndex = std::clamp(aPageIndex, 0, _pageCount - 1);
    _lerpTo = _pagePositions[static_cast<std::size_t>(aPageIndex)];
    _lerp = true;
    // The page changes at once, while the content is still on its way. A second press during the
    // glide therefore counts from the target, and AfterStep can read the new page straight away.
    currentPage = aPageIndex;
}

// Compares squared distances, which give the same order without a square root. With positions
// 1000, 0 and -1000, content at 400 is nearest to page 1; at 500 the tie goes to page 0, because a
// later page must be strictly closer. Without pages or content it returns currentPage.
int ScrollSystem4LevelUnlock::GetNearestPage() const {
    engine::ScreenObject* content = Content();
    if (_pagePositions.empty() || !content) return currentPage;
    const engine::Vec2 at = content->rect.anchoredPosition;
    int nearest = 0;
    float best = 0;
    for (std::size_t i = 0; i < _pagePositions.size(); ++i) {
        const engine::Vec2 d = _pagePositions[i] - at;
        const float sq = d.x * d.x + d.y * d.y;
        if (i == 0 || sq < best) {
            best = sq;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void ScrollSystem4LevelUnlock::Update(float dt) {
    if (!_lerp) return;
    engine::ScreenObject* content = Content();
    if (!content) {
        _lerp = false;
        return;
    }
    // Each frame covers a fraction of the way that is left, so the glide slows towards its end: at
    // a rate of 10 and 0.02 seconds a frame, 1000 units shrink to 800, then 640. The clamp keeps a
    // long frame from overshooting the target.
    const float t = std::clamp(decelerationRate * dt, 0.0f, 1.0f);
    engine::Vec2& at = content->rect.anchoredPosition;
    at = {engine::Lerp(at.x, _lerpTo.x, t), engine::Lerp(at.y, _lerpTo.y, t)};
    const engine::Vec2 d = _lerpTo - at;
    // The remaining way shrinks without reaching zero, so within half a unit (0.25 squared) the
    // content is put on the target and the glide ends.
    if (d.x * d.x + d.y * d.y < 0.25f) {
        at = _lerpTo;
        _lerp = false;
    }
}

// Stops a running glide, since Update would otherwise pull the content away from the finger.
// Clearing _dragging lets the next OnDrag record a new start.
void ScrollSystem4LevelUnlock::OnBeginDrag(const engine::Touch&) {
    _lerp = false;
    _dragging = false;
}

void ScrollSystem4LevelUnlock::OnDrag(const engine::Touch&) {
    // The scroll view on this object carries the content with the finger; the selector only times it.
    engine::ScreenObject* content = Content();
    if (!content || _dragging) return;
    _dragging = true;
    // Runs on the first step of a drag only, so OnEndDrag measures time and distance from there.
    // Unscaled time keeps the measurement independent of the game's time scale.
    _timeStamp = engine::Engine::Current().unscaledTime();
    _startPosition = content->rect.anchoredPosition;
}

void ScrollSystem4LevelUnlock::OnEndDrag(const engine::Touch&) {
    engine::ScreenObject* content = Content();
    if (!_dragging || !content) {
        // A drag that never stepped has no start: it only settles on a page.
        _dragging = false;
        LerpToPage(GetNearestPage());
        return;
    }
    const engine::Vec2 at = content->rect.anchoredPosition;
    // The signs make a positive distance mean forward on both axes. From page 1 at x = 0, a drag
    // to x = -250 gives 250 and so Next, as later pages have smaller x positions; vertically they
    // have larger y positions, hence the reversed subtraction.
    const float d = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    const double seconds = engine::Engine::Current().unscaledTime() - _timeStamp;
    switch (ClassifyDrag(d, seconds, fastSwipeThresholdTime, fastSwipeThresholdDistance, _fastSwipeThresholdMaxLimit)) {
        case DragOutcome::Next: NextScreen(); break;
        case DragOutcome::Previous: PreviousScreen(); break;
        case DragOutcome::Nearest: LerpToPage(GetNearestPage()); break;
    }
    _dragging = false;
}

void ScrollSystem4LevelUnlock::PlaySound(const std::string& clip) const { legacy::PlaySfx(clip); }

// Steps forward and wraps from the last room to the first. LerpToPage must run before AfterStep,
// which reads the new currentPage; the collection strip follows in the same direction. The sound
// plays even when there are no pages.
void ScrollSystem4LevelUnlock::NextScreen() {
    PlaySound(SoundClip4swishNext);
    if (_pagePositions.empty()) return;
    LerpToPage(currentPage >= curRoomIndex - 1 ? 0 : currentPage + 1);
    AfterStep();
    if (CollectItemsScript* strip = legacy::Live(collectItemsScript)) strip->loadNextCityCollection();
}

// The mirror of NextScreen: from page 0 it wraps to the last room, curRoomIndex - 1.
void ScrollSystem4LevelUnlock::PreviousScreen() {
    if (!_pagePositions.empty()) LerpToPage(currentPage <= 0 ? curRoomIndex - 1 : currentPage - 1);
    PlaySound(SoundClip4swishPrevious);
    if (_pagePositions.empty()) return;
    AfterStep();
    if (CollectItemsScript* strip = legacy::Live(collectItemsScript)) strip->loadPreviousCityCollection();
}

// Brings the Play button, levelName and the limited timer in line with the page just chosen. The
// locker shows when the page number is not below the counted rooms, and the animator on its parent
// runs only while it is hidden. The timer callback receives true for a locked room.
void ScrollSystem4LevelUnlock::AfterStep() {
    if (engine::ScreenObject* locker = legacy::Live(playBtnLocker)) {
        const bool onRoom = currentPage < curRoomIndex;
        locker->SetActive(!onRoom);
        if (locker->parent())
            if (auto* animator = locker->parent()->GetComponent<engine::Animator>()) animator->SetEnabled(onRoom);
    }
    if (currentPage >= 0 && currentPage < static_cast<int>(rooms.size()))
        levelName = rooms[static_cast<std::size_t>(currentPage)];
    if (GameState::RoomType == RoomTypes::Limited && updateLimitedTimer) updateLimitedTimer(!IsRoomUnlocked());
}

// The tutorial takes precedence over the lock check: the first press clears the flag and loads the
// tutorial, whatever room is showing.
void ScrollSystem4LevelUnlock::OnClickPlayBtn() {
    if (isTuteOn) {
        isTuteOn = false;
        legacy::LoadScreen("TutorialScene");
    } else if (IsRoomUnlocked()) {
        PlayBtnFunctionality();
    } else {
        ShowRoomLock();
    }
}

void ScrollSystem4LevelUnlock::PlayBtnFunctionality() {
    // levelName decides which room is entered, and the page number is looked up from it, so the
    // stored page, city and cost below refer to the same room. A name not in the list leaves
    // currentPage as it is.
    if (auto it = std::find(rooms.begin(), rooms.end(), levelName); it != rooms.end())
        currentPage = static_cast<int>(it - rooms.begin());
    // Saves the page under the key that Build reads for the same kind of room. Limited rooms store
    // no page.
    if (auto* settings = Stored()) {
        if (GameState::RoomType == RoomTypes::Classic) {
            settings->SetInt(LAST_CLASSIC_ROOM_KEY, currentPage);
            GlobalVars::ShowLog("LastClassicRoom: " + std::to_string(currentPage));
        } else if (GameState::RoomType == RoomTypes::Special) {
            settings->SetInt(LAST_SPECIAL_ROOM_KEY, currentPage);
            GlobalVars::ShowLog("LastSpecialRoom: " + std::to_string(currentPage));
        }
    }
    GameState::currentCity = levelName;
    collectionPopUpScript::currentCityIndex = currentPage;
    // The page counts from 0 but the room number passed here from 1, so page 4 becomes room 5.
    // This and the two assignments above come before the screen change, so the next screen can
    // rely on them.
    CardSelection::SetRoomAndCost(currentPage + 1);
    if (auto* analytics = engine::Services::Get<engine::Analytics>())
        analytics->LogSelectContent(GameState::GetRoomName(), levelName);
    legacy::LoadScreen("CollectionsRoomScreen");
    if (masterSdkClass* probe = masterSdkClass::univesalMasterObj.get())
        probe->SetCustomEvent("room-level:" + levelName, PlayerLevel());
}

// Limited rooms replace both the sentence and its ending, as they wait for a week and not a level.
// Other rooms get only the level number: classic page 7 shows 28, special page 2 shows 15.
void ScrollSystem4LevelUnlock::ShowRoomLock() {
    engine::ScreenObject* popup = legacy::Live(ohNoPop);
    if (!popup) {
        engine::Log::Warning("room selector: no room-locked popup on this screen");
        return;
    }
    if (GameState::RoomType == RoomTypes::Limited) {
        legacy::SetTextsNamed(popup, "levelText", "next week.");
        legacy::SetTextsNamed(popup, "Text (1)", "This Room will be open to play ");
    } else {
        legacy::SetTextsNamed(popup, "levelText",
                              std::to_string(LockLevel(currentPage, GameState::isSpecialRoomPlaying)));
    }
    popup->SetActive(true);
}

void ScrollSystem4LevelUnlock::CloseOHNOScreen() {
    engine::ScreenObject* popup = legacy::Live(ohNoPop);
    if (!popup) return;
    // The trigger comes first and the popup is switched off half a second later, which leaves time
    // for the closing animation. The weak handle covers a popup destroyed in between.
    if (auto* animator = popup->GetComponent<engine::Animator>()) animator->SetTrigger("off");
    engine::Weak<engine::ScreenObject> handle(popup);
    engine::Engine::Current().sequencer().DelayedCall(0.5f, [handle] {
        if (engine::ScreenObject* p = legacy::Live(handle)) p->SetActive(false);
    });
}

// Reads the name from the list by currentPage, not from levelName, and gives an empty string when
// the page is outside the list.
std::string ScrollSystem4LevelUnlock::GetLevelName() const {
    return currentPage >= 0 && currentPage < static_cast<int>(levelsNames.size())
               ? levelsNames[static_cast<std::size_t>(currentPage)]
               : std::string();
}

// An unknown name gives 0, the same answer as the first room, so callers cannot tell the two
// apart.
int ScrollSystem4LevelUnlock::GetRoomIndex(const std::string& RoomName) {
    auto it = std::find(rooms.begin(), rooms.end(), RoomName);
    return it == rooms.end() ? 0 : static_cast<int>(it - rooms.begin());
}

// Collects the buttons that still exist, then draws one from the front of that list and returns
// its object's name, or an empty string if none are left. A classic player at level 12 draws with
// an upper bound of 3, given at least three buttons. The lower bound of 1 keeps the range from
// being empty when GetRoomValue is 0 or -1.
std::string ScrollSystem4LevelUnlock::GetAUnlockedRoom() {
    std::vector<engine::Button*> present;
    for (auto& b : levels)
        if (engine::Button* button = b.get()) present.push_back(button);
    if (present.empty()) return {};
    // Drawn among the buttons there are, however far the player's level reaches.
    const int upTo = std::clamp(GetRoomValue(), 1, static_cast<int>(present.size()));
    const int r = engine::Random::Range(0, upTo);
    return present[static_cast<std::size_t>(r)]->object().name;
}

// A name without a picture falls back to the first one. The same 0 comes back for an empty list,
// so callers must check for that themselves.
int ScrollSystem4LevelUnlock::getSpriteNamedAs(const std::string& spriteName) const {
    const std::size_t at = legacy::PicturePosition(btnSprits, spriteName);
    return at < btnSprits.size() ? static_cast<int>(at) : 0;
}

// Unlike getSpriteNamedAs this has no fallback: the position is returned as found, so compare it
// with the list's size before indexing.
int ScrollSystem4LevelUnlock::getSpriteNamedAsFromThisArray(const std::vector<std::string>& backgroundSprites,
                                                            const std::string& spriteName) {
    return static_cast<int>(legacy::PicturePosition(backgroundSprites, spriteName));
}
