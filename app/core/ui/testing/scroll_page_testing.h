// filledScrollPages: the scroll areas shown in a window whose page fills itself with its palette's window
// colour (QScrollArea::setWidget turns the filling on), which is light in either theme: a band across the
// pane over the screen's own background. A page handed over through setScrollPageWidget (scroll_page.h)
// draws nothing of its own; one that must show a surface paints it.
//
//   EXPECT_EQ(filledScrollPages(&window), QStringList());   // each finding names the area and its page
//
// Tests only; UI thread.
#pragma once

#include <QtCore/QStringList>

class QWidget;

namespace halvoren::testing {

QStringList filledScrollPages(QWidget* window);

}  // namespace halvoren::testing
