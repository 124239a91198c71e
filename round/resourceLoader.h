// Loads the number voices once per run. The first copy stays for the run; later copies remove themselves.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"

// The sound clips of a resource folder, by name, where the platform can list them.
class ResourceFolderClips {
  public:
    virtual ~ResourceFolderClips() = default;
    virtual std::vector<std::string> Clips(const std::string& folder) const = 0;
};

class resourceLoader : public engine::Behaviour {
  public:
    static constexpr const char* kNumbersFolder = "AudioNumbers";
    static inline resourceLoader* resourceLoaderObj = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The same load at once.
    static void loadResources();

  private:
    engine::Task LoadTask();
};
