#include "app/features/chat/presentation/media_mosaic_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace halvoren {

namespace {

constexpr double kGap = 2;
constexpr int kMaxItems = 16;

enum class Kind { wide, narrow, square };

Kind kindOf(double ratio) {
  if (ratio > 1.2) return Kind::wide;
  if (ratio < 0.8) return Kind::narrow;
  return Kind::square;  // a ratio that is not a number falls here too
}

// One row of `ratios` side by side, `width` wide at `top`; its height is capped at `maxHeight` unless that is
// 0, and a capped row stays narrower than `width`.
void justifiedRow(QList<MosaicTile>& out, const QList<double>& ratios, int firstIndex, double width,
                  double top, double maxHeight) {
  const double sum = std::accumulate(ratios.begin(), ratios.end(), 0.0);
  double height = (width - (ratios.size() - 1) * kGap) / sum;
  if (maxHeight != 0) height = std::min(height, maxHeight);
  double x = 0;
  for (int k = 0; k < ratios.size(); ++k) {
    out.append({firstIndex + k, QRectF(x, top, ratios[k] * height, height)});
    x += ratios[k] * height + kGap;
  }
}

QList<MosaicTile> twoItems(const QList<double>& r, double w, double h) {
  const double avg = (r[0] + r[1]) / 2;
  const Kind k0 = kindOf(r[0]);
  const Kind k1 = kindOf(r[1]);
  if (k0 == Kind::wide && k1 == Kind::wide && avg > 1.4 * w / h && std::abs(r[0] - r[1]) < 0.2) {
    const double height = std::min({w / r[0], w / r[1], (h - kGap) / 2});
    return {{0, QRectF(0, 0, w, height)}, {1, QRectF(0, height + kGap, w, height)}};
  }
  QList<MosaicTile> out;
  if (k0 != k1) {
    justifiedRow(out, r, 0, w, 0, h);
    return out;
  }
  const double width = (w - kGap) / 2;
  const double height = std::min({width / r[0], width / r[1], h});
  return {{0, QRectF(0, 0, width, height)}, {1, QRectF(width + kGap, 0, width, height)}};
}

bool leadIsWide(const QList<double>& r) {
  const double avg = std::accumulate(r.begin(), r.end(), 0.0) / r.size();
  const Kind lead = kindOf(r[0]);
  return lead == Kind::wide || (lead == Kind::square && avg > 1.1);
}

QList<MosaicTile> threeOrFourItems(const QList<double>& r, double w, double h) {
  QList<MosaicTile> out;
  const bool three = r.size() == 3;
  if (leadIsWide(r)) {
    const double top = std::min(w / r[0], (three ? 0.66 : 0.6) * h);
    out.append({0, QRectF(0, 0, w, top)});
    justifiedRow(out, r.mid(1), 1, w, top + kGap, h - top - kGap);
    return out;
  }
  // One tall tile on the left, the others stacked on the right.
  const double d = w - kGap;
  double s = 0;
  for (int i = 1; i < r.size(); ++i) s += 1 / r[i];
  const double gaps = (r.size() - 2) * kGap;
  const double height = std::min(h, (d * s + gaps) / (r[0] * s + 1));
  const double left = r[0] * height;
  const double right = d - left;
  out.append({0, QRectF(0, 0, left, height)});
  if (three) {
    // The last tile takes what is left, so the right column ends at the left tile's bottom.
    const double first = right / r[1];
    out.append({1, QRectF(left + kGap, 0, right, first)});
    out.append({2, QRectF(left + kGap, first + kGap, right, height - kGap - first)});
    return out;
  }
  double y = 0;
  for (int i = 1; i < 4; ++i) {
    out.append({i, QRectF(left + kGap, y, right, right / r[i])});
    y += right / r[i] + kGap;
  }
  return out;
}

// Every split of `n` items into `rows` non-decreasing counts of 1 to 4, in ascending lexicographic order.
void rowSplits(int n, int rows, int least, std::vector<int>& current, std::vector<std::vector<int>>& out) {
  if (rows == 0) {
    if (n == 0) out.push_back(current);
    return;
  }
  for (int c = least; c <= 4 && c <= n; ++c) {
    current.push_back(c);
    rowSplits(n - c, rows - 1, c, current, out);
    current.pop_back();
  }
}

QList<MosaicTile> manyItems(const QList<double>& r, double w, double h) {
  const double avg = std::accumulate(r.begin(), r.end(), 0.0) / r.size();
  QList<double> a;
  for (double ratio : r)
    a.append(std::clamp(avg > 1.1 ? std::max(ratio, 1.0) : std::min(ratio, 1.0), 0.667, 1.7));

  std::vector<std::vector<int>> candidates;
  std::vector<int> current;
  for (int rows = 2; rows <= 4; ++rows) rowSplits(int(a.size()), rows, 1, current, candidates);

  const auto rowHeights = [&](const std::vector<int>& counts) {
    std::vector<double> heights;
    int start = 0;
    for (int c : counts) {
      const double sum = std::accumulate(a.begin() + start, a.begin() + start + c, 0.0);
      heights.push_back((w - (c - 1) * kGap) / sum);
      start += c;
    }
    return heights;
  };

  const std::vector<int>* best = nullptr;
  double bestCost = std::numeric_limits<double>::infinity();
  for (const auto& counts : candidates) {
    const auto heights = rowHeights(counts);
    const double total = std::accumulate(heights.begin(), heights.end(), 0.0) + (counts.size() - 1) * kGap;
    double narrowest = std::numeric_limits<double>::infinity();
    int start = 0;
    for (size_t row = 0; row < counts.size(); ++row) {
      for (int i = start; i < start + counts[row]; ++i) narrowest = std::min(narrowest, a[i] * heights[row]);
      start += counts[row];
    }
    const double lowest = *std::min_element(heights.begin(), heights.end());
    double cost = std::abs(total - h);
    if (narrowest < 96) cost += (96 - narrowest) * 8;
    if (lowest < 80) cost += (80 - lowest) * 5;
    // Only a strictly lower cost replaces the best; a cost that is not a number never does.
    if (!best || cost < bestCost) {
      if (std::isnan(cost)) continue;
      best = &counts;
      bestCost = cost;
    }
  }
  if (!best) return {};

  QList<MosaicTile> out;
  const auto heights = rowHeights(*best);
  double y = 0;
  int index = 0;
  for (size_t row = 0; row < best->size(); ++row) {
    double x = 0;
    for (int k = 0; k < (*best)[row]; ++k, ++index) {
      out.append({index, QRectF(x, y, a[index] * heights[row], heights[row])});
      x += a[index] * heights[row] + kGap;
    }
    y += heights[row] + kGap;
  }
  return out;
}

}  // namespace

