// Loads the number voices once per run. The first copy stays for the run; later copies remove themselves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

class resourceLoader : public engine::Behaviour {
public:
    static constexpr const char* kNumbersFolder = "AudioNumbers";
    static inline resourceLoader* resourceLoaderObj = nullptr;
    // The sound clips of a resource folder, by name. Unset, the folder holds one clip per number,
    // named by its decimal text.
    static inline std::function<std::vector<std::string>(const std::string& folder)> folderClips;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The same load at once.
    static void loadResources();

private:
    engine::Task LoadTask();
};
