/*
 * Sets up the run's global settings in Awake, copying the static configuration into the new
 * object, and then measures the screen in Start. The static helpers reach the current object
 * through a weak instance pointer, so they have to handle null. Debug lines pass through ShowLog,
 * which writes only when an instance exists and its DEBUG is on. The last-modified stamp is kept
 * in the stored settings and not in the object, so it survives a change of instance.
 */
#include "core/GlobalVars.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

GlobalVarsConfig GlobalVars::configured;
bool GlobalVars::created = false;

namespace {
const char* kLastModifiedKey = "lastModified";

// True for an empty string too, since all_of holds over no characters. The unsigned char parameter
// matters: isspace is undefined for negative values, which a plain char can give for non-ASCII
// bytes.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

GlobalVars* GlobalVars::Instance() { return instance_.get(); }

void GlobalVars::Awake() {
    // Every copy becomes the instance. A later copy is kept across screen changes too, so that the
    // instance never points at an object its screen took away.
    instance_ = engine::Weak<GlobalVars>(this);
    created = true;
    object().DontDestroyOnLoad();

    // Only configured values are copied. State set on an earlier instance, such as SavedQRCodePath
    // or event handlers, does not pass to the new one.
    bingoGameEnv = configured.bingoGameEnv;
    DEBUG = configured.DEBUG;
    devBaseURL = configured.devBaseURL;
    prodBaseURL = configured.prodBaseURL;
    Clear = configured.Clear;
    storePageURL = configured.storePageURL;
    privacyPolicyURL = configured.privacyPolicyURL;
    termsOfServiceURL = configured.termsOfServiceURL;

    // Runs in every copy's Awake while Clear is set, and takes the last-modified stamp with it.
    if (Clear)
        if (auto* settings = engine::Services::Get<engine::StoredSettings>()) settings->DeleteAll();
    if (auto* device = engine::Services::Get<engine::Device>()) iOSDevId = device->UniqueIdentifier();
    // Both local and dev use devBaseURL; only live selects prodBaseURL.
    currentEnvironmentBaseURL = bingoGameEnv == BingoGameEnv::live ? prodBaseURL : devBaseURL;
}

void GlobalVars::Start() { GetdevicInfo(); }

std::string GlobalVars::FormatLog(const std::string& className, const std::string& methodName,
                                  const std::string& logMessage) {
    std::string prefix = "[" + className + ":" + methodName + "]";
    // Pads short prefixes so that messages line up: "[GlobalVars:Start]" has 18 characters and
    // gets 42 spaces. A prefix over 60 is kept whole.
    if (prefix.size() < static_cast<std::size_t>(MaxClassNameLength)) prefix.resize(MaxClassNameLength, ' ');
    return prefix + ": " + logMessage;
}

void GlobalVars::ShowLog(const std::string& logMessage) {
    GlobalVars* g = Instance();
    if (g && g->DEBUG) engine::Log::Info(logMessage);
}

void GlobalVars::ShowLog(const std::string& className, const std::string& methodName, const std::string& logMessage) {
    GlobalVars* g = Instance();
    if (g && g->DEBUG) engine::Log::Info(FormatLog(className, methodName, logMessage));
}

void GlobalVars::SetLastModified(const std::string& modified) {
    // A blank stamp is ignored, so the stored one stays.
    if (modified.empty() || IsBlank(modified)) return;
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings) return;
    settings->SetString(kLastModifiedKey, modified);
    settings->Save();
}

std::string GlobalVars::GetLastModified() {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    std::string value = settings ? settings->GetString(kLastModifiedKey, "") : std::string();
    if (value.empty()) engine::Log::Error(":: WARNING, LAST MODIFIED NOT SET!");
    return value;
}

void GlobalVars::GetDevId(const std::string& deviceId) {
    if (!deviceId.empty()) {
        iOSDevId = deviceId;
        return;
    }
    if (auto* device = engine::Services::Get<engine::Device>()) iOSDevId = device->UniqueIdentifier();
}

void GlobalVars::OnRecoverSuccess() {
    if (onRecoverSuccessEvent.HasHandlers()) onRecoverSuccessEvent.Raise();
}

void GlobalVars::OnRecoverFaild() {
    if (onRecoverFailEvent.HasHandlers()) onRecoverFailEvent.Raise();
}

// Works on landscape ratios: 2340 x 1080 at 400 dpi gives about 6.44 inches and a ratio of 2.17,
// so a phone in group3; 2048 x 1536 at 264 dpi gives about 9.7 inches and 1.33, so a tablet in
// group1.
void GlobalVars::ClassifyDevice(DeviceInfo& info, int width, int height, float dpi) {
    info.witdth = width;
    info.height = height;
    info.rates = height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    // A screen that reports no density is classified as a phone rather than dividing by zero.
    if (dpi > 0) {
        float w = static_cast<float>(width) / dpi;
        float h = static_cast<float>(height) / dpi;
        info.inches = std::sqrt(w * w + h * h);
    } else {
        info.inches = 0;
    }
    auto tabletGroup = [&] {
        if (info.rates < 1.4f) return AspectGroup::group1;
        if (info.rates <= 1.6f) return AspectGroup::group2;
        return AspectGroup::group3;
    };
    if (info.inches > 6.5f) {
        info.devicModel = DevicModel::tablet;
        info.aspectGroup = tabletGroup();
    } else if (info.devicModel != DevicModel::phone) {
        // The model is read from the incoming info and not reset, so one already marked tablet or
        // ipad keeps that mark and the tablet bands at 6.5 inches or less.
        info.aspectGroup = tabletGroup();
    } else {
        if (info.rates < 1.8f) info.aspectGroup = AspectGroup::group1;
        else if (info.rates <= 2.1f) info.aspectGroup = AspectGroup::group2;
        else info.aspectGroup = AspectGroup::group3;
    }
}

void GlobalVars::GetdevicInfo() {
    int width = 0, height = 0;
    float dpi = 0;
    if (auto* device = engine::Services::Get<engine::Device>()) {
        width = device->ScreenWidth();
        height = device->ScreenHeight();
        dpi = device->Dpi();
    }
    ClassifyDevice(deviceInfo, width, height, dpi);
    // Indexed by the enum's value, so the order has to follow DevicModel.
    const char* names[] = {"phone", "tablet", "ipad"};
    ShowLog(std::string("Device Model : ") + names[static_cast<int>(deviceInfo.devicModel)]);
}
