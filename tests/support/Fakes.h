// One fake per small interface the game reads through engine::Services. A test keeps one for as long as
// it runs and sets its answer with Install(...); the fake takes itself out again when it goes.
#pragma once

#include <string>
#include <vector>

#include "core/PlayerSwitches.h"
#include "core/gameAudioMangement.h"
#include "platform/services.h"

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

// A fake that answers one value, set when it is installed.
template <class Interface, class Value>
class AnswerFake : public InstalledFake<Interface> {
  public:
    explicit AnswerFake(Value initial) : value_(initial) {}
    void Install(Value value) {
        value_ = value;
        this->InstallSelf();
    }

  protected:
    Value value_;
};

class FakeSoundSwitch : public AnswerFake<SoundSwitch, bool> {
  public:
    FakeSoundSwitch() : AnswerFake(true) {}
    bool IsSoundEnabled() const override { return value_; }
};

class FakeVibrationSwitch : public AnswerFake<VibrationSwitch, bool> {
  public:
    FakeVibrationSwitch() : AnswerFake(true) {}
    bool IsVibrationEnabled() const override { return value_; }
};

class FakeNotificationPermission : public AnswerFake<NotificationPermission, bool> {
  public:
    FakeNotificationPermission() : AnswerFake(true) {}
    bool PushNotificationsAvailable() const override { return value_; }
};

// Keeps the addresses it was asked to open.
class FakeUrlOpener : public InstalledFake<UrlOpener> {
  public:
    void Install() { InstallSelf(); }
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};
