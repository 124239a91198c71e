// The run's global settings: backend environment and base address, the debug switch that gates logging,
// the last-modified stamp of the player's backend data, the account-recovery events and the device class.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"

enum class BingoGameEnv { local = 0, dev = 1, live = 2 };
enum class DevicModel { phone = 0, tablet = 1, ipad = 2 };
enum class AspectGroup { group1 = 0, group2 = 1, group3 = 2 };

struct DeviceInfo {
    float inches = 0;
    float rates = 0;
    int witdth = 0;
    int height = 0;
    DevicModel devicModel = DevicModel::phone;
    AspectGroup aspectGroup = AspectGroup::group1;
};

// An event without arguments whose handlers can be added and removed by id.
class GameEvent {
  public:
    int Add(std::function<void()> handler) {
        handlers_.emplace_back(next_, std::move(handler));
        return next_++;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](auto& h) { return h.first == id; });
    }
    bool HasHandlers() const { return !handlers_.empty(); }
    void Raise() {
        auto copy = handlers_;
        for (auto& [id, h] : copy) h();
    }

  private:
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int next_ = 1;
};

// What the splash screen's object is configured with: deployment settings of the run.
struct GlobalVarsConfig {
    BingoGameEnv bingoGameEnv = BingoGameEnv::local;
    bool DEBUG = false;
    std::string devBaseURL = "http://127.0.0.1:8080/";
    std::string prodBaseURL;
    bool Clear = false;
    // The pages the game opens in the browser: the app's page in the store (update, rate us), the
    // privacy policy and the terms of service; empty: none set.
    std::string storePageURL;
    std::string privacyPolicyURL;
    std::string termsOfServiceURL;
};

class GlobalVars : public engine::Behaviour {
  public:
    static constexpr int MaxClassNameLength = 60;

    // The configuration every new copy takes (set by the runner before the splash screen loads).
    static GlobalVarsConfig configured;

    static GlobalVars* Instance();

    BingoGameEnv bingoGameEnv = BingoGameEnv::local;
    bool DEBUG = false;
    std::string devBaseURL;
    std::string prodBaseURL;
    std::string currentEnvironmentBaseURL;
    std::string storePageURL;
    std::string privacyPolicyURL;
    std::string termsOfServiceURL;
    bool Clear = false;
    bool BWhileRecovery = false;
    std::string SavedQRCodePath;
    std::string iOSDevId;
    std::string chestGemPack = "gem_pack4b";
    bool changeGemAmount = false;
    bool ProdVersion = true;
    DeviceInfo deviceInfo;
    GameEvent onRecoverSuccessEvent;
    GameEvent onRecoverFailEvent;

    // Debug lines: nothing unless DEBUG is on.
    static void ShowLog(const std::string& logMessage);
    static void ShowLog(const std::string& className, const std::string& methodName, const std::string& logMessage);
    // The class-and-method form of a line, as ShowLog writes it.
    static std::string FormatLog(const std::string& className, const std::string& methodName,
                                 const std::string& logMessage);

    void SetLastModified(const std::string& modified);
    std::string GetLastModified();
    void GetDevId(const std::string& deviceId);
    void OnRecoverSuccess();
    void OnRecoverFaild();
    void GetdevicInfo();
    // The classification rule on its own, for a screen of the given pixels and dots per inch.
    static void ClassifyDevice(DeviceInfo& info, int width, int height, float dpi);

    void Awake() override;
    void Start() override;

    static bool created;

  private:
    static inline engine::Weak<GlobalVars> instance_;
};
