// The fakes of the round's small interfaces, over the ones every folder shares.
#pragma once

#include <string>
#include <vector>

#include "round/CallListGenerator.h"
#include "round/NumberGenerator.h"
#include "round/resourceLoader.h"
#include "tests/support/Fakes.h"

class FakeCallListLength : public AnswerFake<CallListLength, int> {
  public:
    // The default of 75 is a full list, in which every number gets called.
    FakeCallListLength() : AnswerFake(75) {}
    int TotalBallCalls() const override { return value_; }
};

class FakeGuaranteedNumbersAmount : public AnswerFake<GuaranteedNumbersAmount, int> {
  public:
    // With 0 the generator deals a random card.
    FakeGuaranteedNumbersAmount() : AnswerFake(0) {}
    int GuaranteedAmount() const override { return value_; }
};

class FakeResourceFolderClips : public InstalledFake<ResourceFolderClips> {
  public:
    void Install(std::vector<std::string> clips) {
        // The clips are stored before the fake is installed, so whoever finds it sees the new
        // list.
        clips_ = std::move(clips);
        InstallSelf();
    }
    // The folder name is ignored; each folder gives the same clips.
    std::vector<std::string> Clips(const std::string&) const override { return clips_; }

  private:
    std::vector<std::string> clips_;
};
