// Raising a drawing layer above others and lowering it again, nested: each raise remembers the override
// switch and order it replaced, each lowering puts back the last of them, and a lowering with nothing
// raised leaves the layer as it is. So a layer raised for a screen and again for a popup over it ends,
// after both are gone, as the layout set it.
#pragma once

#include <vector>

namespace engine {
class Canvas;
}

class SortingOverrideStack {
  public:
    // `sortingOrder` -1 keeps the order and only switches the override on.
    void Raise(engine::Canvas& canvas, int sortingOrder);
    void Lower(engine::Canvas& canvas);
    // `active` raises, otherwise lowers.
    void Set(engine::Canvas* canvas, bool active, int sortingOrder);
    // The order the last raise replaced; 0 when nothing is raised.
    int LastSortingOrder() const { return saved_.empty() ? 0 : saved_.back().sortingOrder; }
    bool Raised() const { return !saved_.empty(); }

  private:
    struct Saved {
        bool overrideSorting;
        int sortingOrder;
    };
    std::vector<Saved> saved_;
};
