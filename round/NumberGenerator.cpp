#include "round/NumberGenerator.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/GameConfig.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/services.h"
#include "round/CallListGenerator.h"
#include "round/VariableGuaranteedDaubsManager.h"

namespace {

constexpr int kGroups = 5;
constexpr int kPerGroup = 15;
constexpr int kCentre = 2;
constexpr int kRows = 5;

// Partial Fisher-Yates: afterwards items[0..count) are `count` items drawn in random order.
template <std::size_t N>
void ShuffleFront(std::array<int, N>& items, int size, int count, engine::Rng& rng) {
    for (int i = 0; i < count && i < size - 1; ++i) std::swap(items[i], items[i + rng.Below(size - i)]);
}

// Guaranteed numbers per card: the guaranteed-daubs assist's while one of its instances is active, else
// the configured amount.
int ConfiguredGuaranteedAmount() {
    const VariableGuaranteedDaubsManager* vgd = VariableGuaranteedDaubsManager::Instance();
    if (vgd && vgd->HasVariableGuaranteedDaubsActive()) return vgd->GetRoundGuaranteedDaubs();
    const GameConfig* config = GameConfig::Instance();
    return config && config->GameplayData() ? config->GameplayData()->card_guaranteed_numbers : 0;
}

}  // namespace

int NumberGenerator::GroupOf(int number) {
    if (number < 1 || number > kGroups * kPerGroup) return 0;
    return (number - 1) / kPerGroup;
}

const NumberGenerator::Grid& NumberGenerator::GetOnBoardList() {
    const auto* installed = engine::Services::Get<GuaranteedNumbersAmount>();
    int amount = installed ? installed->GuaranteedAmount() : ConfiguredGuaranteedAmount();
    guaranteedNumbersAmount = amount;
    if (amount <= 0) {
        BuildRandomBoardList();
    } else {
        BuildGuaranteedBoardList(amount);
    }
    return onBoardList;
}

const NumberGenerator::Grid& NumberGenerator::BuildRandomBoardList() {
    onBoardList = {};
    guaranteedNumbers.clear();
    engine::Rng rng;
    for (int x = 0; x < kGroups; ++x) {
        std::array<int, kPerGroup> group;
        for (int k = 0; k < kPerGroup; ++k) group[k] = kPerGroup * x + k + 1;
        ShuffleFront(group, kPerGroup, kRows, rng);
        for (int y = 0; y < kRows; ++y) onBoardList[x][y] = group[y];
    }
    return onBoardList;
}

const NumberGenerator::Grid& NumberGenerator::BuildGuaranteedBoardList(int amount) {
    // Placement looks for cells still at 0, so every build starts from an empty grid.
    onBoardList = {};
    guaranteedNumbers.clear();
    engine::Rng choiceRng;
    engine::Rng fillRng;

    std::array<std::array<int, kRows>, kGroups> chosen{};
    std::array<int, kGroups> chosenCount{};
    auto isChosen = [&](int group, int number) {
        for (int i = 0; i < chosenCount[group]; ++i)
            if (chosen[group][i] == number) return true;
        return false;
    };

    // The call list in random order, drawn one candidate at a time as far as the choice needs.
    const std::vector<int>& callList = CallListGenerator::GetCallList();
    std::array<int, kGroups * kPerGroup> candidates{};
    const int candidateCount = static_cast<int>(std::min(callList.size(), candidates.size()));
    std::copy_n(callList.begin(), candidateCount, candidates.begin());

    int next = 0;
    int skippedInvalid = 0;
    for (int picked = 0; picked < amount && next < candidateCount;) {
        std::swap(candidates[next], candidates[next + choiceRng.Below(candidateCount - next)]);
        int number = candidates[next++];
        if (number < 1 || number > kGroups * kPerGroup) {
            // Never placed: it would sit in the wrong column or look like a free place.
            ++skippedInvalid;
            continue;
        }
        int group = GroupOf(number);
        // N keeps one place for the free centre.
        if (group == kCentre && chosenCount[group] >= 4) continue;
        if (chosenCount[group] >= kRows) continue;
        if (isChosen(group, number)) continue;
        chosen[group][chosenCount[group]++] = number;
        guaranteedNumbers.push_back(number);
        ++picked;
    }
    if (skippedInvalid > 0) {
        engine::Log::Warning("NumberGenerator: skipped " + std::to_string(skippedInvalid) +
                             " call list numbers outside 1-75 (was the call list made?)");
    }

    for (int x = 0; x < kGroups; ++x) {
        for (int i = 0; i < chosenCount[x]; ++i) {
            int y = 0;
            do {
                y = engine::Random::Range(0, kRows);
            } while (onBoardList[x][y] != 0 || (x == kCentre && y == kCentre));
            onBoardList[x][y] = chosen[x][i];
        }
    }

    for (int x = 0; x < kGroups; ++x) {
        std::array<int, kPerGroup> rest;
        int restCount = 0;
        for (int n = kPerGroup * x + 1; n <= kPerGroup * x + kPerGroup; ++n)
            if (!isChosen(x, n)) rest[restCount++] = n;
        ShuffleFront(rest, restCount, kRows, fillRng);
        for (int y = 0; y < kRows; ++y) {
            if (onBoardList[x][y] >= 1 || (x == kCentre && y == kCentre)) continue;
            // Position y of the shuffled rest, not the next unused one: positions differ, so numbers do.
            if (y < restCount) onBoardList[x][y] = rest[y];
        }
    }
    return onBoardList;
}
