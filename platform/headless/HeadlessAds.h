// Recording stand-in for the rewarded-video service. Its settings decide whether initialising and loading
// succeed and how a shown video ends.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/json.h"

namespace engine {

struct HeadlessAdsSettings {
    bool initializeSucceeds = true;  // the status initialising reports
    bool neverInitializes = false;   // initialising never answers
    bool loadSucceeds = true;
    int loadFailures = 0;  // the first loads that fail before they succeed again
    // How a shown video ends: grant (reward, then closed), refuse (closed early), fail (does not open),
    // late-grant (closed, the reward a frame later) or fail-then-close (a failure, then a close).
    std::string showOutcome = "grant";
    int answerFrames = 1;  // frames until an answer is delivered
};
BINGO_JSON_RECORD(HeadlessAdsSettings, initializeSucceeds, neverInitializes, loadSucceeds, loadFailures, showOutcome,
                  answerFrames)

class HeadlessAds : public Ads {
  public:
    explicit HeadlessAds(HeadlessAdsSettings initial = {}) : settings(std::move(initial)) {}

    void Initialize(std::function<void(bool)> done) override;
    bool IsInitialized() const override { return initialized_; }
    void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
    bool CanShow(AdHandle ad) const override;
    void SetEventHandler(AdHandle ad, EventHandler handler) override;
    void Show(AdHandle ad, std::function<void()> rewardEarned) override;
    void Destroy(AdHandle ad) override;

    // The ads alive (loaded and not destroyed).
    std::size_t LiveAds() const { return ads_.size(); }
    // The unit an ad was loaded for; empty when it is gone.
    std::string UnitOf(AdHandle ad) const;

    HeadlessAdsSettings settings;
    // Every call in order: "initialize", "load <unit> [<keyword>,...]", "show <unit>", "destroy <unit>".
    std::vector<std::string> calls;
    int shows = 0;

  private:
    struct Ad {
        std::string unit;
        EventHandler handler;
        bool shown = false;
    };
    void Emit(AdHandle ad, AdEvent event);
    bool initialized_ = false;
    int loads_ = 0;
    std::map<AdHandle, Ad> ads_;
    AdHandle nextAd_ = 1;
};

}  // namespace engine
