// A fixture of an earlier folder's tests with the services app/ gives the earlier folders installed as
// in a run: the round's and the start-up's services, every feature's sync participant, the switches.
#pragma once

#include "app/common/GameFeatureServices.h"

template <class Fixture>
class WithGameFeatures : public Fixture {
  protected:
    GameFeatureServices features;
    void InstallServices() override { features.Install(); }
};
