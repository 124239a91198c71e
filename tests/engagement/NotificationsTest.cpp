/*
 * Tests how configured reminders become scheduled notifications and how the notification switch
 * follows the system permission. A test fills the config, the server clock and the headless
 * notification service, then calls a manager or posts a focus change and runs some frames. Results
 * are read back from the service's scheduled list and its record of calls, from the stored
 * settings and from the log. Those records pile up within a test, so they are cleared before an
 * action whose exact effect is compared.
 */
#include <gtest/gtest.h>

#include "EngagementFixture.h"
#include "engagement/GameNotificationsManager.h"
#include "engagement/LocalNotifyController.h"

namespace {

using P = engine::NotificationPermission;
using Reminder = NotificationsTextsData::NotificationData;

// The brace list takes the day before the time, the reverse of this function's parameters. Without
// a day the reminder aims at the next such time on any day, with one at the next such weekday.
Reminder Daily(const char* title, const char* time, int cycles = 0, const char* day = "") {
    return Reminder{1, title, std::string("Text of ") + title, day, time, cycles};
}

class Notifications : public EngagementFixture {
  protected:
    GameNotificationsManager* manager = nullptr;
    LocalNotifyController* reminders = nullptr;

    void SetUp() override {
        EngagementFixture::SetUp();
        // This sets the device clock only. It stands five hours behind the 17:00 server time used
        // by several cases, so a mix-up of the two clocks would show in the delays.
        device.UseManualClock(At("2024-05-08 12:00:00"));
        manager = Add<GameNotificationsManager>("GameNotificationsManager");
        reminders = Add<LocalNotifyController>("LocalNotifyController");
        // The new components get a frame to start; the notification channel is registered by the
        // time a test body runs.
        Steps(1);
    }
    // Replaces all three reminders at once, so a reminder left out falls back to a default one,
    // which sends nothing, and none carries over from an earlier case.
    void Configure(Reminder missions, Reminder boxes = {}, Reminder tournament = {}) {
        gameplay.notifications_texts.daily_missions_and_chests_collected = missions;
        gameplay.notifications_texts.mystery_boxes = boxes;
        gameplay.notifications_texts.tournament_open = tournament;
        config->SetGameConfig(gameplay);
    }
    // The delays of the reminders sent, in whole minutes, in the order sent.
    std::vector<double> SentDelays() const {
        std::vector<double> minutes;
        // The fire time is in device time, so the device's own now is subtracted to get the delay.
        // A reminder firing at 13:00 with the device at noon gives 60.
        for (const auto& n : notifications.scheduled)
            minutes.push_back((n.fireTime - device.LocalNow()).TotalMinutes());
        return minutes;
    }
    // Posts only the loss of focus. A test that wants the return posts focus true itself, which
    // leaves room to look at what was scheduled in between.
    void LeaveAndReturn() {
        engine.PostFocus(false);
        Steps(1);
    }
};

TEST_F(Notifications, RemindersFallOnTheNextConfiguredTimeOfTheServerClock) {
    struct Case {
        const char* serverNow;
        Reminder reminder;
        std::vector<double> hours;
    };
    // A cycle count of 0 still gives one reminder. A count of 3 gives three, 24 hours apart
    // without a day (1, 25, 49) and 168 hours apart with one (1, 169, 337). From Wednesday 10:00
    // to Monday 10:00 is five days, hence 120. The day name matches in any letter case.
    const std::vector<Case> cases = {
        {"2024-05-08 17:00:00", Daily("daily", "18:00:00"), {1}},
        {"2024-05-08 19:00:00", Daily("daily", "18:00:00"), {23}},
        {"2024-05-06 09:00:00", Daily("weekly", "10:00:00", 0, "monday"), {1}},    // a Monday, before the time
        {"2024-05-06 11:00:00", Daily("weekly", "10:00:00", 0, "Monday"), {167}},  // after it: next Monday
        {"2024-05-08 10:00:00", Daily("weekly", "10:00:00", 0, "MONDAY"), {120}},  // a Wednesday
        {"2024-05-08 17:00:00", Daily("series", "18:00:00", 3), {1, 25, 49}},
        {"2024-05-06 09:00:00", Daily("weekly series", "10:00:00", 3, "monday"), {1, 169, 337}},
        {"2024-05-08 18:00:00", Daily("now", "18:00:00"), {}},  // due this very moment: nothing to wait for
    };
    for (const Case& c : cases) {
        Configure(c.reminder);
        // Only the server clock moves from case to case. With the server at 17:00 and the device
        // at noon, a reminder for 18:00 is one hour ahead and fires at 13:00 device time, which is
        // the pair of times the log check after the loop expects.
        clock->serverTime = At(c.serverNow);
        // Drops what the previous case sent. The log is not cleared, because the checks after the
        // loop count lines over all the cases.
        notifications.scheduled.clear();
        LocalNotifyController::ScheduleReminders();
        std::vector<double> expected;
        for (double h : c.hours) expected.push_back(h * 60);
        EXPECT_EQ(SentDelays(), expected) << c.serverNow << " " << c.reminder.title;
        for (const auto& n : notifications.scheduled) {
            EXPECT_EQ(n.channelId, "channel_id");
            EXPECT_EQ(n.text, std::string("Text of ") + c.reminder.title);
            EXPECT_EQ(n.data, "Bingo");
        }
    }
    // The device's own clock and zone do not matter: the delay is counted on the server clock.
    EXPECT_EQ(LogLines("Registered Local Notification : daily / Text of daily,  DelayFromNow : 60 mins").size(), 1u);
    // This line comes from the 19:00 case: 18:00 has passed, so 23 hours remain, which is 1380
    // minutes.
    EXPECT_EQ(LogLines("Registered Local Notification : daily / Text of daily,  DelayFromNow : 1380 mins").size(), 1u);
    // The daily reminder and the first of the series, both at 18:00 on the server clock.
    EXPECT_EQ(
        LogLines("show next notification in server time: 5/8/2024 6:00:00 PM, local time: 5/8/2024 1:00:00 PM").size(),
        2u);
}

// Of the three reminders only the first can go out: the second is disabled and the third has a
// time that cannot be parsed. The bad one is reported under its config key and does not keep the
// others from being sent.
TEST_F(Notifications, GoingAwaySchedulesTheEnabledRemindersInOrderAndComingBackCancelsThem) {
    ASSERT_EQ(notifications.channels.size(), 1u);
    EXPECT_EQ(notifications.channels[0].name, "Default Channel");
    EXPECT_EQ(notifications.channels[0].description, "Generic notifications");
    EXPECT_EQ(notifications.channels[0].importance, engine::NotificationImportance::High);
    Reminder boxes = Daily("boxes", "20:00:00");
    boxes.enabled = 0;
    Reminder unreadable = Daily("tournament", "six pm");
    Configure(Daily("missions", "18:00:00"), boxes, unreadable);
    clock->serverTime = At("2024-05-08 17:00:00");
    // Sending is set up with all three switches on: the system's, the permission and the game's
    // own setting. The later parts change just the last one or the platform.
    notifications.enabled = true;
    notifications.permission = P::Allowed;
    store->settingsData.notifications = true;

    notifications.calls.clear();
    LeaveAndReturn();
    EXPECT_EQ(notifications.calls, (std::vector<std::string>{"send missions"}));
    EXPECT_EQ(LogLines("Local notification tournament_open skipped: trigger_time \"six pm\" is not a time span").size(),
              1u);
    engine.PostFocus(true);
    Steps(1);
    EXPECT_TRUE(notifications.scheduled.empty());

    // The game's switch off: nothing goes out, and a return still cancels what an earlier stay left.
    store->settingsData.notifications = false;
    // A planted leftover gives the return something to cancel even though leaving sent nothing.
    // The single "cancel all" below proves both halves.
    notifications.scheduled.push_back({});
    notifications.calls.clear();
    LeaveAndReturn();
    engine.PostFocus(true);
    Steps(1);
    EXPECT_EQ(notifications.calls, (std::vector<std::string>{"cancel all"}));
    EXPECT_TRUE(notifications.scheduled.empty());

    // Off Android the log line is still written, and nothing is sent.
    device.SetPlatform("iOS");
    store->settingsData.notifications = true;
    // The Android part has already logged this reminder, so without clearing the count of 1 below
    // would not hold.
    engine::Log::ClearRecent();
    LeaveAndReturn();
    EXPECT_TRUE(notifications.scheduled.empty());
    EXPECT_EQ(LogLines("Registered Local Notification : missions").size(), 1u);
}

// Walks the ways of switching on. A permission never asked for leads to the system request, a
// denied one to the settings page, while an open request or another platform is answered with
// false straight away, without a call to the service. The answer, the stored setting, the
// listeners and the switch must then agree.
TEST_F(Notifications, SwitchingOnFollowsThePermissionAndTheAnswer) {
    // The request answer matters only in rows that ask, and settingsEnable only in rows that open
    // the settings. An absent answer means the callback must not run at all; a null log text skips
    // the log check.
    struct Case {
        const char* name;
        P permission;
        P requestAnswer;
        bool settingsEnable;
        std::string platform;
        std::vector<std::string> calls;
        std::optional<bool> answer;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"never asked, allowed", P::NotRequested, P::Allowed, true, "Android", {"request permission"}, true, nullptr},
        {"never asked, denied",
         P::NotRequested,
         P::Denied,
         true,
         "Android",
         {"request permission"},
         false,
         "PERMISSION DENIED"},
        {"never asked, denied for good",
         P::NotRequested,
         P::DeniedForGood,
         true,
         "Android",
         {"request permission"},
         false,
         "PERMISSION DENIED, DONT ASK AGAIN!"},
        {"denied for good, enabled in the settings",
         P::DeniedForGood,
         P::Allowed,
         true,
         "Android",
         {"open settings", "cancel all"},
         true,
         "Forced request accepted"},
        {"denied, left off in the settings",
         P::Denied,
         P::Allowed,
         false,
         "Android",
         {"open settings", "cancel all"},
         false,
         "Forced request not accepted"},
        {"a request still open", P::RequestPending, P::Allowed, true, "Android", {}, false, nullptr},
        {"not Android", P::NotRequested, P::Allowed, true, "", {}, false, nullptr},
        // Last: the request stays open to the end.
        {"never asked, no answer yet",
         P::NotRequested,
         P::RequestPending,
         true,
         "Android",
         {"request permission"},
         std::nullopt,
         nullptr},
    };
    // Plays the player's trip to the settings page: the app loses focus and then gets it back.
    notifications.onSettingsOpened = [this] {
        engine.PostFocus(false);
        engine.PostFocus(true);
    };
    // (Coming back from the settings page also cancels the reminders, as every return does.)
    for (const Case& c : cases) {
        engine::Log::ClearRecent();
        device.SetPlatform(c.platform);
        notifications.permission = c.permission;
        notifications.enabled = false;
        notifications.requestAnswer = c.requestAnswer;
        notifications.enabledAfterSettings = c.settingsEnable;
        notifications.calls.clear();
        // A granted case leaves the switch and the listeners on, so both are turned off here;
        // otherwise a following case that expects false could start from true.
        switches->SetNotificationsEnabled(false);
        messaging->StopMessagingListeners();
        // Collecting the answers in a list catches a callback that runs twice as well as one that
        // never runs.
        std::vector<bool> answers;
        manager->SetNotificationsEnabled(true, [&answers](bool on) { answers.push_back(on); });
        Steps(4);
        EXPECT_EQ(notifications.calls, c.calls) << c.name;
        EXPECT_EQ(answers, c.answer ? std::vector<bool>{*c.answer} : std::vector<bool>{}) << c.name;
        // While no answer has come, everything must still be off.
        const bool on = c.answer.value_or(false);
        EXPECT_EQ(store->settingsData.notifications, on) << c.name;
        EXPECT_EQ(messaging->messagingListenerActive, on) << c.name;
        EXPECT_EQ(switches->AreNotificationsEnabled(), on) << c.name;
        if (c.logged) {
            EXPECT_FALSE(LogLines(c.logged).empty()) << c.name;
        }
        EXPECT_FALSE(manager->forcedRequestStarted) << c.name;
    }

