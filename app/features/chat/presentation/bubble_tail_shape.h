// The outline of a bubble that ends a run of one sender's messages: a rounded rectangle (radius 18) with a
// square lower corner on the sender's side and a small fin there, reaching about 5.8 px outside the box.
//
//   painter.fillPath(bubbleTailOutline(box, /*outgoing*/ true), fill);   // fin at the lower right
//
// The outline is for filling (winding rule): the box and the fin are two outlines of it. The fin is built
// once per process. UI thread (the fin is shared).
#pragma once

#include <QtCore/QRectF>
#include <QtGui/QPainterPath>

namespace halvoren {

inline constexpr double kBubbleCornerRadius = 18;

QPainterPath bubbleTailOutline(const QRectF& box, bool outgoing);
// Every corner rounded: the bubble inside a run, and media-only bubbles.
QPainterPath bubbleOutline(const QRectF& box);

}  // namespace halvoren
