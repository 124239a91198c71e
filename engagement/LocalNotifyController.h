// The local reminders: scheduled on the server clock each time the app goes to the background, cancelled
// each time it comes back.
#pragma once

#include <vector>

#include "core/BaseManager.h"
#include "core/NotificationsTextsData.h"
#include "platform/formats.h"

class LocalNotifyController : public BaseManager<LocalNotifyController> {
  public:
    static constexpr const char* CHANNEL_NAME = "Default Channel";
    static constexpr const char* CHANNEL_DESCRIPTION = "Generic notifications";

    void Start() override;
    void OnApplicationFocus(bool focused) override;

    // The configured reminders, in their order, each enabled one as one occurrence or a series.
    static void ScheduleReminders();
    // The next occurrence of `timeOfDay` on the server clock after `serverNow` (on the named weekday when
    // `triggerDay` is not empty); `serverNow` itself counts.
    static engine::DateTime NextOccurrence(engine::DateTime serverNow, engine::TimeSpan timeOfDay,
                                           const std::string& triggerDay);
    // The fire times of one reminder: one, or `trigger_cycles` a day (a week with a weekday) apart. Each
    // lies after `serverNow`; a series stops at the first that does not.
    static std::vector<engine::DateTime> OccurrenceTimes(const NotificationsTextsData::NotificationData& reminder,
                                                         engine::TimeSpan timeOfDay, engine::DateTime serverNow);
};
