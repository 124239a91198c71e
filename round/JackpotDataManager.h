// The round jackpot: gems collected on the cards (at most 8), its availability by card count and bet
// tier, its size by bet tier and its reward in daily-tournament points.
#pragma once

#include <functional>
#include <string>

#include "core/BaseManager.h"
#include "core/JackpotRewardsData.h"
#include "platform/types.h"

class JackpotDataManager : public BaseManager<JackpotDataManager> {
  public:
    enum class JackpotSize { None = 0, Mini = 1, Minor = 2, Mega = 3, Grand = 4, Major = 5 };
    static constexpr int kMaxGems = 8;

    engine::Color minorJackpotColor{0.2f, 0.7f, 1, 1};
    engine::Color miniJackpotColor{0.6f, 0.9f, 0.4f, 1};
    engine::Color grandJackpotColor{1, 0.3f, 0.3f, 1};
    engine::Color majorJackpotColor{1, 0.6f, 0.1f, 1};
    engine::Color megaJackpotColor{0.8f, 0.3f, 1, 1};
    JackpotRewardsData jackpotRewardsData;
    int roundCollectedGems = 0;
    std::function<void()> gemCollectedListener;

    // Takes the reward table from the gameplay record (checked) on the first frame.
    void Start() override;
    void TakeRewards(const JackpotRewardsData& rewards);

    int GetJackpotReward(int selectedBet, int collectedGems) const;
    int GetMaxBetReward(int selectedBet) const { return GetJackpotReward(selectedBet, kMaxGems); }
    // By the next round's choices.
    bool IsAvailableForRound() const;
    bool IsAvailableForRound(int selectedBet, int selectedCards) const;
    std::string GetUnavailableMessage() const;
    std::string GetUnavailableMessage(int selectedBet, int selectedCards) const;
    static JackpotSize GetJackpotSize(int selectedBet, int selectedCards);
    static std::string SizeName(JackpotSize size);
    engine::Color GetJackpotColor(JackpotSize jackpotId) const;

    void SetGemCollectedListener(std::function<void()> callback);
    void OnGemCollected();
    int GetCollectedGemsAmount() const { return roundCollectedGems; }
    void CalculateScore(int selectedBet);
    void SubmitJackpotEvent();
};
