/*
 * Decides at the lobby's start whether the backup panel appears, and remembers when it last did.
 * Start hides the panel, takes the cooldown from the config if there is one and, above the level
 * limit, runs the check. The check goes on to ShowPanel unless the device has backed up, has
 * restored an account or showed the panel too recently. ShowPanel stores the date as text, which
 * the next check reads back through FromBinary.
 */
#include "lobby/SaveQRCodeNotifyManager.h"

#include "core/GameConfig.h"
#include "core/MasterDataSaver.h"
#include "platform/device.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

// The top two bits tell the kind of date and the lower 62 hold the ticks: a set highest bit means
// local, 01 means universal, and 00 names no zone, so its ticks are taken as they are.
constexpr std::uint64_t kLocalMask = 0x8000000000000000ull;
constexpr std::uint64_t kKindMask = 0xC000000000000000ull;
constexpr std::uint64_t kUtcKind = 0x4000000000000000ull;
constexpr std::int64_t kTicksCeiling = 0x4000000000000000ll;
// 9999-12-31 23:59:59.9999999
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999ll;

engine::TimeSpan UtcOffset(const engine::Device& device) { return device.LocalNow() - device.UtcNow(); }

}  // namespace

std::int64_t SaveQRCodeNotifyManager::ToLocalBinary(engine::DateTime local, engine::TimeSpan utcOffset) {
    std::int64_t utc = local.ticks - utcOffset.ticks;
    // Near the calendar's start the universal time can fall below zero and is stored wrapped:
    // 01:00 on the first day at an offset of +2 h gives -1 h, kept as the ceiling minus 1 h.
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalMask);
}

std::optional<engine::DateTime> SaveQRCodeNotifyManager::FromBinary(std::int64_t binary, engine::TimeSpan utcOffset) {
    const auto bits = static_cast<std::uint64_t>(binary);
    std::int64_t ticks = static_cast<std::int64_t>(bits & ~kKindMask);
    if ((bits & kLocalMask) != 0) {
        // A value less than a day below the ceiling is a wrapped negative: the ceiling minus 1 h
        // turns back into -1 h, and the offset of +2 h makes it 01:00 again.
        if (ticks > kTicksCeiling - engine::TimeSpan::kTicksPerDay) ticks -= kTicksCeiling;
        ticks += utcOffset.ticks;
    } else if ((bits & kKindMask) == kUtcKind) {
        ticks += utcOffset.ticks;
    }
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return engine::DateTime{ticks};
}

void SaveQRCodeNotifyManager::Start() {
    if (engine::ScreenObject* panel = popupPanel.get()) panel->SetActive(false);
    if (GameConfig* config = GameConfig::Instance(); config && config->HasConfigSimpleValue())
        duration = static_cast<float>(config->ConfigSimpleValue().SaveQrCodeCooldown);
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (store && showPopupLevel < store->level) CheckShowPanelCondition();
}

void SaveQRCodeNotifyManager::CheckShowPanelCondition() {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    const auto* device = engine::Services::Get<engine::Device>();
    if (!settings || !device) return;
    if (settings->GetInt(KEY_RECOVER_USER_DATA, 0) == 1 || settings->GetInt(KEY_SAVE_QR_CODE, 0) == 1) return;
    if (settings->HasKey(KEY_LAST_SHOWED)) {
        // An unreadable date counts as none.
        const auto binary = engine::formats::ParseInt64(settings->GetString(KEY_LAST_SHOWED));
        const auto shown = binary ? FromBinary(*binary, UtcOffset(*device)) : std::nullopt;
        // Both times carry today's offset, so a change of time zone since the last showing does
        // not alter the minutes between them.
        if (shown && (device->LocalNow() - *shown).TotalMinutes() < duration) return;
    }
    ShowPanel();
}

void SaveQRCodeNotifyManager::ShowPanel() {
    if (engine::ScreenObject* panel = popupPanel.get()) panel->SetActive(true);
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    const auto* device = engine::Services::Get<engine::Device>();
    if (!settings || !device) return;
    settings->SetString(KEY_LAST_SHOWED,
                        engine::formats::FormatInt(ToLocalBinary(device->LocalNow(), UtcOffset(*device))));
    settings->Save();
}

void SaveQRCodeNotifyManager::HidePanel() {
    if (engine::ScreenObject* panel = popupPanel.get()) panel->SetActive(false);
}
