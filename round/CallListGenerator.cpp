#include "round/CallListGenerator.h"

#include <utility>

#include "core/GameConfig.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/services.h"

namespace {

// The configured call-list length, 75 until the configuration is in.
int ConfiguredTotalBallCalls() {
    GameConfig* config = GameConfig::Instance();
    return config && config->HasConfigSimpleValue() ? config->ConfigSimpleValue().TotalBallCalls : 75;
}

}  // namespace

void CallListGenerator::ResetForNewRun() {
    isSetUp = false;
    isCallListMade = false;
    nBallCall = kTotalNumbers;
    callList.clear();
    offCallList.clear();
    tempList.clear();
    ++listVersion;
}

void CallListGenerator::SetUpOnFirstUse() {
    if (isSetUp) return;
    isSetUp = true;
    const auto* length = engine::Services::Get<CallListLength>();
    int wanted = length ? length->TotalBallCalls() : ConfiguredTotalBallCalls();
    // The off-call list cannot be sized for a length outside 1..75, so such a setting is pulled in.
    if (wanted < 1 || wanted > kTotalNumbers) {
        int clamped = wanted < 1 ? 1 : kTotalNumbers;
        engine::Log::Warning("CallListGenerator: TotalBallCalls " + std::to_string(wanted) +
                             " is outside 1-75, using " + std::to_string(clamped));
        wanted = clamped;
    }
    nBallCall = wanted;
    callList.assign(nBallCall, 0);
    ++listVersion;
    offCallList.assign(kTotalNumbers - nBallCall, 0);
    tempList.assign(kTotalNumbers, 0);
}

void CallListGenerator::Awake1() {
    SetUpOnFirstUse();
    if (isCallListMade) return;
    MakeCallList();
    isCallListMade = true;
}

const std::vector<int>& CallListGenerator::GetCallList() {
    SetUpOnFirstUse();
    return callList;
}

const std::vector<int>& CallListGenerator::GetOffCallList() {
    SetUpOnFirstUse();
    return offCallList;
}

int CallListGenerator::GetBallCallCount() {
    SetUpOnFirstUse();
    return nBallCall;
}

void CallListGenerator::MakeCallList() {
    SetUpOnFirstUse();
    GenerateList(kTotalNumbers);
    ShuffleList();
    for (int k = 0; k < nBallCall; ++k) callList[k] = tempList[k];
    for (int k = 0; k < kTotalNumbers - nBallCall; ++k) offCallList[k] = tempList[nBallCall + k];
    ++listVersion;
}

void CallListGenerator::GenerateList(int count) {
    tempList.resize(count);
    for (int i = 0; i < count; ++i) tempList[i] = i + 1;
}

void CallListGenerator::ShuffleList() {
    // j is drawn from [0, i), never i itself: the result is one cycle over all positions, so no
    // number stays where it started (1 is never called first).
    const int count = static_cast<int>(tempList.size());
    for (int i = 0; i < count; ++i) {
        int j = engine::Random::Range(0, i);
        std::swap(tempList[i], tempList[j]);
    }
}
