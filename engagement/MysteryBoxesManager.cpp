/*
 * Runs a repeating cycle, normally a week long, after which collected keys can be spent on boxes.
 * StartUp fixes the start time, derives the reset from it and starts a countdown; when that runs
 * out, EndOfWeek either announces that boxes can be opened or begins the next cycle. Keys,
 * balances and the start time live in the shared player record. OnBoxOpened pays a reward into
 * that record, ClaimBoxReward shows it through the wallet, and OnMysteryBoxesOpened reports the
 * session and returns to EndOfWeek.
 */
#include "engagement/MysteryBoxesManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/AnalyticsManager.h"
#include "core/CurrenciesManager.h"
#include "core/EventStringConstants.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "core/ServerDataDownloader.h"
#include "core/ServerTimeManager.h"
#include "engagement/CycleRecord.h"
#include "engagement/WeeklyResetAnchor.h"
#include "platform/device.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

constexpr engine::TimeSpan kWeek = engine::TimeSpan::FromParts(7, 0, 0, 0);

using cycle_record::AskForSave;
using cycle_record::LogTime;
using cycle_record::ParseStartTime;

using engine::formats::Lower;

}  // namespace

// ---- Settings and clock ----

engine::DateTime MysteryBoxesManager::ServerNow() {
    if (const ServerTimeManager* clock = ServerTimeManager::Instance()) return clock->serverTime;
    if (auto* device = engine::Services::Get<engine::Device>()) return device->UtcNow();
    return {};
}

// This flag comes from the gameplay data and chooses how the cycle's start and length are
// computed. StartUp reads a separate DevelopmentMode from the simple config, which sets
// nextCycleMinutes.
bool MysteryBoxesManager::GameplayDevelopmentMode() {
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    return gameplay && gameplay->development_mode;
}

std::string MysteryBoxesManager::ResetDay() {
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    return gameplay ? gameplay->mystery_boxes_reset_day : std::string();
}

engine::TimeSpan MysteryBoxesManager::ResetTimeOfDay() {
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    const std::string text = gameplay ? gameplay->mystery_boxes_reset_time : std::string();
    if (auto span = engine::formats::ParseTimeSpan(text)) return *span;
    engine::Log::Warning("mystery_boxes_reset_time \"" + text + "\" is no time of day: the week starts at 00:00:00");
    return {};
}

// ---- Start ----

void MysteryBoxesManager::Start() {
    if (!IsInstance()) return;
    StartTask(WaitForSettings());
}

engine::Task MysteryBoxesManager::WaitForSettings() {
    auto settingsLoaded = &ServerDataDownloader::SettingsLoaded;
    co_await engine::Until(settingsLoaded);
    StartUp();
}

void MysteryBoxesManager::StartUp() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (store && store->LoadingStateListener) store->LoadingStateListener("Initializing mystery boxes");
    if (const ServerDataDownloader* downloader = ServerDataDownloader::Instance()) {
        mysteryBoxesData = downloader->mysteryBoxesData.value_or(MysteryBoxesData{});
        mysteryBoxesRewardsData = downloader->rewardsTypeData.value_or(MysteryBoxesRewardsData{});
    }
    GameConfig* config = GameConfig::Instance();
    const bool devMode = config && config->HasConfigSimpleValue() && config->ConfigSimpleValue().DevelopmentMode;
    nextCycleMinutes =
        devMode ? static_cast<float>(config->ConfigSimpleValue().MysteryBoxesRefreshTime_devonly) : WEEK_MINUTES;
    // The order matters: validation corrects the loaded start, the reset is computed from the
    // corrected start, and the countdown from the reset.
    LoadStartTime();
    ValidateStartTime();
    CalculateResetTime();
    StartCountDown();
    AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_SessionStartFunnel_MysteryBoxesInitialized);
    if (store) {
        int& keys = store->dailyMissionsData.dailyMissionsKeys;
        if (keys > MAX_KEYS) {
            GlobalVars::ShowLog("Daily Missions keys limited from " + std::to_string(keys) + " to 7");
            keys = MAX_KEYS;
            mysteryBoxesKeySubmitPending = true;
        } else if (keys < 0) {
            // The backend's count cannot be trusted below zero: the player holds none, and says so.
            engine::Log::Warning("Daily Missions keys " + std::to_string(keys) + " taken as 0");
            keys = 0;
            mysteryBoxesKeySubmitPending = true;
        }
    }
    isReady = true;
}

