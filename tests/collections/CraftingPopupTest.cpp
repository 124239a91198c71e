// The crafting popup and its pooled list of collection rows, the milestone popup, the materials tab, and
// the collection selector and completed popup.
#include <climits>
#include <cmath>

#include "collections/CraftingPopupFixture.h"

namespace {

using CraftingPopup = CraftingPopupFixture;
using Row = CraftingPopupFixture::Row;
constexpr float kPopupFrame = CraftingPopupFixture::kFrame;

TEST_F(CraftingPopup, TheWindowOfRowsAndTheContentHeight) {
    // Three rows of 300 fit in 900; the pool holds three more than that.
    EXPECT_EQ(RecyclableScrollViewPanel::VisiblePanelCount(900, 300), 6);
    // The scroll position is 1 at the top and 0 at the bottom, so a smaller position starts later:
    // 0.55 gives 2 and 0.45 gives 4. At 0 the window starts at 8 of 10, with fewer than six
    // records left from there.
    struct Case {
        float position;
        int start;
    } cases[] = {{0.5f, 3}, {0.45f, 4}, {0.55f, 2}, {0, 8}, {1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RecyclableScrollViewPanel::WindowStart(c.position, 10), c.start) << c.position;
    EXPECT_EQ(RecyclableScrollViewPanel::FirstVisible(0.5f, 0), 0) << "no records, no range to clamp to";

    DefineCollections(10);
    // One count below the pool size of six and one above it, since the pool is cut to the records
    // when they are few.
    for (int records : {4, 10}) {
        engine::ScreenObject* root = engine.CreateObject("List");
        root->rect.sizeDelta = {960, 900};
        auto* scroll = root->AddComponent<engine::ScrollRect>();
        engine::ScreenObject* content = root->AddChild("Content");
        content->rect.anchorMin = {0, 1};
        content->rect.anchorMax = {1, 1};
        content->rect.pivot = {0.5f, 1};
        scroll->content = content;
        auto* list = root->AddComponent<RecyclableScrollViewPanel>();
        list->scrollRect = scroll;
        list->contentTransform = content;
        list->panelTemplate = CraftingPopupTemplates::CraftingRow();
        list->panelHeight = 300;
        std::vector<CollectionPanelData> records_(static_cast<std::size_t>(records));
        // The vector counts from 0 while ids and panel indexes count from 1, hence the shifts by
        // one here and below.
        for (int i = 0; i < records; ++i)
            records_[static_cast<std::size_t>(i)].collectionId = "collection_" + std::to_string(i + 1);
        list->Init(records_);
        // The wanted count stays six for either list, but four records get just four panels.
        EXPECT_EQ(list->visiblePanelCount, 6);
        EXPECT_EQ(static_cast<int>(list->visiblePanels.size()), std::min(records, 6));
        if (records == 4) {
            // Four rows of 300 take 1200; the content is 152 higher than the rows alone.
            EXPECT_FLOAT_EQ(list->contentHeight, 1352);
        } else {
            // Record 3 has two rows above it, so the content moves by 2 x 300 = 600.
            list->ScrollToPanel(3);
            EXPECT_EQ(content->rect.anchoredPosition, (engine::Vec2{0, 600}));
            // Rebinding a row to the index it shows leaves it as it is.
            Row* first = list->visiblePanels.front();
            const int index = first->panelIndex;
            records_[static_cast<std::size_t>(index - 1)].collectionName = "Renamed";
            first->ConfigureCell(records_[static_cast<std::size_t>(index - 1)], index);
            EXPECT_NE(TextOf(first->collectionNameText), "RENAMED");
        }
        // Destroying the list and stepping a frame clears it away before the next pass builds
        // another under the same name.
        root->Destroy();
        engine.Step(kPopupFrame);
    }
}

TEST_F(CraftingPopup, RowsShowLockedAndOpenCollections) {
    DefineCollections(6);
    FirstFourStarred();
    Name(5, "Harbor");
    // Takes the place of the list set just above: collection 4 now has three pieces with a gap at
    // 3, and collection 5 has none.
    Hold({Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4, 5, 6}), Stored("collection_3", {1, 2, 3}),
          Stored("collection_4", {1, 2, 4})});
    // Far more than the 3 commons a piece costs, so a disabled craft button below cannot come from
    // a shortage.
    store->materialsData.info.material_common = 50;
    Open();
    // Collection 4 holds {1, 2, 4}: the lowest missing piece is selected.
    Row* open = RowOf("collection_4");
    ASSERT_NE(open, nullptr);
    // Pieces 1 and 2 are held and 3 is not, so 3 is picked although the later piece 4 is held.
    EXPECT_EQ(open->selectedPieceIndex, 3);
    EXPECT_EQ(TextOf(open->collectionProgressText), "Collected pieces 3/9");
    EXPECT_TRUE(open->craftButton->interactable);
    // Children count from 0 and pieces from 1: child 3 is the held piece 4, and child 2 is the
    // missing piece 3, which carries the selection mark instead.
    EXPECT_TRUE(Shown(open->unlockedPiecesParent->child(3)));
    EXPECT_FALSE(Shown(open->unlockedPiecesParent->child(2)));
    EXPECT_TRUE(Shown(open->selectedPiecesParent->child(2)));
    // Collection 6 after Harbor is locked: piece 1's needs, no craft, taps ignored.
    ShowRow(6);
    Row* locked = RowOf("collection_6");
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->collectionLocked);
    // The title names the collection before this one, number 5, which was renamed before the popup
    // opened.
    EXPECT_EQ(TextOf(locked->craftingTitle), "Complete Harbor to unlock");
    EXPECT_EQ(TextOf(locked->collectionProgressText), "Collected pieces 0/9");
    EXPECT_TRUE(Shown(locked->lockedCollectionIcon));
    EXPECT_EQ(CounterText(locked->materialsCounter[0], "amount/required"), "3");
    EXPECT_FALSE(locked->craftButton->interactable) << "whatever the materials";
    locked->OnPieceClicked(4);
    EXPECT_EQ(locked->selectedPieceIndex, 1);
    const int common = store->materialsData.info.material_common;
    // Calling the handler directly goes around the disabled button, so the handler itself has to
    // refuse; the unchanged commons show that it spent nothing.
    locked->OnCraftButtonClicked();
    EXPECT_EQ(store->materialsData.info.material_common, common);
}

