// A list shown through a few reused widgets: the widgets show a window of the data, and a widget is bound
// again only when the data index it shows changes. Widgets past the end of the data are hidden and kept.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/object.h"

template <class Cell>
class PooledList {
  public:
    // The reused widgets, in the order they show the window.
    std::vector<Cell*> cells;
    // The data index a widget shows (-1 for none) and how a widget is bound to an index.
    std::function<int(const Cell&)> boundIndex;
    std::function<void(Cell&, int)> bind;

    // Widget i shows data index first + i while that index is below count; the others are hidden.
    void Show(int first, int count) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            Cell* cell = cells[i];
            if (!cell) continue;
            const int index = first + static_cast<int>(i);
            engine::ScreenObject& o = cell->object();
            if (index < count) {
                if (!boundIndex || boundIndex(*cell) != index)
                    if (bind) bind(*cell, index);
                if (!o.activeSelf()) o.SetActive(true);
            } else if (o.activeSelf()) {
                o.SetActive(false);
            }
        }
    }
    // The first widget goes to the end of the order, or the last to the front.
    void RotateForward() {
        if (!cells.empty()) std::rotate(cells.begin(), cells.begin() + 1, cells.end());
    }
    void RotateBackward() {
        if (!cells.empty()) std::rotate(cells.rbegin(), cells.rbegin() + 1, cells.rend());
    }
};
