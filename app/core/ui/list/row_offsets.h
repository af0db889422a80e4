// RowOffsets: where each row of a long list starts, as running sums of the row heights after a leading
// space, kept so that changing one height or finding the row at a distance costs O(log n) rather than a pass
// over every row (a Fenwick tree over the heights).
//
//   RowOffsets offsets;
//   offsets.assign({40, 64, 64}, /*start*/ 8);   // O(n)
//   offsets.top(1);                               // 48
//   offsets.setHeight(1, 80);                     // O(log n)
//   offsets.end();                                // 8 + 40 + 80 + 64
//   offsets.firstEndingAfter(50);                 // 1: row 1 spans [48, 128)
//
// Heights are never negative. A plain value; any thread.
#pragma once

#include <cstddef>
#include <vector>

namespace halvoren {

class RowOffsets {
 public:
  void assign(const std::vector<double>& heights, double start);
  void setHeight(int index, double height);

  int size() const { return int(heights_.size()); }
  double height(int index) const { return heights_[size_t(index)]; }
  // The start edge of row `index`; top(size()) is end().
  double top(int index) const;
  double end() const { return top(size()); }
  // The first row whose end edge lies beyond `y`; size() when there is none.
  int firstEndingAfter(double y) const;
  // How many rows start before `y`.
  int countStartingBefore(double y) const;

 private:
  // The largest count m of leading rows whose heights sum to less than `sum` (or at most `sum` when
  // `inclusive`); 0 when none.
  int leadingRowsBelow(double sum, bool inclusive) const;

  double start_ = 0;
  std::vector<double> heights_;
  std::vector<double> tree_;  // tree_[i] (1-based): the sum of heights (i - lowbit(i), i]
  int highBit_ = 0;
};

}  // namespace halvoren
