#include "legacy/simulatorScript.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "legacy/CardSelection.h"
#include "legacy/LegacyScreenObjects.h"
#include "legacy/LobbyController.h"
#include "legacy/ScrollSystem4LevelUnlock.h"
#include "platform/files.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/services.h"

namespace {

constexpr const char* kLineEnd = "\n";

int PlayerLevel() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? store->level : 1;
}

// A button on the overlay, placed from the top-left corner as the immediate-mode overlay places it.
engine::Button* OverlayButton(engine::ScreenObject* parent, const std::string& name, engine::Vec2 at,
                              const std::string& label) {
    engine::Button* button = engine::MakeButton(parent, name, {0, 0}, {250, 50}, label);
    engine::RectTransform& r = button->object().rect;
    r.anchorMin = r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    r.anchoredPosition = {at.x, -at.y};
    if (auto* text = button->object().GetComponentInChildren<engine::Text>(true)) text->fontSize = 26;
    return button;
}

}  // namespace

bool legacy::DebugOn() {
    GlobalVars* globals = GlobalVars::Instance();
    return globals && globals->DEBUG;
}

std::string legacy::LevelXpLine(long long L) {
    const long long T = L * (L - 1) / 2;
    const long long A = 20 * T + 100 * L + 40;
    const long long B = 24 * T + 120 * L + 40;
    const long long C = 30 * T + 120 * L + 40;
    const long long D = L <= 100 ? C : 3090 * (L - 10) - 117560;
    std::string line;
    for (long long v : {L, A, B, C, D, A / 60, B / 60, C / 60}) line += std::to_string(v) + "\t";
    return line + std::to_string(D / 60) + kLineEnd;
}

void simulatorScript::RestoreStartValues() {
    isSimulating = false;
    curRoomIdx = 0;
    instance_ = {};
}

simulatorScript* simulatorScript::Instance() {
    simulatorScript* s = instance_.get();
    return s && !s->object().IsDestroyPending() ? s : nullptr;
}

void simulatorScript::Awake() {
    if (Instance() && Instance() != this) {
        object().Destroy();
        return;
    }
    instance_ = engine::Weak<simulatorScript>(this);
    object().DontDestroyOnLoad();
    object().rect.Stretch();
    InitStyles();
    engine::ScreenObject* overlay = object().AddChild("SimulatorOverlay");
    overlay->rect.Stretch();
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 2000;
    canvas->overrideSorting = true;
    engine::Button* stop = OverlayButton(overlay, "stopSimulation", {2, 5}, STOP_LABEL);
    engine::Button* count = OverlayButton(overlay, "iteration", {5, 60}, "iteration 0");
    iterationLabel_ = count->object().GetComponentInChildren<engine::Text>(true);
    engine::Weak<simulatorScript> self(this);
    stop->onClick.AddListener([self] {
        if (simulatorScript* s = self.get()) s->StopSimulation();
    });
    overlay->SetActive(false);
    overlay_ = overlay;
}

void simulatorScript::Start() { simulator_iterationNumber = 0; }

void simulatorScript::LateUpdate(float) {
    engine::ScreenObject* overlay = legacy::Live(overlay_);
    if (!overlay) return;
    if (overlay->activeSelf() != isSimulating) overlay->SetActive(isSimulating);
    if (engine::Text* label = iterationLabel_.get())
        label->text = "iteration " + std::to_string(simulator_iterationNumber);
}

void simulatorScript::StopSimulation() {
    isSimulating = false;
    // A slide or a wait under way ends with it.
    StopAllTasks();
}

void simulatorScript::InitStyles() {
    style = {engine::Color::White(), 16, true, true, engine::TextAnchor::UpperLeft, true};
    style2 = {engine::Color::White(), 12, false, true, engine::TextAnchor::UpperLeft, true};
}

void simulatorScript::StartSimulationAsGuest() {
    isSimulating = true;
    engine::Engine* e = engine::Engine::TryCurrent();
    if (LobbyController* lobby = e ? e->FindObjectOfType<LobbyController>() : nullptr)
        lobby->LoadScene("levelSelectionScene");
}

void simulatorScript::OnScreenOpened(Step step) {
    simulatorScript* sim = Instance();
    if (!isSimulating || !sim) return;
    switch (step) {
        case Step::RoomSelector: sim->part2_OnlevelSelectionScene(); break;
        case Step::CardSelection: sim->part3_OncardSelection(); break;
        case Step::PlayScene: sim->part4_OnPlayScene_4card(); break;
        case Step::Summary: sim->part5_summeryScene(); break;
    }
}

void simulatorScript::part2_OnlevelSelectionScene() { SlideUnlockedRooms(); }

void simulatorScript::SlideUnlockedRooms() { StartTask(SlideRooms(ScrollSystem4LevelUnlock::GetRoomValue())); }

