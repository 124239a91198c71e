// The collections map: positions, the panel ring, entry focus, taps, node looks, the marker's jump, the
// craft of a milestone and the tooltips.
#include <algorithm>
#include <variant>

#include "collections/CloudsContainerScript.h"
#include "collections/CollectionCirclePanelScript.h"
#include "collections/CollectionMilestonesNodesScript.h"
#include "collections/CollectionNodeRewardScript.h"
#include "collections/CollectionNodeScript.h"
#include "collections/CollectionsContainerScript.h"
#include "collections/CollectionsFixture.h"
#include "collections/CollectionsMapLayout.h"
#include "collections/PlayerMarkerScript.h"
#include "collections/PowerUpTooltipPanelScript.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "collections/TooltipPanelScript.h"
#include "core/CurrenciesManager.h"
#include "core/PlayerSaveKeys.h"
#include "platform/animation.h"
#include "platform/json.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/PowerUpsDataManager.h"

namespace {

// About 8.3 ms, fine enough that checks at 0.6 s and 0.66 s fall on different sides of a 0.65 s
// event.
constexpr float kMapFrame = 1.0f / 120.0f;

// Tests follow a fixed order: define the collections, optionally `Hold` some progress, then
// `BuildMap`. `Define` must come first because it creates the progress manager that `Hold` uses.
// Progress changed after a map is built is tested by destroying the canvas and building another
// map.
class CollectionsMap : public CollectionsFixture {
  protected:
    CraftingMaterialsManager* materials = nullptr;
    CurrenciesManager* wallet = nullptr;
    PowerUpsDataManager* powerUps = nullptr;
    ScrollableCollectionsPanelScript* map = nullptr;
    engine::ScreenObject* canvas = nullptr;
    // Filled by the map callbacks in call order. They outlive a rebuilt map, so a test that builds
    // several maps clears what it compares.
    std::vector<std::string> unlockedCallbacks, completedCallbacks;
    std::vector<std::tuple<std::string, int, int>> milestoneClicks;

    void SetUp() override {
        CollectionsFixture::SetUp();
        materials = Add<CraftingMaterialsManager>("CraftingMaterialsManager");
        wallet = Add<CurrenciesManager>("CurrenciesManager");
        powerUps = Add<PowerUpsDataManager>("PowerUpsDataManager");
        engine.Step(kMapFrame);
        // Difficulty 1 costs 3 common materials.
        materials->piecesDifficultyData.difficulty = {{1, "easy", 3, 0, 0, 0, 0}};
    }
    // Writes the stored record and passes the same data to the progress manager, so both agree
    // before a map reads them. It replaces earlier progress completely.
    void Hold(std::vector<CollectionsProgress> list) {
        store->collectionsProgressData.info.collections_progress = std::move(list);
        progress->UpdateProgressData(store->collectionsProgressData);
    }
    // The first stars of collections 1 to 4 won, so collection 5 is the current one.
    std::vector<CollectionsProgress> FirstFourStarred() {
        // Piece numbers run three to a level: 1 to 3, 4 to 6, 7 to 9. Collection 1 starts at level
        // 3 and collection 2 at level 2, so their first stars take 7 to 9 and 4 to 6.
        return {Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4, 5, 6}), Stored("collection_3", {1, 2, 3}),
                Stored("collection_4", {1, 2, 3})};
    }
    // Padding and callbacks are set before `Init`, which arranges the row. Leaving out
    // `rowPadding` keeps the layout's own value, while 0 is a real padding. The previous `map`
    // pointer is overwritten without destroying its canvas, which is left to the caller.
    void BuildMap(float canvasWidth = 1080, std::optional<float> rowPadding = std::nullopt) {
        canvas = engine.CreateObject("LobbyCanvas");
        canvas->rect.Stretch();
        map = CollectionsMapLayout::Build(canvas, canvas, canvasWidth);
        if (rowPadding) map->collectionsContainerScript->leftPadding = *rowPadding;
        map->SetOnCollectionUnlockedCallback([this](const std::string& id) { unlockedCallbacks.push_back(id); });
        map->SetOnCollectionCompletedCallback([this](const std::string& id) { completedCallbacks.push_back(id); });
        map->SetOnMilestoneClickedCallback(
            [this](const std::string& id, int level, int m) { milestoneClicks.emplace_back(id, level, m); });
        map->Init(canvasWidth);
        engine.Step(kMapFrame);  // the entry focus, one frame after Init
    }
    void Run(float seconds) {
        // The small slack absorbs rounding in the summed time, which could otherwise add a frame:
        // 0.5 s is 60 frames. A length between frames rounds up, so 0.26 s runs 32 frames, about
        // 0.267 s.
        for (float t = 0; t < seconds - 1e-4f; t += kMapFrame) engine.Step(kMapFrame);
    }
    CollectionCirclePanelScript* Panel(const std::string& id) const { return map->GetActivePanel(id); }
    // Gives null when the collection has no active panel, so a node away from the ring needs a
    // scroll first.
    CollectionNodeScript* Node(const std::string& id, int m) const {
        CollectionCirclePanelScript* p = Panel(id);
        return p ? p->nodesPanelScript->GetMilestoneNode(m) : nullptr;
    }
    // Indices are zero-based, so collection 3 is index 2. They are sorted because panels are
    // reused while scrolling and their order in the ring says nothing about their place in the
    // row.
    std::vector<int> ShownIndices() const {
        std::vector<int> shown;
        for (CollectionCirclePanelScript* p : map->collectionsContainerScript->visiblePanels)
            if (p->object().activeSelf()) shown.push_back(p->panelIndex);
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    // Hidden panels stay in the ring for reuse, so shown and hidden together make up the ring
    // size.
    int HiddenPanels() const {
        int hidden = 0;
        for (CollectionCirclePanelScript* p : map->collectionsContainerScript->visiblePanels)
            hidden += !p->object().activeSelf();
        return hidden;
    }
    // Matches derived types too, so asking for `MapTooltipScript` finds the various kinds of
    // tooltip. Objects already marked for destruction are skipped, as they remain children until
    // the engine removes them. The order is that of the children, which puts the newest last.
    template <class T>
    std::vector<T*> Tooltips() const {
        std::vector<T*> found;
        for (auto& c : map->contentParent->children())
            if (auto* t = c->GetComponent<T>(); t && !c->IsDestroyPending()) found.push_back(t);
        return found;
    }
    // The content moves left as the map scrolls right, so positions further along give more
    // negative values.
    float ContentX() const { return map->contentParent->rect.anchoredPosition.x; }
    bool MapTakesTaps() const { return map->canvasGroup->interactable; }
};

