// Each test program puts the class-wide values of the folders it links back where a fresh run starts after
// every test, so that no test depends on the ones before it. One file per folder (tests/support/resets/),
// linked into the programs that link that folder: a program for one folder's tests need not link the game.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// Registers `reset` to run after each test of the program; used once per folder at static initialisation.
inline bool ResetAfterEachTest(void (*reset)()) {
    struct Listener : ::testing::EmptyTestEventListener {
        explicit Listener(void (*r)()) : reset(r) {}
        void OnTestEnd(const ::testing::TestInfo&) override { reset(); }
        void (*reset)();
    };
    ::testing::UnitTest::GetInstance()->listeners().Append(new Listener(reset));
    return true;
}

}  // namespace testsupport
