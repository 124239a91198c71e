#include "legacy/playfirsttime.h"

#include "core/GlobalVars.h"
#include "legacy/LegacyClock.h"
#include "platform/formats.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

void playfirsttime::Start() {
    instance2 = engine::Weak<playfirsttime>(this);
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    IsFirstTime = settings ? settings->GetInt(IS_FIRST_TIME_KEY, 0) : 0;
    started = true;
}

void playfirsttime::installfirsttime() {
    if (engine::ScreenObject* button = classicBingoButton.get()) button->SetActive(false);
    if (engine::ScreenObject* panel = gameStartPanel.get()) panel->SetActive(true);
    GlobalVars::ShowLog("first run");
    const std::string today = engine::formats::FormatDateTime(LegacyLocalNow().Date(), engine::formats::kDayMonthYear);
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) settings->SetString(INSTALL_DATE_KEY, today);
}

void playfirsttime::existingplayer() {
    if (engine::ScreenObject* button = classicBingoButton.get()) button->SetActive(true);
    if (engine::ScreenObject* panel = gameStartPanel.get()) panel->SetActive(false);
    GlobalVars::ShowLog("welcome again!");
}
