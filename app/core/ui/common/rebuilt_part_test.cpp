#include "app/core/ui/common/rebuilt_part.h"

#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

// A window with a button before a host and one after it; the host holds one part at a time, each a panel of
// named buttons (or a single named button), built again as a screen builds its body.
class RebuiltPartTest : public ::testing::Test {
 protected:
  RebuiltPartTest() {
    window_.resize(300, 400);
    auto* layout = new QVBoxLayout(&window_);
    before_ = new QPushButton(QStringLiteral("Before"), &window_);
    before_->setObjectName(QStringLiteral("before"));
    layout->addWidget(before_);
    host_ = new QWidget(&window_);
    hostLayout_ = new QVBoxLayout(host_);
    layout->addWidget(host_);
    part_ = makePart({QStringLiteral("first"), QStringLiteral("second")});
    hostLayout_->addWidget(part_);
    after_ = new QPushButton(QStringLiteral("After"), &window_);
    after_->setObjectName(QStringLiteral("after"));
    layout->addWidget(after_);
    window_.show();
    QApplication::setActiveWindow(&window_);
    foundation::testing::settleUi();
    connection_ = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
      trail_ << (now ? now->objectName() : QStringLiteral("(nothing)"));
    });
  }
  ~RebuiltPartTest() override { QObject::disconnect(connection_); }

  QWidget* makePart(const QStringList& names) {
    auto* part = new QWidget(host_);
    auto* column = new QVBoxLayout(part);
    for (const QString& name : names) {
      auto* button = new QPushButton(name, part);
      button->setObjectName(name);
      column->addWidget(button);
    }
    return part;
  }
  // The part built again with `names`, the six steps in order; the part that left.
  QPointer<QWidget> rebuild(const QStringList& names,
                            RebuiltPart::Leaving how = RebuiltPart::Leaving::staysInParent) {
    QPointer<QWidget> old = part_;
    RebuiltPart rebuilt({part_}, how);
    part_ = makePart(names);
    hostLayout_->addWidget(part_);
    rebuilt.place(part_);
    rebuilt.handBack(host_);
    rebuilt.drop();
    return old;
  }
  QString focused() const {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(nothing)");
  }
  static void deleteLeft() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    foundation::testing::settleUi();
  }

  QWidget window_;
  QPushButton* before_ = nullptr;
  QPushButton* after_ = nullptr;
  QWidget* host_ = nullptr;
  QVBoxLayout* hostLayout_ = nullptr;
  QWidget* part_ = nullptr;
  QStringList trail_;
  QMetaObject::Connection connection_;
};

