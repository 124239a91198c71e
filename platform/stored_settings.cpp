/*
 * Folds the saves made while groups are open into one write: Save leaves a mark in saveHeld_, and
 * the End that brings openGroups_ to zero acts on it.
 */
#include "platform/stored_settings.h"

#include "platform/log.h"

namespace engine {

bool StoredSettings::Save() {
    if (openGroups_ > 0) {
        saveHeld_ = true;
        return true;
    }
    return Write();
}

bool StoredSettings::SaveNow() {
    if (!Write()) return false;
    // A failed write keeps the mark, so the group's end tries again.
    saveHeld_ = false;
    return true;
}

SaveGroup::SaveGroup(StoredSettings* settings) : settings_(settings) {
    if (settings_) ++settings_->openGroups_;
}

bool SaveGroup::End() {
    StoredSettings* settings = settings_;
    if (!settings) return true;
    // Cleared first, so the destructor's End cannot count this group down twice.
    settings_ = nullptr;
    if (--settings->openGroups_ > 0 || !settings->saveHeld_) return true;
    settings->saveHeld_ = false;
    if (settings->Write()) return true;
    Log::Warning("Stored settings: a grouped save could not be written; its changes stay pending");
    return false;
}

}  // namespace engine
