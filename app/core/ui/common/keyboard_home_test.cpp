#include "app/core/ui/common/keyboard_home.h"

#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/common/accessible_error.h"
#include "app/core/ui/common/accessible_event_batch.h"
#include "app/core/ui/common/rebuilt_part.h"

#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAccessible>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace halvoren {
namespace {

// A window as the client's: a rail with its Search first, then a pane (a screen) holding a title button and
// a part with named controls, which a case deletes, hides, disables or builds again under the keyboard.
class KeyboardHomeTest : public ::testing::Test {
 protected:
  KeyboardHomeTest() {
    watchKeyboardHome();
    window_.resize(400, 500);
    auto* row = new QVBoxLayout(&window_);
    search_ = button(QStringLiteral("rail-search"), &window_);
    row->addWidget(search_);
    pane_ = new QWidget(&window_);
    markKeyboardPane(pane_);
    paneLayout_ = new QVBoxLayout(pane_);
    title_ = button(QStringLiteral("pane-title"), pane_);
    paneLayout_->addWidget(title_);
    part_ = makePart();
    paneLayout_->addWidget(part_);
    row->addWidget(pane_);
    window_.show();
    QApplication::setActiveWindow(&window_);
    foundation::testing::settleUi();
  }

  static QPushButton* button(const QString& name, QWidget* parent) {
    auto* b = new QPushButton(name, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
  }
  // A part of three named buttons; `count` read after the first, as a chip says how many it holds.
  QWidget* makePart(int count = 0) {
    auto* part = new QWidget(pane_);
    auto* column = new QVBoxLayout(part);
    for (const QString& name :
         {QStringLiteral("english"), QStringLiteral("russian"), QStringLiteral("submit")})
      column->addWidget(button(name, part));
    if (count > 0)
      part->findChild<QPushButton*>(QStringLiteral("english"))
          ->setText(QStringLiteral("english (%1)").arg(count));
    return part;
  }
  QWidget* control(const QString& name) const { return window_.findChild<QWidget*>(name); }
  static QString focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(nothing)");
  }
  static void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    foundation::testing::settleUi();
  }

  QWidget window_;
  QPushButton* search_ = nullptr;
  QWidget* pane_ = nullptr;
  QVBoxLayout* paneLayout_ = nullptr;
  QPushButton* title_ = nullptr;
  QWidget* part_ = nullptr;
};

// What has the keyboard after the control that had it went, by what made it go: never the rail's Search.
TEST_F(KeyboardHomeTest, TheKeyboardOfAControlThatWentLandsByTheRuleNeverOnTheWindowsFirstControl) {
  struct Case {
    const char* what;
    std::function<void()> act;
    QString lands;
  };
  const Case cases[] = {
      {"its part deleted and built again: the control of the same name",
       [this] {
         delete part_;
         part_ = makePart();
         paneLayout_->addWidget(part_);
         part_->show();
       },
       QStringLiteral("english")},
      {"its part deleted and built again, shown before its controls were put in (they show a turn later): "
       "the control of the same name",
       [this] {
         delete part_;
         part_ = new QWidget(pane_);
         paneLayout_->addWidget(part_);
         part_->show();
         auto* column = new QVBoxLayout(part_);
         for (const QString& name : {QStringLiteral("english"), QStringLiteral("russian")})
           column->addWidget(button(name, part_));
       },
       QStringLiteral("english")},
      {"its part hidden: the pane's first control", [this] { part_->hide(); }, QStringLiteral("pane-title")},
      {"its part deleted with a field in error left in the pane: the field in error",
       [this] {
         auto* field = button(QStringLiteral("field-in-error"), pane_);
         paneLayout_->addWidget(field);
         field->show();
         describeAccessibleError(field, QStringLiteral("Required field"));
         delete part_;
         part_ = nullptr;
       },
       QStringLiteral("field-in-error")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!part_) {
      part_ = makePart();
      paneLayout_->addWidget(part_);
    }
    part_->show();
    settle();
    control(QStringLiteral("english"))->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), QStringLiteral("english"));
    c.act();
    settle();
    EXPECT_EQ(focused(), c.lands);
    if (QWidget* error = control(QStringLiteral("field-in-error"))) delete error;
  }
}

