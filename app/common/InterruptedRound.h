// A run stopped in the middle of a round (Ctrl-C): the round counts as played only once its round-over
// has started; before that the round start's count is taken back, saved again and synchronised (the
// runner then lets the sync finish).
#pragma once

// `roundsPlayedBefore` is the record's count before the round was started. True when the round counts.
bool SettleInterruptedRound(int roundsPlayedBefore);
