// The engine's stored settings: a persistent key-value store of integers and texts.
// Values live in memory after the load; Save writes what changed since the last save.
#pragma once

#include <string>

#include "platform/services.h"

namespace engine {

class StoredSettings {
  public:
    virtual ~StoredSettings() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes the changes to disk; false when the write failed (the changes stay pending). While a
    // SaveGroup is open the write waits for the group's end, and this answers true.
    bool Save();
    // Writes at once, also inside a group (with what it holds so far): for a caller that acts on the
    // write having happened, such as confirming a purchase to the store.
    bool SaveNow();

  protected:
    // The write itself: everything changed since the last one, whole or not at all.
    virtual bool Write() = 0;

  private:
    friend class SaveGroup;
    int openGroups_ = 0;
    bool saveHeld_ = false;
};

// The saves made while a group is open wait and go to disk as one write at its end: what belongs
// together (all a reply takes) costs one commit and lands whole. Groups nest; the outermost end
// writes. A group never stays open across a wait (a coroutine's co_await): the save of a change made
// meanwhile elsewhere would wait with it.
class SaveGroup {
  public:
    // No settings: a group that holds nothing.
    explicit SaveGroup(StoredSettings* settings);
    ~SaveGroup() { End(); }
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

    // Closes the group now: the held save is written (when this is the outermost group); false when
    // that write failed. Later calls answer true.
    bool End();

  private:
    StoredSettings* settings_;
};

// The installed stored settings, or null where none is.
inline StoredSettings* Stored() { return Services::Get<StoredSettings>(); }

}  // namespace engine