TEST_F(CollectionsMap, PositionsOnTheReferenceCanvas) {
    DefineCollections(5);
    // The row's padding is forced to 0, while the map still derives its own padding of 959 from
    // the canvas width. The two are separate values.
    BuildMap(2533, 0.0f);
    EXPECT_FLOAT_EQ(map->leftPadding, 959);
    EXPECT_FLOAT_EQ(map->GetMarkerPosition("collection_3", 2), 4430);
    // The clouds stand 50 past the marker at the same milestone.
    EXPECT_FLOAT_EQ(map->GetCloudsPosition("collection_3", 2), 4480);
    EXPECT_FLOAT_EQ(map->GetCameraFocusPosition("collection_3", 2), -3221);
    // Focusing puts the given position one panel width from the content's left edge: 1265 - 4430 =
    // -3165.
    map->collectionsContainerScript->FocusCollection(4430);
    EXPECT_FLOAT_EQ(ContentX(), -3165);
    bool done = false;
    // The scroll is still running at 0.5 s and finished by 1.05 s. Taps stay blocked throughout,
    // and the callback comes once the content is in place.
    map->FocusTutorialCollections(2, [&] { done = true; });
    EXPECT_FALSE(MapTakesTaps());
    Run(0.5f);
    EXPECT_FALSE(done);
    Run(0.55f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(ContentX(), -1915);
    EXPECT_TRUE(MapTakesTaps());
}

TEST_F(CollectionsMap, TheMarkerFormulaLandsOnTheNodesOfTheLobbyLayout) {
    DefineCollections(5);
    BuildMap();
    for (int m = 1; m <= 3; ++m) {
        // The marker and the node have different parents, so their anchored positions can't be
        // compared directly. World rectangles put both in one space.
        const engine::Rect node = engine.WorldRect(*Node("collection_1", m)->objectPtr());
        map->playerMarkerScript->object().rect.anchoredPosition.x = map->GetMarkerPosition("collection_1", m);
        const engine::Rect marker = engine.WorldRect(map->playerMarkerScript->object());
        EXPECT_NEAR(marker.Center().x, node.Center().x, 0.01f) << "milestone " << m;
    }
}

TEST_F(CollectionsMap, RingSizeAndScrollIndex) {
    // A view of 1000, narrower than one panel, still gets four panels. A view of 5000, just under
    // four panel widths, gets five.
    EXPECT_EQ(CollectionsContainerScript::RingSize(1000, 1265), 4);
    EXPECT_EQ(CollectionsContainerScript::RingSize(5000, 1265), 5);
    EXPECT_EQ(CollectionsContainerScript::ScrollIndex(0.625f, 4), 2);  // 2.5 to the even neighbour
    EXPECT_EQ(CollectionsContainerScript::ScrollIndex(0.875f, 4), 4);  // 3.5 likewise
    EXPECT_EQ(CollectionsContainerScript::ScrollIndex(0.95f, 10), 10);
    // The position gives 0, which is raised to 1, since the index counts collections from one.
    EXPECT_EQ(CollectionsContainerScript::ScrollIndex(0.0f, 10), 1);
    EXPECT_EQ(CollectionsContainerScript::ScrollIndex(0.5f, 0), 0);  // no collections: no clamp
    DefineCollections(3);
    BuildMap();
    // The ring never holds more panels than there are collections, so three collections stay below
    // the usual four.
    EXPECT_EQ(map->collectionsContainerScript->visiblePanels.size(), 3u);
}

TEST_F(CollectionsMap, TheRingShowsTheCollectionsAroundTheScrollPosition) {
    DefineCollections(10);
    BuildMap();
    auto* row = map->collectionsContainerScript;
    ASSERT_EQ(row->visiblePanels.size(), 4u);
    // 0.05 of 10 collections is 0.5, which rounds to 0 and is raised to 1.
    row->scrollRect->SetHorizontalNormalizedPosition(0.05f);
    EXPECT_EQ(row->currentVisiblePanelIndex, -1) << "index 1 right after start leaves the ring as Init arranged it";
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3}));
    struct Case {
        float position;
        std::vector<int> shown;
        int hidden;
    } cases[] = {{0.45f, {2, 3, 4, 5}, 0}, {0.55f, {4, 5, 6, 7}, 0}, {0.95f, {8, 9}, 2}, {0.45f, {2, 3, 4, 5}, 0}};
    for (const Case& c : cases) {
        row->scrollRect->SetHorizontalNormalizedPosition(c.position);
        EXPECT_EQ(ShownIndices(), c.shown) << c.position;
        EXPECT_EQ(HiddenPanels(), c.hidden) << c.position;
    }
    // Each shown panel stands at W x d - Pc in the row.
    for (CollectionCirclePanelScript* p : row->visiblePanels) {
        // A hidden panel may keep an old index and position, so only shown ones are compared.
        if (!p->object().activeSelf()) continue;
        EXPECT_FLOAT_EQ(p->GetPosition(), row->panelWidth * static_cast<float>(p->panelIndex) - row->leftPadding);
    }
}