    // Off: the reminders go, the switch and the listeners with them.
    notifications.calls.clear();
    std::vector<bool> answers;
    // No frame is run after this call, so the cancelling and the answer must happen inside it,
    // even though the last case's request is still open.
    manager->SetNotificationsEnabled(false, [&answers](bool on) { answers.push_back(on); });
    EXPECT_EQ(notifications.calls, (std::vector<std::string>{"cancel all"}));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(messaging->messagingListenerActive);
}

TEST_F(Notifications, AGrantAfterTheExplanationTurnsTheSwitchOnAndARefusalLeavesIt) {
    struct Case {
        P answer;
        bool switchBefore;
        bool switchAfter;
    };
    // The rows that start with the switch on show that a refusal does not turn it off; the second
    // row shows that it does not turn it on either.
    const std::vector<Case> cases = {
        {P::Allowed, false, true}, {P::Denied, false, false}, {P::Denied, true, true}, {P::DeniedForGood, true, true}};
    for (const Case& c : cases) {
        notifications.permission = P::NotRequested;
        notifications.enabled = false;
        notifications.requestAnswer = c.answer;
        store->settingsData.notifications = c.switchBefore;
        // The listeners are stopped even where the switch starts on, so finding them active
        // afterwards can only come from the grant.
        messaging->StopMessagingListeners();
        // As the lobby asks after the explanation popup: without a callback.
        manager->StartPermissionRequest(nullptr);
        Steps(4);
        EXPECT_EQ(store->settingsData.notifications, c.switchAfter) << static_cast<int>(c.answer);
        EXPECT_EQ(messaging->messagingListenerActive, c.answer == P::Allowed) << static_cast<int>(c.answer);
    }
}

}  // namespace
