// tabWalkAgainstDrawn: Tab pressed round a shown window from its first drawn control, beside the order in
// which a person reads its controls as they are drawn. A part built after the window showed and left where
// Qt puts it (the end of the window's Tab chain) is walked after the window's last control, so a reader
// hears a screen's parts out of the order they are drawn; this is what finds it, whatever the screen's code.
//
// The drawn order follows the widget tree, the way a person reads panes: at each level the visible
// children are read by rows (children whose heights overlap stand in one row), top to bottom, left to right
// within a row, each child's controls all before the next child's. A rail beside a screen is one row of two
// columns: the rail's controls, then the screen's.
//
//   const TabWalk walk = tabWalkAgainstDrawn(&window);
//   EXPECT_EQ(walk.walked, walk.drawn);     // the keys of the stops, as tabStopKey names them
//
// Tests only; UI thread; the window is shown and active.
#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>

class QWidget;

namespace halvoren::testing {

struct TabWalk {
  // The keys of the stops Tab met, once each, from the first drawn one round the window.
  QStringList walked;
  // The same stops in the order they are drawn.
  QStringList drawn;
  bool inDrawnOrder() const { return walked == drawn; }
  // "walked a → b → c, drawn a → c → b".
  QString described() const;
};

// `controls` sorted in the order they are drawn in `window` (see above).
QList<QWidget*> inDrawnOrder(QWidget* window, QList<QWidget*> controls);
// `limit` bounds the presses for a window whose walk never comes back to where it began.
TabWalk tabWalkAgainstDrawn(QWidget* window, int limit = 240);

}  // namespace halvoren::testing