TEST_F(CraftingPopup, APieceWithNothingToSpendHidesItsCountersAndMayBeCrafted) {
    // Difficulty 2 requires zero of each material. That differs from a piece with no requirement
    // at all, which cannot be crafted: here the requirement exists and is met with nothing held.
    Define({{"collection_1", {1, 2, 3}, 2}});
    Open();
    Row* row = RowOf("collection_1");
    ASSERT_NE(row, nullptr);
    for (engine::ScreenObject* counter : row->materialsCounter) EXPECT_FALSE(Shown(counter));
    EXPECT_TRUE(row->craftButton->interactable);
    EXPECT_FALSE(Shown(&row->collectionRewardText->object())) << "no craft reward exists";
    EXPECT_FALSE(Shown(&row->pieceRewardIcon->object()));
}

// A craft refreshes its row after a delay, and in that time the pooled row may be given to another
// collection. The late refresh must update the record of the crafted collection without painting
// it over the row's new one.
TEST_F(CraftingPopup, ARowRecycledBeforeTheRefreshKeepsItsNewCollection) {
    DefineCollections(6);
    Hold({Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4, 5, 6}), Stored("collection_3", {1, 2, 3}),
          Stored("collection_4", {1, 2, 3, 5}), Stored("collection_5", {1, 2})});
    store->materialsData.info.material_common = 10;
    Open();
    ShowRow(5);
    Row* row = RowOf("collection_5");
    ASSERT_NE(row, nullptr);
    Tap(row->craftButton);
    // A reference to the tab's own records, so the update made by the craft shows up here.
    std::vector<CollectionPanelData>& records = popup->collectionsTabManager->panelData;
    // Binds the row that has just crafted for collection 5 to collection 4, whose record sits at
    // position 3, before the delayed refresh runs.
    row->ConfigureCell(records[3], 4);
    // Long enough for the pending refresh to run; the same wait separates crafts in the other
    // tests.
    Run(1.3f);
    EXPECT_EQ(row->GetPanelCollectionId(), "collection_4");
    EXPECT_EQ(TextOf(row->collectionProgressText), "Collected pieces 4/9");
    // Piece 3 reached the record of collection 5 even though no row was showing it through this
    // binding.
    EXPECT_EQ(records[4].collectedPieces, (std::vector<int>{1, 2, 3}));
    // Binding back shows the stored state: 1 to 3 are held, so 4 comes next, and the 7 commons
    // left of 10 still pay for it.
    row->ConfigureCell(records[4], 5);
    EXPECT_EQ(row->selectedPieceIndex, 4) << "bound again, the record picks its next piece";
    EXPECT_TRUE(row->craftButton->interactable);
}