TEST_F(CollectionsMap, ConfiguringAPanelWithItsOwnCollectionChangesNothing) {
    DefineCollections(3);
    BuildMap();
    CollectionCirclePanelScript* p = Panel("collection_2");
    ASSERT_NE(p, nullptr);
    const std::string name = p->object().name;
    // A copy with equal content, so the panel must recognise its collection by value and not by
    // the record's address.
    CollectionCirclePanelData same = map->panelsData[1];
    // The different index 7 would show in `panelIndex` if the panel were configured again.
    p->ConfigureCell(same, 7);
    EXPECT_EQ(p->panelIndex, 1);
    EXPECT_EQ(p->object().name, name);
}

TEST_F(CollectionsMap, EntryFocusPlacesMarkerCameraAndClouds) {
    DefineCollections(5);
    struct Case {
        std::vector<int> fifth;
        bool allComplete;
        std::string collection;
        int milestone;
        float height;
        int clouds;
    } cases[] = {
        {{1, 2}, false, "collection_5", 3, 115, 3},
        {{}, false, "collection_5", 1, 105, 2},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, true, "collection_5", 3, 105, 3},
    };
    for (const Case& c : cases) {
        // The earlier collections are replaced first when the case is complete. Collection 5 is
        // added afterwards with the case's own pieces.
        auto list = FirstFourStarred();
        if (c.allComplete)
            for (auto& entry : list) entry = Stored(entry.collection_id, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        list.push_back(Stored("collection_5", c.fifth));
        Hold(list);
        // There is no canvas on the first round. Later rounds drop the old map so that `Init` runs
        // its entry focus on the new progress.
        if (canvas) canvas->Destroy();
        BuildMap();
        EXPECT_EQ(map->FocusedCollectionId(), c.collection);
        const engine::Vec2 marker = map->playerMarkerScript->object().rect.anchoredPosition;
        // The piece count printed on failure (2, 0 or 9) tells which case failed.
        EXPECT_FLOAT_EQ(marker.x, map->GetMarkerPosition(c.collection, c.milestone)) << c.fifth.size();
        EXPECT_FLOAT_EQ(marker.y, c.height) << c.fifth.size();
        // The entry focus uses the same rule as `FocusCollection`: panel width minus marker
        // position.
        EXPECT_FLOAT_EQ(ContentX(), map->collectionsContainerScript->panelWidth - marker.x);
        EXPECT_FLOAT_EQ(map->cloudsContainerScript->object().rect.anchoredPosition.x,
                        map->GetCloudsPosition(c.collection, c.clouds));
        EXPECT_NE(Panel(c.collection), nullptr) << "the focused collection's panel is on the ring";
    }
}

TEST_F(CollectionsMap, StarPlacesOpenTheirTooltipsByLevelAndCompletion) {
    DefineCollections(5);
    auto list = FirstFourStarred();
    // Three pieces win the bronze star and the fourth belongs to level 2, so silver is the next
    // star to win.
    list[3] = Stored("collection_4", {1, 2, 3, 4});  // level 2
    list.push_back(Stored("collection_5", {}));
    Hold(list);
    BuildMap();
    // Entry focus is on collection 5. Position 0.7 of 5 gives 3.5, rounded to 4, so panels 2 to 4
    // are shown and collection 4, at index 3, is surely on the ring.
    map->collectionsContainerScript->scrollRect->SetHorizontalNormalizedPosition(0.7f);
    CollectionCirclePanelScript* fourth = Panel("collection_4");
    ASSERT_NE(fourth, nullptr);
    fourth->OnPanelStarClicked(1);
    EXPECT_TRUE(Tooltips<MapTooltipScript>().empty()) << "the bronze star is won already";
    fourth->OnPanelStarClicked(2);
    ASSERT_EQ(Tooltips<TooltipPanelScript>().size(), 1u);
    EXPECT_EQ(Tooltips<TooltipPanelScript>()[0]->messageText->text, TooltipPanelScript::SILVER_STAR_MESSAGE);
    const engine::Vec2 at = Tooltips<TooltipPanelScript>()[0]->object().rect.anchoredPosition;
    // 307.5 leads from the panel's position to the circle's centre. The second of three stars
    // stands there, so no further offset is added.
    EXPECT_FLOAT_EQ(at.x, fourth->GetPosition() + 307.5f + map->leftPadding);
    EXPECT_FLOAT_EQ(at.y, 175);
    fourth->OnPanelStarClicked(3);
    EXPECT_EQ(Tooltips<GoldStarTooltipPanelScript>().size(), 1u) << "the collection awards a power-up";

    // Collection 2 is now complete, so a tap on its star opens the power-up's details instead of a
    // hint on how to win the star.
    Hold({Stored("collection_1", {7, 8, 9}), Stored("collection_2", {1, 2, 3, 4, 5, 6, 7, 8, 9})});
    canvas->Destroy();
    BuildMap();
    CollectionCirclePanelScript* second = Panel("collection_2");
    ASSERT_NE(second, nullptr);
    second->OnPanelStarClicked(1);
    auto details = Tooltips<PowerUpTooltipPanelScript>();
    ASSERT_EQ(details.size(), 1u);
    // The gold star tooltip is a kind of power-up tooltip and would be found by the same search,
    // so the cast proves that the plain one was opened.
    EXPECT_EQ(dynamic_cast<GoldStarTooltipPanelScript*>(details[0]), nullptr);
    EXPECT_FLOAT_EQ(details[0]->object().rect.anchoredPosition.y, 175) << "collection 2 takes star place 2";
}

