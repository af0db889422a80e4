// Checks a list's row keyboard and its row menu as a keyboard user meets them: Home and Down walk the list's
// keyboard row to `row`, the context-menu key opens the kit's action menu `menu` under that row (read as a
// popup menu) with the keyboard on its first item, Down and Up walk the items that take a choice (`items`,
// their keys in order), Escape closes the menu and gives the keyboard back to the list, and Shift+F10 opens
// it again, where End and Return choose the last item.
//
//   expectRowMenuKeys(window, {.list = list, .row = u"member-row-2"_s, .menu = u"member-row-menu"_s,
//                              .items = {u"member-action-accept-2-menu"_s, u"member-action-edit-2-menu"_s},
//                              .settle = [this] { settle(); }});
//   EXPECT_TRUE(roleSheetShown());          // what the last item does is the caller's to check
//
// Tests only; UI thread.
#pragma once

#include "app/core/ui/list/virtual_list_view.h"

#include "foundation/testing/widget_keys.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace halvoren::testing {

struct RowMenuKeysCase {
  VirtualListView* list = nullptr;
  QString row;
  QString menu;
  QStringList items;
  std::function<void()> settle;
};

inline QString focusedKey() {
  const QWidget* focused = QApplication::focusWidget();
  return focused ? focused->objectName() : QString();
}

// The row's box in the window the list stands in.
inline QRect rowInWindow(VirtualListView* list, const QString& row) {
  const QRect box = list->rowRect(row).value_or(QRectF()).toAlignedRect();
  return QRect(list->viewport()->mapTo(list->window(), box.topLeft()), box.size());
}

inline void expectRowMenuKeys(QWidget& window, const RowMenuKeysCase& c) {
  ASSERT_NE(c.list, nullptr);
  ASSERT_FALSE(c.items.isEmpty());
  QApplication::setActiveWindow(&window);
  c.list->setFocus(Qt::TabFocusReason);
  QTest::keyClick(c.list, Qt::Key_Home);
  for (int step = 0; step < 200 && c.list->keyboardRow() != c.row; ++step)
    QTest::keyClick(c.list, Qt::Key_Down);
  ASSERT_EQ(c.list->keyboardRow(), c.row) << "Down reaches the row";
  c.settle();
  const QRect row = rowInWindow(c.list, c.row);

  QTest::keyClick(c.list, Qt::Key_Menu);
  c.settle();
  QWidget* menu = foundation::testing::findShownKey(window, c.menu);
  ASSERT_NE(menu, nullptr) << "the menu key opens " << c.menu.toStdString();
  const QRect box(menu->mapTo(&window, QPoint(0, 0)), menu->size());
  EXPECT_TRUE(box.top() > row.bottom() || box.bottom() < row.top())
      << "the menu stands under or over the row, not on it";
  EXPECT_LE(std::min(std::abs(box.top() - row.bottom()), std::abs(box.bottom() - row.top())), 2)
      << "and next to it";
  EXPECT_TRUE(box.left() >= row.left() && box.left() < row.right()) << "within the row's width";
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(menu);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->role(), QAccessible::PopupMenu);
  EXPECT_EQ(focusedKey(), c.items.first()) << "the keyboard starts on the first item";
  for (const QString& item : c.items.mid(1)) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(focusedKey(), item) << "Down walks the items";
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(focusedKey(), c.items.first()) << "Down wraps round";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(focusedKey(), c.items.last()) << "Up wraps round";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  c.settle();
  EXPECT_EQ(foundation::testing::findShownKey(window, c.menu), nullptr) << "Escape closes the menu";
  EXPECT_EQ(QApplication::focusWidget(), c.list) << "and gives the keyboard back to the list";
  EXPECT_EQ(c.list->keyboardRow(), c.row);

  QTest::keyClick(c.list, Qt::Key_F10, Qt::ShiftModifier);
  c.settle();
  ASSERT_NE(foundation::testing::findShownKey(window, c.menu), nullptr) << "Shift+F10 opens the menu";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  EXPECT_EQ(focusedKey(), c.items.last());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  c.settle();
  EXPECT_EQ(foundation::testing::findShownKey(window, c.menu), nullptr) << "a choice closes the menu";
}

}  // namespace halvoren::testing