// A control the kit gave the keyboard to once (the rail's item, its badge built again under the keyboard) is
// no home for it later: the member went on, and the control they are on hides (a composer that turns out
// read-only), Qt throwing the keyboard on to that control, the next in the window. It still lands by the rule.
TEST_F(KeyboardHomeTest, AControlTheKitGaveTheKeyboardToOnceIsNoHomeForItLater) {
  giveKeyboard(search_);
  settle();
  ASSERT_EQ(focused(), QStringLiteral("rail-search"));
  control(QStringLiteral("submit"))->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(focused(), QStringLiteral("submit"));
  control(QStringLiteral("submit"))->hide();
  settle();
  EXPECT_EQ(focused(), QStringLiteral("pane-title"))
      << "the keyboard stayed where Qt threw it, on a control the kit had given it to before";
}

// The home the rule gives, asked directly: a control on its way out (its part leaving, still shown while it
// slides away) is passed over though it bears the name, and a pane that holds the window's first control
// (the whole shell) gives none rather than that control, which a reader would say with nothing to do with
// what the member did.
TEST_F(KeyboardHomeTest, AHomeIsNeitherAControlOnItsWayOutNorTheWindowsFirstControl) {
  QWidget shell;
  shell.resize(300, 300);
  auto* whole = new QWidget(&shell);
  markKeyboardPane(whole);
  auto* column = new QVBoxLayout(whole);
  column->addWidget(button(QStringLiteral("shell-search"), whole));
  column->addWidget(button(QStringLiteral("shell-home"), whole));
  (new QVBoxLayout(&shell))->addWidget(whole);
  shell.show();
  settle();
  struct Case {
    const char* what;
    std::function<QWidget*()> ask;
    QString home;
    const char* fault;
  };
  const Case cases[] = {
      {"the control of the name, in a part on its way out",
       [this] {
         markLeaving(part_);
         return keyboardHome(pane_, QStringLiteral("english"));
       },
       QStringLiteral("pane-title"), "a control on its way out was made the keyboard's home"},
      {"a pane that holds the window's first control", [whole] { return keyboardHome(whole, QString()); },
       QStringLiteral("(none)"), "the window's first control was made a pane's home"},
      {"the pane's first control, on its way out",
       [this] {
         markLeaving(title_);
         return keyboardHome(pane_, QString());
       },
       QStringLiteral("(none)"), "a control on its way out was made the keyboard's home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* home = c.ask();
    EXPECT_EQ(home ? home->objectName() : QStringLiteral("(none)"), c.home) << c.fault;
  }
}

// A Submit disabled while it sends: the keyboard waits in the pane, and is back on Submit once it is enabled
// again (the server refused), unless the member moved it meanwhile.
TEST_F(KeyboardHomeTest, AControlDisabledUnderTheKeyboardGetsItBackOnceEnabledAgain) {
  QWidget* submit = control(QStringLiteral("submit"));
  submit->setFocus(Qt::TabFocusReason);
  submit->setEnabled(false);
  settle();
  EXPECT_EQ(focused(), QStringLiteral("pane-title")) << "while Submit sends";
  submit->setEnabled(true);
  settle();
  EXPECT_EQ(focused(), QStringLiteral("submit")) << "once Submit is enabled again";

  submit->setEnabled(false);
  settle();
  control(QStringLiteral("russian"))->setFocus(Qt::TabFocusReason);
  submit->setEnabled(true);
  settle();
  EXPECT_EQ(focused(), QStringLiteral("russian")) << "the member had moved on";
}

// What a reader is told of as focus, through the kit's batch as in the client. The offscreen platform tells
// no reader, so this tells the batch of each control as Qt does: once the handlers of the change to it (the
// watcher's among them, connected before) have run. A reader asks the name of what it was told of later: a
// control gone by then, or one without a name, is heard as "(nameless)".
class HeardFocus {
 public:
  HeardFocus()
      : batch_([this](QAccessibleEvent* e) {
          if (e->type() == QAccessible::Focus && e->object()) told_.append(e->object());
        }) {
    connection_ = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
      if (!now) return;
      QAccessibleEvent focus(now, QAccessible::Focus);
      batch_.take(&focus);
    });
  }
  ~HeardFocus() { QObject::disconnect(connection_); }
  // Something said at once (a toast), which sends what was kept before it.
  void announce(QObject* source) {
    QAccessibleEvent alert(source, QAccessible::Alert);
    batch_.take(&alert);
  }
  QStringList take() {
    batch_.flush();
    QStringList heard;
    for (const QPointer<QObject>& told : std::exchange(told_, {})) {
      QAccessibleInterface* node = told ? QAccessible::queryAccessibleInterface(told.data()) : nullptr;
      heard << (!node || node->text(QAccessible::Name).isEmpty() ? QStringLiteral("(nameless)")
                                                                 : told->objectName());
    }
    return heard;
  }

 private:
  AccessibleEventBatch batch_;
  QList<QPointer<QObject>> told_;
  QMetaObject::Connection connection_;
};

