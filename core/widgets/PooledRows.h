// A fixed set of row widgets reused for a list of any length: the list binds the widget at window
// position i to item first + i and hides the widgets that fall past the end. Which item comes first is
// each list's own arithmetic; the pool only holds the widgets, in window order.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/object.h"

template <class Row>
class PooledRows {
  public:
    using Bind = std::function<void(Row& row, std::size_t item)>;

    std::size_t Count() const { return rows_.size(); }
    bool Empty() const { return rows_.empty(); }
    Row* At(std::size_t i) const { return i < rows_.size() ? rows_[i] : nullptr; }
    const std::vector<Row*>& Rows() const { return rows_; }
    void Add(Row* row) {
        if (row) rows_.push_back(row);
    }
    void Clear() { rows_.clear(); }

    // Binds widget i to item first + i while that item exists and shows it; the widgets past the last
    // item are hidden (they stay in the pool and come back when the window moves back).
    void BindWindow(std::size_t first, std::size_t itemCount, const Bind& bind) const {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            Row* row = rows_[i];
            if (!row) continue;
            const std::size_t item = first + i;
            if (item < itemCount) {
                bind(*row, item);
                row->object().SetActive(true);
            } else {
                row->object().SetActive(false);
            }
        }
    }

  private:
    std::vector<Row*> rows_;
};