// Takes the start from the stored setting if there is one, otherwise from the player record,
// otherwise by calculation. An unreadable stored setting leads straight to the calculation; the
// record is not tried.
void MysteryBoxesManager::LoadStartTime() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    engine::StoredSettings* settings = engine::Services::Get<engine::StoredSettings>();
    if (settings && settings->HasKey(SAVED_LAST_RESET_TIME_KEY)) {
        const std::string text = settings->GetString(SAVED_LAST_RESET_TIME_KEY);
        // Removed whether or not it can be read, so it is used once; TakeNewStartTime moves a
        // readable value into the record, where a later start finds it.
        settings->DeleteKey(SAVED_LAST_RESET_TIME_KEY);
        settings->Save();
        if (auto parsed = ParseStartTime(text)) {
            TakeNewStartTime(*parsed);
            return;
        }
        engine::Log::Warning("unreadable " + std::string(SAVED_LAST_RESET_TIME_KEY) + " \"" + text +
                             "\": the week's start is calculated");
    } else if (store && !store->mysteryBoxesTime.empty()) {
        const std::string text = store->mysteryBoxesTime;
        GlobalVars::ShowLog("Server start time: " + text);
        if (auto parsed = ParseStartTime(text)) {
            // Assigned directly, without TakeNewStartTime, because the record already holds this
            // value and nothing needs submitting.
            startTime = *parsed;
            return;
        }
        engine::Log::Error("error parsing Mystery Boxes reset time from server");
    }
    CalculateStartTime();
}

void MysteryBoxesManager::CalculateStartTime() {
    const engine::DateTime now = ServerNow();
    engine::DateTime start = now;
    if (!GameplayDevelopmentMode()) {
        start = WeeklyResetAnchor(now, ResetDay(), ResetTimeOfDay());
        // The cycle must have begun already. With an anchor of Monday 08:00 and now Monday 06:00,
        // the start becomes Monday 08:00 of the week before.
        if (start > now) {
            GlobalVars::ShowLog("fix 1, adding -7 days");
            start = start - kWeek;
        }
    }
    TakeNewStartTime(start);
}

void MysteryBoxesManager::ValidateStartTime() {
    // Moves a start that is off the configured reset point to one that is not later, as when the
    // reset day has changed: Wednesday 10:00 with a Monday 00:00 reset becomes that week's Monday.
    // A start already on the point causes no save.
    engine::DateTime anchor = WeeklyResetAnchor(startTime, ResetDay(), ResetTimeOfDay());
    if (anchor > startTime) anchor = anchor - kWeek;
    if (anchor != startTime) {
        GlobalVars::ShowLog("Validated start time: " + LogTime(anchor));
        TakeNewStartTime(anchor);
    }
    // One week is taken off at most; IsWeekOver counts a start that is still ahead of the clock as
    // over.
    if (startTime > ServerNow()) TakeNewStartTime(startTime - kWeek);
}

// Has to follow a change of startTime, since TakeNewStartTime does not touch nextResetTime.
void MysteryBoxesManager::CalculateResetTime() {
    nextResetTime =
        GameplayDevelopmentMode() ? startTime + engine::TimeSpan::FromMinutes(nextCycleMinutes) : startTime + kWeek;
    GlobalVars::ShowLog("Mystery boxes week " + LogTime(startTime) + " to " + LogTime(nextResetTime));
}

void MysteryBoxesManager::TakeNewStartTime(engine::DateTime start) {
    startTime = start;
    mysteryBoxesResetSubmitPending = true;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->mysteryBoxesTime = GetCycleStartTimeString();
    AskForSave();
}

// ---- Countdown and the end of the week ----

void MysteryBoxesManager::StartCountDown() {
    boxOpeningRemainingSecondsTimer = static_cast<float>((nextResetTime - ServerNow()).TotalSeconds());
    countdownRunning = true;
}

bool MysteryBoxesManager::IsWeekOver() const {
    const engine::DateTime now = ServerNow();
    // A start in the future cannot belong to the current cycle, so it counts as over instead of
    // locking the boxes until the clock passes it.
    if (startTime > now) {
        engine::Log::Warning("reset cycle more than 7d, mystery boxes opening available");
        return true;
    }
    return nextResetTime < now;
}

void MysteryBoxesManager::Update(float dt) {
    const GlobalVars* globals = GlobalVars::Instance();
    if (!countdownRunning || (globals && globals->BWhileRecovery)) return;
    tickTimer -= dt;
    // A long frame holds as many whole seconds as it lasted.
    if (tickTimer <= 0) {
        // With 0.2 left and a frame of 3 seconds the timer stands at -2.8: three whole seconds
        // come off the countdown and the timer returns to 0.2. It ends above 0 and at most 1.
        const float seconds = std::floor(-tickTimer) + 1;
        boxOpeningRemainingSecondsTimer -= seconds;
        tickTimer += seconds;
    }
    // The countdown alone does not end the week; the clock has to agree, so an early finish is
    // checked again on later frames.
    if (boxOpeningRemainingSecondsTimer < 0 && IsWeekOver()) EndOfWeek();
}