// Submit disabled under the keyboard: Qt hands it to the window's next control, the rail's Search, which the
// reader is never told of; it hears the pane's first control, then Submit once it is enabled again.
TEST_F(KeyboardHomeTest, AControlDisabledUnderTheKeyboardIsNeverHeardHandingItToTheWindow) {
  QWidget* submit = control(QStringLiteral("submit"));
  submit->setFocus(Qt::TabFocusReason);
  settle();
  HeardFocus heard;
  submit->setEnabled(false);
  EXPECT_EQ(focused(), QStringLiteral("pane-title")) << "at once, in the call that disabled Submit";
  settle();
  EXPECT_EQ(heard.take(), QStringList{QStringLiteral("pane-title")}) << "what the reader was told of";
  submit->setEnabled(true);
  settle();
  EXPECT_EQ(heard.take(), QStringList{QStringLiteral("submit")});
}

// A part built again whose new part lacks the control that had the keyboard: drop() gives it the pane's first
// control, not the window's next one; a scroll area's page built again keeps it by name, nothing else taking
// it on the way.
TEST_F(KeyboardHomeTest, ARebuiltPartOrScrollPageNeverLetsTheKeyboardGo) {
  control(QStringLiteral("russian"))->setFocus(Qt::TabFocusReason);
  {
    RebuiltPart rebuilt({part_});
    part_ = new QWidget(pane_);
    paneLayout_->addWidget(part_);
    rebuilt.place(part_);
    rebuilt.handBack(part_);
    rebuilt.drop();
  }
  EXPECT_EQ(focused(), QStringLiteral("pane-title")) << "a rebuilt part without the control";

  auto* area = new QScrollArea(pane_);
  paneLayout_->addWidget(area);
  replaceScrollPage(area, makePart());
  area->show();
  settle();
  area->findChild<QWidget*>(QStringLiteral("russian"))->setFocus(Qt::TabFocusReason);
  QStringList trail;
  const QMetaObject::Connection heard = QObject::connect(
      qApp, &QApplication::focusChanged,
      [&trail](QWidget*, QWidget* now) { trail << (now ? now->objectName() : QStringLiteral("(nothing)")); });
  const QPointer<QWidget> old = area->findChild<QWidget*>(QStringLiteral("russian"))->parentWidget();
  EXPECT_TRUE(replaceScrollPage(area, makePart(28)));
  settle();
  QObject::disconnect(heard);
  EXPECT_EQ(focused(), QStringLiteral("russian"));
  EXPECT_TRUE(area->widget()->isAncestorOf(QApplication::focusWidget()));
  EXPECT_FALSE(old && old->isAncestorOf(QApplication::focusWidget())) << "on the old page";
  EXPECT_EQ(trail, QStringList{QStringLiteral("russian")}) << "what took the keyboard on the way";
  EXPECT_TRUE(old.isNull()) << "the old page stays";
}

