// The popups on screen, in the order they were shown. A popup joins when it is shown and leaves when it
// has gone, so a runner can answer the start-up's prompts and a script can list what is open without
// searching the object tree. The app installs one through engine::Services; without it nothing is
// listed and popups behave the same.
#pragma once

#include <vector>

#include "platform/object.h"

class PopupRegistry {
  public:
    // Called by popups; both do nothing while no registry is installed.
    static void Shown(engine::Behaviour& popup);
    static void Gone(const engine::Behaviour& popup);

    // A popup shown again moves to the top.
    void Add(engine::Behaviour& popup, double shownAt);
    void Remove(const engine::Behaviour& popup);

    // The open popups (alive and active in the hierarchy), the last shown first.
    std::vector<engine::Behaviour*> Open() const;
    // The topmost open popup of this type, or nullptr.
    template <class T>
    T* FindOpen() const {
        for (engine::Behaviour* b : Open())
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }
    // Whether no open popup was shown after `popup`: what the back key would close. True while no
    // registry is installed.
    static bool IsTopmost(const engine::Behaviour& popup);
    // Game time at which an open popup was shown (0 when it is not listed).
    double ShownAt(const engine::Behaviour& popup) const;

  private:
    struct Entry {
        engine::Weak<engine::Behaviour> popup;
        const engine::Behaviour* key = nullptr;
        double shownAt = 0;
    };
    std::vector<Entry> entries_;
};
