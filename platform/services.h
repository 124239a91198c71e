// The registry of services: the executable (or a test) installs the implementations it picked.
#pragma once

#include <typeindex>
#include <unordered_map>

namespace engine {

class Services {
  public:
    template <class T>
    static T* Get() {
        auto& m = Map();
        auto it = m.find(std::type_index(typeid(T)));
        return it == m.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    static void Set(T* service) {
        if (service) Map()[std::type_index(typeid(T))] = service;
        else Map().erase(std::type_index(typeid(T)));
    }
    static void Clear() { Map().clear(); }

  private:
    static std::unordered_map<std::type_index, void*>& Map();
};

}  // namespace engine
