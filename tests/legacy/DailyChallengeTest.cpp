/*
 * Follows the daily challenge from its stored text to the coins it pays. A DChallenge made from
 * given values writes itself to the settings, and DChallenge::Read turns such a text back into a
 * challenge or gives nothing. Loading the lobby either keeps the stored challenge or draws a new
 * one into the static DailyChallenge::DCHALLENGE, and a claim replaces a finished one with a
 * resting challenge of type NONE. A stored text therefore has to be planted before OpenLobby.
 */
#include <set>

#include "legacy/DailyChallenge.h"
#include "legacy/EarlierLobbyScreenBuilder.h"
#include "legacy/LegacyFixture.h"
#include "platform/random.h"
#include "platform/ui.h"

namespace {

class DailyChallengeTest : public LegacyFixture {
  protected:
    void SetUp() override {
        LegacyFixture::SetUp();
        // The fixture points the probe address here, so a request to it gets a scripted answer
        // without a network.
        http.Script("http://probe.test/", engine::FakeReply::Text("ok"));
        engine.screens().Register(EarlierLobbyScreenBuilder::SCREEN_NAME, &EarlierLobbyScreenBuilder::Build);
    }
    // The short run of frames lets the screen load and its components start before a test looks at
    // them.
    void OpenLobby() {
        engine.screens().LoadScreen("Lobby");
        StepSeconds(0.1);
    }
    std::string Stored() { return settings.GetString(DChallenge::STORED_KEY, "<none>"); }
    engine::ScreenObject* Find(const char* path) { return engine.Find(path); }
    engine::Text* ChallengeText() {
        engine::ScreenObject* o = engine.FindAny("challengeText");
        return o ? o->GetComponent<engine::Text>() : nullptr;
    }
    // The lookup has to find the button while it is inactive too, since several tests check that
    // it is hidden.
    engine::ScreenObject* ClaimButton() { return engine.FindAny("rewardClaimButton"); }
    // A failed assertion here leaves only this helper, and the calling test goes on. The step
    // after the post lets the engine handle the tap.
    void Tap(engine::ScreenObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(engine.PostTap(o));
        Step();
    }
};

TEST_F(DailyChallengeTest, StoredFormHoldsNoDashInItsStart) {
    DChallenge c(DChallengeType::PLAYCARDS, "Play cards.", 20, 0, At(2026, 3, 3, 10, 0, 5));
    // Five fields are joined by "-": type, name, target, progress and start. The date is written
    // with "/" so that the separator does not occur inside it.
    EXPECT_EQ(c.GetChallengeDetails(), "PLAYCARDS-Play cards.-20-0-2026/03/03 10:00:05");
    EXPECT_EQ(Stored(), "PLAYCARDS-Play cards.-20-0-2026/03/03 10:00:05");
    auto back = DChallenge::Read(Stored());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetChallengeDetails(), c.GetChallengeDetails());
    // An older text whose date holds "-" still reads, progress and all.
    auto older = DChallenge::Read("OPENCHESTS-Open chests.-30-7-2026-03-03 10:00:05");
    ASSERT_TRUE(older);
    // Cut at each dash, this text has seven parts, not five, because of the two dashes in its
    // date. Reading must treat what follows the fourth dash as one date.
    EXPECT_EQ(older->type, DChallengeType::OPENCHESTS);
    EXPECT_EQ(older->progress, 7);
    EXPECT_EQ(older->startAt, At(2026, 3, 3, 10, 0, 5));
    EXPECT_TRUE(DChallenge::Read("USEPOWERUPS-Use powerups.-12-0-3/3/2026 10:00:05 AM"));
    // The cases in turn: no date, an unknown type, a target that is not a number, an unreadable
    // date and an empty text. Read gives no challenge for them, not a half-filled one.
    for (const char* bad :
         {"PLAYCARDS-Play cards.-20-7", "JUMP-Jump.-3-0-2026/03/03 10:00:05",
          "PLAYCARDS-Play cards.-x-0-2026/03/03 10:00:05", "PLAYCARDS-Play cards.-20-0-yesterday", ""})
        EXPECT_FALSE(DChallenge::Read(bad)) << bad;
    // Read accepts this spelling as the type field of a stored text, but GetChallengeType gives
    // NONE for it, so the two cannot stand in for each other.
    EXPECT_EQ(DChallenge::GetChallengeType("PLAYCARDS"), DChallengeType::NONE);
}

