// One frame of a runner, the same for the headless runner and the window: the start-up prompts a player
// answers (the terms prompt, the no-internet popup's retry), the game's step, and the pace. Game time
// never runs ahead of a backend that is still answering: while HTTP is pending, a frame waits on the
// network's sockets, at most the rest of its length, and ends as soon as a reply moves (or at once
// when the game has queued work). Paced in real time, every frame lasts its length.
#pragma once

#include <chrono>

class GameApp;

// What a platform adds around each step (the window's events and sound, its pictures).
class FramePlatform {
  public:
    virtual ~FramePlatform() = default;
    virtual void BeforeStep(float dt) = 0;
    virtual void AfterStep() = 0;
    // The player closed the window.
    virtual bool Closed() const = 0;
};

struct FrameDriverOptions {
    bool realtime = false;   // every frame lasts its length on the wall clock
    bool tapPrompts = true;  // answer the terms prompt and the no-internet popup as a player would
    double retryAfterSeconds = 2.0;
};

class FrameDriver {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    FrameDriver(GameApp& app, FrameDriverOptions options, FramePlatform* platform = nullptr);

    // One frame of `dt` seconds.
    void Frame(float dt = kFrame);
    // The game, the device or the window asked to end.
    bool Stopped() const;
    // The end of an unpaced frame that was to last until `end`: at once when the game has work or no
    // request is pending, else when the network has news, at the latest at `end`.
    using FrameEnd = std::chrono::time_point<std::chrono::steady_clock, std::chrono::duration<double>>;
    static void AwaitNetwork(GameApp& app, FrameEnd end);

    GameApp& app() { return app_; }

  private:
    GameApp& app_;
    FrameDriverOptions options_;
    FramePlatform* platform_;
};
