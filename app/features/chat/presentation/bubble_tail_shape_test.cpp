#include "app/features/chat/presentation/bubble_tail_shape.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

// The outline fills what the union of its parts fills: every point of a fine grid over the bubble and around
// its fin, away from the edges, is inside both or outside both (where the fin meets the box too).
TEST(BubbleTailShapeTest, FillsTheBoxAndTheFinAsOneShape) {
  struct Case {
    const char* name;
    QRectF box;
    bool outgoing;
  };
  const Case cases[] = {
      {"outgoing", QRectF(10, 20, 220, 64), true},
      {"incoming", QRectF(10, 20, 220, 64), false},
      {"a short bubble", QRectF(0, 0, 60, 30), true},
      {"a short incoming bubble", QRectF(0, 0, 60, 30), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPainterPath outline = bubbleTailOutline(c.box, c.outgoing);
    QPainterPath parts;
    for (const QPolygonF& polygon : outline.toSubpathPolygons()) {
      QPainterPath part;
      part.addPolygon(polygon);
      part.closeSubpath();
      parts = parts.united(part);
    }
    const QRectF around = c.box.adjusted(-10, -4, 10, 4);
    int inside = 0;
    for (double y = around.top(); y <= around.bottom(); y += 0.75)
      for (double x = around.left(); x <= around.right(); x += 0.75) {
        const QPointF point(x, y);
        // Points within a pixel of an edge are left out: the parts are polygons, the outline has curves.
        const bool expected = parts.contains(point);
        bool nearEdge = false;
        for (const QPointF step : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)})
          nearEdge |= parts.contains(point + step) != expected;
        if (nearEdge) continue;
        ASSERT_EQ(outline.contains(point), expected) << x << ", " << y;
        inside += expected;
      }
    EXPECT_GT(inside, 0);
    // The fin reaches beyond the box on the sender's side only.
    const QPointF finTip = c.outgoing ? QPointF(c.box.right() + 3, c.box.bottom() - 3)
                                      : QPointF(c.box.left() - 3, c.box.bottom() - 3);
    EXPECT_TRUE(outline.contains(finTip));
    const QPointF otherSide = c.outgoing ? QPointF(c.box.left() - 3, c.box.bottom() - 3)
                                         : QPointF(c.box.right() + 3, c.box.bottom() - 3);
    EXPECT_FALSE(outline.contains(otherSide));
  }
}

}  // namespace
}  // namespace halvoren
