#include "app/core/ui/map/marker_clustering.h"

#include <QtCore/QHash>

#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

namespace halvoren {

namespace {

struct DisjointSets {
  explicit DisjointSets(int n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  int find(int i) {
    while (parent[i] != i) {
      parent[i] = parent[parent[i]];
      i = parent[i];
    }
    return i;
  }
  void join(int a, int b) {
    a = find(a);
    b = find(b);
    if (a == b) return;
    // The smaller index stays the root, so a cluster is named after its first member.
    if (a < b) {
      parent[b] = a;
    } else {
      parent[a] = b;
    }
  }
  std::vector<int> parent;
};

quint64 cellKey(qint64 cx, qint64 cy) { return (quint64(quint32(cx)) << 32) | quint32(cy); }

}  // namespace

QList<MarkerCluster> clusterMarkers(const QList<QPointF>& points, double radius) {
  const int n = static_cast<int>(points.size());
  DisjointSets sets(n);
  if (radius > 0) {
    // Points closer than the radius share a cell or lie in neighbouring ones.
    QHash<quint64, QList<int>> grid;
    const auto cellOf = [radius](double v) { return static_cast<qint64>(std::floor(v / radius)); };
    for (int i = 0; i < n; ++i) grid[cellKey(cellOf(points[i].x()), cellOf(points[i].y()))].append(i);
    const double limit = radius * radius;
    for (int i = 0; i < n; ++i) {
      const qint64 cx = cellOf(points[i].x());
      const qint64 cy = cellOf(points[i].y());
      for (qint64 dx = -1; dx <= 1; ++dx) {
        for (qint64 dy = -1; dy <= 1; ++dy) {
          const auto cell = grid.constFind(cellKey(cx + dx, cy + dy));
          if (cell == grid.cend()) continue;
          for (int j : cell.value()) {
            if (j <= i) continue;
            const QPointF d = points[j] - points[i];
            if (d.x() * d.x() + d.y() * d.y() < limit) sets.join(i, j);
          }
        }
      }
    }
  }

  QList<MarkerCluster> clusters;
  QHash<int, int> clusterOfRoot;
  for (int i = 0; i < n; ++i) {
    const int root = sets.find(i);
    auto found = clusterOfRoot.constFind(root);
    if (found == clusterOfRoot.cend()) {
      found = clusterOfRoot.insert(root, static_cast<int>(clusters.size()));
      clusters.append(MarkerCluster{});
    }
    clusters[found.value()].members.append(i);
  }
  for (MarkerCluster& cluster : clusters) {
    QPointF sum;
    for (int i : cluster.members) sum += points[i];
    cluster.center = sum / double(cluster.members.size());
  }
  return clusters;
}

QList<QPointF> fanOutOffsets(int count, double markerSize) {
  QList<QPointF> offsets;
  if (count <= 0) return offsets;
  if (count == 1) return {QPointF(0, 0)};
  // Neighbours on the circle sit one marker and a little apart (chord = 2 r sin(pi / count)).
  const double chord = markerSize * 1.1;
  const double radius = std::max(markerSize, chord / (2.0 * std::sin(std::numbers::pi / count)));
  for (int i = 0; i < count; ++i) {
    const double angle = -std::numbers::pi / 2 + 2.0 * std::numbers::pi * i / count;
    offsets.append(QPointF(radius * std::cos(angle), radius * std::sin(angle)));
  }
  return offsets;
}

}  // namespace halvoren
