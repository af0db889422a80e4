// Merging markers that would overlap on screen: two markers closer than `radius` pixels belong to one
// cluster, and so, link by link, does every marker within reach of a member (a chain of markers 44 px apart
// is one cluster however long it is). Markers exactly `radius` apart stay apart.
//
//   QList<MarkerCluster> clusters = clusterMarkers(screenPoints, 45);
//   for (const auto& c : clusters) if (c.members.size() == 1) drawPin(c.members[0]); else drawBubble(c);
//
// The result does not depend on the order of the points beyond the order it is given in: clusters come in
// the order of their first member, members in input order. Plain function; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>

namespace halvoren {

inline constexpr double kDefaultClusterRadius = 45;

struct MarkerCluster {
  QList<int> members;  // indices into the given points, ascending
  QPointF center;      // the mean of the members' points

  bool operator==(const MarkerCluster&) const = default;
};

// A radius of 0 or less clusters nothing: every point is its own cluster.
QList<MarkerCluster> clusterMarkers(const QList<QPointF>& points, double radius = kDefaultClusterRadius);

// Where `count` markers fanned out around a centre go, as offsets from it: evenly on a circle wide enough that
// neighbours of `markerSize` do not overlap.
QList<QPointF> fanOutOffsets(int count, double markerSize);

}  // namespace halvoren
