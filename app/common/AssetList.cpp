#include "app/common/AssetList.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"

void AssetCollector::Scan(const engine::Engine& engine) {
    auto visit = [this](auto& self, const engine::ScreenObject& o) -> void {
        for (const auto& c : o.components()) {
            if (auto* image = dynamic_cast<const engine::Image*>(c.get()); image && !image->sprite.empty())
                pictures_.insert(image->sprite);
            else if (auto* source = dynamic_cast<const engine::AudioSource*>(c.get()); source && !source->clip.empty())
                clips_.insert(source->clip);
        }
        for (const auto& child : o.children()) self(self, *child);
    };
    for (const engine::ScreenObject* root : engine.Roots()) visit(visit, *root);
}

void AssetCollector::AddClips(const std::vector<std::string>& clips) {
    for (const std::string& clip : clips)
        if (!clip.empty()) clips_.insert(clip);
}

std::vector<std::string> AssetCollector::Lines() const {
    std::vector<std::string> lines;
    for (const std::string& name : pictures_) lines.push_back("asset: picture " + name);
    for (const std::string& name : clips_) lines.push_back("asset: clip " + name);
    return lines;
}
