// ListSearchEmpty: what a filtered list shows when nothing matches: a search glyph and a message, centred in
// a scrollable area that can always be dragged (even when the message fits), so the screen's pull gestures
// keep working. ListSearchEmptyContent is the glyph and message alone, reused by other empty notices (global
// search results, audience lists, chat folders).
//
//   auto* empty = new ListSearchEmpty(CalendarSheetsStrings::of(this).calendarSheetsNothingFound(), topInset,
//   this);
//
// UI thread only.
#pragma once

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QWidget>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

class ListSearchEmptyContent : public QWidget {
  Q_OBJECT

 public:
  explicit ListSearchEmptyContent(QString message, QWidget* parent = nullptr);

  QString message() const { return message_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString message_;
};

class ListSearchEmpty : public ScrollPageArea {
  Q_OBJECT

 public:
  ListSearchEmpty(QString message, double topPadding, QWidget* parent = nullptr);

  ListSearchEmptyContent* content() const { return content_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutContent();

  ListSearchEmptyContent* content_;
  double topPadding_;
};

}  // namespace halvoren