// Collection 5 starts with two pieces, so seven crafts complete it. The row of collection 6 must
// stay locked through the first six and for a second after the seventh.
TEST_F(CraftingPopup, TheNinthPieceCompletesOnceAndUnlocksTheNextRowASecondLater) {
    DefineCollections(6);
    Hold({Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4, 5, 6}), Stored("collection_3", {1, 2, 3}),
          Stored("collection_4", {1, 2, 3}), Stored("collection_5", {1, 2})});
    store->materialsData.info.material_common = 30;
    Open();
    ShowRow(5);
    Row* row = RowOf("collection_5");
    ASSERT_NE(row, nullptr);
    // Both row pointers are kept to the end, which works because nothing scrolls the list; a
    // scroll could bind these pooled rows to other collections.
    Row* next = RowOf("collection_6");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->collectionLocked);
    // The third piece moves the unlock chain on; the locked row waits for the completion.
    for (int piece = 3; piece <= 8; ++piece) {
        Tap(row->craftButton);
        Run(1.3f);
    }
    EXPECT_TRUE(EventsNamed("collection_completed").empty());
    EXPECT_TRUE(next->collectionLocked);
    Tap(row->craftButton);
    EXPECT_EQ(EventsNamed("collection_completed").size(), 1u);
    // The checks at 0.9 s and 1.1 s enclose the one-second delay of the unlock.
    Run(0.9f);
    EXPECT_TRUE(next->collectionLocked);
    Run(0.2f);
    EXPECT_FALSE(next->collectionLocked) << "rebound once the completion's second is up";
    // The log line appears a single time, so the seven crafts caused one rebind of the next row,
    // not one each.
    EXPECT_EQ(LogLinesContaining("updating panel collection_6"), 1);
    // Takes the wait since the last tap to 1.4 s, past the refresh of the crafted row.
    Run(0.3f);
    EXPECT_TRUE(row->IsShownCompleted());
    EXPECT_EQ(TextOf(row->collectionProgressText), "Collected pieces 9/9");
    EXPECT_FALSE(row->craftButton->object().activeSelf());
    // Three idle seconds give a second completion the time to show itself, were one pending.
    Run(3.0f);
    EXPECT_EQ(EventsNamed("collection_completed").size(), 1u);
    // Seven crafts at 3 commons each take 21 of the 30.
    EXPECT_EQ(store->materialsData.info.material_common, 9);
}

TEST_F(CraftingPopup, CollectionOnesRowReadsOnlyItsThreeRequirements) {
    DefineCollections(3);
    store->materialsData.info.material_common = 30;
    Open();
    Row* row = RowOf("collection_1");
    ASSERT_NE(row, nullptr);
    // The list has an entry for each of the nine pieces, though just the first three carry a
    // requirement. Piece 4 therefore tests an entry that is present but has nothing to craft from.
    ASSERT_EQ(row->requiredPieceMaterialsList.size(), 9u);
    row->OnPieceClicked(4);
    EXPECT_EQ(row->selectedPieceIndex, 4);
    for (engine::ScreenObject* counter : row->materialsCounter) EXPECT_FALSE(Shown(counter));
    EXPECT_FALSE(row->craftButton->interactable) << "a piece without a requirement cannot be crafted";
    EXPECT_EQ(TextOf(row->craftingTitle), "This piece cannot be crafted");
    // Goes past the disabled button again: the handler must refuse too and send no crafting event.
    row->OnCraftButtonClicked();
    EXPECT_TRUE(EventsNamed("piece_crafted").empty());
    // Three pieces complete it: six come with the collection.
    for (int piece = 1; piece <= 3; ++piece) {
        // Piece 4 is still selected from the check above, so the piece is chosen before the tap.
        row->OnPieceClicked(piece);
        Tap(row->craftButton);
        Run(1.3f);
    }
    EXPECT_EQ(EventsNamed("collection_completed").size(), 1u);
    EXPECT_TRUE(row->IsShownCompleted());
}