TEST_F(CollectionsMap, TheGoldStarTooltipSitsOnTheStarOfAPanelWithFewerStars) {
    DefineCollections(5);
    Hold({Stored("collection_1", {}), Stored("collection_2", {})});
    BuildMap();
    struct Case {
        const char* collection;
        int star;
        float across;  // the star's place from the circle's centre
    };
    // A single star stands at the centre, and two stars stand 55 to either side. These are the
    // places `SetStarsCount` gives, so a tooltip with a fixed offset for three stars would miss
    // them.
    for (Case c : {Case{"collection_1", 3, 0}, Case{"collection_2", 2, -55}, Case{"collection_2", 3, 55}}) {
        CollectionCirclePanelScript* panel = Panel(c.collection);
        ASSERT_NE(panel, nullptr) << c.collection;
        panel->OnPanelStarClicked(c.star);
        auto tips = Tooltips<MapTooltipScript>();
        ASSERT_FALSE(tips.empty()) << c.collection << " " << c.star;
        const engine::Vec2 at = tips.back()->object().rect.anchoredPosition;
        EXPECT_FLOAT_EQ(at.x, panel->GetPosition() + 307.5f + c.across + map->leftPadding) << c.collection << c.star;
        // Tooltips are removed between cases, and the step lets their destruction finish, so the
        // last tooltip found belongs to the current star.
        for (MapTooltipScript* tip : tips) tip->object().Destroy();
        engine.Step(0.016f);
    }
}

TEST_F(CollectionsMap, MilestoneTapsAndTheTutorialHook) {
    DefineCollections(5);
    auto list = FirstFourStarred();
    list.push_back(Stored("collection_5", {}));
    Hold(list);
    BuildMap();
    int tutorial = 0;
    // With `false` the hook waits for a tap on an open milestone, and a locked one leaves it
    // armed.
    map->SetTutorialClickCallback([&] { ++tutorial; }, false);
    map->OnMilestoneNodeClicked("collection_5", 1, 2);  // locked: a tooltip, the callback stays armed
    EXPECT_EQ(Tooltips<TooltipPanelScript>().size(), 1u);
    EXPECT_EQ(Tooltips<TooltipPanelScript>()[0]->messageText->text, "Complete previous milestone to unlock");
    EXPECT_EQ(tutorial, 0);
    map->OnMilestoneNodeClicked("collection_5", 1, 1);
    EXPECT_EQ(milestoneClicks, (std::vector<std::tuple<std::string, int, int>>{{"collection_5", 1, 1}}));
    EXPECT_EQ(tutorial, 1);
    map->OnMilestoneNodeClicked("collection_5", 1, 1);
    EXPECT_EQ(tutorial, 1) << "one-shot";

    // With `true` a tap on a locked node also fires the hook, and it takes the place of the usual
    // tooltip.
    map->SetTutorialClickCallback([&] { ++tutorial; }, true);
    map->OnMilestoneNodeClicked("collection_5", 1, 3);  // locked, but the locked hook takes any node
    EXPECT_EQ(tutorial, 2);
    // This is still the tooltip from the first locked tap.
    EXPECT_EQ(Tooltips<TooltipPanelScript>().size(), 1u);
    // Both taps on milestone 1 were reported, with or without the hook. The tap on locked
    // milestone 3 adds none.
    EXPECT_EQ(milestoneClicks.size(), 2u);
    EXPECT_FALSE(map->tutorialClickCallbackActive);
    EXPECT_FALSE(map->tutorialButtonCallbackLocked);
}

TEST_F(CollectionsMap, TheTutorialLockOutlivesACraftsEnd) {
    DefineCollections(5);
    BuildMap();
    // The two locks are held separately. Releasing the animation lock must not open the map while
    // the tutorial still holds its own, and taps and scrolling return together once neither is
    // left.
    map->SetTutorialScrollLocked(true);
    map->LockInput(ScrollableCollectionsPanelScript::LOCK_ANIMATION);
    map->UnlockInput(ScrollableCollectionsPanelScript::LOCK_ANIMATION);
    EXPECT_FALSE(MapTakesTaps());
    EXPECT_FALSE(map->scrollRect->enabled());
    map->SetTutorialScrollLocked(false);
    EXPECT_TRUE(MapTakesTaps());
    EXPECT_TRUE(map->scrollRect->enabled());
}

TEST_F(CollectionsMap, StarsCountLaysOutThePlaces) {
    DefineCollections(3);
    BuildMap();
    CollectionCirclePanelScript* p = Panel("collection_3");
    ASSERT_NE(p, nullptr);
    struct Case {
        int count;
        bool shown[3];
        engine::Vec2 third;
        float rotation;
        engine::Vec2 reward;
    } cases[] = {{3, {true, true, true}, {110, -17}, 0, {160, -31}},
                 {2, {false, true, true}, {55, 0}, 7, {115, -14}},
                 {1, {false, false, true}, {0, 5}, 15, {60, -14}},
                 {4, {false, false, true}, {0, 5}, 15, {60, -14}}};  // any other count changes nothing
    for (const Case& c : cases) {
        p->SetStarsCount(c.count);
        EXPECT_EQ(p->starTransform1->activeSelf(), c.shown[0]) << c.count;
        EXPECT_EQ(p->starTransform2->activeSelf(), c.shown[1]) << c.count;
        EXPECT_EQ(p->starTransform3->activeSelf(), c.shown[2]) << c.count;
        EXPECT_EQ(p->starTransform3->rect.anchoredPosition, c.third) << c.count;
        EXPECT_FLOAT_EQ(p->starTransform3->rect.rotation, c.rotation) << c.count;
        EXPECT_EQ(p->rewardTransform->rect.anchoredPosition, c.reward) << c.count;
    }
}

