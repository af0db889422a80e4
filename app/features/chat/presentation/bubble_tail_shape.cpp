#include "app/features/chat/presentation/bubble_tail_shape.h"

#include <QtGui/QTransform>

#include <algorithm>

namespace halvoren {

namespace {

constexpr double kFinScale = 0.78;
constexpr double kFinOffsetX = 4.377594;  // 5.6123 × 0.78
constexpr double kFinOffsetY = 25.91979;  // 33.2305 × 0.78

const QPainterPath& finPath() {
  static const QPainterPath fin = [] {
    QPainterPath p;
    p.moveTo(1, 24.2305);
    p.cubicTo(5.42042, 28.0524, 3.19779, 31.339, 0, 33.0244);
    p.cubicTo(0.851596, 33.1596, 1.72394, 33.2305, 2.6123, 33.2305);
    p.cubicTo(6.53776, 33.2305, 10.1517, 31.8599, 13.0293, 29.5596);
    p.cubicTo(10.7434, 27.898, 8.86922, 25.7134, 7.57422, 23.1719);
    p.cubicTo(6.3971, 20.8617, 5.9262, 18.123, 5.6123, 14.1242);
    p.lineTo(1, 14.1242);
    p.closeSubpath();
    return p;
  }();
  return fin;
}

QPainterPath cornerRect(const QRectF& r, bool squareBottomLeft, bool squareBottomRight) {
  const double k = std::min({kBubbleCornerRadius, r.width() / 2, r.height() / 2});
  QPainterPath p;
  p.moveTo(r.left() + k, r.top());
  p.lineTo(r.right() - k, r.top());
  p.arcTo(QRectF(r.right() - 2 * k, r.top(), 2 * k, 2 * k), 90, -90);
  if (squareBottomRight) {
    p.lineTo(r.right(), r.bottom());
  } else {
    p.lineTo(r.right(), r.bottom() - k);
    p.arcTo(QRectF(r.right() - 2 * k, r.bottom() - 2 * k, 2 * k, 2 * k), 0, -90);
  }
  if (squareBottomLeft) {
    p.lineTo(r.left(), r.bottom());
  } else {
    p.lineTo(r.left() + k, r.bottom());
    p.arcTo(QRectF(r.left(), r.bottom() - 2 * k, 2 * k, 2 * k), 270, -90);
  }
  p.lineTo(r.left(), r.top() + k);
  p.arcTo(QRectF(r.left(), r.top(), 2 * k, 2 * k), 180, -90);
  p.closeSubpath();
  return p;
}

// Twice the signed area of the path's outline: its sign tells which way the outline turns.
double turning(const QPainterPath& path) {
  const QPolygonF polygon = path.toFillPolygon();
  double sum = 0;
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    const QPointF& a = polygon[i];
    const QPointF& b = polygon[(i + 1) % polygon.size()];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return sum;
}

// Whether the fin as drawn turns the way the rounded rectangle does; a mirrored fin turns the other way.
bool finTurnsWithTheBox() {
  static const bool same =
      (turning(finPath()) > 0) == (turning(cornerRect(QRectF(0, 0, 100, 60), false, true)) > 0);
  return same;
}

}  // namespace

QPainterPath bubbleTailOutline(const QRectF& box, bool outgoing) {
  QTransform place;
  if (outgoing) {
    place.translate(box.right() - kFinOffsetX, box.bottom() - kFinOffsetY);
    place.scale(kFinScale, kFinScale);
  } else {
    place.translate(box.left() + kFinOffsetX, box.bottom() - kFinOffsetY);
    place.scale(-kFinScale, kFinScale);
  }
  // The box and the fin as two outlines turning the same way, filled by the winding rule: the same area as
  // their union, without the cost of computing one on every layout.
  QPainterPath outline = cornerRect(box, !outgoing, outgoing);
  outline.setFillRule(Qt::WindingFill);
  const bool mirrored = !outgoing;
  const QPainterPath fin = place.map(finPath());
  outline.addPath(finTurnsWithTheBox() != mirrored ? fin : fin.toReversed());
  return outline;
}

QPainterPath bubbleOutline(const QRectF& box) {
  QPainterPath p;
  p.addRoundedRect(box, std::min(kBubbleCornerRadius, box.height() / 2),
                   std::min(kBubbleCornerRadius, box.height() / 2));
  return p;
}

}  // namespace halvoren
