// FocusTrail: what a reader hears take the keyboard while it lives, one entry per focus: the control's name,
// "(nameless <key>)" for a control without one (a panel, a button on its way out), "(nothing)" when the
// keyboard leaves every control. A part built again under the keyboard should be heard as one entry, the
// new control of the same name, or as none when the keyboard stays where it was:
//
//   FocusTrail trail;
//   QTest::keyClick(row, Qt::Key_Space);     // the row's list is built again
//   EXPECT_THAT(trail.heard(), ElementsAre("Boris, checked"));
//
// Tests only; UI thread.
#pragma once

#include "app/core/ui/common/focus_ring.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtGui/QAccessible>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace halvoren::testing {

class FocusTrail {
 public:
  FocusTrail() {
    connection_ = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
      if (!now) {
        heard_ << QStringLiteral("(nothing)");
        return;
      }
      QAccessibleInterface* read = QAccessible::queryAccessibleInterface(now);
      heard_ << (readsAsNamedControl(now) && read ? read->text(QAccessible::Name)
                                                  : QStringLiteral("(nameless %1)").arg(now->objectName()));
    });
  }
  ~FocusTrail() { QObject::disconnect(connection_); }
  FocusTrail(const FocusTrail&) = delete;
  FocusTrail& operator=(const FocusTrail&) = delete;

  const QStringList& heard() const { return heard_; }
  // Whether every focus heard was a named control.
  bool allNamed() const {
    for (const QString& heard : heard_)
      if (heard.startsWith(u'(')) return false;
    return true;
  }
  void clear() { heard_.clear(); }

 private:
  QMetaObject::Connection connection_;
  QStringList heard_;
};

}  // namespace halvoren::testing