TEST_F(CollectionsMap, NodePartsPerState) {
    DefineCollections(3);
    BuildMap();
    CollectionNodeScript* node = Node("collection_3", 1);
    ASSERT_NE(node, nullptr);
    auto shown = [](engine::ScreenObject* o) { return o->activeSelf(); };
    // One row for each node state: locked, unlocked, craftable, crafted. The flags name the parts
    // that must show, and `clip` is the reward icon's animation.
    struct Case {
        int state;
        bool locked, unlocked, crafted, marker, shadow, craft, open, button, reward;
        const char* clip;
    } cases[] = {
        {1, true, false, false, true, false, false, false, false, true, "idle"},
        {2, false, true, false, false, false, false, true, false, true, "idle"},
        {3, false, false, false, false, false, true, false, true, true, "active"},
        {4, false, false, true, false, true, false, false, false, false, "active"},  // the icon keeps its clip
    };
    for (const Case& c : cases) {
        node->Init(1, c.state, MilestoneReward{1, "coins", 10, 1}, "");
        // A node gets to the crafted state from the craftable one, so that change is repeated
        // here. The step between them removes the icon that the earlier `Init` replaced.
        if (c.state == 4) {
            node->Init(1, 3, MilestoneReward{1, "coins", 10, 1}, "");
            engine.Step(kMapFrame);  // the replaced icon goes at the frame's end
            node->Init(1, 4, MilestoneReward{1, "coins", 10, 1}, "");
        }
        EXPECT_EQ(shown(node->lockedImage->objectPtr()), c.locked) << c.state;
        EXPECT_EQ(shown(node->unlockedImage->objectPtr()), c.unlocked) << c.state;
        EXPECT_EQ(shown(node->craftedImage->objectPtr()), c.crafted) << c.state;
        EXPECT_EQ(shown(node->rewardMarker->objectPtr()), c.marker) << c.state;
        EXPECT_EQ(shown(node->craftedShadow), c.shadow) << c.state;
        EXPECT_EQ(shown(node->craftPanel), c.craft) << c.state;
        EXPECT_EQ(shown(node->openPanel), c.open) << c.state;
        EXPECT_EQ(shown(node->craftButton), c.button) << c.state;
        EXPECT_EQ(shown(node->rewardPanel), c.reward) << c.state;
        EXPECT_FALSE(shown(node->buttonLight->objectPtr()));
        ASSERT_NE(node->rewardScript, nullptr);
        // The crafted state hides the reward panel and starts no clip of its own, so the clip is
        // compared for the other states.
        if (c.state != 4) {
            EXPECT_EQ(node->rewardScript->activeAnimationClip, c.clip) << c.state;
        }
    }
    node->Init(1, 2, MilestoneReward{1, "mystery", 10, 1}, "");
    EXPECT_EQ(node->rewardScript, nullptr) << "an unknown reward type has no icon";
}

TEST_F(CollectionsMap, ARewardIconHiddenWhileSetIdleStartsIdleWhenShown) {
    DefineCollections(3);
    BuildMap();
    CollectionNodeScript* node = Node("collection_3", 1);
    ASSERT_NE(node, nullptr);
    // Craftable starts the icon on its active clip, so the later change to idle is a real one.
    node->Init(1, CollectionNodeScript::STATE_CRAFTABLE, MilestoneReward{1, "coins", 10, 1}, "");
    CollectionNodeRewardScript* icon = node->rewardScript;
    EXPECT_FLOAT_EQ(icon->lastCrossFadeSeconds, 0) << "a configured node cuts to its clip";
    node->rewardPanel->SetActive(false);
    // The icon is hidden, so the clip is noted but not played. The play count stays 0 until the
    // panel is shown again.
    icon->SetRewardIdle();
    EXPECT_EQ(icon->animator->PlayCount("idle"), 0);
    // Cleared here so that the single log line counted below comes from showing the panel. It is a
    // debug line, which the fixture switches on.
    engine::Log::ClearRecent();
    node->rewardPanel->SetActive(true);
    EXPECT_EQ(icon->animator->PlayCount("idle"), 1);
    EXPECT_EQ(LogLinesContaining("restarting animator clip"), 1);
    node->SetCraftable();
    EXPECT_EQ(icon->animator->currentState(), "active");
    EXPECT_FLOAT_EQ(icon->lastCrossFadeSeconds, 0.2f) << "materials arriving cross-fade to the active clip";
}

TEST_F(CollectionsMap, MarkerJumpsFromMilestoneToMilestone) {
    DefineCollections(3);
    BuildMap();
    PlayerMarkerScript* marker = map->playerMarkerScript;
    marker->object().rect.anchoredPosition = {1000, 205};
    marker->MoveToMilestone({1500, 105}, 0);
    struct Sample {
        float at;
        // From 205 the marker dips 15 to 190, rises to 280, drops to 90, which is 15 below its
        // target, and settles at 105. Each sample is the turning point of one phase.
        float y;
    } samples[] = {{0.1f, 190}, {0.331f, 280}, {0.818f, 90}, {0.918f, 105}};
    float t = 0;
    for (const Sample& s : samples) {
        while (t < s.at - 1e-4f) {
            // The last step is shortened to land exactly on the sample time. Whole frames would
            // miss 0.331 s by several milliseconds and read the height past the turn.
            const float step = std::min(kMapFrame, s.at - t);
            engine.Step(step);
            t += step;
        }
        EXPECT_NEAR(marker->object().rect.anchoredPosition.y, s.y, 0.5f) << s.at;
    }
    EXPECT_NEAR(marker->object().rect.anchoredPosition.x, 1500, 0.01f);
}

