#include "app/core/ui/common/accessible_event_batch.h"

#include "app/core/ui/common/accessible_control.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace halvoren {
namespace {

// A notification of the kit: announced as it shows.
class Notice : public QWidget, public AccessibleControl {
 public:
  using QWidget::QWidget;
  QAccessible::Role accessibleRole() const override { return QAccessible::Notification; }
};

// A row a widget paints, read as its child with no object of its own, as a list's rows are.
class PaintedRow : public QAccessibleInterface {
 public:
  PaintedRow(QWidget* owner, QString name) : owner_(owner), name_(std::move(name)) {}
  bool isValid() const override { return !owner_.isNull(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(owner_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? name_ : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override { return {}; }

 private:
  QPointer<QWidget> owner_;
  QString name_;
};

// A shown window holding a part of named buttons. The offscreen platform has no bridge, so Qt hands the
// batch nothing: the fixture hands it what Qt's widgets send as they show, hide or change (the children's
// showing before their parent's, as Qt does), and hears what the batch sends on.
class AccessibleEventBatchTest : public ::testing::Test {
 protected:
  AccessibleEventBatchTest()
      : batch_([this](QAccessibleEvent* e) {
          sent_ << QStringLiteral("%1 %2").arg(
              kindOf(e->type()),
              e->object() ? e->object()->objectName() : e->accessibleInterface()->text(QAccessible::Name));
        }) {
    batch_.setScheduleFlush([this] { ++scheduled_; });
    window_.resize(300, 400);
    new QVBoxLayout(&window_);
    window_.show();
  }

  static QString kindOf(QAccessible::Event type) {
    switch (type) {
      case QAccessible::ObjectShow:
        return QStringLiteral("shown");
      case QAccessible::ObjectHide:
        return QStringLiteral("hidden");
      case QAccessible::NameChanged:
        return QStringLiteral("named");
      case QAccessible::DescriptionChanged:
        return QStringLiteral("described");
      case QAccessible::StateChanged:
        return QStringLiteral("state");
      case QAccessible::Focus:
        return QStringLiteral("focus");
      default:
        return QStringLiteral("other");
    }
  }

  // A part of `count` named buttons, built hidden in the window.
  QWidget* buildPart(const QString& name, int count) {
    auto* part = new QWidget(&window_);
    part->setObjectName(name);
    part->hide();
    auto* column = new QVBoxLayout(part);
    for (int i = 0; i < count; ++i) {
      auto* button = new QPushButton(QStringLiteral("Button %1").arg(i), part);
      button->setObjectName(name + QStringLiteral("-%1").arg(i));
      column->addWidget(button);
      button->setAccessibleName(button->text());
      tell(button, QAccessible::NameChanged);
    }
    window_.layout()->addWidget(part);
    return part;
  }
  void tell(QWidget* widget, QAccessible::Event type) {
    QAccessibleEvent event(widget, type);
    batch_.take(&event);
  }
  void rename(const QString& button, const QString& name) {
    auto* widget = window_.findChild<QWidget*>(button);
    widget->setAccessibleName(name);
    tell(widget, QAccessible::NameChanged);
  }
  void tellEnabled(QWidget* widget) {
    QAccessible::State disabled;
    disabled.disabled = true;
    QAccessibleStateChangeEvent event(widget, disabled);
    batch_.take(&event);
  }
  // Shows or hides `part` and tells what Qt's widgets send: each child, then the part.
  void setShown(QWidget* part, bool shown) {
    part->setVisible(shown);
    for (QWidget* child : part->findChildren<QWidget*>())
      tell(child, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    tell(part, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
  }
  void setEnabled(QWidget* part, bool enabled) {
    part->setEnabled(enabled);
    for (QWidget* child : part->findChildren<QWidget*>()) tellEnabled(child);
    tellEnabled(part);
  }
  QStringList flushed() {
    batch_.flush();
    return std::exchange(sent_, {});
  }

  QWidget window_;
  AccessibleEventBatch batch_;
  QStringList sent_;
  int scheduled_ = 0;
};

TEST_F(AccessibleEventBatchTest, APartBuiltAndShownIsToldOfOnceByItsTop) {
  QWidget* part = buildPart(QStringLiteral("part"), 20);
  setShown(part, true);
  EXPECT_TRUE(sent_.isEmpty()) << "sent before the turn ended";
  EXPECT_EQ(scheduled_, 1);
  EXPECT_EQ(flushed(), QStringList{QStringLiteral("shown part")});

  setShown(part, false);
  EXPECT_EQ(flushed(), QStringList{QStringLiteral("hidden part")});
}

// What is back as it was at the end of the turn, and what a part passed on to each of its children, is told
// of once or not at all.
TEST_F(AccessibleEventBatchTest, WhatIsBackAsItWasIsNotToldOfAndAPartsChangeOnlyByItsTop) {
  QWidget* part = buildPart(QStringLiteral("part"), 5);
  setShown(part, true);
  flushed();
  struct Case {
    const char* what;
    std::function<void()> change;
    QStringList sent;
  };
  const QList<Case> cases = {
      {"hidden and shown again", [&] { setShown(part, false), setShown(part, true); }, {}},
      {"disabled and enabled again", [&] { setEnabled(part, false), setEnabled(part, true); }, {}},
      {"disabled", [&] { setEnabled(part, false); }, {QStringLiteral("state part")}},
      {"enabled again", [&] { setEnabled(part, true); }, {QStringLiteral("state part")}},
      {"a button named again as it was",
       [&] { rename(QStringLiteral("part-1"), QStringLiteral("Button 1")); },
       {}},
      {"a button renamed twice",
       [&] {
         rename(QStringLiteral("part-1"), QStringLiteral("First"));
         rename(QStringLiteral("part-1"), QStringLiteral("Second"));
       },
       {QStringLiteral("named part-1")}},
      {"a button described",
       [&] {
         auto* button = part->findChild<QWidget*>(QStringLiteral("part-2"));
         button->setAccessibleDescription(QStringLiteral("Opens the list"));
         tell(button, QAccessible::DescriptionChanged);
       },
       {QStringLiteral("described part-2")}},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(flushed(), c.sent) << c.what;
  }
}

// Another kind of event sends what was kept first, in order; a focus is told after what was kept; a
// notification that shows goes out at once; a widget deleted meanwhile is not told of.
TEST_F(AccessibleEventBatchTest, OtherEventsGoOutAtOnceAfterWhatWasKept) {
  QWidget* part = buildPart(QStringLiteral("part"), 3);
  setShown(part, true);
  flushed();
  auto* button = part->findChild<QWidget*>(QStringLiteral("part-0"));
  rename(QStringLiteral("part-0"), QStringLiteral("Renamed"));
  QApplication::setActiveWindow(&window_);
  button->setFocus(Qt::TabFocusReason);
  tell(button, QAccessible::Focus);
  EXPECT_EQ(flushed(), (QStringList{QStringLiteral("named part-0"), QStringLiteral("focus part-0")}));

  auto* notice = new Notice(&window_);
  notice->setObjectName(QStringLiteral("notice"));
  notice->show();
  tell(notice, QAccessible::ObjectShow);
  EXPECT_EQ(sent_, QStringList{QStringLiteral("shown notice")});
  sent_.clear();

  rename(QStringLiteral("part-2"), QStringLiteral("Gone"));
  delete part->findChild<QWidget*>(QStringLiteral("part-2"));
  EXPECT_EQ(flushed(), QStringList());
}

// A widget not shown is read as it is once it shows: one never shown is no news, one the reader was told of
// is told of again as it shows.
TEST_F(AccessibleEventBatchTest, WhatChangesWhileHiddenIsToldOfOnlyOnceItShowsAgain) {
  QWidget* part = buildPart(QStringLiteral("part"), 3);
  EXPECT_EQ(flushed(), QStringList()) << "a part built hidden was told of";
  setShown(part, true);
  flushed();
  setShown(part, false);
  flushed();
  rename(QStringLiteral("part-1"), QStringLiteral("First"));
  rename(QStringLiteral("part-1"), QStringLiteral("Second"));
  rename(QStringLiteral("part-2"), QStringLiteral("Other"));
  rename(QStringLiteral("part-2"), QStringLiteral("Button 2"));
  EXPECT_EQ(flushed(), QStringList());
  setShown(part, true);
  EXPECT_EQ(flushed(), (QStringList{QStringLiteral("named part-1"), QStringLiteral("shown part")}));
}

// A reader keeps the name it read of a widget (Orca asks once, then waits to be told of a change): a widget
// it read before its part hid, renamed in the turn the part shows again (a count that changed as the rail
// came back), is told of its new name, whichever came first in the turn; one it never read is read as it is.
TEST_F(AccessibleEventBatchTest, AWidgetRenamedAsItsPartShowsAgainIsToldOfItsNewName) {
  QWidget* part = buildPart(QStringLiteral("part"), 3);
  setShown(part, true);
  flushed();
  struct Case {
    const char* what;
    std::function<void()> change;
    QStringList sent;
  };
  const Case cases[] = {
      {"renamed, then shown",
       [&] {
         rename(QStringLiteral("part-1"), QStringLiteral("Chats, 3 unread"));
         setShown(part, true);
       },
       {QStringLiteral("named part-1"), QStringLiteral("shown part")}},
      {"shown, then renamed",
       [&] {
         setShown(part, true);
         rename(QStringLiteral("part-1"), QStringLiteral("Chats, 2 unread"));
       },
       {QStringLiteral("shown part"), QStringLiteral("named part-1")}},
  };
  for (const Case& c : cases) {
    setShown(part, false);
    flushed();
    c.change();
    EXPECT_EQ(flushed(), c.sent) << c.what;
  }
  QWidget* fresh = buildPart(QStringLiteral("fresh"), 2);
  rename(QStringLiteral("fresh-0"), QStringLiteral("Chats, 1 unread"));
  setShown(fresh, true);
  EXPECT_EQ(flushed(), QStringList{QStringLiteral("shown fresh")}) << "a part shown for the first time";
}

// A focus is told only while the keyboard is still there: Qt tells of the control it handed the keyboard to
// after the kit may have given it on.
TEST_F(AccessibleEventBatchTest, AFocusTheKeyboardHasLeftIsNotToldOf) {
  QWidget* part = buildPart(QStringLiteral("part"), 2);
  part->show();
  QApplication::setActiveWindow(&window_);
  batch_.flush();
  sent_.clear();
  auto* first = window_.findChild<QWidget*>(QStringLiteral("part-0"));
  auto* second = window_.findChild<QWidget*>(QStringLiteral("part-1"));
  first->setFocus(Qt::TabFocusReason);
  second->setFocus(Qt::OtherFocusReason);
  tell(first, QAccessible::Focus);
  tell(second, QAccessible::Focus);
  EXPECT_EQ(flushed(), QStringList{QStringLiteral("focus part-1")});
}

// When the keyboard goes nowhere (clearFocus, as a press beside the fields or a control's part disabled or
// deleted under it), Qt tells of the control it left as if that had just taken it, right after the change:
// a reader then says it as it is by then, nameless (a control made inert with its field) or gone. The
// fixture tells it as Qt does, from the focus change; only the focus the control took is told.
TEST_F(AccessibleEventBatchTest, AFocusTheKeyboardLeftForNowhereIsNotToldOf) {
  struct Case {
    const char* what;
    std::function<void(QWidget* part, QWidget* control)> leave;
  };
  const Case cases[] = {
      {"cleared, as a press beside the fields drops it",
       [](QWidget*, QWidget* control) { control->clearFocus(); }},
      {"its part disabled under it", [](QWidget* part, QWidget*) { part->setEnabled(false); }},
      {"deleted with its part", [](QWidget* part, QWidget*) { delete part; }},
  };
  QApplication::setActiveWindow(&window_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* part = buildPart(QStringLiteral("part"), 1);
    part->show();
    auto* control = part->findChild<QWidget*>(QStringLiteral("part-0"));
    batch_.flush();
    sent_.clear();
    const QMetaObject::Connection asQtTells =
        QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget* old, QWidget* now) {
          if (now) {
            tell(now, QAccessible::Focus);
          } else if (old) {
            tell(old, QAccessible::Focus);
          }
        });
    control->setFocus(Qt::TabFocusReason);
    batch_.flush();  // the turn that gave it the keyboard ends
    c.leave(part, control);
    QObject::disconnect(asQtTells);
    batch_.flush();
    ASSERT_EQ(QApplication::focusWidget(), nullptr) << "the keyboard went somewhere";
    EXPECT_EQ(sent_.filter(QStringLiteral("focus ")), QStringList{QStringLiteral("focus part-0")})
        << "the control was told of again as the keyboard left it for nowhere";
    delete window_.findChild<QWidget*>(QStringLiteral("part"));
  }
}

// A row's focus goes after the focus of the widget it is painted in: a widget that takes the keyboard tells of
// its row as it takes it, and Qt tells of the widget itself afterwards; a reader says the latest focus.
// Before any other event, or at the end of the turn, the row's focus goes as it came; a widget's own focus
// goes at the end of the turn, with the row's after it.
TEST_F(AccessibleEventBatchTest, ARowsFocusGoesAfterTheFocusOfItsList) {
  QWidget* part = buildPart(QStringLiteral("part"), 2);
  part->show();
  QApplication::setActiveWindow(&window_);
  auto* list = window_.findChild<QWidget*>(QStringLiteral("part-0"));
  auto* other = window_.findChild<QWidget*>(QStringLiteral("part-1"));
  const QAccessible::Id row =
      QAccessible::registerAccessibleInterface(new PaintedRow(list, QStringLiteral("Row 2")));
  struct Case {
    const char* what;
    QWidget* focused;
    std::function<void()> then;
    QStringList beforeTheTurnEnds;
    QStringList atTheTurnsEnd;
  };
  const QList<Case> cases = {
      {"the list's own focus, as Qt sends it after the row's",
       list,
       [&] { tell(list, QAccessible::Focus); },
       {},
       {QStringLiteral("focus part-0"), QStringLiteral("focus Row 2")}},
      {"another widget's focus",
       other,
       [&] { tell(other, QAccessible::Focus); },
       {},
       {QStringLiteral("focus Row 2"), QStringLiteral("focus part-1")}},
      {"a name kept after the row's focus",
       list,
       [&] { rename(QStringLiteral("part-1"), QStringLiteral("Renamed")); },
       {},
       {QStringLiteral("focus Row 2"), QStringLiteral("named part-1")}},
      {"nothing else", list, [] {}, {}, {QStringLiteral("focus Row 2")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.focused->setFocus(Qt::OtherFocusReason);
    batch_.flush();
    sent_.clear();
    scheduled_ = 0;
    QAccessibleEvent focused(QAccessible::accessibleInterface(row), QAccessible::Focus);
    batch_.take(&focused);
    c.then();
    EXPECT_EQ(std::exchange(sent_, {}), c.beforeTheTurnEnds);
    EXPECT_EQ(scheduled_, 1) << "the turn's end was not awaited once";
    EXPECT_EQ(flushed(), c.atTheTurnsEnd);
  }
  // A row that left its list meanwhile is not told of.
  QAccessibleEvent gone(QAccessible::accessibleInterface(row), QAccessible::Focus);
  batch_.take(&gone);
  QAccessible::deleteAccessibleInterface(row);
  EXPECT_EQ(flushed(), QStringList());
}

// The kit puts the batch between every update of the application and the bridge, whoever sends it.
TEST(AccessibleEventBatchInstallTest, TheKitsControlsPutTheBatchBeforeTheBridge) {
  installKitAccessibility();
  const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
  QAccessible::installUpdateHandler(installed);
  EXPECT_NE(installed, nullptr) << "events go to the bridge without the batch";
}

}  // namespace
}  // namespace halvoren