TEST_F(DailyChallengeTest, ARandomTaskIsMadeAndStoredWhenNoneIsReadable) {
    // The last text carries today's date, so it is its unknown type, not its age, that makes the
    // lobby replace it.
    for (const char* stored : {"<none>", "PLAYCARDS-Play cards.-20-7", "JUMP-Jump.-3-0-2026/03/04 08:00:00"}) {
        SCOPED_TRACE(stored);
        if (std::string(stored) == "<none>") settings.DeleteKey(DChallenge::STORED_KEY);
        else settings.SetString(DChallenge::STORED_KEY, stored);
        OpenLobby();
        ASSERT_TRUE(DailyChallenge::DCHALLENGE);
        const DChallenge& c = *DailyChallenge::DCHALLENGE;
        EXPECT_EQ(Stored(), c.GetChallengeDetails());
        EXPECT_EQ(c.progress, 0);
        // A new challenge starts at the device clock, which the fixture sets to 4 March 09:00.
        EXPECT_EQ(c.startAt, At(2026, 3, 4, 9, 0));
        EXPECT_FALSE(ClaimButton()->activeSelf());
    }
    // Each kind with its name and its inclusive target range.
    engine::Random::InitState(3);
    // A default-constructed DChallenge draws its own type and target. 300 draws from a fixed seed
    // are enough to meet the three kinds, which the set confirms at the end.
    std::set<DChallengeType> kinds;
    for (int i = 0; i < 300; ++i) {
        DChallenge c;
        kinds.insert(c.type);
        switch (c.type) {
            case DChallengeType::OPENCHESTS:
                EXPECT_EQ(c.name, "Open chests.");
                EXPECT_TRUE(c.target >= 25 && c.target <= 33) << c.target;
                break;
            case DChallengeType::USEPOWERUPS:
                EXPECT_EQ(c.name, "Use powerups.");
                EXPECT_TRUE(c.target >= 12 && c.target <= 17) << c.target;
                break;
            case DChallengeType::PLAYCARDS:
                EXPECT_EQ(c.name, "Play cards.");
                EXPECT_TRUE(c.target >= 16 && c.target <= 23) << c.target;
                break;
            case DChallengeType::NONE: ADD_FAILURE() << "a random challenge has a task";
        }
    }
    EXPECT_EQ(kinds.size(), 3u);
}

TEST_F(DailyChallengeTest, OnlyTheDayOfTheMonthIsCompared) {
    const std::string march3 = "PLAYCARDS-Play cards.-20-7-2026/03/03 10:00:00";
    // Day 4 differs from the stored day 3, so the challenge is replaced and its progress of 7 is
    // lost.
    SetNow(2026, 3, 4, 9, 0);
    settings.SetString(DChallenge::STORED_KEY, march3);
    OpenLobby();
    EXPECT_NE(Stored(), march3);
    EXPECT_EQ(DailyChallenge::DCHALLENGE->startAt, At(2026, 3, 4, 9, 0));

    // A month later the day is 3 again. Month and year are not looked at, so the March challenge
    // is kept together with its progress.
    SetNow(2026, 4, 3, 18, 0);
    settings.SetString(DChallenge::STORED_KEY, march3);
    OpenLobby();
    EXPECT_EQ(Stored(), march3);
    EXPECT_EQ(DailyChallenge::DCHALLENGE->progress, 7);
    Tap(Find("LobbyCanvas/DailyChallengeButton"));
    EXPECT_EQ(ChallengeText()->text, "Play 20 Cards.\nYou have played 7 cards.");
    EXPECT_TRUE(Find("LobbyCanvas/dailyChallengePanel"));
}

