#include "app/core/ui/common/scroll_page.h"

#include "app/core/ui/common/scroll_page_area.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QScrollArea>

namespace halvoren {

QScrollArea* makeTransparentScrollArea(QWidget* parent) {
  auto* area = new ScrollPageArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setAutoFillBackground(false);
  area->viewport()->setAutoFillBackground(false);
  return area;
}

void setScrollPageWidget(QScrollArea* area, QWidget* page) {
  area->setWidget(page);
  page->setAutoFillBackground(false);
}

ScrollPage makeScrollColumn(ScrollPageOptions options) {
  ScrollPage body;
  body.page = new QWidget;
  body.page->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(body.page);
  row->setContentsMargins(options.margins);
  body.column = new QWidget(body.page);
  body.column->setMaximumWidth(options.maxWidth);
  row->addWidget(body.column);
  body.layout = new QVBoxLayout(body.column);
  body.layout->setContentsMargins(0, 0, 0, 0);
  body.layout->setSpacing(options.spacing);
  return body;
}

ScrollPage makeScrollPage(QWidget* parent, ScrollPageOptions options) {
  ScrollPage body = makeScrollColumn(options);
  body.area = makeTransparentScrollArea(parent);
  setScrollPageWidget(body.area, body.page);
  return body;
}

}  // namespace halvoren
