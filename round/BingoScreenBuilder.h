// The bingo screen "bingoScreenScene": the cards, the ball strip, the power-up bar, the jackpot and the
// room counter laid out on the reference canvas (1080 x 1920, portrait), with the round controller and
// the ball caller on one object.
#pragma once

namespace engine {
class Screen;
class ScreenManager;
}  // namespace engine

class BingoScreenBuilder {
  public:
    static constexpr const char* kScreenName = "bingoScreenScene";
    static constexpr const char* kControllerObject = "GameController";

    static void Build(engine::Screen& screen);
    static void Register(engine::ScreenManager& screens);
};
