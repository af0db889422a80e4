// makeScrollPage: the scrolling body of a screen or sheet: a frameless vertical scroll area whose viewport
// and page draw nothing, so the screen's own background shows through, over a column centred in the page at
// most `maxWidth` wide. The screen fills `layout`.
//
//   ScrollPage body = makeScrollPage(stack_, {.maxWidth = 720});
//   body.layout->addWidget(new HalvorenTextField(title, &title_, body.column));
//   stack_->addWidget(body.area);
//
// A screen that builds its page later, or anew on each change, takes makeTransparentScrollArea() once and
// hands each page over with setScrollPageWidget(), which keeps the page unfilled (QScrollArea::setWidget
// turns its filling on, and the page would fill itself with the palette's window colour, light in either
// theme; tools/check_scroll_pages.py refuses setWidget() anywhere else); makeScrollColumn() builds such a page
// with the centred column. UI thread only; the widgets belong to `parent` (a page from makeScrollColumn() to
// its area once handed over).
#pragma once

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

struct ScrollPageOptions {
  int maxWidth = QWIDGETSIZE_MAX;
  QMargins margins{16, 8, 16, 24};  // around the column, inside the page
  int spacing = 16;                 // between the column's widgets
};

struct ScrollPage {
  QScrollArea* area = nullptr;  // none from makeScrollColumn()
  QWidget* page = nullptr;      // the area's widget
  QWidget* column = nullptr;
  QVBoxLayout* layout = nullptr;  // the column's, without margins
};

ScrollPage makeScrollPage(QWidget* parent, ScrollPageOptions options = {});
// The page and its column without an area.
ScrollPage makeScrollColumn(ScrollPageOptions options = {});

// Frameless, vertical only, the widget resized to the viewport's width, no background of its own.
QScrollArea* makeTransparentScrollArea(QWidget* parent);
void setScrollPageWidget(QScrollArea* area, QWidget* page);

}  // namespace halvoren