// The keyboard on a control of the part goes straight to the control of that name in the new part, no other
// taking it on the way; the old part is hidden and nameless at once, and deleted later; Tab walks the new
// part where the old one stood.
TEST_F(RebuiltPartTest, TheKeyboardGoesStraightToTheNamesakeAndTheNewPartStandsInTheOldOnesPlace) {
  part_->findChild<QWidget*>(QStringLiteral("second"))->setFocus(Qt::TabFocusReason);
  trail_.clear();
  const QPointer<QWidget> old = rebuild({QStringLiteral("first"), QStringLiteral("second")});
  EXPECT_EQ(focused(), QStringLiteral("second"));
  EXPECT_TRUE(part_->isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(trail_, QStringList{QStringLiteral("second")}) << "what took the keyboard";
  ASSERT_FALSE(old.isNull()) << "deleted while a handler inside it may still run";
  EXPECT_TRUE(old->isHidden());
  EXPECT_TRUE(old->findChildren<QWidget*>(QStringLiteral("second")).isEmpty())
      << "the old part keeps its names";
  EXPECT_EQ(old->parent(), host_);
  deleteLeft();
  EXPECT_TRUE(old.isNull());

  before_->setFocus(Qt::TabFocusReason);
  QWidget* next = before_->nextInFocusChain();
  while (next && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->objectName(), QStringLiteral("first")) << "Tab from the control before the part";
}

// A section whose rows are all built again with its data, laid out straight in its own layout (no panel
// around them): the old rows leave with the keyboard handed to the new row of the same name, and the new rows,
// made after the window, stand between the controls before and after the section in the Tab order, in their
// order, not after the window's last control.
TEST_F(RebuiltPartTest, RowsLaidOutAgainStandWhereTheSectionStandsAndKeepTheKeyboard) {
  const auto rows = [this](const QStringList& names) {
    for (const QString& name : names) {
      auto* button = new QPushButton(name, host_);
      button->setObjectName(name);
      hostLayout_->addWidget(button);
    }
  };
  const auto tabWalk = [this] {
    QStringList walked;
    for (QWidget* w = before_->nextInFocusChain(); w && w != before_; w = w->nextInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible()) walked << w->objectName();
    return walked;
  };
  {
    RebuiltPart rebuilt({});
    rebuilt.addLaidOut(hostLayout_);
    rows({QStringLiteral("one"), QStringLiteral("two")});
    rebuilt.placeLaidOut(hostLayout_);
    rebuilt.handBack(host_);
  }
  EXPECT_EQ(tabWalk(), (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("after")}));

  host_->findChild<QWidget*>(QStringLiteral("two"))->setFocus(Qt::TabFocusReason);
  trail_.clear();
  QPointer<QWidget> oldTwo = host_->findChild<QWidget*>(QStringLiteral("two"));
  {
    RebuiltPart rebuilt({});
    rebuilt.addLaidOut(hostLayout_);
    EXPECT_EQ(hostLayout_->count(), 0) << "the old rows are still laid out";
    rows({QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two")});
    rebuilt.placeLaidOut(hostLayout_);
    rebuilt.handBack(host_);
  }
  EXPECT_EQ(focused(), QStringLiteral("two"));
  EXPECT_NE(QApplication::focusWidget(), oldTwo.data()) << "the keyboard stayed on the row that left";
  EXPECT_EQ(trail_, QStringList{QStringLiteral("two")}) << "what took the keyboard";
  deleteLeft();
  EXPECT_TRUE(oldTwo.isNull());
  EXPECT_EQ(tabWalk(), (QStringList{QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two"),
                                    QStringLiteral("after")}));
}

// Where the keyboard is after a rebuild, for a table of parts and of where it was before.
TEST_F(RebuiltPartTest, AfterARebuildTheKeyboardIsWhereTheTableSays) {
  struct Case {
    const char* what;
    QString focusBefore;  // in the part, or "after"
    QStringList built;
    QString focusAfter;
  };
  const Case cases[] = {
      {"the part is made again with a control more before the one that had the keyboard",
       QStringLiteral("second"),
       {QStringLiteral("first"), QStringLiteral("added"), QStringLiteral("second")},
       QStringLiteral("second")},
      {"the keyboard was elsewhere: it stays there",
       QStringLiteral("after"),
       {QStringLiteral("first")},
       QStringLiteral("after")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebuild({QStringLiteral("first"), QStringLiteral("second")});
    QWidget* start =
        c.focusBefore == QStringLiteral("after") ? after_ : part_->findChild<QWidget*>(c.focusBefore);
    ASSERT_TRUE(start);
    start->setFocus(Qt::TabFocusReason);
    rebuild(c.built);
    deleteLeft();
    EXPECT_EQ(focused(), c.focusAfter);
  }
}

// The namesake built again disabled (a switch that works while what it set off saves) cannot take the
// keyboard, which waits at its home; a later rebuild that brings the namesake enabled gives it back, unless
// the member moved the keyboard on meanwhile.
TEST_F(RebuiltPartTest, ANamesakeBuiltDisabledTakesTheKeyboardBackOnceBuiltEnabledAgain) {
  for (const bool movedOn : {false, true}) {
    SCOPED_TRACE(movedOn ? "the member moved on meanwhile" : "the keyboard waited at its home");
    rebuild({QStringLiteral("first"), QStringLiteral("second")});
    part_->findChild<QWidget*>(QStringLiteral("second"))->setFocus(Qt::TabFocusReason);
    {
      RebuiltPart rebuilt({part_});
      part_ = makePart({QStringLiteral("first"), QStringLiteral("second")});
      part_->findChild<QWidget*>(QStringLiteral("second"))->setEnabled(false);
      hostLayout_->addWidget(part_);
      rebuilt.place(part_);
      rebuilt.handBack(host_);
    }
    deleteLeft();
    QWidget* home = QApplication::focusWidget();
    ASSERT_NE(home, nullptr) << "the keyboard went nowhere";
    EXPECT_NE(focused(), QStringLiteral("second"));
    if (movedOn) after_->setFocus(Qt::TabFocusReason);
    rebuild({QStringLiteral("first"), QStringLiteral("second")});
    deleteLeft();
    EXPECT_EQ(focused(), movedOn ? QStringLiteral("after") : QStringLiteral("second"));
  }
}

// A part put in another's place (a banner with a new message): the keyboard on the old one goes straight to
// its namesake in the new one, which stands where the old one stood, in the layout and in the Tab order.
TEST_F(RebuiltPartTest, APartReplacedInItsLayoutHandsTheKeyboardToItsNamesake) {
  part_->findChild<QWidget*>(QStringLiteral("second"))->setFocus(Qt::TabFocusReason);
  trail_.clear();
  const QPointer<QWidget> old = part_;
  part_ = makePart({QStringLiteral("first"), QStringLiteral("second")});
  replacePart(old, part_);
  EXPECT_EQ(trail_, QStringList{QStringLiteral("second")}) << "what took the keyboard";
  EXPECT_TRUE(part_->isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(hostLayout_->indexOf(part_), 0);
  ASSERT_FALSE(old.isNull()) << "deleted while a handler inside it may still run";
  EXPECT_TRUE(old->isHidden());
  deleteLeft();
  EXPECT_TRUE(old.isNull());
  before_->setFocus(Qt::TabFocusReason);
  QWidget* next = before_->nextInFocusChain();
  while (next && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->objectName(), QStringLiteral("first")) << "Tab from the control before the part";
}

// A part that is one button: the keyboard on it goes to the new button of its name.
TEST_F(RebuiltPartTest, APartThatIsItselfTheFocusedControlHandsTheKeyboardToItsNamesake) {
  auto* lone = new QPushButton(QStringLiteral("Sync"), host_);
  lone->setObjectName(QStringLiteral("sync"));
  hostLayout_->addWidget(lone);
  lone->show();
  lone->setFocus(Qt::TabFocusReason);
  RebuiltPart rebuilt({lone});
  auto* again = new QPushButton(QStringLiteral("Sync"), host_);
  again->setObjectName(QStringLiteral("sync"));
  hostLayout_->addWidget(again);
  rebuilt.place(again);
  EXPECT_TRUE(rebuilt.handBack(again));
  rebuilt.drop();
  EXPECT_EQ(QApplication::focusWidget(), again);
}

// A page that is never met again once it leaves is out of its parent at once.
TEST_F(RebuiltPartTest, APartThatLeavesItsParentIsOutOfItAtOnce) {
  const QPointer<QWidget> old = rebuild({QStringLiteral("first")}, RebuiltPart::Leaving::leavesParent);
  ASSERT_FALSE(old.isNull());
  EXPECT_EQ(old->parent(), nullptr);
  deleteLeft();
  EXPECT_TRUE(old.isNull());
}

// The opener awaited in the host: rebuilds that do not bring it keep the keyboard by its own name, the one
// that brings it gives it the keyboard; once the keyboard has left the host, or the control beside it where
// it waited, the awaited name is forgotten.
TEST_F(RebuiltPartTest, AnAwaitedControlTakesTheKeyboardOnceARebuildBringsItWhileTheKeyboardStays) {
  part_->findChild<QWidget*>(QStringLiteral("first"))->setFocus(Qt::TabFocusReason);
  awaitKeyboard(host_, QStringLiteral("tile"));
  rebuild({QStringLiteral("first")});
  EXPECT_EQ(focused(), QStringLiteral("first")) << "while the list is still on its way";
  rebuild({QStringLiteral("first"), QStringLiteral("tile")});
  EXPECT_EQ(focused(), QStringLiteral("tile")) << "once the list has come";
  part_->findChild<QWidget*>(QStringLiteral("first"))->setFocus(Qt::TabFocusReason);
  rebuild({QStringLiteral("first"), QStringLiteral("tile")});
  EXPECT_EQ(focused(), QStringLiteral("first")) << "given once only";

  awaitKeyboard(host_, QStringLiteral("tile"));
  after_->setFocus(Qt::TabFocusReason);
  rebuild({QStringLiteral("first")});
  part_->findChild<QWidget*>(QStringLiteral("first"))->setFocus(Qt::TabFocusReason);
  rebuild({QStringLiteral("first"), QStringLiteral("tile")});
  EXPECT_EQ(focused(), QStringLiteral("first")) << "the member had moved on before the list came";

  // Nothing in the host could hold the keyboard: it waited beside it, on "before".
  before_->setFocus(Qt::TabFocusReason);
  awaitKeyboard(host_, QStringLiteral("tile"), before_);
  rebuild({QStringLiteral("first")});
  EXPECT_EQ(focused(), QStringLiteral("before")) << "waiting beside the host";
  rebuild({QStringLiteral("first"), QStringLiteral("tile")});
  EXPECT_EQ(focused(), QStringLiteral("tile")) << "from beside the host, once the list has come";
  before_->setFocus(Qt::TabFocusReason);
  awaitKeyboard(host_, QStringLiteral("tile"), before_);
  after_->setFocus(Qt::TabFocusReason);
  rebuild({QStringLiteral("first"), QStringLiteral("tile")});
  EXPECT_EQ(focused(), QStringLiteral("after")) << "the member had moved on from where it waited";
}

// A part built inside another not yet shown (a slot built with the day around it, which shows only once
// placed) brings the awaited control: it takes the keyboard only once the outer part shows, not while it
// is hidden, which would lose both the keyboard and the awaited name.
TEST_F(RebuiltPartTest, AnAwaitedControlBuiltInsideAPartNotYetShownTakesTheKeyboardOnceItShows) {
  QWidget* first = part_->findChild<QWidget*>(QStringLiteral("first"));
  first->setFocus(Qt::TabFocusReason);
  awaitKeyboard(host_, QStringLiteral("tile"));
  RebuiltPart outer({part_});
  auto* day = new QWidget(host_);
  auto* column = new QVBoxLayout(day);
  // The inner part's own rebuild, under the day that is not on screen yet.
  auto* slot = new QWidget(day);
  column->addWidget(slot);
  {
    RebuiltPart inner({});
    auto* body = makePart({QStringLiteral("tile")});
    body->setParent(slot);
    inner.place(body);
    inner.handBack(body);
    inner.drop();
  }
  EXPECT_EQ(QApplication::focusWidget(), first) << "taken inside a part not on screen";
  hostLayout_->addWidget(day);
  part_ = day;
  outer.place(day);
  outer.handBack(day);
  outer.drop();
  EXPECT_EQ(focused(), QStringLiteral("tile")) << "once the day shows";
}

}  // namespace
}  // namespace halvoren
