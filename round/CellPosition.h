// The address of a card cell: x is the letter group (B 0 ... O 4), y the place within it.
// (2, 2) is the free centre; pickers answer (-1, -1) when no cell qualifies.
#pragma once

#include <string>

struct CellPosition {
    int x = 0;
    int y = 0;

    constexpr CellPosition() = default;
    constexpr CellPosition(int px, int py) : x(px), y(py) {}

    // The "nothing found" answer of the single-cell pickers.
    static constexpr CellPosition None() { return CellPosition(-1, -1); }
    constexpr bool IsNone() const { return x == -1 && y == -1; }
    constexpr bool IsOnCard() const { return x >= 0 && x < 5 && y >= 0 && y < 5; }

    std::string ToString() const;

    friend constexpr bool operator==(const CellPosition&, const CellPosition&) = default;
};
