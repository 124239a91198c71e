/*
 * Tests when the rating prompt is due and where an accepted prompt leads. The decision combines
 * the configured instances, the stored record, the bingos of the last round and a cooldown on the
 * server clock. Showing a prompt advances the record, starts the cooldown and loads the review
 * flow; accepting it launches that flow or else opens the store page. The tests drive these calls
 * by hand and check the record, the analytics events, the log and the calls to the headless
 * browser and review service.
 */
#include <gtest/gtest.h>

#include "EngagementFixture.h"
#include "engagement/RateUsManager.h"
#include "platform/headless/HeadlessBrowser.h"
#include "platform/headless/HeadlessReview.h"
#include "platform/services.h"

namespace {

using Instance = RateUsMixedConditionsInstancesData::RateUsInstance;

class RateUs : public EngagementFixture {
  protected:
    engine::HeadlessBrowser browser;
    engine::HeadlessReview review;
    RateUsManager* rateUs = nullptr;
    static constexpr const char* kStorePage = "https://store.example/bingo";

    void SetUp() override {
        // Both services are set before Restart adds the manager that loads reviews and opens the
        // store page through them.
        engine::Services::Set<engine::Browser>(&browser);
        engine::Services::Set<engine::InAppReview>(&review);
        EngagementFixture::SetUp();
        gameplay.rateus_duration = 1440;
        // Each instance has a number and two conditions with their required values, and both must
        // hold. The values are minimums: 12 rounds and 3 bingos satisfy the second instance's 10
        // and 2.
        gameplay.rate_us_mixed_conditions_triggering.instances = {{1, "after_round", 3, "bingos_in_round", 0},
                                                                  {2, "after_round", 10, "bingos_in_round", 2}};
        config->SetGameConfig(gameplay);
        clock->serverTime = At("2024-05-08 10:00:00");
        Restart();
    }
    // The manager of a new run of the app: the record and the device's stored settings stay.
    void Restart() {
        // The first call comes from SetUp, when there is no manager yet. Later calls give the old
        // object a frame to go away before its successor is added.
        if (rateUs) {
            rateUs->object().Destroy();
            Steps(1);
        }
        rateUs = Add<RateUsManager>("RateUsManager");
        // The review component sits on the manager's own object, from which the last part of the
        // review test removes it.
        rateUs->object().AddComponent<AndroidInAppReviewManager>();
        // The address is a field of the manager object, so each new manager needs it again.
        rateUs->storePageUrl = kStorePage;
        Steps(1);
    }
    // Edits the fixture's own copy and publishes it whole, so changes from several calls within
    // one test add up.
    void Configure(const std::function<void(RateUsMixedConditionsInstancesData&)>& change) {
        change(gameplay.rate_us_mixed_conditions_triggering);
        config->SetGameConfig(gameplay);
    }
    std::vector<std::string> InstanceNumbers(const std::string& event) const {
        std::vector<std::string> numbers;
        for (const auto& e : EventsNamed(event)) {
            EXPECT_EQ(e.parameters.size(), 1u);
            // The expectation above does not stop the function, so an event without parameters has
            // to be skipped before its first one is read.
            if (e.parameters.empty()) continue;
            EXPECT_EQ(e.parameters[0].name, "instance_number");
            numbers.push_back(e.parameters[0].text);
        }
        return numbers;
    }
};

TEST_F(RateUs, EachPromptTakesTheNextInstanceAfterTheCooldown) {
    struct Step {
        const char* at;
        int roundsPlayed;
        int lastRoundBingos;
        bool due;
    };
    // The first prompt after the third round; the second once ten rounds were played, the last one had two
    // bingos and a day (1440 minutes) has passed since the first.
    store->roundsPlayed = 2;
    // The bingo count is left untouched here: a required count of 0 holds even for a manager that
    // has seen no round yet. Only the two rounds played fall short of three.
    EXPECT_FALSE(rateUs->RateUsTriggeringPending());
    store->roundsPlayed = 3;
    ASSERT_TRUE(rateUs->RateUsTriggeringPending());
    rateUs->OnRateUsPopupShown();
    // The record keeps the number of the last prompt shown, and the next one looked for is one
    // higher. The steps below are therefore judged by instance 2.
    EXPECT_EQ(store->rateUsPopupInstance, 1);
    EXPECT_EQ(settings.GetString(RateUsManager::KEY_LAST_POPUP_ACTIVATION_DATE, ""), "2024/05/08 10:00:00");
    // The not-due rows fail one condition each: the cooldown, 9 rounds instead of 10, or 1 bingo
    // instead of 2. The cooldown ends exactly 1440 minutes after the start, so 09:59:59 is too
    // early and 10:00:00 is due.
    const std::vector<Step> steps = {
        {"2024-05-08 12:00:00", 10, 2, false},  // in the cooldown
        {"2024-05-09 09:59:59", 10, 2, false}, {"2024-05-09 10:00:00", 10, 2, true},
        {"2024-05-09 10:00:00", 9, 2, false},  {"2024-05-09 10:00:00", 10, 1, false},
        {"2024-05-12 10:00:00", 12, 3, true},
    };
    for (const Step& s : steps) {
        clock->serverTime = At(s.at);
        store->roundsPlayed = s.roundsPlayed;
        rateUs->lastRoundBingosCount = s.lastRoundBingos;
        EXPECT_EQ(rateUs->RateUsTriggeringPending(), s.due)
            << s.at << " " << s.roundsPlayed << " " << s.lastRoundBingos;
    }
    // The cooldown start lives on the device: a new run keeps it, and an unreadable one blocks nothing.
    clock->serverTime = At("2024-05-08 12:00:00");
    Restart();
    // The record still holds the 12 rounds of the last step, and two bingos satisfy instance 2, so
    // the cooldown alone blocks the prompt.
    rateUs->lastRoundBingosCount = 2;
    EXPECT_FALSE(rateUs->RateUsTriggeringPending());
    // The server clock stays at 12:00, inside the cooldown, so the prompt can become due only
    // because this text does not count as a date.
    settings.SetString(RateUsManager::KEY_LAST_POPUP_ACTIVATION_DATE, "yesterday-ish");
    Restart();
    rateUs->lastRoundBingosCount = 2;
    EXPECT_TRUE(rateUs->RateUsTriggeringPending());
    // After a restart no round has been played in this run: "bingos_in_round" does not hold.
    Restart();
    EXPECT_FALSE(rateUs->RateUsTriggeringPending());
    // The many questions above reported nothing; the one event comes from the prompt that was
    // shown.
    EXPECT_EQ(InstanceNumbers("rate_us_shown"), std::vector<std::string>{"1"});
}

TEST_F(RateUs, ConditionsAreReadExactlyAndABadInstanceIsNeverDue) {
    struct Case {
        const char* name;
        Instance instance;
        bool due;
        const char* logged;
    };
    // Condition names must match exactly, letter case included. An unknown name simply does not
    // hold, while an empty one is logged as an error. With no prompt shown yet the search is for
    // instance 1, so a list holding only number 2 yields nothing.
    const std::vector<Case> cases = {
        {"both values 0", {1, "after_round", 0, "bingos_in_round", 0}, true, "Popup trigger is pending"},
        {"letter case differs", {1, "After_Round", 3, "bingos_in_round", 0}, false, "Popup trigger not pending"},
        {"unknown name", {1, "roundsPlayed", 3, "bingos_in_round", 0}, false, "Popup trigger not pending"},
        {"an empty name", {1, "after_round", 0, "", 0}, false, "Error: instance 1 has invalid conditions id"},
        {"no instance 1", {2, "after_round", 0, "bingos_in_round", 0}, false, "begin checking current instance 1"},
        {"rounds counted",
         {1, "after_round", 5, "bingos_in_round", 0},
         true,
         "checking roundsPlayed value: required 5, current 5"},
    };
    store->roundsPlayed = 5;
    for (const Case& c : cases) {
        engine::Log::ClearRecent();
        // Replaces the whole list, so each case is judged by its single instance.
        Configure([&](auto& t) { t.instances = {c.instance}; });
        EXPECT_EQ(rateUs->RateUsTriggeringPending(), c.due) << c.name;
        EXPECT_FALSE(LogLines(c.logged).empty()) << c.name;
    }
}

TEST_F(RateUs, AnAcceptedPromptEndsThePromptsUnlessOverridden) {
    store->roundsPlayed = 3;
    rateUs->OnRateUsPopupShown();
    // More than three weeks later the cooldown is long over, and 20 rounds with 4 bingos satisfy
    // instance 2. What blocks the prompt after the acceptance is then the acceptance alone.
    clock->serverTime = At("2024-06-01 10:00:00");
    store->roundsPlayed = 20;
    rateUs->lastRoundBingosCount = 4;
    ASSERT_TRUE(rateUs->RateUsTriggeringPending());
    rateUs->OnRateUsPopupAccepted();
    EXPECT_EQ(store->rateUsPopupAcceptedTime, "2024/06/01 10:00:00");
    EXPECT_TRUE(rateUs->popupAcceptedSubmitPending);
    EXPECT_FALSE(rateUs->RateUsTriggeringPending());
    EXPECT_FALSE(LogLines("already rated at 2024/06/01 10:00:00").empty());
    // The override lifts the block of the earlier acceptance; the instance's conditions still hold
    // from above.
    Configure([](auto& t) { t.override_popup_shown = 1; });
    EXPECT_TRUE(rateUs->RateUsTriggeringPending());
    rateUs->OnRateUsPopupDeclined();
    // Instance 2 is due but was never shown, so both answers are reported under number 1, the last
    // prompt shown.
    EXPECT_EQ(InstanceNumbers("rate_us_yes"), std::vector<std::string>{"1"});
    EXPECT_EQ(InstanceNumbers("rate_us_later"), std::vector<std::string>{"1"});
}

TEST_F(RateUs, TheReviewFlowLoadsWithThePromptAndLaunchesOnlyOnRate) {
    Configure([](auto& t) {
        t.native_app_review_android_enabled = 1;
        t.native_app_review_ios_enabled = 1;
    });
    // Loaded as the prompt opens; the review sheet waits for the player's answer.
    rateUs->OnRateUsPopupShown();
    // These frames let the load finish. The flow must be ready by now but not started.
    Steps(6);
    EXPECT_EQ(review.calls, std::vector<std::string>{"request flow"});
    EXPECT_FALSE(LogLines("Load completed").empty());
    EXPECT_TRUE(LogLines("flow started").empty());
    rateUs->OnRateUsPopupAccepted();
    Steps(3);
    EXPECT_EQ(review.calls, (std::vector<std::string>{"request flow", "launch flow 1"}));
    EXPECT_FALSE(LogLines("completed, isDone: True, IsSuccessful: True").empty());
    // A launched review takes the place of the store page; the two must not both open.
    EXPECT_TRUE(browser.opened.empty());
    // The flow is used up: another acceptance goes to the store page.
    rateUs->OnRateUsPopupAccepted();
    Steps(3);
    EXPECT_EQ(review.calls.size(), 2u);
    EXPECT_EQ(browser.opened, std::vector<std::string>{kStorePage});

    // A prompt put off with LATER launches nothing.
    review.calls.clear();
    browser.opened.clear();
    rateUs->OnRateUsPopupShown();
    Steps(3);
    rateUs->OnRateUsPopupDeclined();
    Steps(3);
    EXPECT_EQ(review.calls, std::vector<std::string>{"request flow"});
    EXPECT_TRUE(browser.opened.empty());

    // A failed load: the store page.
    review.calls.clear();
    review.settings.loadError = "Unavailable";
    rateUs->OnRateUsPopupShown();
    Steps(3);
    EXPECT_FALSE(LogLines("Error loading review flow, response: Unavailable").empty());
    // The flow loaded for the declined prompt is not used here either: after the failed load the
    // store page opens, within this very call.
    rateUs->OnRateUsPopupAccepted();
    EXPECT_EQ(review.calls, std::vector<std::string>{"request flow"});
    EXPECT_EQ(browser.opened, std::vector<std::string>{kStorePage});

    // On iOS no flow is ever loaded: the store page rather than a review that never showed.
    browser.opened.clear();
    review.calls.clear();
    // The iOS switch was turned on in the config above, so it is the platform that keeps the flow
    // from loading.
    device.SetPlatform("iOS");
    rateUs->OnRateUsPopupShown();
    Steps(3);
    EXPECT_TRUE(review.calls.empty());
    rateUs->OnRateUsPopupAccepted();
    EXPECT_EQ(browser.opened, std::vector<std::string>{kStorePage});

    // Without the review component: a warning, nothing loaded.
    device.SetPlatform("Android");
    rateUs->object().GetComponent<AndroidInAppReviewManager>()->DestroyComponent();
    Steps(1);
    review.calls.clear();
    // The platform is Android again, so the absent component is the only reason why nothing loads.
    rateUs->LoadAndroidInAppReview();
    EXPECT_FALSE(LogLines("review manager is null").empty());
    EXPECT_TRUE(review.calls.empty());
}

}  // namespace