QString MosaicTile::toString() const {
  return QStringLiteral("MosaicTile(%1, (%2, %3, %4, %5))")
      .arg(index)
      .arg(rect.left())
      .arg(rect.top())
      .arg(rect.width())
      .arg(rect.height());
}

QList<MosaicTile> mosaicLayout(const QList<double>& aspectRatios, double maxWidth, double maxHeight) {
  const int n = int(aspectRatios.size());
  if (n == 0 || n > kMaxItems) return {};
  QList<double> limited;
  for (double ratio : aspectRatios) limited.append(std::clamp(ratio, 0.5, 2.0));
  switch (n) {
    case 1: {
      const double r = limited[0];
      const double width = std::min(maxWidth, maxHeight * r);
      return {{0, QRectF(0, 0, width, width / r)}};
    }
    case 2:
      return twoItems(limited, maxWidth, maxHeight);
    case 3:
    case 4:
      return threeOrFourItems(limited, maxWidth, maxHeight);
    default:
      // The row search limits the ratios its own way.
      return manyItems(aspectRatios, maxWidth, maxHeight);
  }
}

QSizeF mosaicSize(const QList<MosaicTile>& tiles) {
  double width = 0;
  double height = 0;
  for (const auto& tile : tiles) {
    width = std::max(width, tile.rect.right());
    height = std::max(height, tile.rect.bottom());
  }
  return {width, height};
}

}  // namespace halvoren
