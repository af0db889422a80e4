#include "app/features/chat/presentation/message_menus/message_context_placement.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

// A 400 × 800 window with a 44 px top and a 34 px bottom inset; 6 ordinary and 1 destructive rows make a
// 322 px panel (7 × 42 + 8 + 20); with the bar the composition is 54 + preview + 8 + 322 tall.
MessageContextGeometry windowWith(QRectF anchor, bool bar = true) {
  MessageContextGeometry g;
  g.area = QRectF(0, 0, 400, 800);
  g.screen = g.area;
  g.safeArea = QMarginsF(0, 44, 0, 34);
  g.anchor = anchor;
  g.rowCount = 7;
  g.hasBothGroups = true;
  g.hasReactionBar = bar;
  return g;
}

TEST(MessageContextPlacementTest, TheCompositionIsClampedInsideTheInsetsAtEveryEdge) {
  // lowest top = 44 + 8 = 52; highest top = 800 − 34 − (60 + 54 + 8 + 322) − 8 = 314 for a 60 px preview.
  struct Case {
    const char* name;
    QRectF anchor;
    bool bar;
    double top;
  };
  const QList<Case> cases{
      {"fits: the copy stays where the item was", {40, 200, 240, 60}, true, 146},
      {"fits without a bar: the top is the anchor's", {40, 200, 240, 60}, false, 200},
      {"near the top edge: pushed below the top inset", {40, 60, 240, 60}, true, 52},
      {"above the window: pushed below the top inset", {40, -120, 240, 60}, true, 52},
      {"near the bottom edge: lifted above the bottom inset", {40, 700, 240, 60}, true, 314},
      {"below the window: lifted above the bottom inset", {40, 1200, 240, 60}, true, 314},
      {"at the left edge: the vertical rule alone", {0, 200, 60, 60}, true, 146},
      {"at the right edge: the vertical rule alone", {340, 200, 60, 60}, true, 146},
      {"no laid-out size: clamped to the top", {0, 0, 0, 0}, true, 52},
  };
  for (const Case& c : cases) {
    const MessageContextPlacement at = placeMessageContext(windowWith(c.anchor, c.bar));
    EXPECT_DOUBLE_EQ(at.top, c.top) << c.name;
    EXPECT_DOUBLE_EQ(at.left, 16) << c.name;
    EXPECT_DOUBLE_EQ(at.width, 368) << c.name;
  }
}

TEST(MessageContextPlacementTest, ATallPreviewIsCutAndATallCompositionStartsAtTheTop) {
  const MessageContextPlacement tall = placeMessageContext(windowWith({40, 100, 240, 700}));
  EXPECT_DOUBLE_EQ(tall.previewHeight, 360);  // 45 % of 800
  // 54 + 360 + 8 + 322 + 8 > 800 − 34 − 52: the composition starts at the lowest top and runs past the
  // bottom.
  EXPECT_DOUBLE_EQ(tall.top, 52);
}

TEST(MessageContextPlacementTest, InsideAPaneTheInsetsAndMarginsAreThePanes) {
  MessageContextGeometry g = windowWith({700, 300, 200, 50});
  g.screen = QRectF(0, 0, 1200, 800);
  g.area =
      QRectF(600, 20, 600, 700);  // the pane starts below part of the top inset, ends above the bottom one
  const MessageContextPlacement at = placeMessageContext(g);
  // top inset max(0, 44 − 20) = 24, bottom inset max(0, 720 − 766) = 0; anchor top in the pane 280 − 54.
  EXPECT_DOUBLE_EQ(at.top, 226);
  EXPECT_DOUBLE_EQ(at.width, 568);
  g.anchor = QRectF(700, 30, 200, 50);
  EXPECT_DOUBLE_EQ(placeMessageContext(g).top, 32);
}

TEST(MessageContextPlacementTest, PanelHeightCountsRowsTheBandAndThePadding) {
  EXPECT_DOUBLE_EQ(contextMenuHeight(13, true), 13 * 42 + 8 + 20);
  EXPECT_DOUBLE_EQ(contextMenuHeight(3, false), 3 * 42 + 20);
  EXPECT_DOUBLE_EQ(contextMenuHeight(0, false), 20);
}

}  // namespace
}  // namespace halvoren