// Six collections, so that collection 5 has one after it to unlock and collection 6 is the last.
// The definitions are ready after `SetUp`, so tests begin with `Hold`.
class MapCraft : public CollectionsMap {
  protected:
    void SetUp() override {
        CollectionsMap::SetUp();
        std::vector<DefinitionSketch> list;
        for (int n = 1; n <= 6; ++n) {
            DefinitionSketch d{"collection_" + std::to_string(n), {}, 1};
            const int entries = n == 1 ? 3 : n == 2 ? 6 : 9;
            for (int e = 1; e <= entries; ++e) d.entries.push_back(e);
            list.push_back(d);
        }
        Define(list);
        for (auto& c : gameplay.final_collection_milestones_rewards.collections)
            for (auto& piece : c.piece) piece.reward_amount = 50;
        // `Define` has already loaded the old amounts, so the changed record is set again and the
        // data manager started anew.
        config->SetGameConfig(gameplay);
        data->Init();
    }
    // A reference into the store, so tests can both set the balance and read what a craft leaves.
    int& Common() { return store->materialsData.info.material_common; }
    // Four collections starred, collection 5 untouched, and the 3 common materials its first milestone
    // needs.
    void BuildMapWithCollection5Craftable() {
        auto list = FirstFourStarred();
        list.push_back(Stored("collection_5", {}));
        Hold(list);
        // The balance is set before the map is built, because the node takes its craftable state
        // from it during `Init`.
        Common() = 3;
        BuildMap();
    }
};

TEST_F(MapCraft, ACraftSpendsRecordsCreditsAndSavesAtOnce) {
    BuildMapWithCollection5Craftable();
    const int coins = store->nCoins;
    const int saves = settings.saves;
    ASSERT_EQ(Node("collection_5", 1)->currentState, CollectionNodeScript::STATE_CRAFTABLE);
    map->OnCraftButtonClicked("collection_5", 1, 1);
    // These checks run before any frame passes. The craft settles its results at once, 3 - 3 = 0
    // materials included, and the animation that follows only shows them.
    EXPECT_EQ(Common(), 0);
    EXPECT_EQ(progress->GetCraftedPiecesCount("collection_5"), 1);
    EXPECT_EQ(EventsNamed("piece_crafted").size(), 1u);
    EXPECT_EQ(store->nCoins, coins + 50) << "the reward is credited with the piece";
    EXPECT_EQ(Node("collection_5", 1)->currentState, CollectionNodeScript::STATE_CRAFTED);
    EXPECT_FALSE(MapTakesTaps());
    EXPECT_FALSE(map->scrollRect->enabled());
    // Saving waits for the frame, which lets the changes made by one craft share a single save.
    engine.Step(kMapFrame);
    EXPECT_EQ(settings.saves, saves + 1) << "one save holds the materials, the piece and the coins";
    EXPECT_EQ(settings.GetInt("nCoins"), coins + 50);
    // With the step above this reaches about 0.61 s, just before input returns. The next run goes
    // past 0.65 s.
    Run(0.6f);
    EXPECT_FALSE(MapTakesTaps());
    Run(0.06f);
    EXPECT_TRUE(MapTakesTaps()) << "input is back at 0.65 s";
    EXPECT_TRUE(map->scrollRect->enabled());
    EXPECT_EQ(Node("collection_5", 2)->currentState, CollectionNodeScript::STATE_LOCKED);
    Run(0.3f);
    EXPECT_EQ(Node("collection_5", 2)->currentState, CollectionNodeScript::STATE_UNLOCKED) << "node 2 opens at 0.95 s";
    EXPECT_EQ(store->nCoins, coins + 50) << "the coins fly, they are not added twice";
    // By about 2.2 s the marker and the camera have both moved on to milestone 2.
    Run(1.2f);
    EXPECT_FLOAT_EQ(map->playerMarkerScript->object().rect.anchoredPosition.x,
                    map->GetMarkerPosition("collection_5", 2));
    EXPECT_FLOAT_EQ(ContentX(), map->GetCameraFocusPosition("collection_5", 2));
    // After milestone 1 the clouds move on to milestone 2 (on entry they would stand at 3).
    EXPECT_FLOAT_EQ(map->cloudsContainerScript->object().rect.anchoredPosition.x,
                    map->GetCloudsPosition("collection_5", 2));
}

// A craft is one change: the save that holds the piece, the spent materials and the coins also holds
// their uploads as pending, so a kill after it leaves all of it to be sent at the next start.
TEST_F(MapCraft, ACraftsPieceMaterialsAndCoinsAreStoredPendingInOneSave) {
    BuildMapWithCollection5Craftable();
    const int coins = store->nCoins;
    map->OnCraftButtonClicked("collection_5", 1, 1);
    engine.Step(kMapFrame);
    // Reads what was written to settings, not the live store, because that is what a restart would
    // find.
    const auto& saved = settings.Saved();
    auto text = [&](const char* key) {
        auto it = saved.find(key);
        return it != saved.end() ? std::get<std::string>(it->second) : std::string();
    };
    const auto pending = engine::json::Parse(text(PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES));
    ASSERT_TRUE(pending && pending->is_object());
    EXPECT_EQ((*pending)["craftedPieces"],
              engine::Json::parse(R"([{"collection_id":"collection_5","piece_index":1}])"));
    // The pending change carries the new balance, 3 - 3 = 0, and not the amount spent.
    EXPECT_EQ((*pending)["materials"],
              engine::Json::parse(R"([{"material_id":"material_common","material_amount":0}])"));
    EXPECT_NE(text(PlayerSaveKeys::KEY_COLLECTIONS_DATA).find("collection_5"), std::string::npos);
    EXPECT_EQ(std::get<int>(saved.at("nCoins")), coins + 50);
    // The coins go with the score update, which the record's mark holds pending.
    EXPECT_GT(std::get<int>(saved.at(PlayerSaveKeys::KEY_LOCAL_CHANGE_COUNT)),
              settings.GetInt(PlayerSaveKeys::KEY_SCORE_UPDATE_ACKNOWLEDGED, 0));
}

