/*
 * Keeps raised flags with their serials, and queues of JSON entries, both in maps keyed by name. A
 * sender reads a flag's serial before its request and hands it back with the reply, which decides
 * whether the flag comes down. ToJson and Merge carry the state through storage.
 */
#include "core/PendingChanges.h"

#include <algorithm>
#include <limits>

void PendingChanges::Raise(std::string_view flag) {
    // Counting up from 0 makes the first raise 1, leaving 0 to mean "down"; the limit check avoids
    // signed overflow.
    if (lastSerial_ < std::numeric_limits<Serial>::max()) ++lastSerial_;
    raised_.insert_or_assign(std::string(flag), lastSerial_);
}

void PendingChanges::Lower(std::string_view flag) {
    if (auto it = raised_.find(flag); it != raised_.end()) raised_.erase(it);
}

PendingChanges::Serial PendingChanges::RaisedAs(std::string_view flag) const {
    auto it = raised_.find(flag);
    return it == raised_.end() ? 0 : it->second;
}

void PendingChanges::Taken(std::string_view flag, Serial serial) {
    // If raise 4 was sent and the flag was raised again as 5, a reply for 4 leaves it up.
    if (auto it = raised_.find(flag); it != raised_.end() && it->second == serial) raised_.erase(it);
}

void PendingChanges::Enqueue(std::string_view queue, engine::Json entry) {
    auto it = queues_.find(queue);
    if (it == queues_.end()) it = queues_.emplace(std::string(queue), std::vector<engine::Json>{}).first;
    if (std::find(it->second.begin(), it->second.end(), entry) == it->second.end())
        it->second.push_back(std::move(entry));
}

// Returns a copy, so a caller can dequeue while looping over it.
std::vector<engine::Json> PendingChanges::Entries(std::string_view queue) const {
    auto it = queues_.find(queue);
    return it == queues_.end() ? std::vector<engine::Json>{} : it->second;
}

void PendingChanges::Dequeue(std::string_view queue, const engine::Json& entry) {
    auto it = queues_.find(queue);
    if (it == queues_.end()) return;
    std::erase(it->second, entry);
    // An emptied queue is removed, since Empty() looks at the map and not inside the queues.
    if (it->second.empty()) queues_.erase(it);
}

// The serial counter is kept, so a late reply to an earlier raise does not match a new one.
void PendingChanges::Clear() {
    raised_.clear();
    queues_.clear();
}

engine::Json PendingChanges::ToJson() const {
    engine::Json flags = engine::Json::object();
    for (const auto& [name, serial] : raised_) flags[name] = serial;
    engine::Json queues = engine::Json::object();
    for (const auto& [name, entries] : queues_) queues[name] = entries;
    return engine::Json{{"flags", flags}, {"queues", queues}};
}

bool PendingChanges::Merge(const engine::Json& stored) {
    if (!stored.is_object()) return false;
    const auto flags = stored.find("flags");
    const auto queues = stored.find("queues");
    // Both parts are checked before either is applied, so a refusal leaves the state untouched.
    if ((flags != stored.end() && !flags->is_object()) || (queues != stored.end() && !queues->is_object()))
        return false;
    if (flags != stored.end()) {
        for (const auto& [name, serial] : flags->items()) {
            if (!serial.is_number_integer() || IsRaised(name)) continue;
            const Serial value = serial.get<Serial>();
            raised_.insert_or_assign(name, value);
            // With a stored serial of 7 and a counter at 2, the next raise gets 8, above what was
            // restored.
            lastSerial_ = std::max(lastSerial_, value);
        }
    }
    if (queues != stored.end()) {
        for (const auto& [name, entries] : queues->items()) {
            if (!entries.is_array()) continue;
            for (const engine::Json& entry : entries) Enqueue(name, entry);
        }
    }
    return true;
}
