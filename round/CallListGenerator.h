// The round's call list: which balls out of 1 to 75 are called, in which order. The order is fixed
// before the first ball; the numbers left over form the off-call list. State is class-wide so that a
// round left early plays the same list again in the next one.
#pragma once

#include <cstdint>
#include <vector>

// The call-list length a test wants instead of the configured one.
class CallListLength {
  public:
    virtual ~CallListLength() = default;
    virtual int TotalBallCalls() const = 0;
};

class CallListGenerator {
  public:
    // Called when the bingo screen's ball caller is created: keeps an unfinished round's list,
    // otherwise makes a new one.
    static void Awake1();

    static const std::vector<int>& GetCallList();
    static const std::vector<int>& GetOffCallList();

    // Balls called per round (the round controller reads it as the balls-left count).
    static int GetBallCallCount();
    static int GetBallMatchCount() { return nBallMatch; }

    static bool IsCallListMade() { return isCallListMade; }
    // Changes whenever the call list's contents may have changed.
    static std::uint64_t ListVersion() { return listVersion; }
    // The round's score was submitted: the next bingo screen makes a new list.
    static void ClearCallListMade() { isCallListMade = false; }

    // The call-list length is read once, at the generator's first use in the run: the game
    // configuration's TotalBallCalls (every ball until the configuration is in), or what an installed
    // CallListLength gives.

    // Back to the state of a fresh run: the length is read again at the next use.
    static void ResetForNewRun();

    // Exposed for the round's tools and tests; Awake1 is the normal entry.
    static void MakeCallList();

  private:
    static void SetUpOnFirstUse();
    static void GenerateList(int count);
    static void ShuffleList();

    static constexpr int kTotalNumbers = 75;

    static inline bool isSetUp = false;
    static inline int nBallCall = kTotalNumbers;
    static inline int nBallMatch = 9;
    static inline bool isCallListMade = false;
    static inline std::uint64_t listVersion = 0;
    static inline std::vector<int> callList;
    static inline std::vector<int> offCallList;
    static inline std::vector<int> tempList;
};