TEST_F(MapCraft, TooFewMaterialsOrAClosedMilestoneDoNothing) {
    auto list = FirstFourStarred();
    list.push_back(Stored("collection_5", {}));
    Hold(list);
    BuildMap();
    // One material short of the price of 3.
    Common() = 2;
    const int coins = store->nCoins;
    const int saves = settings.saves;
    map->OnCraftButtonClicked("collection_5", 1, 1);
    // Plenty of materials now, so nothing but the closed milestone can stop the second craft.
    Common() = 9;
    map->OnCraftButtonClicked("collection_5", 1, 2);  // not unlocked yet
    EXPECT_EQ(Common(), 9);
    EXPECT_EQ(progress->GetCraftedPiecesCount("collection_5"), 0);
    EXPECT_TRUE(EventsNamed("piece_crafted").empty());
    EXPECT_EQ(store->nCoins, coins);
    EXPECT_TRUE(MapTakesTaps());
    // A save would come with the next frame, so the count is compared after one has passed.
    engine.Step(kMapFrame);
    EXPECT_EQ(settings.saves, saves);
}

TEST_F(MapCraft, TheFirstStarUnlocksTheNextCollection) {
    struct Case {
        std::vector<CollectionsProgress> held;
        std::string crafted;
        int level;
        std::string next;
        bool unlocks;
    } cases[] = {
        {{Stored("collection_1", {7, 8})}, "collection_1", 3, "collection_2", true},
        {{Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4, 5})}, "collection_2", 2, "collection_3", true},
        {[this] {
             auto l = FirstFourStarred();
             l.push_back(Stored("collection_5", {1, 2}));
             return l;
         }(),
         "collection_5", 1, "collection_6", true},
        {[this] {
             auto l = FirstFourStarred();
             l.push_back(Stored("collection_5", {1, 2, 3, 4, 5}));
             return l;
         }(),
         "collection_5", 2, "collection_6", false},
    };
    for (const Case& c : cases) {
        Hold(c.held);
        if (canvas) canvas->Destroy();
        // Cleared before the new map is built, so a callback from an earlier case can't pass for
        // this one.
        unlockedCallbacks.clear();
        BuildMap();
        Common() = 3;
        map->OnCraftButtonClicked(c.crafted, c.level, 3);
        // Analytics accumulate over the cases, so the case's index plus one is the expected count:
        // 1 after the first, 4 after the last.
        ASSERT_EQ(EventsNamed("piece_crafted").size(), &c - cases + 1u) << c.crafted;
        Run(0.65f + 4.2f + 0.1f);  // the coins, the star (with a power-up at most), then what follows
        const auto& records = map->panelsData;
        const auto next =
            std::find_if(records.begin(), records.end(), [&](auto& r) { return r.collectionId == c.next; });
        ASSERT_NE(next, records.end());
        // The fourth case skips this check, as its collection was unlocked by an earlier star.
        if (c.unlocks) {
            EXPECT_TRUE(next->unlockedCollection) << c.crafted << " level " << c.level;
        }
        // The record changes first and the callback follows within this time, after the unlock has
        // been shown.
        Run(1.3f);
        EXPECT_EQ(unlockedCallbacks, c.unlocks ? std::vector<std::string>{c.next} : std::vector<std::string>{})
            << c.crafted;
    }
}

TEST_F(MapCraft, TheLastCollectionsFirstStarUnlocksNothing) {
    std::vector<CollectionsProgress> list = FirstFourStarred();
    list.push_back(Stored("collection_5", {1, 2, 3}));
    list.push_back(Stored("collection_6", {1, 2}));
    Hold(list);
    BuildMap();
    Common() = 3;
    map->OnCraftButtonClicked("collection_6", 1, 3);
    // Longer than the coins, the star and a following unlock would take together, so a late
    // callback would be caught.
    Run(7);
    EXPECT_TRUE(unlockedCallbacks.empty());
    EXPECT_EQ(Panel("collection_6")->collectionLevel, 2) << "the level still changes";
    EXPECT_TRUE(MapTakesTaps());
}

TEST_F(MapCraft, CollectionOnesGoldStarUnlocksItsPowerUpAndCompletesIt) {
    Hold({Stored("collection_1", {7, 8})});
    BuildMap();
    Common() = 3;
    map->OnCraftButtonClicked("collection_1", 3, 3);
    // Just past the 0.65 s when input returns. The power-up is already unlocked and waiting to be
    // submitted, though the star is still on its way.
    Run(0.7f);
    const auto& unlocked = powerUps->unlockedPowerUpsIds;
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "bees_powerup"), unlocked.end());
    EXPECT_TRUE(powerUps->unlockedPowerUpsSubmitPending);
    EXPECT_TRUE(completedCallbacks.empty()) << "completion follows the star";
    // The star takes 2.35 s, or 4.2 s with the power-up's card (this catalogue has no entry for it).
    for (float t = 0; t < 4.3f && completedCallbacks.empty(); t += kMapFrame) engine.Step(kMapFrame);
    EXPECT_EQ(completedCallbacks, std::vector<std::string>{"collection_1"});
    EXPECT_TRUE(map->panelsData[0].completedCollection);
    EXPECT_TRUE(map->panelsData[1].unlockedCollection);
    EXPECT_TRUE(Panel("collection_2")->playButton->object().activeSelf());
    EXPECT_TRUE(unlockedCallbacks.empty());
    Run(1.3f);
    EXPECT_EQ(unlockedCallbacks, std::vector<std::string>{"collection_2"});
}

