/*
 * Keeps the shown popups in a list with the newest at the back. The static calls look up the
 * installed registry and pass on to its members; readers go through Open, which filters out
 * entries that are dead, inactive or about to be destroyed.
 */
#include "core/PopupRegistry.h"
#include "platform/frame.h"
#include "platform/services.h"

#include <algorithm>

void PopupRegistry::Shown(engine::Behaviour& popup) {
    if (auto* registry = engine::Services::Get<PopupRegistry>()) {
        // Without a running engine the popup is still listed, with time 0.
        const engine::Engine* engine = engine::Engine::TryCurrent();
        registry->Add(popup, engine ? engine->time() : 0);
    }
}

void PopupRegistry::Gone(const engine::Behaviour& popup) {
    if (auto* registry = engine::Services::Get<PopupRegistry>()) registry->Remove(popup);
}

void PopupRegistry::Add(engine::Behaviour& popup, double shownAt) {
    // Removing first keeps one entry per popup and puts a repeated showing at the back, which is
    // the top.
    Remove(popup);
    entries_.push_back({engine::Weak<engine::Behaviour>(&popup), &popup, shownAt});
}

void PopupRegistry::Remove(const engine::Behaviour& popup) {
    // Entries of destroyed popups go too; their address may be reused.
    std::erase_if(entries_, [&popup](const Entry& e) { return e.key == &popup || !e.popup; });
}

std::vector<engine::Behaviour*> PopupRegistry::Open() const {
    std::vector<engine::Behaviour*> out;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        engine::Behaviour* b = it->popup.get();
        if (b && !b->object().IsDestroyPending() && b->object().activeInHierarchy()) out.push_back(b);
    }
    return out;
}

bool PopupRegistry::IsTopmost(const engine::Behaviour& popup) {
    const auto* registry = engine::Services::Get<PopupRegistry>();
    if (!registry) return true;
    // With a registry installed, a popup that is not open is never topmost.
    const std::vector<engine::Behaviour*> open = registry->Open();
    return !open.empty() && open.front() == &popup;
}

double PopupRegistry::ShownAt(const engine::Behaviour& popup) const {
    for (const Entry& e : entries_)
        if (e.key == &popup && e.popup) return e.shownAt;
    return 0;
}
