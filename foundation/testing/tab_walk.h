// The Tab walk of a window as a keyboard user makes it: the key of each control that takes the keyboard, one
// per press of Tab (or Shift+Tab), from a start control round the window until the keyboard is back on it.
//
//   const QStringList walked = tabWalk(rail);          // {"songs-filter-button", …, "songs-list"}
//   QStringList back = tabWalk(rail, false);
//   std::reverse(back.begin(), back.end());
//   EXPECT_EQ(back, walked);                           // Shift+Tab walks the same stops the other way
//   EXPECT_EQ(walkedAmong(walked, readingOrder), readingOrder);
//
// A control is named by its own object name, else by its nearest named holder (a text field's editor by
// the field), or by `keyOf` where a test names them otherwise (by the form field they stand in). A walk that
// never comes back (a ring of its own, which the start is not on) stops after `limit` presses, with the keys
// it met. The window must be active. Tests only; UI thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren::foundation::testing {

// The key of `w`: its object name, else its nearest named holder's; "(nothing)" for no widget.
inline QString tabStopKey(const QWidget* w) {
  if (!w) return QStringLiteral("(nothing)");
  for (; w; w = w->parentWidget()) {
    if (!w->objectName().isEmpty()) return w->objectName();
  }
  return QStringLiteral("(unnamed)");
}

inline QStringList tabWalk(QWidget* from, bool forward = true,
                           const std::function<QString(const QWidget*)>& keyOf = tabStopKey, int limit = 60) {
  from->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  QStringList keys;
  for (int i = 0; i < limit; ++i) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return keys << keyOf(nullptr);
    QTest::keyClick(focused, forward ? Qt::Key_Tab : Qt::Key_Backtab);
    focused = QApplication::focusWidget();
    if (focused == from) break;
    keys << keyOf(focused);
  }
  return keys;
}

// The keys of `walked` that are among `wanted`, in the order walked: the controls a test follows in a walk
// that also meets others (the screen's own stops, a list's rows).
inline QStringList walkedAmong(const QStringList& walked, const QStringList& wanted) {
  QStringList kept;
  for (const QString& key : walked) {
    if (wanted.contains(key)) kept << key;
  }
  return kept;
}

}  // namespace halvoren::foundation::testing