TEST_F(MapCraft, ADragMidCraftRebindsNothingTheCraftHolds) {
    auto list = FirstFourStarred();
    list.push_back(Stored("collection_5", {}));
    Hold(list);
    BuildMap();
    Common() = 3;
    CollectionCirclePanelScript* panel = Panel("collection_5");
    ASSERT_NE(panel, nullptr);
    map->OnCraftButtonClicked("collection_5", 1, 1);
    Run(0.1f);
    // Taken after the craft has begun, so the comparison shows what the drag adds.
    const float before = ContentX();
    const engine::Vec2 centre = engine.WorldRect(map->scrollRect->object()).Center();
    engine.PostTouch({1, centre, engine::TouchPhase::Began});
    engine.Step(kMapFrame);
    // Ten moves of 200 drag the finger 2000 to the left, enough to rebind panels if the view
    // followed. The gesture ends about 0.2 s into the craft, well before input returns.
    for (int i = 1; i <= 10; ++i) {
        engine.PostTouch({1, centre + engine::Vec2{-200.0f * static_cast<float>(i), 0}, engine::TouchPhase::Moved});
        engine.Step(kMapFrame);
    }
    engine.PostTouch({1, centre + engine::Vec2{-2000, 0}, engine::TouchPhase::Ended});
    engine.Step(kMapFrame);
    EXPECT_NEAR(ContentX(), before, 50) << "the scroll view holds still during the craft";
    // Goes past 0.95 s, when node 2 opens. The panel pointer taken before the craft must still
    // stand for collection 5.
    Run(1.0f);
    EXPECT_EQ(panel->collectionId, "collection_5");
    EXPECT_EQ(Node("collection_5", 2)->currentState, CollectionNodeScript::STATE_UNLOCKED);
}

TEST_F(CollectionsMap, TooltipsFadeInStayAndCloseOnTheNextTouch) {
    DefineCollections(3);
    BuildMap();
    CollectionCirclePanelScript* p = Panel("collection_1");
    ASSERT_NE(p, nullptr);
    // A real tap through the engine, not a direct call, so the touch that opens the tooltip also
    // passes the code that closes tooltips.
    ASSERT_TRUE(engine.PostTap(p->starTransform3));  // the tap that opens it does not close it
    engine.Step(kMapFrame);
    ASSERT_EQ(Tooltips<MapTooltipScript>().size(), 1u);
    MapTooltipScript* tooltip = Tooltips<MapTooltipScript>()[0];
    // The token tells whether the object still exists without touching `tooltip`, which dangles
    // once the object is gone.
    engine::WeakToken alive = tooltip->object().Token();
    auto* group = tooltip->object().GetComponent<engine::CanvasGroup>();
    Run(0.26f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // No time limit closes the tooltip: it is still there after 30 s without a touch.
    Run(30);
    EXPECT_FALSE(alive.expired());
    EXPECT_FALSE(tooltip->destroyed);
    // A touch far from the tooltip closes it as well. `destroyed` is set on that frame, while the
    // object lives on for a short time, so the flag can still be read.
    engine.PostTouch({3, {10, 10}, engine::TouchPhase::Began});
    engine.Step(kMapFrame);
    EXPECT_TRUE(tooltip->destroyed);
    // The same finger moving on must not disturb the closing, which is over within 0.3 s.
    engine.PostTouch({3, {10, 10}, engine::TouchPhase::Moved});
    engine.Step(kMapFrame);
    Run(0.3f);
    EXPECT_TRUE(alive.expired());
}

TEST_F(CollectionsMap, APowerUpTooltipShowsTheCatalogueEntry) {
    DefineCollections(3);
    BuildMap();
    PowerUpsData catalogue;
    PowerUpsData::PowerUpData bees;
    bees.name = "Bees";
    bees.rarity = "rare";
    bees.description = "Daubs around";
    bees.activation_name = "Tap";
    // Taken from the same id the definitions use, so the tooltip's lookup by type finds this
    // entry.
    bees.powerup_enum = PowerUpsDataManager::GetPowerUpType("bees_powerup");
    catalogue.powerups.push_back(bees);
    // The manager gets a pointer to a local object, so it is set back to null at the end, before
    // the catalogue goes out of scope.
    powerUps->powerUpsData = &catalogue;
    // Built straight from the template, without a star tap, so the texts and the position depend
    // on `Init` alone.
    engine::ScreenObject* o = map->contentParent->Instantiate(CollectionsMapLayout::GoldStarTooltipTemplate(), "T");
    auto* t = o->GetComponent<GoldStarTooltipPanelScript>();
    t->Init(bees.powerup_enum, {10, 20});
    EXPECT_EQ(
        t->starText->text,
        "Craft the <b><color=#f7c93e>3 gold milestones</color></b><br>to get the <b><color=#f7c93e>gold star</color>");
    EXPECT_EQ(t->powerUpNameText->text, "Bees");
    EXPECT_EQ(t->powerUpCategoryText->text, "rare");
    EXPECT_EQ(t->powerUpEffectText->text, "<b>Effect:</b> Daubs around");
    EXPECT_EQ(t->powerUpActivationText->text, "<b>Activation:</b> Tap");
    // This entry sets no deactivation or cooldown, so just the fixed words around those values are
    // compared.
    EXPECT_TRUE(t->powerUpDeactivationText->text.starts_with("<b>Deactivation:</b> "));
    EXPECT_TRUE(t->powerUpCooldownText->text.ends_with(" seconds"));
    EXPECT_EQ(o->rect.anchoredPosition, (engine::Vec2{10, 20}));
    powerUps->powerUpsData = nullptr;
}

}  // namespace
