// Recording stand-in for the rewarded-video service. Its settings decide whether initialising and loading
// succeed and how a shown video ends: reward granted, closed early (refused) or failed to show.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/json.h"

namespace engine {

struct HeadlessAdsSettings {
    bool initializeSucceeds = true;
    bool loadSucceeds = true;
    std::string showOutcome = "grant";  // grant | refuse | fail
    int answerFrames = 1;               // frames until an answer is delivered
};
BINGO_JSON_RECORD(HeadlessAdsSettings, initializeSucceeds, loadSucceeds, showOutcome, answerFrames)

class HeadlessAds : public Ads {
  public:
    explicit HeadlessAds(HeadlessAdsSettings initial = {}) : settings(std::move(initial)) {}

    void Initialize(std::function<void(bool)> done) override;
    bool IsInitialized() const override { return initialized_; }
    void Load(const std::string& adUnitId) override;
    bool IsLoaded(const std::string& adUnitId) const override { return loaded_.count(adUnitId) > 0; }
    void Show(const std::string& adUnitId) override;
    int AddListener(Listener listener) override;
    void RemoveListener(int id) override;

    HeadlessAdsSettings settings;
    // Every call in order: "initialize", "load <unit>", "show <unit>".
    std::vector<std::string> calls;
    int shows = 0;

  private:
    void Emit(AdEvent event);
    bool initialized_ = false;
    std::set<std::string> loaded_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
