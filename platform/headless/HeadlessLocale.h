// The culture of a headless run: US English unless the run names another.
#pragma once

#include "platform/locale.h"

namespace engine {

class HeadlessLocale : public Locale {
  public:
    explicit HeadlessLocale(Culture initial = Culture::EnUs()) : culture(std::move(initial)) {}
    const Culture& CurrentCulture() const override { return culture; }

    Culture culture;
};

}  // namespace engine
