// The look of segmented controls: the track colour and the plate of one segment (raised and shadowed when
// selected). The segmented bar paints with them, and so do the other segmented controls of the client (folder
// bars, source switchers, view toggles, membership filters, role chips).
//
//   p.fillPath(pillPath(track), segmentedTrackColor(this));
//   paintSegmentedTab(p, this, tabBox, 20, /*selected=*/true);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/kit_shadow.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>

#include <optional>

class QPainter;
class QWidget;

namespace halvoren {

struct SegmentedTabDecoration {
  QColor fill;                      // transparent when not selected
  std::optional<KitShadow> shadow;  // only when selected
  double cornerRadius = 0;

  bool operator==(const SegmentedTabDecoration&) const = default;
};

QColor segmentedTrackColor(const QWidget* widget);
SegmentedTabDecoration segmentedTabDecoration(const QWidget* widget, double cornerRadius, bool selected);
// Paints the decoration of a segment in `box` (the radius is capped at half the shorter side).
void paintSegmentedTab(QPainter& painter, const QWidget* widget, const QRectF& box, double cornerRadius,
                       bool selected);

}  // namespace halvoren