// A sheet's page built again twice, the second time the same as the first (a second answer that changed
// nothing shown): the keyboard is given once, to a control that stays, and nothing nameless is told of.
TEST_F(KeyboardHomeTest, AScrollPageBuiltAgainTheSameKeepsTheOneShownAndItsKeyboard) {
  auto* area = new QScrollArea(pane_);
  paneLayout_->addWidget(area);
  replaceScrollPage(area, makePart());
  area->show();
  settle();
  area->findChild<QWidget*>(QStringLiteral("russian"))->setFocus(Qt::TabFocusReason);
  HeardFocus heard;
  int given = 0;
  const QMetaObject::Connection counted =
      QObject::connect(qApp, &QApplication::focusChanged, [&given](QWidget*, QWidget*) { ++given; });
  EXPECT_TRUE(replaceScrollPage(area, makePart(28))) << "a page that reads otherwise";
  settle();
  const QPointer<QWidget> kept = QApplication::focusWidget();
  EXPECT_FALSE(replaceScrollPage(area, makePart(28))) << "the same page again";
  settle();
  QObject::disconnect(counted);
  EXPECT_EQ(QApplication::focusWidget(), kept.data()) << "the control given the keyboard stays";
  EXPECT_EQ(focused(), QStringLiteral("russian"));
  EXPECT_EQ(given, 1) << "times the keyboard moved";
  EXPECT_EQ(heard.take(), QStringList{QStringLiteral("russian")}) << "what the reader was told of";

  // A screen that keeps pointers into the page it built has it put in all the same, the keyboard with it.
  const QPointer<QWidget> fresh = makePart(28);
  EXPECT_TRUE(replaceScrollPage(area, fresh, SamePage::replaced)) << "the same page, for a screen keeping it";
  settle();
  ASSERT_FALSE(fresh.isNull());
  EXPECT_TRUE(fresh->isAncestorOf(QApplication::focusWidget())) << "the keyboard is on the page put in";
  EXPECT_EQ(focused(), QStringLiteral("russian"));
}

// A control given the keyboard as its part goes — a list's tile given it back as the item beside it closes,
// the list then built again in the same call; a control of a part on its way out — is never told of: the
// reader hears where the keyboard is once the turn's work is done, never a control gone before it asks.
TEST_F(KeyboardHomeTest, AControlGivenTheKeyboardAsItsPartGoesIsNeverHeard) {
  struct Case {
    const char* what;
    std::function<void()> act;
    QStringList heard;
  };
  const std::vector<Case> cases{
      {"given the keyboard, then its part built again",
       [this] {
         control(QStringLiteral("russian"))->setFocus(Qt::OtherFocusReason);
         RebuiltPart rebuilt({part_});
         part_ = makePart();
         paneLayout_->addWidget(part_);
         rebuilt.place(part_);
         rebuilt.handBack(part_);
         rebuilt.drop();
       },
       {QStringLiteral("russian")}},
      {"given the keyboard in a part on its way out",
       [this] {
         markLeaving(part_);
         control(QStringLiteral("english"))->setFocus(Qt::OtherFocusReason);
       },
       {}},
  };
  for (const Case& c : cases) {
    title_->setFocus(Qt::TabFocusReason);
    settle();
    HeardFocus heard;
    c.act();
    settle();
    EXPECT_EQ(heard.take(), c.heard) << c.what;
  }
}

// A control of the kit that works under the keyboard (a Submit that sends): busy, and taking no taps, until
// done.
class WorkingButton : public QPushButton, public AccessibleControl {
 public:
  using QPushButton::QPushButton;
  QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
  bool accessibleBusy() const override { return working_; }
  void setWorking(bool working) {
    working_ = working;
    setEnabled(!working);
  }

 private:
  bool working_ = false;
};

// A Submit that sends, disabled under the keyboard while it works: the reader hears nothing of the home the
// keyboard waits on. Sent, the part closing after the toast that says so, it never hears Submit again (gone
// by the time it would ask its name); refused, the part staying, it hears Submit once more.
TEST_F(KeyboardHomeTest, TheKeyboardWaitingForAControlThatWorksIsNeverHeardMoving) {
  struct Case {
    const char* what;
    bool closes;
    QStringList heardAfter;
  };
  const std::vector<Case> cases{
      {"sent, the part closing", true, {QStringLiteral("pane-title")}},
      {"refused, the part staying", false, {QStringLiteral("send")}},
  };
  for (const Case& c : cases) {
    auto* send = new WorkingButton(QStringLiteral("send"), part_);
    send->setObjectName(QStringLiteral("send"));
    send->setFocusPolicy(Qt::StrongFocus);
    part_->layout()->addWidget(send);
    send->show();
    send->setFocus(Qt::TabFocusReason);
    settle();
    HeardFocus heard;
    send->setWorking(true);
    settle();
    EXPECT_EQ(heard.take(), QStringList()) << c.what << ": heard while it works";
    send->setWorking(false);
    if (c.closes) {
      heard.announce(&window_);
      QTimer::singleShot(0, pane_, [this] {
        RebuiltPart closed({part_});
        part_ = makePart();
        paneLayout_->addWidget(part_);
        closed.place(part_);
        closed.drop();
      });
    }
    settle();
    EXPECT_EQ(heard.take(), c.heardAfter) << c.what;
  }
}

}  // namespace
}  // namespace halvoren
