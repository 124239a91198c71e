/*
 * Exercises the letter collection of a city through the collection popup, the room locks and the
 * summary scene. The fixture builds the popup with RoomScreensBuilder; tests then plant collected
 * letters, levels or start dates and read back the grid, the texts and the stored settings. The
 * browsed city, its index and the letters won in the round are statics of collectionPopUpScript,
 * so a test can set them directly, and a later call in the same test sees what an earlier one left
 * behind.
 */
#include <chrono>
#include <set>

#include "legacy/CollectItemsScript.h"
#include "legacy/CollectionInSummaryController.h"
#include "legacy/RoomScreensBuilder.h"
#include "legacy/collectionPopUpScript.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "tests/legacy/LegacyFixture.h"

namespace {

class CityCollectionTest : public LegacyFixture {
  protected:
    collectionPopUpScript* popup = nullptr;

    // `popup` is filled in by the screen's build callback, so it stays null until popupScreen has
    // been built. The steps run before the popup object is switched on and used.
    void SetUp() override {
        LegacyFixture::SetUp();
        // A fixed seed keeps whatever the tests draw at random the same on each run.
        engine::Random::InitState(7);
        RoomScreensBuilder::Register(engine.screens());
        engine.screens().Register("popupScreen", [this](engine::Screen& s) {
            engine::ScreenObject* canvas = s.CreateRoot("canvas");
            canvas->rect.Stretch();
            popup = RoomScreensBuilder::BuildCollectionPopup(s, canvas)->GetComponent<collectionPopUpScript>();
        });
        engine.screens().LoadScreen("popupScreen");
        Step();
        Step();
        popup->object().SetActive(true);
    }
    std::string Summary() { return popup->itemSummeryTxt->text; }
    // The extra 3600 seconds put the start strictly in the past even for 0 weeks, because a start
    // equal to now does not count as begun. From Wednesday 4 March 09:00, 11 weeks gives a
    // Wednesday 08:00, 77 days earlier, with eleven week changes in between.
    void StartWeeksAgo(int weeks) {
        const double now = device.UtcNow().ToUnixSeconds() - 3600 - weeks * 7.0 * 86400;
        store->SetLimitedRoomStartDate(std::chrono::sys_seconds(std::chrono::seconds(static_cast<long long>(now))));
    }
    engine::ScreenObject* LockedPopup() { return engine.FindAny("collectionLockedPopup"); }
};

TEST_F(CityCollectionTest, TheGridNamesItsCellsColumnByColumnWithMInTheCentre) {
    popup->OpenCollectionClassic();
    ASSERT_EQ(collectionPopUpScript::collectionItems.size(), 25u);
    // The 25 cells fill a 5 by 5 grid column by column, so index 12 is 2 * 5 + 2: column 2, row 2,
    // the centre at (0, 0).
    engine::ScreenObject* m = collectionPopUpScript::collectionItems[12].get();
    EXPECT_EQ(m->name, "m");
    EXPECT_FLOAT_EQ(m->rect.anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(m->rect.anchoredPosition.y, 0);
    // Column 2 (from 0), row 3: the first column holds "a" to "e" from the top.
    EXPECT_EQ(collectionPopUpScript::collectionItems[13].get()->name, "n");
    // "n" sits one row below the centre, and y grows upwards, so its y is negative.
    EXPECT_LT(collectionPopUpScript::collectionItems[13].get()->rect.anchoredPosition.y, 0);
    // "m" has a cell but is not handed out, which is why the summary counts to 24 and not to 25.
    EXPECT_EQ(std::string(CityCollection::HANDED_OUT_LETTERS).find('m'), std::string::npos);
    EXPECT_EQ(popup->labelTxt->text, "Washington DC Collection");
    EXPECT_EQ(Summary(), "0/24");
}

TEST_F(CityCollectionTest, CollectedLettersShowInTheGridAndLimitWhatIsLeft) {
    // 24 letters can be handed out; with "abc" taken, 21 are left.
    EXPECT_EQ(collectionPopUpScript::Get2havCollItem("abc").size(), 21u);
    CityCollection::SetCollectionData("Washington DC", "abc");
    EXPECT_EQ(settings.GetString("collWashingtonDC", ""), "abc");
    // The key drops spaces and dots, so "D.C." and "DC" share one stored collection.
    EXPECT_EQ(CityCollection::CollectionKey("D.C."), CityCollection::CollectionKey("DC"));
    popup->OpenCollectionClassic();
    EXPECT_EQ(Summary(), "3/24");
    auto image = [](int i) {
        return collectionPopUpScript::collectionItems[static_cast<std::size_t>(i)]
            .get()
            ->Find("Image")
            ->GetComponent<engine::Image>();
    };
    // Cell 0 is "a", which is collected and drawn opaque; cell 3 is "d", which is missing, so its
    // image stays in place but fully transparent.
    EXPECT_FLOAT_EQ(image(0)->color.a, 1);
    EXPECT_FLOAT_EQ(image(3)->color.a, 0);
    // Stepping back from the first city wraps to the last one, "USA", and stepping forward wraps
    // to the start again.
    popup->loadPreviousCityCollection();
    EXPECT_EQ(collectionPopUpScript::currentCityName, "USA");
    popup->loadNextCityCollection();
    EXPECT_EQ(collectionPopUpScript::currentCityName, "Washington DC");
    EXPECT_FALSE(collectionPopUpScript::GetCollectedSprite().has_value());
}

TEST_F(CityCollectionTest, ACompleteCityGetsNoMoreButStillCountsAsCompleted) {
    const std::string all = CityCollection::HANDED_OUT_LETTERS;
    // 23 of the 24 letters leave exactly one to win. The first pick must find it, and the second
    // has nothing to draw, returns false and adds nothing to the round.
    CityCollection::SetCollectionData("Rome", all.substr(0, 23));
    collectionPopUpScript::currentCityName = "Rome";
    EXPECT_TRUE(collectionPopUpScript::SetACollectionItem());
    EXPECT_EQ(CityCollection::GetCollectionData("Rome").size(), 24u);
    EXPECT_EQ(collectionPopUpScript::collThisRound.size(), 1u);
    EXPECT_EQ(collectionPopUpScript::GetACollectionNo("Rome"), 26);
    EXPECT_FALSE(collectionPopUpScript::SetACollectionItem());
    EXPECT_EQ(collectionPopUpScript::collThisRound.size(), 1u);
    // Halloween stays one letter short, so only Rome is counted. The total of 56 equals the 27
    // classic plus the 29 special rooms.
    CityCollection::SetCollectionData("Halloween", all.substr(0, 23));
    EXPECT_EQ(collectionPopUpScript::GetRoomCompletedCollectionText(), "1/56");
}

TEST_F(CityCollectionTest, LockedRoomsShowTheLevelOfTheBrowsedKind) {
    store->level = 1;
    popup->OpenCollectionSpecial();
    // The same index 5 is used for both kinds: a special room there opens at (5 + 1) * 5 = 30, a
    // classic one at 5 * 4 = 20. The popup has to remember which kind was opened last.
    collectionPopUpScript::currentCityIndex = 5;
    EXPECT_FALSE(popup->IsRoomUnlocked());
    EXPECT_EQ(LockedPopup()->FindDeep("levelText")->GetComponent<engine::Text>()->text, "30");
    popup->OpenCollectionClassic();
    collectionPopUpScript::currentCityIndex = 5;
    EXPECT_FALSE(popup->IsRoomUnlocked());
    EXPECT_EQ(LockedPopup()->FindDeep("levelText")->GetComponent<engine::Text>()->text, "20");
    collectionPopUpScript::currentCityIndex = 0;
    EXPECT_TRUE(popup->IsRoomUnlocked());
}

TEST_F(CityCollectionTest, LimitedRoomsOpenByWeekPairs) {
    popup->OpenCollectionLimited();
    StartWeeksAgo(0);
    for (int i : {0, 1}) {
        collectionPopUpScript::currentCityIndex = i;
        EXPECT_TRUE(popup->IsRoomUnlocked()) << i;
    }
    // In week 0 the first two positions are open and the third is not. A limited lock shows a time
    // in place of a level.
    collectionPopUpScript::currentCityIndex = 2;
    EXPECT_FALSE(popup->IsRoomUnlocked());
    EXPECT_EQ(LockedPopup()->FindDeep("levelText")->GetComponent<engine::Text>()->text, "next week.");
    StartWeeksAgo(11);
    EXPECT_EQ(GameState::GetCurrentWeekIndex(), 11);
    collectionPopUpScript::currentCityIndex = 3;
    EXPECT_TRUE(popup->IsRoomUnlocked());
}

TEST_F(CityCollectionTest, TheDemoCollectionNeedsTheDebugSwitchAndMakes124PicksWithOneSave) {
    popup->OpenCollectionClassic();
    GlobalVars::Instance()->DEBUG = false;
    popup->SetDemoCollection();
    EXPECT_TRUE(collectionPopUpScript::collThisRound.empty());
    GlobalVars::Instance()->DEBUG = true;
    // The picks only ask for a save, which is written in a later frame, so 124 picks end in a
    // single write. Saving inside each pick would break the count.
    const int saves = settings.saves;
    popup->SetDemoCollection();
    Step();
    Step();
    EXPECT_EQ(collectionPopUpScript::collThisRound.size(), 124u);
    EXPECT_EQ(settings.saves, saves + 1);
    popup->ResetCollection();
    for (const std::string& city : GameState::classicRooms) EXPECT_EQ(CityCollection::GetCollectionData(city), "");
}

TEST_F(CityCollectionTest, TheRoundsItemsFlyIntoTheirCellsInOrder) {
    // The round's letters must be set before the scene loads, since the controller builds its
    // items from them, one per letter and in the same order.
    collectionPopUpScript::collThisRound = "mq";  // "m" has a cell on the summary grid too
    engine.screens().LoadScreen("summeryScene");
    Step();
    Step();
    auto* controller = engine.FindObjectOfType<CollectionInSummaryController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->items.size(), 2u);
    EXPECT_EQ(controller->items[0].get()->name, "m");
    EXPECT_EQ(controller->items[1].get()->name, "q");
    StepSeconds(0.4);
    // The round is emptied early in the scene, while the controller keeps its own items and two
    // target poses for the flights still to come.
    EXPECT_TRUE(collectionPopUpScript::collThisRound.empty());
    EXPECT_EQ(controller->colImagePoses.size(), 2u);
    // `counter` counts landed items: one has landed after 2.5 seconds in total and the second
    // after 4.7, so the flights run one after the other.
    StepSeconds(2.1);
    EXPECT_EQ(controller->counter, 1);
    StepSeconds(2.2);
    EXPECT_EQ(controller->counter, 2);
    EXPECT_NE(engine.FindAny("particleSpark"), nullptr);
}

}  // namespace
