// The search pill shared by the in-list search row and the active search bar: 36 high, fully rounded, a
// search glyph and the content beside it. Inactive it is a grey plate; active it takes the page colour and an
// accent border.
//
//   paintSearchPill(p, this, pillBox, /*active=*/false);
//   const QRectF content = searchPillContentBox(pillBox);    // where the hint or the input goes
//
// UI thread only.
#pragma once

#include <QtCore/QRectF>

class QPainter;
class QWidget;

namespace halvoren {

inline constexpr double kSearchPillHeight = 36;

void paintSearchPill(QPainter& painter, const QWidget* widget, const QRectF& box, bool active);
QRectF searchPillContentBox(const QRectF& box);

}  // namespace halvoren
