#include "app/core/ui/list/row_offsets.h"

#include <algorithm>

namespace halvoren {

void RowOffsets::assign(const std::vector<double>& heights, double start) {
  start_ = start;
  heights_ = heights;
  const size_t n = heights_.size();
  tree_.assign(n + 1, 0.0);
  for (size_t i = 1; i <= n; ++i) {
    tree_[i] += heights_[i - 1];
    const size_t parent = i + (i & (~i + 1));
    if (parent <= n) tree_[parent] += tree_[i];
  }
  highBit_ = 1;
  while (size_t(highBit_) * 2 <= n) highBit_ *= 2;
}

void RowOffsets::setHeight(int index, double height) {
  const double delta = height - heights_[size_t(index)];
  heights_[size_t(index)] = height;
  if (delta == 0) return;
  for (size_t i = size_t(index) + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
}

double RowOffsets::top(int index) const {
  double sum = start_;
  for (size_t i = size_t(std::clamp(index, 0, size())); i > 0; i -= i & (~i + 1)) sum += tree_[i];
  return sum;
}

int RowOffsets::leadingRowsBelow(double sum, bool inclusive) const {
  int count = 0;
  double rest = sum;
  for (int step = highBit_; step > 0; step /= 2) {
    const int next = count + step;
    if (next > size()) continue;
    const double part = tree_[size_t(next)];
    if (inclusive ? part <= rest : part < rest) {
      count = next;
      rest -= part;
    }
  }
  return count;
}

int RowOffsets::firstEndingAfter(double y) const {
  // Row i ends at start + (the sum of the heights of rows 0..i): the rows ending at or before y lead.
  if (heights_.empty() || y < start_) return 0;
  return leadingRowsBelow(y - start_, true);
}

int RowOffsets::countStartingBefore(double y) const {
  // Row i starts at start + (the sum of the heights of rows 0..i-1); row 0 starts before y when start < y.
  if (heights_.empty() || y <= start_) return 0;
  return std::min(size(), leadingRowsBelow(y - start_, false) + 1);
}

}  // namespace halvoren
