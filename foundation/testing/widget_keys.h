// Finding a test's widgets by their key (the object name the screens give them) and clicking them.
//
//   auto* save = findKey<KitTextButton>(*window_, u"task-editor-save"_s);
//   clickKey(*window_, u"task-editor-save"_s);   // the left button in the middle of the widget
//   settleUi(clock);                              // what the click set in motion is the caller's to run
//
// Each lookup first delivers the deletes already handed to deleteLater(), so a closed sheet's widgets are not
// found. clickKey and clickCentre fail the test (as an assertion of the helper) when there is nothing to click.
// Tests only; UI thread.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren::foundation::testing {

// The first descendant of `root` named `key` that is a W, if any.
template <typename W = QWidget>
W* findKey(const QObject& root, const QString& key) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return root.findChild<W*>(key);
}

// The first descendant of `root` named `key` that would be visible if `root` were.
template <typename W = QWidget>
W* findShownKey(const QWidget& root, const QString& key) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (W* w : root.findChildren<W*>(key)) {
    if (w->isVisibleTo(&root)) return w;
  }
  return nullptr;
}

// A left click in the middle of `w`; `what` names it in the failure when `w` is null.
inline void clickCentre(QWidget* w, const QString& what = {}) {
  ASSERT_NE(w, nullptr) << what.toStdString();
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

inline void clickKey(const QObject& root, const QString& key) { clickCentre(findKey(root, key), key); }

}  // namespace halvoren::foundation::testing
