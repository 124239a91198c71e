// One fake per small interface the game reads through engine::Services. A test keeps one for as long as
// it runs and sets its answer with Install(...); the fake takes itself out again when it goes.
#pragma once

#include <string>
#include <vector>

#include "core/PlayerSwitches.h"
#include "core/gameAudioMangement.h"
#include "platform/engine.h"
#include "round/CallListGenerator.h"
#include "round/NumberGenerator.h"
#include "round/resourceLoader.h"

template <class Interface>
class InstalledFake : public Interface {
public:
    InstalledFake() = default;
    InstalledFake(const InstalledFake&) = delete;
    InstalledFake& operator=(const InstalledFake&) = delete;
    ~InstalledFake() override { Uninstall(); }
    void Uninstall() {
        if (engine::Services::Get<Interface>() == this) engine::Services::Set<Interface>(nullptr);
    }

protected:
    void InstallSelf() { engine::Services::Set<Interface>(this); }
};

class FakeCallListLength : public InstalledFake<CallListLength> {
public:
    void Install(int balls) {
        balls_ = balls;
        InstallSelf();
    }
    int TotalBallCalls() const override { return balls_; }

private:
    int balls_ = 75;
};

class FakeGuaranteedNumbersAmount : public InstalledFake<GuaranteedNumbersAmount> {
public:
    void Install(int amount) {
        amount_ = amount;
        InstallSelf();
    }
    int GuaranteedAmount() const override { return amount_; }

private:
    int amount_ = 0;
};

class FakeSoundSwitch : public InstalledFake<SoundSwitch> {
public:
    void Install(bool on) {
        on_ = on;
        InstallSelf();
    }
    bool IsSoundEnabled() const override { return on_; }

private:
    bool on_ = true;
};

class FakeVibrationSwitch : public InstalledFake<VibrationSwitch> {
public:
    void Install(bool on) {
        on_ = on;
        InstallSelf();
    }
    bool IsVibrationEnabled() const override { return on_; }

private:
    bool on_ = true;
};

class FakeNotificationPermission : public InstalledFake<NotificationPermission> {
public:
    void Install(bool allowed) {
        allowed_ = allowed;
        InstallSelf();
    }
    bool PushNotificationsAvailable() const override { return allowed_; }

private:
    bool allowed_ = true;
};

// Keeps the addresses it was asked to open.
class FakeUrlOpener : public InstalledFake<UrlOpener> {
public:
    void Install() { InstallSelf(); }
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class FakeResourceFolderClips : public InstalledFake<ResourceFolderClips> {
public:
    void Install(std::vector<std::string> clips) {
        clips_ = std::move(clips);
        InstallSelf();
    }
    std::vector<std::string> Clips(const std::string&) const override { return clips_; }

private:
    std::vector<std::string> clips_;
};