// Called when the countdown runs out and after an opening session. Stopping the countdown first
// keeps Update from calling it again on each frame while the boxes wait; without a key to spend, a
// new cycle restarts it.
void MysteryBoxesManager::EndOfWeek() {
    countdownRunning = false;
    if (CanOpenMysteryBoxes()) {
        // The boxes stay openable until an opening ends.
        SetMysteryBoxesOpeningAvailable();
        return;
    }
    GlobalVars::ShowLog("start boxes reset");
    const engine::DateTime now = ServerNow();
    engine::DateTime start = GameplayDevelopmentMode() ? now : WeeklyResetAnchor(now, ResetDay(), ResetTimeOfDay());
    // Brings the anchor to the week that contains now. For now at Wednesday 10:00, an anchor on
    // the Monday nine days earlier gains a week, and one on the coming Friday loses a week.
    if (start + kWeek < now) {
        GlobalVars::ShowLog("fix 1");
        start = start + kWeek;
    } else if (start > now) {
        GlobalVars::ShowLog("fix 2");
        start = start - kWeek;
    }
    TakeNewStartTime(start);
    CalculateResetTime();
    StartCountDown();
}

void MysteryBoxesManager::RecomputeAfterBackground() {
    if (!isReady) return;
    // Before the reset the bracket is negative, so subtracting it adds the time left: two hours
    // early contributes 7200 seconds on top of countDownDuration's minutes. A stopped countdown
    // stays stopped.
    boxOpeningRemainingSecondsTimer =
        static_cast<float>(countDownDuration * 60.0 - (ServerNow() - nextResetTime).TotalSeconds());
}

void MysteryBoxesManager::OnApplicationFocus(bool focused) {
    if (focused) RecomputeAfterBackground();
}

void MysteryBoxesManager::OnApplicationPause(bool paused) {
    if (!paused) RecomputeAfterBackground();
}

std::string MysteryBoxesManager::GetCountdownString() const { return CountdownText(boxOpeningRemainingSecondsTimer); }

std::string MysteryBoxesManager::CountdownText(float remainingSeconds) {
    // Once the week is over (or the clock has not caught up yet) it reads zero, not a negative time.
    const long long s = static_cast<long long>(std::floor(std::max(0.0f, remainingSeconds)));
    // 90061 seconds read as "1d 01h 01m 01s", and 3661 as "1h 01m 01s" without a day part.
    const long long inDay = s % 86400;
    char text[64];
    // A whole day left is shown as one day, not as no time at all.
    if (s >= 86400)
        std::snprintf(text, sizeof text, "%lldd %02lldh %02lldm %02llds", s / 86400, inDay / 3600, inDay % 3600 / 60,
                      inDay % 60);
    else std::snprintf(text, sizeof text, "%lldh %02lldm %02llds", inDay / 3600, inDay % 3600 / 60, inDay % 60);
    return text;
}

// ---- Keys ----

void MysteryBoxesManager::AddKey() {
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        int& keys = store->dailyMissionsData.dailyMissionsKeys;
        // Saturating, so a huge count cannot overflow before the cap is applied.
        keys = SaturatingAdd(keys, 1);
        if (keys > MAX_KEYS) {
            keys = MAX_KEYS;
            GlobalVars::ShowLog("Daily Missions keys limited to 7");
        }
    }
    AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_KeyObtained);
    mysteryBoxesKeySubmitPending = true;
}

int MysteryBoxesManager::GetCollectedKeys() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? store->dailyMissionsData.dailyMissionsKeys : 0;
}

// A key alone is not enough: the week has to be over, and until StartUp has finished the start and
// reset times are not set up.
bool MysteryBoxesManager::CanOpenMysteryBoxes() const { return isReady && IsWeekOver() && GetCollectedKeys() > 0; }

void MysteryBoxesManager::SetOpeningAvailableListener(std::function<void()> listener) {
    mysteryBoxesOpeningListener = std::move(listener);
}

void MysteryBoxesManager::SetMysteryBoxesOpeningAvailable() {
    if (!mysteryBoxesOpeningListener) return;
    auto listener = mysteryBoxesOpeningListener;
    listener();
}

// LoadStartTime reads this text back at a later start, so the format must remain one that
// ParseStartTime accepts.
std::string MysteryBoxesManager::GetCycleStartTimeString() const {
    return engine::formats::FormatDateTime(startTime, engine::formats::kDashed);
}

// ---- Opening ----

