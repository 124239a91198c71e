// Single-instance base of the long-lived managers: the first copy becomes the instance and survives every
// change of screen; a later copy, while that instance lives, removes its own screen object.
#pragma once

#include "platform/object.h"

template <class T>
class BaseManager : public engine::Behaviour {
  public:
    // The current instance, or nullptr before the first copy (or after it was destroyed).
    static T* Instance() {
        T* t = instance_.get();
        return t && !t->object().IsDestroyPending() ? t : nullptr;
    }

    // True when this copy is the instance; a derived Awake returns early when it is not.
    bool IsInstance() const { return Instance() == static_cast<const T*>(this); }

  protected:
    // Derived classes that define Awake call this first.
    void Awake() override {
        T* current = Instance();
        if (current && current != static_cast<T*>(this)) {
            object().Destroy();
            return;
        }
        instance_ = engine::Weak<T>(static_cast<T*>(this));
        object().DontDestroyOnLoad();
    }

  private:
    static inline engine::Weak<T> instance_;
};
