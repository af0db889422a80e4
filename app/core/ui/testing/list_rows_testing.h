// Finding and tapping the painted rows of a VirtualListView in screen tests, as a person scrolls to a row and
// clicks it; and moving a list's scroll bar to its end, as a drag of the bar does.
//
//   ASSERT_TRUE(shownListRow(*window_, u"forms-list"_s, u"available-form-3"_s));
//   clickListRow(*window_, u"forms-list"_s, u"available-form-3"_s);
//   scrollListToEnd(*window_, u"forms-list"_s);
//
// The caller lets the UI settle after a tap or a scroll (the fixture's settle()). Tests only; UI thread.
#pragma once

#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"

#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <optional>

namespace halvoren::testing {

inline VirtualListView* shownList(const QWidget& window, const QString& list) {
  return foundation::testing::findShownKey<VirtualListView>(window, list);
}

// The row's box in the list's viewport once brought into view; none when the shown list has no such row.
inline std::optional<QRectF> shownListRow(const QWidget& window, const QString& list, const QString& row) {
  VirtualListView* view = shownList(window, list);
  if (!view || !view->ensureVisible(row)) return std::nullopt;
  return view->rowRect(row);
}

inline void clickListRow(const QWidget& window, const QString& list, const QString& row) {
  const std::optional<QRectF> box = shownListRow(window, list, row);
  ASSERT_TRUE(box.has_value()) << list.toStdString() << "/" << row.toStdString();
  QTest::mouseClick(shownList(window, list)->viewport(), Qt::LeftButton, {}, box->center().toPoint());
}

inline void scrollListToEnd(const QWidget& window, const QString& list) {
  VirtualListView* view = shownList(window, list);
  ASSERT_NE(view, nullptr) << list.toStdString();
  QScrollBar* bar = view->verticalScrollBar();
  bar->setValue(view->isReversed() ? bar->minimum() : bar->maximum());
}

}  // namespace halvoren::testing