std::vector<MysteryBoxReward> MysteryBoxesManager::GetMysteryBoxesRewards() const {
    std::vector<MysteryBoxReward> rewards;
    for (const MysteryBoxesData::MysteryBox& box : mysteryBoxesData.mistery_boxes) {
        MysteryBoxReward reward;
        // The first matching type wins; without a match the reward keeps an empty itemId and adds
        // to no balance when opened.
        for (const MysteryBoxesRewardsData::RewardType& type : mysteryBoxesRewardsData.type_rewards)
            if (type.typeRewards_Id == box.typeRewards_Id) {
                reward.itemId = Lower(type.name);
                break;
            }
        reward.ItemAmount = box.quantity;
        for (const BoxRewardSprites& icon : boxRewardSprites)
            if (icon.id == reward.itemId) {
                reward.itemSprite = icon.sprite;
                break;
            }
        // The rewards so far in a new order, then the new one last: the last row always ends the list.
        engine::Rng random;
        // Sorting by random keys shuffles the list: boxes A, B and C come out as A B C or B A C.
        // The order may differ between calls, so a caller has to keep the list it shows.
        std::vector<std::pair<std::uint32_t, MysteryBoxReward>> keyed;
        keyed.reserve(rewards.size());
        for (MysteryBoxReward& r : rewards) keyed.emplace_back(random.NextU32(), std::move(r));
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        rewards.clear();
        for (auto& [key, r] : keyed) rewards.push_back(std::move(r));
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

void MysteryBoxesManager::OnBoxOpened(const MysteryBoxReward& reward) {
    openedRewards.push_back(reward);
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    int& keys = store->dailyMissionsData.dailyMissionsKeys;
    // Each opened box costs one key, whatever it holds; the count stops at zero.
    keys = std::max(0, keys - 1);
    mysteryBoxesKeySubmitPending = true;
    const std::string id = Lower(reward.itemId);
    const int amount = reward.ItemAmount;
    // Guards the balances: a zero or negative quantity from the data changes none of them.
    if (amount > 0) {
        if (id == "tickets") store->nBingoTickets = SaturatingAdd(store->nBingoTickets, amount);
        else if (id == "coins") store->nCoins = SaturatingAdd(store->nCoins, amount);
        else if (id == "gems") store->nGems = SaturatingAdd(store->nGems, amount);
    }
    // One save after both changes, so the spent key and its reward are stored together.
    store->saveDataToStoredSettings();
}

void MysteryBoxesManager::ClaimBoxReward(const MysteryBoxReward& reward, engine::Vec2 iconPosition, float delay) {
    const std::string id = Lower(reward.itemId);
    const int amount = reward.ItemAmount;
    const int icons = std::clamp(amount, 0, MAX_FLYING_ICONS);
    // Stays null for a kind that matches none of the names below, which ends the call early.
    // OnBoxOpened is what raises the balance in the record, so the UI methods are chosen here.
    void (CurrenciesManager::*fly)(int, int, engine::Vec2) = nullptr;
    const char* event = nullptr;
    if (id == "tickets") {
        fly = &CurrenciesManager::AddUITicketsOnly;
        event = EventStringConstants::Event_EarnedTickets;
    } else if (id == "coins") {
        fly = &CurrenciesManager::AddUICoinsOnly;
        event = EventStringConstants::Event_EarnedCoins;
    } else if (id == "gems") {
        fly = &CurrenciesManager::AddUIGemsOnly;
        event = EventStringConstants::Event_EarnedGems;
    }
    if (!fly || amount <= 0) return;
    AnalyticsManager::RegisterCustomEvent(
        event, {engine::AnalyticsParameter::Text(EventStringConstants::Param_Source, REWARD_SOURCE),
                engine::AnalyticsParameter::Integer(EventStringConstants::Param_Amount, amount)});
    // The wallet outlives the popup that asked: the icons fly even once it has gone.
    engine::Engine::Current().sequencer().DelayedCall(
        delay,
        [fly, amount, icons, iconPosition] {
            // Looked up when the delay is over, as the wallet may no longer exist by then.
            if (CurrenciesManager* wallet = CurrenciesManager::Instance()) (wallet->*fly)(amount, icons, iconPosition);
        },
        true);
}

std::string MysteryBoxesManager::RewardsJson(const std::vector<MysteryBoxReward>& rewards) {
    engine::Json list = engine::Json::array();
    for (const MysteryBoxReward& r : rewards)
        list.push_back({{"itemId", r.itemId}, {"itemSprite", r.itemSprite}, {"ItemAmount", r.ItemAmount}});
    return engine::json::Dump(list);
}

void MysteryBoxesManager::OnMysteryBoxesOpened() {
    AnalyticsManager::RegisterCustomEvent(
        EventStringConstants::Event_WeeklyChestOpen,
        {engine::AnalyticsParameter::Text(EventStringConstants::Param_RewardItems, RewardsJson(openedRewards))});
    // The event has taken the list; clearing it keeps these rewards out of the next one.
    openedRewards.clear();
    // With the last key gone a new cycle begins; keys that are left lead to another announcement
    // instead.
    EndOfWeek();
}