engine::Task simulatorScript::SlideRooms(int roomIndex) {
    ScrollSystem4LevelUnlock* selector = ScrollSystem4LevelUnlock::instance.get();
    if (!selector || selector->_pageCount <= 0) co_return;
    const int target = std::clamp(roomIndex, 0, selector->_pageCount - 1);
    // From the page the selector opened on, one page a second, to the highest unlocked room.
    while (ScrollSystem4LevelUnlock::currentPage != target) {
        const float wait = SLIDE_WAIT;
        co_await engine::Seconds(wait);
        selector = ScrollSystem4LevelUnlock::instance.get();
        if (!isSimulating || !selector) co_return;
        if (ScrollSystem4LevelUnlock::currentPage < target) selector->NextScreen();
        else selector->PreviousScreen();
        ++curRoomIdx;
    }
    const float wait = PLAY_WAIT;
    co_await engine::Seconds(wait);
    if (!isSimulating || !ScrollSystem4LevelUnlock::instance.get()) co_return;
    if (!ScrollSystem4LevelUnlock::IsRoomUnlocked()) {
        engine::Log::Warning("simulator: room " + ScrollSystem4LevelUnlock::levelName + " is locked; not played");
        co_return;
    }
    ScrollSystem4LevelUnlock::PlayBtnFunctionality();
}

void simulatorScript::part2_OnlevelSelectionScene2() { StartTask(PlayAfterWait(1)); }

engine::Task simulatorScript::PlayAfterWait(float seconds) {
    co_await engine::Seconds(seconds);
    if (!isSimulating || !ScrollSystem4LevelUnlock::instance.get()) co_return;
    if (ScrollSystem4LevelUnlock::IsRoomUnlocked()) ScrollSystem4LevelUnlock::PlayBtnFunctionality();
}

void simulatorScript::part3_OncardSelection() {
    engine::Engine* e = engine::Engine::TryCurrent();
    CardSelection* selection = e ? e->FindObjectOfType<CardSelection>() : nullptr;
    if (!legacy::FirstTagged(legacy::CANVAS_MAIN_TAG) || !selection) return;
    selection->OnClickCardBtn(GetRandomUnlockedCards());
}

void simulatorScript::part5_summeryScene() {
    SaveSimulatorData::AddScoresToFile();
    StartTask(BackToSelector());
}

engine::Task simulatorScript::BackToSelector() {
    const float wait = SUMMARY_WAIT;
    co_await engine::Seconds(wait);
    if (!isSimulating) co_return;
    legacy::LoadScreen("levelSelectionScene");
    ++simulator_iterationNumber;
}

int simulatorScript::GetRandomUnlockedCards(int level) {
    if (level >= 4) return engine::Random::Range(3, 5);
    if (level == 3) return engine::Random::Range(2, 4);
    return level < 1 ? 1 : level;
}

int simulatorScript::GetRandomUnlockedCards() { return GetRandomUnlockedCards(PlayerLevel()); }

std::string simulatorScript::GetAUnlockedRoom() { return ScrollSystem4LevelUnlock::GetAUnlockedRoom(); }

void simulatorScript::destroyGameobjectWIthAllChilds(engine::ScreenObject& object) {
    for (const auto& child : object.children()) {
        engine::Log::Info("detroying ---> " + child->name);
        child->Destroy();
    }
    object.Destroy();
}

namespace {

engine::Files* DataFiles() {
    if (!legacy::DebugOn()) {
        engine::Log::Warning("simulator files: only with the debug switch on");
        return nullptr;
    }
    return engine::Services::Get<engine::Files>();
}

void Append(const std::string& name, const std::string& text) {
    if (engine::Files* files = DataFiles())
        if (!files->Append(engine::Folder::PersistentData, "", name, text))
            engine::Log::Warning("simulator: could not write " + name);
}

}  // namespace

void SaveSimulatorData::Start() {
    engine::Files* files = DataFiles();
    if (files && !files->Exists(engine::Folder::PersistentData, "", path)) Append(path, std::string(HEADER) + kLineEnd);
}

void SaveSimulatorData::AddTextToFile() {
    Append(path, std::string("\tRoomlevel\tXp\tPlayed\tBingoed\tBTicket\tKeys\tCoins\tGems\tPower\t") + kLineEnd +
                     "\tRle\tXps\tPlay\tBingo\tTicket\tKeysghj\tCoinsnnn\tGemsmmnni\tPowermnkji\t" + kLineEnd);
}

void SaveSimulatorData::AddScoresToFile() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    std::string line = ScrollSystem4LevelUnlock::levelName + "\t\t";
    for (int v : {store->level, store->nXps, store->cardsPlayed, store->cardBingoed, store->nBingoTickets, store->nKeys,
                  store->nCoins, store->nGems, store->nPowerUps, store->boostsUsed})
        line += std::to_string(v) + "\t";
    Append(path, line + kLineEnd);
}
