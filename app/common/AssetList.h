// The picture and clip names the game asks for during a run, so an artist knows what to supply: every
// picture named by a widget of a loaded screen (shown or hidden), every clip set on a sound source and
// every clip played.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

class AssetCollector {
  public:
    // Looks at every object of the loaded screens once.
    void Scan(const engine::Engine& engine);
    void AddClips(const std::vector<std::string>& clips);

    // "asset: picture NAME" and "asset: clip NAME" lines, pictures first, each sorted by name.
    std::vector<std::string> Lines() const;
    const std::set<std::string>& pictures() const { return pictures_; }
    const std::set<std::string>& clips() const { return clips_; }

  private:
    std::set<std::string> pictures_;
    std::set<std::string> clips_;
};
