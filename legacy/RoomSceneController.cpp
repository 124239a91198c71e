/*
 * Dresses the room selector for the current room kind and keeps the limited rooms' countdown
 * running. Start registers a static callback through which the timer picture can be swapped later,
 * and sets the first look itself; Update then rewrites the countdown text. The kind is read from
 * GameState, so it has to be set before the screen starts.
 */
#include "legacy/RoomSceneController.h"

#include <cstdio>
#include <cstdlib>

#include "core/GlobalVars.h"
#include "legacy/GameState.h"
#include "legacy/LegacyClock.h"
#include "legacy/LegacyScreenObjects.h"
#include "legacy/ScrollSystem4LevelUnlock.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

std::string RoomSceneController::CountdownText(engine::DateTime utcNow) {
    const engine::DateTime zoned = utcNow + engine::TimeSpan::FromHours(4);
    // With Sunday as day 0, the bracket counts the days since Monday: Friday is 5, (5 + 6) % 7 =
    // 4, so 3 days are added. Monday gives 0 and adds 7, so the target is always ahead and the
    // span stays above zero.
    const engine::DateTime nextMonday = zoned.Date().AddDays(7 - (zoned.DayOfWeek() + 6) % 7);
    const engine::TimeSpan left = nextMonday - zoned;
    const int days = left.Days();
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", left.Hours(), static_cast<int>(left.TotalMinutes()) % 60,
                  static_cast<int>(left.TotalSeconds()) % 60);
    // Friday 18:47:51 in the shifted zone gives "2 Days 05:12:09"; under a day the count is
    // dropped.
    if (days > 1) return std::to_string(days) + " Days " + clock;
    if (days == 1) return std::to_string(days) + " Day " + clock;
    return clock;
}

void RoomSceneController::Start() {
    engine::Weak<RoomSceneController> self(this);
    // The callback is static and can outlive this screen, hence the weak handle; the next frame's
    // Start replaces it.
    ScrollSystem4LevelUnlock::updateLimitedTimer = [self](bool islocked) {
        if (RoomSceneController* frame = self.get()) frame->SetTimerPanel(islocked);
    };
    if (GameState::RoomType == RoomTypes::Special) {
        if (engine::ScreenObject* p = legacy::Live(hourlyBonusPanel)) p->SetActive(true);
        if (engine::ScreenObject* p = legacy::Live(limitedPanel)) p->SetActive(false);
    } else if (GameState::RoomType == RoomTypes::Limited) {
        if (engine::Image* image = bg.get()) image->sprite = limitedRoomBG;
        if (engine::Image* image = collection.get()) image->sprite = limitedCollectionSprite;
        if (engine::ScreenObject* p = legacy::Live(hourlyBonusPanel)) p->SetActive(false);
        // Negated because SetTimerPanel takes "locked": true picks the "opens in" picture.
        SetTimerPanel(!ScrollSystem4LevelUnlock::IsRoomUnlocked());
    }
}

void RoomSceneController::SetTimerPanel(bool isLocked) {
    if (engine::Image* image = limitedTimerImg.get())
        image->sprite = isLocked ? limitedTimerOpensIn : limitedTimerCloseIn;
}

void RoomSceneController::Update(float) {
    if (GameState::RoomType != RoomTypes::Limited) return;
    if (engine::Text* text = limitTimerText.get()) text->text = CountdownText(LegacyUtcNow());
}

void RoomSceneController::Test() {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings) return;
    if (!settings->HasKey("otherdetails")) {
        settings->SetString("otherdetails", "0-0-0-0-0");
        GlobalVars::ShowLog("other details are missing");
        return;
    }
    const std::string details = settings->GetString("otherdetails", "");
    std::size_t from = 0;
    while (from <= details.size()) {
        const std::size_t to = details.find('-', from);
        const std::string part = details.substr(from, to == std::string::npos ? std::string::npos : to - from);
        (void)std::atoi(part.c_str());
        if (to == std::string::npos) break;
        from = to + 1;
    }
}