TEST_F(CraftingPopup, TheFocusIsTheSmallerOfLastPlayedAndFirstIncompleteWithinTheRecords) {
    // The smaller of the first two numbers wins, so 4 and 2 give 2. INT_MAX in both is cut to the
    // record count, 10. A negative number comes back as -1 rather than being raised to the first
    // row, and an empty list gives -1 as well, as it has no row to go to.
    EXPECT_EQ(CollectionsTabManager::FocusRow(4, 2, 10), 2);
    EXPECT_EQ(CollectionsTabManager::FocusRow(INT_MAX, INT_MAX, 10), 10);
    EXPECT_EQ(CollectionsTabManager::FocusRow(-1, 3, 10), -1);
    EXPECT_EQ(CollectionsTabManager::FocusRow(INT_MAX, INT_MAX, 0), -1);
    // Every collection complete: the list ends on the last one.
    DefineCollections(6);
    std::vector<CollectionsProgress> all;
    for (int n = 1; n <= 6; ++n) all.push_back(Stored("collection_" + std::to_string(n), {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    Hold(all);
    // With no incomplete collection and no usable last played number, the cap at the record count
    // is what decides, and that is 6.
    params->lastPlayedCollectionIndex = INT_MAX;
    Open();
    EXPECT_NE(RowOf("collection_6"), nullptr);
}

// Held amounts decide which icons appear: commons are left unset and have no icon, while of the
// four collections the one with a unique material gets an entry.
TEST_F(CraftingPopup, TheMaterialsTabListsWhatIsHeld) {
    DefineCollections(4);
    store->materialsData.info.material_uncommon = 5;
    store->materialsData.info.material_rare = 2;
    store->materialsData.info.material_unique_collection_3 = 4;
    Open();
    popup->materialsTabToggle->SetIsOn(true);
    engine.Step(kPopupFrame);
    EXPECT_FALSE(popup->collectionsTabToggle->isOn());
    // The two tabs are hidden in different ways: the collections tab turns transparent but stays
    // active, so its list keeps its state, whereas the materials tab is deactivated, as the last
    // check shows.
    EXPECT_FLOAT_EQ(popup->tab1CanvasGroup->alpha, 0);
    EXPECT_TRUE(popup->tab1Content->activeSelf()) << "the list lives on behind the materials";
    MaterialsTabManager* tab = popup->materialsTabManager;
    EXPECT_FALSE(Shown(tab->commonMaterialsIcon));
    EXPECT_EQ(CounterText(tab->uncommonMaterialsIcon, "amount"), "x5");
    EXPECT_EQ(CounterText(tab->rareMaterialsIcon, "amount"), "x2");
    ASSERT_EQ(tab->uniqueMaterialsIconsList.size(), 1u);
    // The icon object is named by collection id, while its title shows the collection's display
    // name.
    EXPECT_EQ(tab->uniqueMaterialsIconsList[0]->name, "collection_3");
    EXPECT_EQ(CounterText(tab->uniqueMaterialsIconsList[0], "amount"), "x4");
    EXPECT_EQ(CounterText(tab->uniqueMaterialsIconsList[0], "title"), "Name of collection_3");
    // Changing the stored amount does not touch the tab; UpdateMaterials rebuilds the unique icons
    // from the store, and an amount of zero drops the icon.
    store->materialsData.info.material_unique_collection_3 = 0;
    tab->UpdateMaterials();
    EXPECT_TRUE(tab->uniqueMaterialsIconsList.empty());
    popup->collectionsTabToggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(popup->tab1CanvasGroup->alpha, 1);
    EXPECT_FALSE(popup->tab2Content->activeSelf());
}

// Opens the milestone popup on the canvas of the crafting popup. milestone and tab point into the
// popup opened last, so after that popup is destroyed they must not be used until OpenMilestone
// has run again.
class MilestonePopup : public CraftingPopup {
  protected:
    MilestoneAndInventoryPopupManager* milestone = nullptr;
    MilestoneTabManager* tab = nullptr;
    PowerUpsDataManager* powerUps = nullptr;

    // level and m count from 1, three milestones to a level. With four pieces held, level 1 is
    // full and one piece of level 2 is in, so level 2, milestone 2 is the open one.
    void OpenMilestone(const std::string& id, int level, int m) {
        engine::ScreenObject* o =
            canvas->Instantiate(CraftingPopupTemplates::MilestoneAndInventoryPopup(), "MilestonePopup");
        milestone = o->GetComponent<MilestoneAndInventoryPopupManager>();
        milestone->Init(id, level, m);
        tab = milestone->milestoneTabManager;
        Run(0.5f);
    }
    engine::ScreenObject* Node(int m) const { return tab->nodesPanelScript->Node(m); }
};

TEST_F(MilestonePopup, CountersNodesAndAreas) {
    DefineCollections(6);
    powerUps = Add<PowerUpsDataManager>("PowerUpsDataManager");
    engine.Step(kPopupFrame);
    // Collection 5 at C 4: level 2, its first milestone crafted, the second open.
    Hold({Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4, 5, 6}), Stored("collection_3", {1, 2, 3}),
          Stored("collection_4", {1, 2, 3}), Stored("collection_5", {1, 2, 3, 4})});
    // Replaces the fixture's table. The five amounts line up with the five counters: 5 common, 3
    // uncommon, two zeros whose counters are hidden, and 2 of the unique material.
    materials->piecesDifficultyData.difficulty = {{1, "easy", 5, 3, 0, 0, 2}};
    store->materialsData.info.material_common = 6;
    store->materialsData.info.material_uncommon = 1;
    store->materialsData.info.material_unique_collection_5 = 2;
    OpenMilestone("collection_5", 2, 2);
    // Counters read held over required and do not cap the held part: 6 held against 5 is "6/5".
    EXPECT_EQ(CounterText(tab->materialsCounter[0], "amount"), "6/5");
    EXPECT_TRUE(Shown(tab->materialsCounter[0]->Find("completed icon")));
    // One held against three: a shortage shows as a half transparent icon under a dark layer, with
    // a red amount and no completed mark.
    engine::ScreenObject* shortCounter = tab->materialsCounter[1];
    EXPECT_EQ(CounterText(shortCounter, "amount"), "1/3");
    EXPECT_EQ(shortCounter->Find("material icon")->GetComponent<engine::Image>()->color,
              (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_TRUE(Shown(shortCounter->Find("material dark layer")));
    EXPECT_FALSE(Shown(shortCounter->Find("completed icon")));
    EXPECT_EQ(shortCounter->Find("amount")->GetComponent<engine::Text>()->color, tab->redTextColor);
    EXPECT_FALSE(Shown(tab->materialsCounter[2]));
    EXPECT_FALSE(Shown(tab->materialsCounter[3]));
    EXPECT_EQ(CounterText(tab->materialsCounter[4], "amount"), "2/2");

    // The three nodes show the three states: 1 is crafted and takes no taps, 2 is open and
    // selected, 3 is locked.
    EXPECT_TRUE(Shown(Node(1)->Find("crafted icon")));
    EXPECT_FALSE(Node(1)->Find("milestone")->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(Shown(tab->nodesPanelScript->arrowParent1->child(1)));
    EXPECT_FALSE(Shown(Node(2)->Find("lock layer")));
    EXPECT_TRUE(Node(2)->Find("milestone")->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(Shown(Node(3)->Find("lock layer")));
    // The marker is moved by making it a child of the selected node, so its position is an offset
    // from that node.
    EXPECT_EQ(tab->nodesPanelScript->marker->parent(), Node(2));
    EXPECT_EQ(tab->nodesPanelScript->marker->rect.anchoredPosition, (engine::Vec2{0, 110}));
    EXPECT_TRUE(Shown(Node(2)->Find("selected")));
    // The node colour follows the level, and level 2 is the silver one.
    EXPECT_EQ(Node(1)->Find("milestone")->GetComponent<engine::Image>()->color, tab->nodesPanelScript->silverColor);
    EXPECT_FALSE(Shown(tab->nodesPanelScript->powerupPanelParent)) << "the power-up slot is the gold level's";

    // The taps below look at other milestones while the counters and the reward stay those of
    // milestone 2, so the text is saved first to compare at the end.
    const std::string reward = TextOf(tab->rewardAmountText);
    // Number 4 is the star that closes the level; 3 is a milestone not yet reached. Each tap shows
    // its own area and hides the one before.
    tab->OnMilestoneClicked(4);
    EXPECT_TRUE(Shown(tab->starLockedPanel));
    EXPECT_FALSE(Shown(tab->craftingPanel));
    EXPECT_TRUE(Shown(tab->nodesPanelScript->starParent->Find("selected")));
    tab->OnMilestoneClicked(3);
    EXPECT_TRUE(Shown(tab->milestoneLockedPanel));
    EXPECT_FALSE(Shown(tab->starLockedPanel));
    tab->OnPowerUpIconClicked();
    EXPECT_TRUE(Shown(tab->powerUpPanel));
    EXPECT_FALSE(Shown(tab->milestoneLockedPanel));
    EXPECT_EQ(CounterText(tab->materialsCounter[1], "amount"), "1/3") << "taps switch areas only";
    EXPECT_EQ(TextOf(tab->rewardAmountText), reward);
}

// The card takes its power-up's rarity colour, from a regular one's light grey to an epic one's purple;
// its texts stay readable on each.
TEST_F(MilestonePopup, ThePowerUpCardReadsOnEveryRarity) {
    DefineCollections(3);
    powerUps = Add<PowerUpsDataManager>("PowerUpsDataManager");
    PowerUpsData catalogue;
    PowerUpsData::PowerUpData bees;
    bees.name = "Bees";
    bees.description = "Daubs around";
    bees.powerup_enum = PowerUpsDataManager::GetPowerUpType("bees_powerup");
    catalogue.powerups.push_back(bees);
    // The manager holds a pointer to this local catalogue, so a rarity changed in the loop is seen
    // by the next popup, and the catalogue has to outlive those popups.
    powerUps->powerUpsData = &catalogue;
    // The weights add up to 1, so luminance runs from 0 to 1 for colours in that range. The 0.4
    // gap below is taken as an absolute value: dark text on a light card passes, and so does light
    // text on a dark one.
    const auto luminance = [](engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    for (const char* rarity : {"regular", "good", "great", "epic"}) {
        catalogue.powerups[0].rarity = rarity;
        OpenMilestone("collection_3", 1, 1);
        tab->OnPowerUpIconClicked();
        const float fill = luminance(tab->powerUpPanelImage->color);
        for (engine::Text* text : {tab->powerUpCategoryText, tab->powerUpNameText, tab->powerUpEffectText,
                                   tab->powerUpActivationText, tab->powerUpDeactivationText, tab->powerUpCooldownText})
            EXPECT_GT(std::abs(luminance(text->color) - fill), 0.4f) << rarity << ": " << text->object().name;
        // The card is coloured afresh by a new popup per rarity, so the old one goes first, with a
        // frame to clear it.
        milestone->object().Destroy();
        engine.Step(kFrame);
    }
}

TEST_F(MilestonePopup, ThePowerUpCardInWholeSecondsAndTheRewardOfItsKind) {
    EXPECT_EQ(MilestoneTabManager::Seconds(12.0f), "12");
    // Rounded to the nearest second, not cut: 7.6 reads 8.
    EXPECT_EQ(MilestoneTabManager::Seconds(7.6f), "8");
    DefineCollections(3);
    // Both indexes count from 0: this is piece 3 of collection 3, reached below as level 1,
    // milestone 3.
    data->collectionsData->collections[2].piece[2].reward_type = "mystery";
    OpenMilestone("collection_3", 1, 1);
    // Milestone (1, 1) pays coins in the sketch; an unknown kind hides both parts.
    EXPECT_TRUE(Shown(&tab->rewardImage->object()));
    EXPECT_EQ(TextOf(tab->rewardAmountText), "x100");
    milestone->object().Destroy();
    engine.Step(kPopupFrame);
    // With pieces 1 and 2 held, milestone 3 is the open one, so the popup shows the reward of the
    // altered piece.
    Hold({Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4, 5, 6}), Stored("collection_3", {1, 2})});
    OpenMilestone("collection_3", 1, 3);
    EXPECT_EQ(tab->currentMilestone, 3);
    EXPECT_FALSE(Shown(&tab->rewardImage->object()));
    EXPECT_FALSE(Shown(&tab->rewardAmountText->object()));
    // The unknown kind is logged once and both reward parts are hidden, with the popup still
    // opening on milestone 3.
    EXPECT_EQ(LogLinesContaining("unknown milestone reward \"mystery\""), 1);
}

// A tap starts a slide, and taps during it are dropped, not queued. The selected number changes at
// once with the tap, before the card has arrived.
TEST_F(CraftingPopup, TheSelectorWrapsAndIgnoresTapsWhileItSlides) {
    DefineCollections(5);
    engine::ScreenObject* o = canvas->Instantiate(CraftingPopupTemplates::CollectionSelector(), "Selector");
    auto* selector = o->GetComponent<CollectionSelectorPanel>();
    params->lastPlayedCollectionIndex = INT_MAX;
    selector->Init(5);
    EXPECT_EQ(selector->selectedCollectionCard, 5) << "a stored number past the last is the last";
    EXPECT_EQ(params->SelectedCollectionId(), "collection_5");
    // No pieces are held, so collection 5 is locked and collection 1 can be played.
    EXPECT_EQ(selector->cardPanelScript->playButtonText->text, "Locked");
    EXPECT_FALSE(selector->cardPanelScript->playButton->interactable);
    // Right from the last card wraps to 1.
    selector->OnRightArrowClicked();
    EXPECT_EQ(selector->selectedCollectionCard, 1);
    EXPECT_EQ(params->SelectedCollectionId(), "collection_1");
    EXPECT_EQ(selector->cardPanelScript->playButtonText->text, "Play");
    Run(0.2f);
    // At 0.2 s the slide still runs, so this tap is lost. The same tap at 0.4 s is accepted and
    // wraps from 1 back to 5.
    selector->OnLeftArrowClicked();
    EXPECT_EQ(selector->selectedCollectionCard, 1) << "ignored while the card slides";
    Run(0.2f);
    selector->OnLeftArrowClicked();
    EXPECT_EQ(selector->selectedCollectionCard, 5);
    Run(0.4f);
    // The second card serves the slide and is switched off when it ends.
    EXPECT_FALSE(selector->cardPanelScript->secondaryCardScript->object().activeSelf());

    auto* empty = canvas->Instantiate(CraftingPopupTemplates::CollectionSelector(), "Empty")
                      ->GetComponent<CollectionSelectorPanel>();
    // An id set by hand shows that a selector over no collections writes nothing: its number stays
    // 0 and the arrow leaves the stored choice alone.
    params->SelectedCollectionId("collection_2");
    empty->Init(0);
    empty->OnRightArrowClicked();
    EXPECT_EQ(empty->selectedCollectionCard, 0);
    EXPECT_EQ(params->SelectedCollectionId(), "collection_2");
}

TEST_F(CraftingPopup, TheCompletedPopupLeavesOnceWithoutAReward) {
    DefineCollections(3);
    auto* completed = canvas->Instantiate(CraftingPopupTemplates::CollectionCompletedPopup(), "Completed")
                          ->GetComponent<CollectionCompletedPopupScript>();
    // Counted rather than flagged, so a second exit from the double click below would show.
    int exits = 0;
    completed->exitCallback = [&exits] { ++exits; };
    completed->Init("Harbor", "collection_3");
    EXPECT_EQ(TextOf(completed->collectionNameText), "Well done! You have completed Harbor");
    EXPECT_FALSE(Shown(&completed->rewardAmount->object()));
    const int coins = store->nCoins;
    completed->OnOKButtonClicked();
    completed->OnOKButtonClicked();
    // The exit is counted after a second, which leaves time for the popup to close.
    Run(1.0f);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(store->nCoins, coins);

    auto* button = Add<CollectionsButtonScript>("CollectionsButton");
    button->notificationIcon = button->object().AddChild("badge");
    button->SetCraftingPending(false);
    EXPECT_FALSE(button->notificationIcon->activeSelf());
    button->SetCraftingPending(true);
    EXPECT_TRUE(button->notificationIcon->activeSelf());
}

}  // namespace
