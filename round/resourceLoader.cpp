/*
 * Keeps one loader alive across scene changes and has it fill BallMovementManager's list of number
 * clips a second after it starts.
 */
#include "round/resourceLoader.h"

#include "platform/services.h"
#include "round/BallMovementManager.h"

void resourceLoader::Awake() {
    // A later copy leaves the static pointer alone, so its Start loads nothing and its OnDestroy
    // does not clear the first copy's entry.
    if (resourceLoaderObj && resourceLoaderObj != this) {
        object().Destroy();
        return;
    }
    resourceLoaderObj = this;
    object().DontDestroyOnLoad();
}

void resourceLoader::Start() {
    if (resourceLoaderObj == this) StartTask(LoadTask());
}

void resourceLoader::OnDestroy() {
    if (resourceLoaderObj == this) resourceLoaderObj = nullptr;
}

void resourceLoader::loadResources() {
    std::vector<std::string> clips;
    // Without a listing the folder holds one clip per number, named by its decimal text.
    if (const auto* folder = engine::Services::Get<ResourceFolderClips>()) {
        clips = folder->Clips(kNumbersFolder);
    } else {
        for (int n = 1; n <= 75; ++n) clips.push_back(std::to_string(n));
    }
    // Replaces the whole list, so loading again adds no duplicates.
    BallMovementManager::numberSound = std::move(clips);
}

engine::Task resourceLoader::LoadTask() {
    co_await engine::Seconds(1.0f);
    loadResources();
    co_await engine::Seconds(0.25f);
    co_await engine::Seconds(0.15f);
}