TEST_F(DailyChallengeTest, ProgressClampsAtTheTarget) {
    DChallenge c(DChallengeType::USEPOWERUPS, "Use powerups.", 20, 18, At(2026, 3, 4));
    // 18 + 5 would be 23, and the progress stops at the target of 20.
    c.UpdateProgress(5);
    EXPECT_EQ(c.progress, 20);
    EXPECT_EQ(Stored(), "USEPOWERUPS-Use powerups.-20-20-2026/03/04 00:00:00");
    // The planted text shows that an update of a challenge already at its target writes nothing; a
    // write would overwrite "untouched".
    settings.SetString(DChallenge::STORED_KEY, "untouched");
    c.UpdateProgress(1);
    EXPECT_EQ(c.progress, 20);
    EXPECT_EQ(Stored(), "untouched");
    DChallenge big(DChallengeType::OPENCHESTS, "Open chests.", 30, 1, At(2026, 3, 4));
    // 1 + 2147483647 does not fit a 32-bit int, so the clamp has to work without forming that sum
    // in an int.
    big.UpdateProgress(2147483647);
    EXPECT_EQ(big.progress, 30);
}

TEST_F(DailyChallengeTest, OneClaimPaysFiveThousandCoinsAndTheChallengeRests) {
    // Progress equals the target and the date is today's, so the lobby keeps this challenge and
    // offers the claim.
    settings.SetString(DChallenge::STORED_KEY, "PLAYCARDS-Play cards.-20-20-2026/03/04 08:00:00");
    store->nCoins = 1000;
    OpenLobby();
    ASSERT_TRUE(ClaimButton()->activeInHierarchy());
    EXPECT_EQ(ChallengeText()->text, "Challenge Compleated. \nYou got 5000 coins. \nClain now!");

    // The claim adds 5000 to the 1000 coins, hides the button and logs one analytics event.
    Tap(ClaimButton());
    EXPECT_EQ(store->nCoins, 6000);
    EXPECT_FALSE(ClaimButton()->activeSelf());
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "earn_virtual_currency");
    EXPECT_EQ(analytics.events[0].parameters, (std::vector<engine::AnalyticsParameter>{
                                                  engine::AnalyticsParameter::Text("virtual_currency_name", "Coins"),
                                                  engine::AnalyticsParameter::Integer("value", 5000)}));
    const DChallenge& rest = *DailyChallenge::DCHALLENGE;
    EXPECT_EQ(rest.type, DChallengeType::NONE);
    EXPECT_EQ(rest.name, "Come Again for New Challenge");
    // The resting challenge is stamped with the time of the claim. That date keeps it in place for
    // the rest of the day, so a new visit does not draw another task.
    EXPECT_EQ(Stored(), "NONE-Come Again for New Challenge-0-0-2026/03/04 09:00:00");

    // Neither the button nor a direct call pays twice.
    engine.FindObjectOfType<DailyChallenge>()->OnClickRewardClaim();
    EXPECT_EQ(store->nCoins, 6000);
    // The record is written in a later frame than the claim, so the stored coins are read only
    // after a step.
    Step();
    EXPECT_EQ(settings.GetInt("nCoins", 0), 6000);  // the claim saved the record
    Tap(Find("LobbyCanvas/DailyChallengeButton"));
    EXPECT_EQ(ChallengeText()->text, "Congratulations! \n You have completed Todays Challenge. Come Back Again!");
    // The resting challenge of today is kept at the next visit and shows no claim.
    OpenLobby();
    EXPECT_EQ(DailyChallenge::DCHALLENGE->type, DChallengeType::NONE);
    EXPECT_FALSE(ClaimButton()->activeSelf());
}

}  // namespace
