// A debugging aid of the earlier flow that plays it unattended: from the classic selector it slides to
// the highest unlocked room and plays it, picks a random card count on the card selection, and from the
// summary goes back to the selector, counting iterations, until the overlay's "stop Simulation" is
// pressed. It exists only with the debug switch on; its statistics files go to the data folder.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/tasks.h"
#include "platform/ui.h"

class simulatorScript : public engine::Behaviour {
  public:
    struct TextStyle {
        engine::Color color = engine::Color::White();
        float fontSize = 14;
        bool bold = false;
        bool italic = false;
        engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
        bool wordWrap = false;
    };
    static constexpr float SLIDE_WAIT = 1;
    static constexpr float PLAY_WAIT = 1.5f;
    static constexpr float SUMMARY_WAIT = 3;
    static constexpr const char* STOP_LABEL = "stop Simulation";

    // A simulation runs; the card selection reads it.
    static inline bool isSimulating = false;
    int simulator_iterationNumber = 0;
    TextStyle style, style2;  // the overlay does not use them
    // Pages slid since the simulation started.
    static inline int curRoomIdx = 0;

    // The one simulator of the run, when the debug switch made one.
    static simulatorScript* Instance();

    void StartSimulationAsGuest();
    void part2_OnlevelSelectionScene();
    void SlideUnlockedRooms();
    void part2_OnlevelSelectionScene2();
    void part3_OncardSelection();
    void part4_OnPlayScene_4card() {}
    void part5_summeryScene();
    static int GetRandomUnlockedCards();
    // 3 or 4 from level 4, 2 or 3 at level 3, the level itself below.
    static int GetRandomUnlockedCards(int level);
    static std::string GetAUnlockedRoom();
    void InitStyles();
    static void destroyGameobjectWIthAllChilds(engine::ScreenObject& object);
    void StopSimulation();

    // The screens of the flow call their step when they open while a simulation runs.
    enum class Step { RoomSelector, CardSelection, PlayScene, Summary };
    static void OnScreenOpened(Step step);

    static void RestoreStartValues();

    void Awake() override;
    void Start() override;
    // The overlay follows the simulation, once per frame.
    void LateUpdate(float dt) override;

  private:
    engine::Task SlideRooms(int roomIndex);
    engine::Task PlayAfterWait(float seconds);
    engine::Task BackToSelector();
    static inline engine::Weak<simulatorScript> instance_;
    engine::Weak<engine::ScreenObject> overlay_;
    engine::Weak<engine::Text> iterationLabel_;
};

// The step of the screen it stands on, when a simulation runs.
class SimulatorScreenStep : public engine::Behaviour {
  public:
    simulatorScript::Step step = simulatorScript::Step::RoomSelector;
    void Start() override { simulatorScript::OnScreenOpened(step); }
};

// The simulator's statistics file "MyTest.txt": a header when it is new, then lines appended.
class SaveSimulatorData : public engine::Behaviour {
  public:
    static inline std::string path = "MyTest.txt";
    static constexpr const char* HEADER = "Room\t\tlevel\tXp\tPlayed\tBingoed\tBTicket\tKeys\tCoins\tGems\tPower\t";

    static void AddScoresToFile();
    static void AddTextToFile();

    void Start() override;
};

namespace legacy {
// The debug switch of the run.
bool DebugOn();
// One line of the level table: L, four candidate XP values and each divided by 60.
std::string LevelXpLine(long long level);
}  // namespace legacy
