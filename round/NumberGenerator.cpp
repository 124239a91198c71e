#include "round/NumberGenerator.h"

#include <algorithm>
#include <utility>

#include "core/GameConfig.h"
#include "platform/log.h"
#include "platform/random.h"
#include "round/CallListGenerator.h"
#include "round/VariableGuaranteedDaubsManager.h"

namespace {

constexpr int kGroups = 5;
constexpr int kPerGroup = 15;
constexpr int kCentre = 2;

// Stable sort on one random key per element, drawn from the given generator.
std::vector<int> OrderByRandomKeys(const std::vector<int>& items, engine::Rng& rng) {
    std::vector<std::pair<int, int>> keyed;
    keyed.reserve(items.size());
    for (int item : items) keyed.emplace_back(rng.Next(), item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> ordered;
    ordered.reserve(keyed.size());
    for (const auto& k : keyed) ordered.push_back(k.second);
    return ordered;
}

std::vector<int> GroupNumbers(int group) {
    std::vector<int> numbers;
    numbers.reserve(kPerGroup);
    for (int n = kPerGroup * group + 1; n <= kPerGroup * group + kPerGroup; ++n) numbers.push_back(n);
    return numbers;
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

void NumberGenerator::SetGuaranteedAmountSource(std::function<int()> source) {
    guaranteedAmountSource = std::move(source);
}

int NumberGenerator::GroupOf(int number) {
    if (number < 1 || number > kGroups * kPerGroup) return 0;
    return (number - 1) / kPerGroup;
}

const NumberGenerator::Grid& NumberGenerator::GetOnBoardList() {
    int amount = guaranteedAmountSource ? guaranteedAmountSource() : ConfiguredGuaranteedAmount();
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
        std::vector<int> ordered = OrderByRandomKeys(GroupNumbers(x), rng);
        for (int y = 0; y < 5; ++y) onBoardList[x][y] = ordered[y];
    }
    return onBoardList;
}

const NumberGenerator::Grid& NumberGenerator::BuildGuaranteedBoardList(int amount) {
    // Placement looks for cells still at 0, so every build starts from an empty grid.
    onBoardList = {};
    guaranteedNumbers.clear();
    engine::Rng choiceRng;
    engine::Rng fillRng;

    std::array<std::vector<int>, kGroups> chosen;
    const std::vector<int>& callList = CallListGenerator::GetCallList();
    std::vector<int> candidates = OrderByRandomKeys(callList, choiceRng);

    std::size_t next = 0;
    int skippedInvalid = 0;
    for (int picked = 0; picked < amount && next < candidates.size();) {
        int number = candidates[next++];
        if (number < 1 || number > kGroups * kPerGroup) {
            // Never placed: it would sit in the wrong column or look like a free place.
            ++skippedInvalid;
            continue;
        }
        int group = GroupOf(number);
        auto& list = chosen[group];
        // N keeps one place for the free centre.
        if (group == kCentre && list.size() >= 4) continue;
        if (list.size() >= 5) continue;
        if (std::find(list.begin(), list.end(), number) != list.end()) continue;
        list.push_back(number);
        guaranteedNumbers.push_back(number);
        ++picked;
    }
    if (skippedInvalid > 0) {
        engine::Log::Warning("NumberGenerator: skipped " + std::to_string(skippedInvalid) +
                             " call list numbers outside 1-75 (was the call list made?)");
    }

    for (int x = 0; x < kGroups; ++x) {
        for (int number : chosen[x]) {
            int y = 0;
            do {
                y = engine::Random::Range(0, 5);
            } while (onBoardList[x][y] != 0 || (x == kCentre && y == kCentre));
            onBoardList[x][y] = number;
        }
    }

    for (int x = 0; x < kGroups; ++x) {
        std::vector<int> rest;
        for (int n : GroupNumbers(x)) {
            if (std::find(chosen[x].begin(), chosen[x].end(), n) == chosen[x].end()) rest.push_back(n);
        }
        std::vector<int> ordered = OrderByRandomKeys(rest, fillRng);
        for (int y = 0; y < 5; ++y) {
            if (onBoardList[x][y] >= 1 || (x == kCentre && y == kCentre)) continue;
            // Position y of the ordered rest, not the next unused one: positions differ, so numbers do.
            if (y < static_cast<int>(ordered.size())) onBoardList[x][y] = ordered[y];
        }
    }
    return onBoardList;
}
