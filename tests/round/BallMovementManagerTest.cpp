#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/frame.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "round/BallMovementManager.h"
#include "round/CallListGenerator.h"
#include "round/CalledNumbersPanelScript.h"
#include "round/RoundFakes.h"
#include "round/RoundState.h"
#include "round/resourceLoader.h"

namespace {

class CalledNumbersTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset() {
        callListLength.Uninstall();
        CallListGenerator::ResetForNewRun();
        RoundState::ResetForNewRun();
    }
    FakeCallListLength callListLength;
    // Called means: among the first ballCalledIndex numbers of the call list (the count clamped to it).
    static void ExpectCalledAsTheListSays(const char* when) {
        const std::vector<int>& list = CallListGenerator::GetCallList();
        const int called = std::clamp(BallMovementManager::ballCalledIndex, 0, static_cast<int>(list.size()));
        for (int n = -1; n <= 77; ++n) {
            const bool expected = std::find(list.begin(), list.begin() + called, n) != list.begin() + called;
            ASSERT_EQ(BallMovementManager::CheckIfBallCalled(n), expected) << when << ": number " << n;
        }
    }
};

TEST_F(CalledNumbersTest, FollowTheCountOfBallsAndTheList) {
    callListLength.Install(40);
    engine::Random::InitState(7);
    CallListGenerator::Awake1();
    ExpectCalledAsTheListSays("before the first ball");
    // One at a time, several at once (a catch-up after a pause), past the end, and back to a new round.
    for (int index : {1, 2, 3, 10, 11, 39, 40, 41, 75, 9, 0, 5, -2}) {
        BallMovementManager::ballCalledIndex = index;
        ExpectCalledAsTheListSays(("after setting the count to " + std::to_string(index)).c_str());
    }
    // A new list under the same count.
    BallMovementManager::ballCalledIndex = 12;
    ExpectCalledAsTheListSays("before the new list");
    CallListGenerator::MakeCallList();
    ExpectCalledAsTheListSays("with the new list");
    // A new run: no list, nothing called; then a list that was never shuffled holds zeros only.
    CallListGenerator::ResetForNewRun();
    ExpectCalledAsTheListSays("after a new run");
    EXPECT_TRUE(BallMovementManager::CheckIfBallCalled(0));  // the unmade list of zeros, as before
}

// The board sits on a dark panel: its numbers are drawn light, a called one fully, the others faint.
TEST(CalledNumbersBoardTest, ACalledNumberLightsUpOnTheDarkBoardTheOthersStayFaint) {
    engine::Engine engine;
    CalledNumbersPanelScript* board = CalledNumbersPanelScript::Create(engine.CreateObject("screen"));
    board->object().SetActive(false);  // lit at once, without the fade
    board->Init();
    board->SetNumberCalled(50);
    for (int n : {1, 49, 50, 51, 75}) {
        const engine::Color c = board->gridParent[n - 1]->color;
        EXPECT_EQ(c.r + c.g + c.b, 3.0f) << n;
        EXPECT_EQ(c.a, n == 50 ? 1.0f : CalledNumbersPanelScript::kDimmedAlpha) << n;
    }
}

TEST(NumberVoicesTest, ComeFromTheFolderListingOrOnePerNumber) {
    resourceLoader::loadResources();
    ASSERT_EQ(BallMovementManager::numberSound.size(), 75u);
    EXPECT_EQ(BallMovementManager::numberSound.front(), "1");
    EXPECT_EQ(BallMovementManager::numberSound.back(), "75");
    FakeResourceFolderClips folder;
    folder.Install({"b1", "b2"});
    resourceLoader::loadResources();
    EXPECT_EQ(BallMovementManager::numberSound, (std::vector<std::string>{"b1", "b2"}));
    BallMovementManager::numberSound.clear();
}

}  // namespace
