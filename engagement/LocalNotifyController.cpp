/*
 * Turns configured reminders into device notifications while the player is away. Losing focus
 * schedules them if the player's switch is on, and regaining it clears the pending ones. Schedule
 * parses a reminder's time of day, OccurrenceTimes lists its fire times on the server clock, and
 * each time is handed over as a delay from now. The device's clock and time zone therefore do not
 * shift a reminder; local time serves the log alone.
 */
#include "engagement/LocalNotifyController.h"

#include "core/GameConfig.h"
#include "core/GameSettingsManager.h"
#include "core/GlobalVars.h"
#include "core/ServerTimeManager.h"
#include "engagement/GameNotificationsManager.h"
#include "engagement/WeeklyResetAnchor.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/services.h"

namespace {

std::string GeneralText(engine::DateTime t) {
    return engine::formats::FormatDateTime(t, engine::formats::kInvariantGeneral);
}

std::string ProductName() {
    const auto* device = engine::Services::Get<engine::Device>();
    return device ? device->ProductName() : std::string();
}

void Schedule(const char* name, const NotificationsTextsData::NotificationData& reminder, engine::DateTime serverNow) {
    if (!reminder.IsEnabled()) return;
    const std::optional<engine::TimeSpan> timeOfDay = engine::formats::ParseTimeSpan(reminder.trigger_time);
    if (!timeOfDay) {
        engine::Log::Warning(std::string("Local notification ") + name + " skipped: trigger_time \"" +
                             reminder.trigger_time + "\" is not a time span");
        return;
    }
    GameNotificationsManager* sender = GameNotificationsManager::Instance();
    const engine::DateTime localNow = ServerTimeManager::DeviceLocalNow();
    for (const engine::DateTime target : LocalNotifyController::OccurrenceTimes(reminder, *timeOfDay, serverNow)) {
        const engine::TimeSpan delay = target - serverNow;
        GlobalVars::ShowLog("show next notification in server time: " + GeneralText(target) +
                            ", local time: " + GeneralText(localNow + delay));
        if (sender) sender->SendNotification(reminder.title, reminder.message, delay, ProductName());
    }
}

}  // namespace

void LocalNotifyController::Start() {
    engine::Notifications* system = engine::Services::Get<engine::Notifications>();
    if (!system) return;
    engine::NotificationChannel channel;
    channel.id = GameNotificationsManager::CHANNEL_ID;
    channel.name = CHANNEL_NAME;
    channel.description = CHANNEL_DESCRIPTION;
    channel.importance = engine::NotificationImportance::High;
    system->Initialize(channel);
    GlobalVars::ShowLog("Local notifications started; pending local notifications cancelled");
}

void LocalNotifyController::OnApplicationFocus(bool focused) {
    // Back in the game: nothing scheduled may fire while it is played, whatever the switch says now.
    if (focused) {
        GameNotificationsManager::ClearPendingNotifications();
        return;
    }
    const GameSettingsManager* switches = GameSettingsManager::Instance();
    // Without a settings manager the switch counts as off and nothing is scheduled.
    if (switches && switches->AreNotificationsEnabled()) ScheduleReminders();
}

void LocalNotifyController::ScheduleReminders() {
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    const ServerTimeManager* clock = ServerTimeManager::Instance();
    // Missing data or a missing clock is not waited for; the next loss of focus tries again.
    if (!gameplay || !clock) return;
    const NotificationsTextsData& texts = gameplay->notifications_texts;
    Schedule("daily_missions_and_chests_collected", texts.daily_missions_and_chests_collected, clock->serverTime);
    Schedule("mystery_boxes", texts.mystery_boxes, clock->serverTime);
    Schedule("tournament_open", texts.tournament_open, clock->serverTime);
}

engine::DateTime LocalNotifyController::NextOccurrence(engine::DateTime serverNow, engine::TimeSpan timeOfDay,
                                                       const std::string& triggerDay) {
    engine::DateTime target = serverNow.Date() + timeOfDay;
    // Gives the first such time at or after now: at 10:00, a 09:00 reminder moves to tomorrow and
    // a 12:00 one stays today.
    if (target < serverNow) target = target.AddDays(1);
    if (triggerDay.empty()) return target;
    // Goes back to the named weekday, then a single week forward if that has passed. On Wednesday
    // at 10:00, a reminder for Monday 09:00 goes from Thursday back three days to this Monday,
    // which is over, and ends on next Monday.
    target = target - engine::TimeSpan::FromDays(DaysSinceWeekday(triggerDay, target.DayOfWeek()));
    if (target < serverNow) target = target.AddDays(7);
    return target;
}

std::vector<engine::DateTime> LocalNotifyController::OccurrenceTimes(
    const NotificationsTextsData::NotificationData& reminder, engine::TimeSpan timeOfDay, engine::DateTime serverNow) {
    const engine::DateTime first = NextOccurrence(serverNow, timeOfDay, reminder.trigger_day);
    const int step = reminder.trigger_day.empty() ? 1 : 7;
    // Zero or negative cycles still mean one notification.
    const int count = reminder.trigger_cycles <= 0 ? 1 : reminder.trigger_cycles;
    std::vector<engine::DateTime> times;
    for (int i = 0; i < count; ++i) {
        // Counted from the first time: a daily reminder at 20:00 with 3 cycles, scheduled on
        // Monday at 18:00, gives Monday, Tuesday and Wednesday at 20:00.
        const engine::DateTime target = first.AddDays(static_cast<double>(step) * i);
        // NextOccurrence may return serverNow itself; that delay of zero ends the loop with an
        // empty list.
        if ((target - serverNow).TotalMinutes() <= 0) break;
        times.push_back(target);
    }
    return times;
}
